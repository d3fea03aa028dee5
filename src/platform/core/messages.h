#pragma once
// Message boxes and the alert sound, behind one replaceable sink: the application installs
// the windowed one, tests a recording one that never blocks.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // Shows one modal box with one OK button and returns once it is dismissed.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void Beep() = 0;
};

// Installs a sink and returns the one it replaces; nullptr restores the silent default.
MessageSink* InstallMessageSink(MessageSink* sink);

void MsgBox(std::string_view text);
void Beep();

// Keeps every message and beep in order.
class RecordingMessageSink : public MessageSink {
  public:
    struct Event {
        bool beep = false;
        std::string text;  // empty for a beep
        bool operator==(const Event& other) const {
            return beep == other.beep && text == other.text;
        }
    };

    void ShowMessage(const std::string& text) override { events.push_back({false, text}); }
    void Beep() override { events.push_back({true, {}}); }

    std::vector<std::string> Messages() const;
    int Beeps() const;
    void Clear() { events.clear(); }

    std::vector<Event> events;
};

// Installs a sink for the lifetime of a scope.
class ScopedMessageSink {
  public:
    explicit ScopedMessageSink(MessageSink* sink) : previous_(InstallMessageSink(sink)) {}
    ~ScopedMessageSink() { InstallMessageSink(previous_); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

  private:
    MessageSink* previous_;
};

}  // namespace platform
