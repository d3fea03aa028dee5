/*
 * Holds one process-wide clipboard sink. With none installed, SetClipboardText drops the text.
 */
#include "clipboard.h"

namespace platform {

namespace {
ClipboardSink*& Installed() {
    static ClipboardSink* sink = nullptr;
    return sink;
}
}  // namespace

ClipboardSink* InstallClipboardSink(ClipboardSink* sink) {
    ClipboardSink* previous = Installed();
    Installed() = sink;
    return previous;
}

void SetClipboardText(const std::string& text) {
    if (Installed()) Installed()->SetText(text);
}

}  // namespace platform
