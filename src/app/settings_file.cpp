#include "settings_file.h"

#include <cstddef>
#include <memory>
#include <optional>

#include "consolidation/fields.h"
#include "consolidation/module_state.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"
#include "platform/qt/qt_services.h"

namespace app {

namespace {

constexpr char kSettingsFolderName[] = "Quorvel";
constexpr char kSettingsFileName[] = "QL Consolidator Default Directory.txt";

// Without a separator at its end, whatever the Preferences folder's path ends with.
std::string SettingsFolderPath() {
    std::string path =
        platform::SpecialFolder(platform::SpecialFolderKind::Preferences).AbsolutePath();
    if (path.empty() || path.back() != '/') path += '/';
    return path + kSettingsFolderName;
}

std::string SettingsFilePath() {
    return SettingsFolderPath() + "/" + kSettingsFileName;
}

// A desktop's preferences folder normally exists; on a fresh account the XDG config home
// may not yet.
void EnsurePreferencesFolder() {
    platform::FolderItem preferences =
        platform::SpecialFolder(platform::SpecialFolderKind::Preferences);
    if (!preferences.Exists()) preferences.CreateAsFolder();
}

bool SettingsFolderReady() {
    EnsurePreferencesFolder();
    std::optional<platform::FolderItem> folder = platform::GetFolderItem(SettingsFolderPath());
    if (folder && !folder->Exists()) folder->CreateAsFolder();
    return folder && folder->IsFolder();
}

// The file is replaced only by a complete write: a failure leaves the earlier one as it was.
// It holds one line, so a folder whose name holds a line break would be read back as another
// folder: such a folder is not saved.
bool WriteSettingsFile(const std::string& path, const std::string& curDir) {
    if (curDir.find_first_of("\r\n") != std::string::npos) return false;
    std::optional<platform::FolderItem> file = platform::GetFolderItem(path);
    if (!file) return false;
    std::unique_ptr<platform::TextOutputStream> stream;
    try {
        stream = file->CreateTextFile();
    } catch (const platform::IOException&) {
        return false;
    }
    stream->WriteLine(curDir);
    return stream->Close();
}

// Far longer than a folder's path: a longer first line counts as a file that cannot be read.
constexpr std::size_t kMaxLineLength = 65536;

// Nothing when the file is missing or cannot be read; it is read only as far as its first line.
std::optional<std::string> ReadFirstLine(const std::string& path) {
    std::optional<platform::FolderItem> file = platform::GetFolderItem(path);
    if (!file || !file->Exists()) return std::nullopt;
    std::unique_ptr<platform::TextInputStream> stream = file->OpenAsTextFile();
    if (!stream) return std::nullopt;
    try {
        return stream->ReadLine(kMaxLineLength).value_or("");
    } catch (const platform::IOException&) {
        return std::nullopt;
    }
}

}  // namespace

void SaveCurDir() {
    if (!SettingsFolderReady()) {
        consolidation::ShowLines({"Unable to set up preferences folder for Quorvel",
                                  "Default QuorvelLog location not saved"});
        return;
    }
    const std::string path = SettingsFilePath();
    if (!WriteSettingsFile(path, consolidation::State().CurDir))
        platform::MsgBox("Failed saving CurDir to: " + path);
}

std::string GetDefaultFolder() {
    const std::string path = SettingsFilePath();
    if (std::optional<std::string> line = ReadFirstLine(path)) return *line;
    const std::string desktop =
        platform::SpecialFolder(platform::SpecialFolderKind::Desktop).AbsolutePath();
    consolidation::ShowLines(
        {"Default folder not found at: " + path, "(Will use " + desktop + ")"});
    return desktop;
}

}  // namespace app
