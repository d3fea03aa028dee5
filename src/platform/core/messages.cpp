/*
 * Routes MsgBox and Beep to the installed sink, or to a do-nothing sink when none is installed.
 * The recording sink's helpers split its events into message texts and a beep count.
 */
#include "messages.h"

namespace platform {

namespace {
class SilentSink : public MessageSink {
  public:
    void ShowMessage(const std::string&) override {}
    void Beep() override {}
};

MessageSink*& Installed() {
    static MessageSink* sink = nullptr;
    return sink;
}

MessageSink& Current() {
    static SilentSink silent;
    return Installed() ? *Installed() : silent;
}
}  // namespace

MessageSink* InstallMessageSink(MessageSink* sink) {
    MessageSink* previous = Installed();
    // Only the pointer is kept, so the caller must keep the sink alive while it is installed.
    Installed() = sink;
    return previous;
}

void MsgBox(std::string_view text) {
    Current().ShowMessage(std::string(text));
}

void Beep() {
    Current().Beep();
}

std::vector<std::string> RecordingMessageSink::Messages() const {
    std::vector<std::string> texts;
    for (const Event& e : events)
        if (!e.beep) texts.push_back(e.text);
    return texts;
}

int RecordingMessageSink::Beeps() const {
    int n = 0;
    for (const Event& e : events) n += e.beep;
    return n;
}

}  // namespace platform
