#include "window_engine_host.h"

#include "main_window.h"
#include "report_window.h"

namespace app {

std::string WindowEngineHost::DataFolderText() {
    return QLConsolidatorFormInstance().edtQuorvelLogPath().Text();
}

std::string WindowEngineHost::TargetCellText() {
    return QLConsolidatorFormInstance().txtInsertAtCell().Text();
}

bool WindowEngineHost::ClearAllCellsChecked() {
    return QLConsolidatorFormInstance().chkClearAllCells().Value();
}

std::string WindowEngineHost::ConsolidationName() {
    return QLConsolidatorFormInstance().txtNewFileName().Text();
}

void WindowEngineHost::ShowReport(std::string_view text, std::string_view font, int size) {
    platform::TextArea& area = ReportFormInstance().lstResults();
    area.SetTextFont(font);
    area.SetTextSize(size);
    area.SetText(text);
    shownRevision_ = area.Revision();
}

// Setting 240 MB of text again takes seconds; the revision tells in no time whether the user
// or ClearReport changed it since.
bool WindowEngineHost::ShowReportAgain() {
    platform::TextArea& area = ReportFormInstance().lstResults();
    if (area.Revision() != shownRevision_) return false;
    area.ShowFromStart();
    return true;
}

}  // namespace app
