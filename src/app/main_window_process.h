#pragma once
// The run options of the main window and the hand-over of its selected list to a run.
#include <cstdint>

namespace app {

enum ConsolidationStyleCode : std::int32_t {
    STYLENONE = -1,
    STYLESPREADSHEET = 0,
    STYLECONSOLIDATION = 1,
    STYLETABULAR = 2,
};

// The selected segment of the style control, STYLENONE when none is.
std::int32_t ConsolidationStyle();
// Copies the selected list into SelectedFiles and SelectedCount, at most 100 names.
void SaveSelectedList();
// After a successful run: the report window at the screen's left edge, the main window hidden.
void ShowReportInPlaceOfMainWindow();

}  // namespace app
