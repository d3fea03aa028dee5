// What the report window does: views, font size, exports, Done, Exit and closing.
#include "platform/qt/application.h"
#include "report_window.h"

namespace app {

void ReportForm::cmdExit_Action(platform::PushButton&) {}

void ReportForm::cmdHelp_Action(platform::PushButton&) {}

void ReportForm::cmdDone_Action(platform::PushButton&) {}

void ReportForm::cmdCSVExport_Action(platform::PushButton&) {}

void ReportForm::cmdClipboardCopy_Action(platform::PushButton&) {}

void ReportForm::cmdShowValues_Action(platform::PushButton&) {}

void ReportForm::cmdShowFormulas_Action(platform::PushButton&) {}

void ReportForm::cmdTextExport_Action(platform::PushButton&) {}

void ReportForm::cmdLargerFont_Action(platform::PushButton&) {}

void ReportForm::ctlSmallerFont_Action(platform::PushButton&) {}

void ReportForm::Event_Activate() {}

// Closing the window ends the application without saving the data folder.
bool ReportForm::Event_CancelClose(bool) {
    platform::Quit(0);
    return false;
}

void ReportForm::Event_Open() {
    lblHoverOverEdge().SetVisible(true);
    lblResizeForMaxMinButtons().SetVisible(false);
    SetFullScreen(false);
}

void ReportForm::SetDisplayTypeToValueOrFormula(std::int32_t) {}

void ReportForm::HideOrShowDisplayTypeButtons(std::int32_t) {}

bool ReportForm::OutputReport(std::int32_t, platform::TextOutputStream*) {
    return false;
}

void ClearReport() {
    ReportFormInstance().lstResults().SetText("");
}

}  // namespace app
