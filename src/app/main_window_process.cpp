// Process, the run options, Help, Exit and closing the main window.
#include "main_window_process.h"

#include <algorithm>
#include <string>
#include <vector>

#include "consolidation/fields.h"
#include "consolidation/run.h"
#include "main_window.h"
#include "main_window_lists.h"
#include "platform/core/messages.h"
#include "platform/qt/application.h"
#include "report_window.h"
#include "settings_file.h"

namespace app {

namespace {
constexpr int kStyleSegmentsExamined = 5;
}  // namespace

void QLConsolidatorForm::cmdProcess_Action(platform::PushButton&) {
    platform::Listbox& selected = lstSelectedQuorvelLogs();
    if (selected.RowCount() == 0) AddToSelectedList();
    if (selected.RowCount() == 0) {
        consolidation::ShowLines({"Note: No sets selected", "", "Must select one or more sets"});
        return;
    }
    if (ConsolidationStyle() != STYLECONSOLIDATION) {
        consolidation::ShowLines({"Must change Consolidation Style to Consolidate",
                                  " (Spreadsheet and Tabular not yet available)"});
        return;
    }
    SaveSelectedList();
    if (!consolidation::PerformConsolidation()) {
        platform::MsgBox("PerformConsolidation failed");
        return;
    }
    ShowReportInPlaceOfMainWindow();
}

void SaveSelectedList() {
    const platform::Listbox& selected = QLConsolidatorFormInstance().lstSelectedQuorvelLogs();
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(selected.RowCount()));
    for (int row = 0; row < selected.RowCount(); ++row) names.push_back(selected.RowText(row));
    consolidation::SaveSelectedList(names);
}

// Only a run that consolidated a file brings the report window: one showing a failed run's
// empty table would offer to export it over a good file. The keyboard focus goes to the report
// itself, so a key pressed again after Process scrolls it instead of pressing Exit.
void ShowReportInPlaceOfMainWindow() {
    ClearReport();
    ReportForm& report = ReportFormInstance();
    report.BringForward();
    report.lstResults().SetFocus();
}

std::int32_t ConsolidationStyle() {
    platform::SegmentedControl& style = QLConsolidatorFormInstance().ctlConsolidationStyle();
    const int examined = std::min(style.ItemCount(), kStyleSegmentsExamined);
    for (int i = 0; i < examined; ++i)
        if (style.Item(i).Selected()) return i;
    return STYLENONE;
}

void QLConsolidatorForm::ctlConsolidationStyle_Action(platform::SegmentedControl&,
                                                      std::int32_t itemIndex) {
    if (itemIndex != STYLECONSOLIDATION)
        consolidation::ShowLines(
            {"Consolidation Style", "", "Only Consolidate Style is available at this time."});
}

void QLConsolidatorForm::cmdHelp_Action(platform::PushButton&) {
    consolidation::ShowLines({"Use Browse to navigate to folder of QuorvelLogs.",
                              "Then select from list of Available QuorvelLogs",
                              "and click on Add button.", "",
                              "Click on Process button to export results."});
}

void QLConsolidatorForm::cmdExit_Action(platform::PushButton&) {
    SaveCurDir();
    platform::Quit(0);
}

// Closing the window ends the application without saving the data folder.
bool QLConsolidatorForm::Event_CancelClose(bool) {
    platform::Quit(0);
    return false;
}

}  // namespace app
