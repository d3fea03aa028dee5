/*
 * Passes each message to the sink it displaced only while its first line has been shown fewer than
 * kShownPerTitle times, counting the rest for ShowOmitted.
 */
#include "message_limit.h"

#include "fields.h"

namespace consolidation {

namespace {
std::string_view FirstLine(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}
}  // namespace

// InstallMessageSink hands back the sink it replaces; the destructor puts it back.
RepeatedMessageLimit::RepeatedMessageLimit() : next_(platform::InstallMessageSink(this)) {}

RepeatedMessageLimit::~RepeatedMessageLimit() {
    platform::InstallMessageSink(next_);
}

void RepeatedMessageLimit::ShowMessage(const std::string& text) {
    const std::string_view firstLine = FirstLine(text);
    // A first line not seen before gets a zeroed entry.
    Title& title = titles_[std::string(firstLine)];
    if (title.shown < kShownPerTitle) {
        ++title.shown;
        // The sink in front of which this one stands; none means the silent default.
        if (next_) next_->ShowMessage(text);
        return;
    }
    // The post-increment adds a title to omittedOrder_ only on its first omission.
    if (title.omitted++ == 0) omittedOrder_.emplace_back(firstLine);
}

void RepeatedMessageLimit::Beep() {
    if (next_) next_->Beep();
}

void RepeatedMessageLimit::ShowOmitted(std::string_view fileName) {
    std::string text;
    for (const std::string& name : omittedOrder_) {
        if (!text.empty()) text += LineFeed();
        text += std::to_string(titles_[name].omitted) + " more \"" + name + "\" messages about ";
        text.append(fileName);
        text += " were not shown";
    }
    titles_.clear();
    omittedOrder_.clear();
    if (!text.empty() && next_) next_->ShowMessage(text);
}

}  // namespace consolidation
