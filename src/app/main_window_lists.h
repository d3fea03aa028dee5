#pragma once
// The data folder's listing and the two lists of the main window. Every routine reaches the
// window through QLConsolidatorFormInstance, so the window's Open event can call them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"

namespace app {

// Replaces the available list with the folder's QuorvelLogs; nothing: a message, no rows.
void Filllst(const std::optional<platform::FolderItem>& folder);
// A blank, then the number.
std::string SpacedNumber(std::int32_t n);
// Empties the selected list and lists the folder of the path field.
void InitFileLists();
// Empties the selected list, makes path the data folder (CurDir) and lists it.
void Refresh(const std::string& path);
bool IsInSelectedList(std::string_view name);
// Appends the highlighted available names not yet selected; every highlight is removed.
void AddToSelectedList();
void RemoveSelected();
void RemoveAllSelected();

}  // namespace app
