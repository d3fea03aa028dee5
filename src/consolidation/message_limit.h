#pragma once
// Bounds the message boxes one QuorvelLog can raise: a log that repeats a fault in every record
// would otherwise keep the user clicking through thousands of modal boxes.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/messages.h"

namespace consolidation {

// Installed for its lifetime in front of the current sink. A message whose first line (an
// error's title) has already been shown kShownPerTitle times is counted, not shown.
class RepeatedMessageLimit : public platform::MessageSink {
  public:
    static constexpr std::int64_t kShownPerTitle = 20;

    RepeatedMessageLimit();
    ~RepeatedMessageLimit() override;
    RepeatedMessageLimit(const RepeatedMessageLimit&) = delete;
    RepeatedMessageLimit& operator=(const RepeatedMessageLimit&) = delete;

    void ShowMessage(const std::string& text) override;
    void Beep() override;

    // One box with a line for each title whose messages were left out, in the order they were
    // first left out; none when nothing was. The counts start afresh.
    void ShowOmitted(std::string_view fileName);

  private:
    struct Title {
        std::int64_t shown = 0;
        std::int64_t omitted = 0;
    };

    platform::MessageSink* next_;
    std::unordered_map<std::string, Title> titles_;
    std::vector<std::string> omittedOrder_;
};

}  // namespace consolidation
