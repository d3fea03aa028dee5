#pragma once
// The system clipboard, behind a replaceable sink like the message box.
#include <string>

namespace platform {

class ClipboardSink {
  public:
    virtual ~ClipboardSink() = default;
    virtual void SetText(const std::string& text) = 0;
};

// Installs a sink and returns the one it replaces; nullptr restores the one that drops the text.
ClipboardSink* InstallClipboardSink(ClipboardSink* sink);
void SetClipboardText(const std::string& text);

class RecordingClipboard : public ClipboardSink {
  public:
    void SetText(const std::string& text) override {
        this->text = text;
        ++sets;
    }
    std::string text;
    int sets = 0;
};

}  // namespace platform
