// The main window's data folder and its two lists.
#include "main_window_lists.h"

#include "consolidation/module_state.h"
#include "main_window.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"
#include "platform/qt/folder_dialog.h"
#include "settings_file.h"

namespace app {

namespace {

constexpr char kQuorvelLogExtension[] = ".qlg";

// Needs more than four characters, so a bare ".qlg" is rejected, while "a.qlg" passes when its
// last four characters match under TextEquals.
bool IsQuorvelLogName(const std::string& name) {
    return platform::Len(name) > 4 &&
           platform::TextEquals(platform::Right(name, 4), kQuorvelLogExtension);
}

platform::Listbox& AvailableList() {
    return QLConsolidatorFormInstance().lstAvailableQuorvelLogs();
}

platform::Listbox& SelectedList() {
    return QLConsolidatorFormInstance().lstSelectedQuorvelLogs();
}

platform::TextField& PathField() {
    return QLConsolidatorFormInstance().edtQuorvelLogPath();
}

}  // namespace

// The path field is set first because InitFileLists reads it; Refresh then makes the same path
// CurDir and lists it again.
void QLConsolidatorForm::Event_Open() {
    lblHoverOverEdge().SetVisible(true);
    lblResizeForMaxMinButtons().SetVisible(false);
    PathField().SetText(GetDefaultFolder());
    InitFileLists();
    Refresh(PathField().Text());
    QLConsolidatorFormInstance().SetFullScreen(false);
}

// A cancelled dialog leaves the folder, both lists and their highlights as they were.
void QLConsolidatorForm::cmdBrowse_Action(platform::PushButton&) {
    platform::SelectFolderDialog dialog;
    dialog.ActionButtonCaption = "Select Folder";
    // The dialog starts in the folder the path field names.
    dialog.InitialDirectory = platform::GetFolderItem(platform::AsFolderPath(PathField().Text()));
    dialog.Title = "Locate and Select the QuorvelLog Folder (containing saved QuorvelLogs)";
    std::optional<platform::FolderItem> folder = dialog.ShowModal();
    if (!folder) {
        platform::MsgBox("Browse cancelled - Folder/Directory Path not changed");
        return;
    }
    // After a choice, the field shows the absolute path, CurDir takes the field's text, the
    // available list is rebuilt and the selected list is left empty.
    SelectedList().DeleteAllRows();
    PathField().SetText(folder->AbsolutePath());
    consolidation::State().CurDir = PathField().Text();
    Filllst(folder);
    RemoveAllSelected();
}

void QLConsolidatorForm::cmdAdd_Action(platform::PushButton&) {
    AddToSelectedList();
}

void QLConsolidatorForm::cmdRemoveAll_Action(platform::PushButton&) {
    RemoveAllSelected();
}

void QLConsolidatorForm::cmdRemove_Action(platform::PushButton&) {
    RemoveSelected();
}

void QLConsolidatorForm::cmdSelectAll_Action(platform::PushButton&) {
    platform::Listbox& available = AvailableList();
    // Highlights rows 0 through RowCount-1, which is every available name.
    available.SetRangeSelected(0, available.RowCount() - 1, true);
}

void Filllst(const std::optional<platform::FolderItem>& folder) {
    platform::Listbox& available = AvailableList();
    // Cleared first, so rows from an earlier folder never survive, even when the folder is nil.
    available.DeleteAllRows();
    if (!folder) {
        platform::MsgBox("(Filllst) No QuorvelLogs in the path because folderItem is nil");
        return;
    }
    const int count = folder->Count();
    // Items are numbered from 1 to Count, not from 0.
    for (int i = 1; i <= count; ++i) {
        std::optional<platform::FolderItem> item = folder->Item(i);
        if (!item) {
            platform::MsgBox("Nil item encountered " + SpacedNumber(i));
            // Stops the listing here: with three items and item 2 nil, only item 1 can be listed,
            // and the message ends with " 2".
            return;
        }
        const std::string name = item->Name();
        if (IsQuorvelLogName(name)) available.AddRow(name);
    }
}

// For 7 this gives " 7".
std::string SpacedNumber(std::int32_t n) {
    return " " + platform::Str(n);
}

// Shows no message when the path names no folder; the available list is simply emptied.
void InitFileLists() {
    SelectedList().DeleteAllRows();
    if (std::optional<platform::FolderItem> folder = platform::GetFolderItem(PathField().Text()))
        Filllst(folder);
    else
        AvailableList().DeleteAllRows();
}

void Refresh(const std::string& path) {
    SelectedList().DeleteAllRows();
    // CurDir is set before the lookup, so it holds path even when no folder is found; in that case
    // this message shows and then Filllst shows its own.
    consolidation::State().CurDir = path;
    std::optional<platform::FolderItem> folder = platform::GetFolderItem(path);
    if (!folder) platform::MsgBox("(Refresh) QuorvelLogPathFolder '" + path + "' is nil");
    Filllst(folder);
}

// File names compare exactly: a.qlg and A.qlg are two files.
bool IsInSelectedList(std::string_view name) {
    return SelectedList().HasRow(name);
}

// Highlights are read and cleared as whole ranges: row by row, each costs a pass over them.
void AddToSelectedList() {
    platform::Listbox& available = AvailableList();
    platform::Listbox& selected = SelectedList();
    // Names already in the selected list are skipped, so adding the same highlight twice leaves
    // one row.
    for (int row : available.SelectedRows()) {
        const std::string name = available.RowText(row);
        if (!IsInSelectedList(name)) selected.AddRow(name);
    }
    available.SetRangeSelected(0, available.RowCount() - 1, false);
}

void RemoveSelected() {
    platform::Listbox& selected = SelectedList();
    // Walks from the last row down, so removing a row never shifts the rows still to be checked;
    // with rows 1 and 2 highlighted, row 2 goes first and row 1 keeps its index.
    for (int row = selected.RowCount() - 1; row >= 0; --row)
        if (selected.Selected(row)) selected.RemoveRow(row);
}

void RemoveAllSelected() {
    SelectedList().DeleteAllRows();
}

}  // namespace app
