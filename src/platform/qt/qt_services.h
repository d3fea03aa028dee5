#pragma once
// The windowed message box, the alert sound, the system clipboard, the folder dialog and the
// user's special folders.
#include <string>

#include "folder_dialog.h"
#include "platform/core/clipboard.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"

namespace platform {

// One modal box with one OK button (message_box.h); CR LF, CR and LF each break a line.
class QtMessageSink : public MessageSink {
  public:
    void ShowMessage(const std::string& text) override;
    void Beep() override;
};

class QtClipboardSink : public ClipboardSink {
  public:
    void SetText(const std::string& text) override;
};

enum class SpecialFolderKind { Preferences, Desktop };
// Preferences is the user's configuration folder (XDG config home), Desktop the desktop
// folder; the absolute path ends with "/" whether or not the folder exists.
FolderItem SpecialFolder(SpecialFolderKind kind);

// Installs the Qt message box, clipboard and folder dialog for its lifetime.
class QtServices {
  public:
    QtServices();
    ~QtServices();
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

  private:
    QtMessageSink messages_;
    QtClipboardSink clipboard_;
    QtFolderChooser chooser_;
    MessageSink* previousMessages_;
    ClipboardSink* previousClipboard_;
    FolderChooser* previousChooser_;
};

}  // namespace platform
