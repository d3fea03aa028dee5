/*
 * Builds the main window from one table of control designs. Layout sets the window's properties.
 * CreateControls adds the table's first 24 entries, fills the style control with its segments,
 * adds the remaining entries, and only then wires the handlers, because wiring looks controls up
 * by name. Each entry's name is the string that the header's accessors and ConnectHandlers pass,
 * so renaming a control means changing all three places.
 */
#include "main_window.h"

#include <iterator>

#include "window_texts.h"

namespace app {

using platform::ControlKind;
using platform::kBold;
using platform::kCentred;
using platform::kMultiline;
using platform::kRequiresSelection;
using platform::kTransparent;

namespace {

using K = ControlKind;

// clang-format off
const platform::ControlDesign kControls[] = {
    {"cmdProcess", K::PushButton, "Process", {444, 404, 100, 40}},
    {"cmdExit", K::PushButton, "Exit", {444, 494, 100, 40}},
    {"Version", K::Label, "Version 2.01", {444, 42, 106, 15}, 12, kBold | kCentred},
    {"CopyrightVersion", K::Label, kMakerNotice, {358, 544, 299, 15}, 10},
    {"QuorvelConsolidatorTitle", K::Label, kApplicationTitle,
     {366, 4, 263, 30}, 20, kBold | kCentred},
    {"StaticText3", K::Label, "Enter Folder/Directory Path Where QuorvelLog Files are Stored:",
     {39, 108, 388, 25}},
    {"lblAvailableQuorvelLogs", K::Label, "Available QuorvelLogs:", {37, 230, 135, 15}},
    {"lstAvailableQuorvelLogs", K::Listbox, "", {35, 257, 380, 277}, 12, kRequiresSelection},
    {"StaticText1", K::Label, "Locate QuorvelLog Files using Browse Button -->",
     {39, 69, 274, 19}, 12, kMultiline},
    {"edtQuorvelLogPath", K::TextField, "", {37, 135, 904, 30}, 14},
    {"cmdBrowse", K::PushButton, "Browse ...", {310, 58, 83, 39}},
    {"txtNewFileName", K::TextField, "QuorvelConsolidation", {166, 184, 312, 22}},
    {"lblSelectedQuorvelLogs", K::Label, "Selected QuorvelLogs:", {576, 230, 134, 15}},
    {"StaticText2", K::Label, "or", {129, 93, 22, 13}},
    {"cmdAdd", K::PushButton, "Add ->", {444, 260, 100, 40}},
    {"cmdRemoveAll", K::PushButton, "Remove All ->", {444, 352, 100, 40}},
    {"cmdRemove", K::PushButton, "Remove ->", {444, 306, 100, 40}},
    {"cmdHelp", K::PushButton, "Help", {444, 449, 100, 40}},
    {"cmdSelectAll", K::PushButton, "Select All", {228, 225, 100, 29}},
    {"ctlConsolidationStyle", K::SegmentedControl, "", {603, 78, 266, 24}, 0},
    {"lblConsolidationStyle", K::Label, "Consolidation Style:", {603, 51, 272, 15}, 12, kCentred},
    {"Version1", K::Label, "Output Specs", {681, 31, 106, 15}, 12, kBold | kCentred},
    {"chkClearAllCells", K::CheckBox, "Clear All Cells", {764, 110, 110, 20}, 0},
    {"Label1", K::Label, "Insert at Cell:", {636, 112, 50, 19}, 12, kMultiline},
    // Made by _CreateControls1 from here on.
    {"txtInsertAtCell", K::TextField, "A1", {700, 108, 31, 22}, 0},
    {"lstSelectedQuorvelLogs", K::Listbox, "", {574, 257, 380, 277}},
    {"lblHoverOverEdge", K::Label, kHoverHint, {25, -4, 151, 52}, 0, kMultiline | kTransparent},
    {"StaticText4", K::Label, "Consolidation Name:", {39, 188, 116, 18}, 12, kMultiline},
    {"lblResizeForMaxMinButtons", K::Label, kResizeHint,
     {803, 3, 223, 43}, 0, kMultiline | kTransparent, "Courier New"},
};
// clang-format on
constexpr std::size_t kFirstOfControls1 = 24;

}  // namespace

// Opens full screen and visible; Event_Open switches full screen off once the lists are filled.
void QLConsolidatorForm::Layout() {
    ApplyProperties({1050, 600, 1000, 600, 1400, 800, "Consolidate QuorvelLogs",
                     /*fullScreen=*/true, /*visible=*/true});
}

// The order matters: the segments need the style control to exist, and the handlers need every
// control they name.
void QLConsolidatorForm::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    ConnectHandlers();
}

void QLConsolidatorForm::_CreateControls0() {
    // Adds entries 0 to 23, cmdProcess through Label1; the style control is entry 19, so it
    // already exists when AddStyleSegments looks it up.
    for (std::size_t i = 0; i < kFirstOfControls1; ++i) AddControl(kControls[i]);
    AddStyleSegments();
}

void QLConsolidatorForm::_CreateControls1() {
    // std::size gives 29, so this adds entries 24 to 28, txtInsertAtCell through
    // lblResizeForMaxMinButtons; any entry appended to the table is added here.
    for (std::size_t i = kFirstOfControls1; i < std::size(kControls); ++i) AddControl(kControls[i]);
}

// Segment indexes 0, 1 and 2 match STYLESPREADSHEET, STYLECONSOLIDATION and STYLETABULAR, and
// index 1 starts selected, so Process's style check passes until the user picks another segment.
void QLConsolidatorForm::AddStyleSegments() {
    platform::SegmentedControl& style = ctlConsolidationStyle();
    style.AppendItem({"Spreadsheet", 88});
    style.AppendItem({"Consolidation", 88, /*selected=*/true});
    style.AppendItem({"Tabular", 88});
    style.SizeToFit();
}

void QLConsolidatorForm::ConnectHandlers() {
    // Each pair ties a control name to the member that handles that control's action.
    ConnectActions<QLConsolidatorForm>({
        {"cmdProcess", &QLConsolidatorForm::cmdProcess_Action},
        {"cmdExit", &QLConsolidatorForm::cmdExit_Action},
        {"cmdBrowse", &QLConsolidatorForm::cmdBrowse_Action},
        {"cmdAdd", &QLConsolidatorForm::cmdAdd_Action},
        {"cmdRemoveAll", &QLConsolidatorForm::cmdRemoveAll_Action},
        {"cmdRemove", &QLConsolidatorForm::cmdRemove_Action},
        {"cmdHelp", &QLConsolidatorForm::cmdHelp_Action},
        {"cmdSelectAll", &QLConsolidatorForm::cmdSelectAll_Action},
    });
    // The lambda holds this and a reference to the control, so both must outlive the action; it
    // passes the clicked segment's index on.
    platform::SegmentedControl& style = ctlConsolidationStyle();
    style.SetAction(
        [this, &style](std::int32_t index) { ctlConsolidationStyle_Action(style, index); });
}

// Free functions in the list and process files have no pointer to the window and reach it through
// this call.
QLConsolidatorForm& QLConsolidatorFormInstance() {
    return platform::WindowInstance<QLConsolidatorForm>(QLConsolidatorForm::kFullClassName);
}

}  // namespace app
