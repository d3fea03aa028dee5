/*
 * Builds the report window from a table of 15 control designs. Layout sets the window's
 * properties, and CreateControls adds every control and then binds ten buttons to their handlers
 * by name. ReportFormInstance returns the window, and both report_window_actions.cpp and the main
 * window's Process code reach it through that call.
 */
#include "report_window.h"

#include "window_texts.h"

namespace app {

using platform::ControlKind;
using platform::kBold;
using platform::kCentred;
using platform::kMultiline;
using platform::kTransparent;

namespace {

using K = ControlKind;

// clang-format off
const platform::ControlDesign kControls[] = {
    {"cmdExit", K::PushButton, "Exit", {719, 506, 61, 40}},
    {"QuorvelConsolidatorTitle", K::Label, "Consolidation Preview",
     {229, 9, 366, 30}, 20, kBold | kCentred},
    {"cmdHelp", K::PushButton, "Help", {787, 506, 61, 40}},
    {"lstResults", K::TextArea, "", {10, 51, 1474, 411}, 0},
    {"cmdDone", K::PushButton, "Done", {10, 506, 141, 40}},
    {"cmdCSVExport", K::PushButton, "CSV Export", {366, 506, 141, 40}},
    {"cmdClipboardCopy", K::PushButton, "Copy to Clipboard", {545, 506, 141, 40}},
    {"cmdShowValues", K::PushButton, "Show Values", {100, 464, 141, 40}},
    {"cmdShowFormulas", K::PushButton, "Show Formulas", {239, 464, 141, 40}},
    {"lblHoverOverEdge", K::Label, kHoverHint, {5, 0, 150, 48}, 0, kMultiline | kTransparent},
    {"cmdTextExport", K::PushButton, "Text File Export", {189, 506, 141, 40}},
    {"cmdLargerFont", K::PushButton, "Larger Font", {605, 484, 141, 40}},
    {"ctlSmallerFont", K::PushButton, "Smaller Font", {466, 464, 141, 40}},
    {"lblResizeForMaxMinButtons", K::Label, kResizeHint,
     {816, 3, 158, 48}, 0, kMultiline | kTransparent},
    {"CopyrightVersion", K::Label, kMakerNotice, {265, 546, 306, 15}, 10},
};
// clang-format on

}  // namespace

void ReportForm::Layout() {
    // Opens full screen; Event_Open turns full screen off.
    ApplyProperties({1050, 560, 800, 560, 2000, 3000, "Consolidate QuorvelLogs",
                     /*fullScreen=*/true, /*visible=*/true});
}

void ReportForm::CreateControls() {
    _CreateControls0();
}

void ReportForm::_CreateControls0() {
    // Controls are added in table order, all of them before any handler is bound.
    for (const platform::ControlDesign& design : kControls) AddControl(design);
    // These names must match the table; ctlSmallerFont is a push button like the rest.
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

// Every ReportForm user, ClearReport included, goes through this lookup by kFullClassName.
ReportForm& ReportFormInstance() {
    return platform::WindowInstance<ReportForm>(ReportForm::kFullClassName);
}

}  // namespace app
