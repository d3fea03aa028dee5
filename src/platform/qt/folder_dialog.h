#pragma once
// The folder-selection dialog, behind a replaceable chooser: the application installs the
// windowed one, tests a scripted one.
#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"

namespace platform {

class SelectFolderDialog {
  public:
    std::string Title;
    std::string ActionButtonCaption;
    std::optional<FolderItem> InitialDirectory;  // nothing: where the chooser likes

    // The chosen folder, or nothing when the user cancels.
    std::optional<FolderItem> ShowModal() const;
};

class FolderChooser {
  public:
    virtual ~FolderChooser() = default;
    // The absolute path of the chosen folder, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseFolder(const SelectFolderDialog& dialog) = 0;
};

// Installs a chooser and returns the one it replaces; nullptr restores the one that always
// cancels.
FolderChooser* InstallFolderChooser(FolderChooser* chooser);

// The path on disk of a path as Qt shows it. Qt shows a name that is not UTF-8 with replacement
// characters, and such a name opens nothing: where a component does not exist as shown, it
// becomes the first entry (in byte order) of its folder that is shown as it is.
std::string PathOnDisk(const QString& shown);

// Qt's folder dialog; the chosen path is given as it is on disk.
class QtFolderChooser : public FolderChooser {
  public:
    std::optional<std::string> ChooseFolder(const SelectFolderDialog& dialog) override;
};

// Answers from a script, first to last (nothing: cancel; an empty script cancels), and keeps
// every dialog it was shown.
class ScriptedFolderChooser : public FolderChooser {
  public:
    std::optional<std::string> ChooseFolder(const SelectFolderDialog& dialog) override {
        shown.push_back(dialog);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<SelectFolderDialog> shown;
};

// Installs a chooser for the lifetime of a scope.
class ScopedFolderChooser {
  public:
    explicit ScopedFolderChooser(FolderChooser* chooser)
        : previous_(InstallFolderChooser(chooser)) {}
    ~ScopedFolderChooser() { InstallFolderChooser(previous_); }
    ScopedFolderChooser(const ScopedFolderChooser&) = delete;
    ScopedFolderChooser& operator=(const ScopedFolderChooser&) = delete;

  private:
    FolderChooser* previous_;
};

}  // namespace platform
