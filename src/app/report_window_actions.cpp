// What the report window does: views, font size, exports, Done, Exit and closing.
#include "consolidation/fields.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "consolidation/report_buttons.h"
#include "main_window.h"
#include "platform/core/messages.h"
#include "platform/qt/application.h"
#include "report_window.h"
#include "settings_file.h"

namespace app {

using consolidation::FormatReport;
using consolidation::State;

namespace {

// Font size bounds: Larger stops at 73 and Smaller at 6, each beeping at its limit.
constexpr std::int32_t kSmallestFontSize = 6;
constexpr std::int32_t kLargestFontSize = 73;

}  // namespace

// Saves CurDir before quitting, which closing the window does not do.
void ReportForm::cmdExit_Action(platform::PushButton&) {
    SaveCurDir();
    platform::Quit(0);
}

void ReportForm::cmdHelp_Action(platform::PushButton&) {
    consolidation::ShowLines({"Choose Consolidation Output Type", "",
                              "Select Text File Export to create editable text file", "",
                              "Select CSV Export to create comma delimited file",
                              "to open in spreadsheet", "",
                              "Select Copy to Clipboard to put text on clipboard",
                              "to paste into spreadsheet", "", "Click on Done when finished"});
}

void ReportForm::cmdDone_Action(platform::PushButton&) {
    // The main window's lists and path keep their state while it is hidden.
    Hide();
    QLConsolidatorFormInstance().Show();
}

void ReportForm::cmdCSVExport_Action(platform::PushButton&) {
    consolidation::CsvExport();
}

void ReportForm::cmdClipboardCopy_Action(platform::PushButton&) {
    // Brings the report forward first, so it is the visible window while the text is copied.
    BringForward();
    consolidation::CopyToClipboard();
}

void ReportForm::cmdShowValues_Action(platform::PushButton&) {
    // Stores the view, then renders it to the screen; the two calls must stay in this order.
    SetDisplayTypeToValueOrFormula(consolidation::kDisplayValues);
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::cmdShowFormulas_Action(platform::PushButton&) {
    SetDisplayTypeToValueOrFormula(consolidation::kDisplayFormulas);
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::cmdTextExport_Action(platform::PushButton&) {
    consolidation::TextFileExport();
}

void ReportForm::cmdLargerFont_Action(platform::PushButton&) {
    std::int32_t& size = State().ReportFontSize;
    // At 73 the size stays 73 and a beep sounds; the report is re-rendered either way.
    if (size >= kLargestFontSize)
        platform::Beep();
    else
        ++size;
    OutputReport(consolidation::kReportScreen, nullptr);
}

void ReportForm::ctlSmallerFont_Action(platform::PushButton&) {
    std::int32_t& size = State().ReportFontSize;
    // At 6 the size stays 6; from 7 it becomes 6.
    if (size <= kSmallestFontSize)
        platform::Beep();
    else
        --size;
    OutputReport(consolidation::kReportScreen, nullptr);
}

// Every activation discards any editing of the report text and shows the table afresh; the
// report writer renders it again only when the text or what it shows changed.
void ReportForm::Event_Activate() {
    // Gives the same placement as BringForward, without calling Show on a window that is already
    // being activated.
    SetLeft(0);
    QLConsolidatorFormInstance().Hide();
    // Reapplies the stored display type, which also sets the view buttons.
    SetDisplayTypeToValueOrFormula(State().DisplayType);
    // Calls FormatReport directly with no stream, so no BringForward runs from inside activation.
    FormatReport(consolidation::kReportScreen, nullptr);
}

// Closing the window ends the application without saving the data folder.
bool ReportForm::Event_CancelClose(bool) {
    platform::Quit(0);
    return false;
}

void ReportForm::Event_Open() {
    lblHoverOverEdge().SetVisible(true);
    lblResizeForMaxMinButtons().SetVisible(false);
    // Undoes the full screen that Layout requested.
    SetFullScreen(false);
}

void ReportForm::SetDisplayTypeToValueOrFormula(std::int32_t displayType) {
    State().DisplayType = displayType;
    // Passes the stored value, which equals displayType.
    HideOrShowDisplayTypeButtons(State().DisplayType);
}

// Both views stay reachable whichever is on screen.
void ReportForm::HideOrShowDisplayTypeButtons(std::int32_t) {
    cmdShowValues().SetVisible(true);
    cmdShowFormulas().SetVisible(true);
}

bool ReportForm::OutputReport(std::int32_t outputType, platform::TextOutputStream* stream) {
    // Every output, to the screen or to a stream, first places the report window and hides the
    // main one.
    BringForward();
    return FormatReport(outputType, stream);
}

void ReportForm::BringForward() {
    // Sets the left edge first, then hides the main window, then shows this one.
    SetLeft(0);
    QLConsolidatorFormInstance().Hide();
    Show();
}

void ClearReport() {
    // ReportFormInstance makes the window on its first call, so this can run before any report
    // exists.
    ReportFormInstance().lstResults().SetText("");
}

}  // namespace app
