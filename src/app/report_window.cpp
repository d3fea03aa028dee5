#include "report_window.h"

#include "quorvel_consolidator.h"

namespace app {

using platform::ControlKind;
using platform::kBold;
using platform::kCentred;
using platform::kMultiline;
using platform::kTransparent;

namespace {

const platform::ControlDesign kControls[] = {
    {"cmdExit", ControlKind::PushButton, "Exit", {719, 506, 61, 40}},
    {"QuorvelConsolidatorTitle",
     ControlKind::Label,
     "Consolidation Preview",
     {229, 9, 366, 30},
     20,
     kBold | kCentred},
    {"cmdHelp", ControlKind::PushButton, "Help", {787, 506, 61, 40}},
    {"lstResults", ControlKind::TextArea, "", {10, 51, 1474, 411}, 0},
    {"cmdDone", ControlKind::PushButton, "Done", {10, 506, 141, 40}},
    {"cmdCSVExport", ControlKind::PushButton, "CSV Export", {366, 506, 141, 40}},
    {"cmdClipboardCopy", ControlKind::PushButton, "Copy to Clipboard", {545, 506, 141, 40}},
    {"cmdShowValues", ControlKind::PushButton, "Show Values", {100, 464, 141, 40}},
    {"cmdShowFormulas", ControlKind::PushButton, "Show Formulas", {239, 464, 141, 40}},
    {"lblHoverOverEdge",
     ControlKind::Label,
     "hover over upper edge and tap on green button to adjust screen size",
     {5, 0, 150, 48},
     0,
     kMultiline | kTransparent},
    {"cmdTextExport", ControlKind::PushButton, "Text File Export", {189, 506, 141, 40}},
    {"cmdLargerFont", ControlKind::PushButton, "Larger Font", {605, 484, 141, 40}},
    {"ctlSmallerFont", ControlKind::PushButton, "Smaller Font", {466, 464, 141, 40}},
    {"lblResizeForMaxMinButtons",
     ControlKind::Label,
     "Resize at right edge of screen to make minimize and -->> maximize buttons appear",
     {816, 3, 158, 48},
     0,
     kMultiline | kTransparent},
    {"CopyrightVersion", ControlKind::Label, kMakerNotice, {265, 546, 306, 15}, 10},
};

}  // namespace

void ReportForm::Layout() {
    ApplyProperties({1050, 560, 800, 560, 2000, 3000, "Consolidate QuorvelLogs",
                     /*fullScreen=*/true, /*visible=*/true});
}

void ReportForm::CreateControls() {
    _CreateControls0();
}

void ReportForm::_CreateControls0() {
    for (const platform::ControlDesign& design : kControls) AddControl(design);
    ConnectActions<ReportForm>({
        {"cmdExit", &ReportForm::cmdExit_Action},
        {"cmdHelp", &ReportForm::cmdHelp_Action},
        {"cmdDone", &ReportForm::cmdDone_Action},
        {"cmdCSVExport", &ReportForm::cmdCSVExport_Action},
        {"cmdClipboardCopy", &ReportForm::cmdClipboardCopy_Action},
        {"cmdShowValues", &ReportForm::cmdShowValues_Action},
        {"cmdShowFormulas", &ReportForm::cmdShowFormulas_Action},
        {"cmdTextExport", &ReportForm::cmdTextExport_Action},
        {"cmdLargerFont", &ReportForm::cmdLargerFont_Action},
        {"ctlSmallerFont", &ReportForm::ctlSmallerFont_Action},
    });
}

ReportForm& ReportFormInstance() {
    return platform::WindowInstance<ReportForm>(ReportForm::kFullClassName);
}

}  // namespace app
