/*
 * Splits QuorvelLog records into comma-separated fields, strips quotes, reads integer fields and
 * builds the reader's message boxes. GetField returns views into the caller's text, so a field or
 * rest is valid only while that text lives. GetRecordNumber chains two GetField calls to pass the
 * record code and read the record number. Only spaces count as blanks.
 */
#include "fields.h"

#include <cstdint>

#include "platform/core/messages.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kBlank = ' ';

std::string_view SkipLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == kBlank) ++i;
    return text.substr(i);
}

std::string_view AfterPosition(std::string_view s, std::size_t pos) {
    return pos < s.size() ? s.substr(pos) : std::string_view{};
}

// Fields are short: a plain loop beats a library search that has to be called.
std::size_t Find(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == c) return i;
    return std::string_view::npos;
}
}  // namespace

std::string_view GetField(std::string_view& field, std::string_view text) {
    std::string_view s = SkipLeadingBlanks(text);
    if (!s.empty() && s.front() == kQuote) {
        std::size_t close = Find(s, kQuote, 1);
        if (close == std::string_view::npos) {
            field = s;
            return {};
        }
        // The field keeps its quotes. For example, text ` "a,b" x, c` gives field `"a,b"` and rest
        // ` c`. Without a closing quote, the whole rest becomes the field and nothing remains.
        field = s.substr(0, close + 1);
        // whatever stands between the closing quote and the next comma is dropped
        std::size_t comma = Find(s, kComma, close);
        return comma == std::string_view::npos ? std::string_view{} : AfterPosition(s, comma + 1);
    }
    std::size_t comma = Find(s, kComma);
    if (comma == std::string_view::npos) {
        field = s;
        return {};
    }
    field = s.substr(0, comma);
    std::size_t after = comma + 1;
    // after an unquoted field, two commas in a row are one separator
    if (after < s.size() && s[after] == kComma) ++after;
    return AfterPosition(s, after);
}

std::string_view UnquotedView(std::string_view input) {
    std::string_view t = SkipLeadingBlanks(input);
    if (t.empty() || t.front() != kQuote) return t;
    std::string_view inner = t.substr(1);
    // A lone quote, or one with no closing quote at the end, counts as mismatched. The message
    // shows the text after the opening quote and the input, which is returned with its leading
    // blanks.
    if (!inner.empty() && inner.back() == kQuote) return inner.substr(0, inner.size() - 1);
    ErrorMsg("Mismatched quotes", inner, input);
    return input;
}

void Unquote(std::string& result, std::string_view input) {
    result.assign(UnquotedView(input));
}

void ErrorMsg(std::string_view title, std::string_view detail, std::string_view context) {
    std::string text(title);
    if (!detail.empty()) text.append("\r").append(detail);
    if (!context.empty()) text.append("\r").append(context);
    platform::MsgBox(text);
}

void ShowLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view& line : lines) {
        // Comparing addresses puts the separator before every line but the first.
        if (&line != lines.begin()) text += LineFeed();
        text.append(line);
    }
    platform::MsgBox(text);
}

std::string TrimStr(std::int32_t n) {
    std::string text = platform::Str(n);
    if (!text.empty() && text.front() == kBlank) text.erase(0, 1);
    return text;
}

const std::string& LineFeed() {
    static const std::string lineFeed(1, '\n');
    return lineFeed;
}

bool GetRecordNumber(std::string_view line, std::string_view title, std::string_view tooMany,
                     std::int32_t& number, std::string_view& rest) {
    constexpr std::int32_t kMaxNumber = 250;
    std::string_view code;
    std::string_view field;
    rest = GetField(field, GetField(code, line));
    number = FieldToInt32(field);
    // Zero or below, including any field FieldToInt32 turns into 0, is reported with the field's
    // text. A number above 250 is reported with its value and the tooMany context.
    if (number <= 0) {
        ErrorMsg(title, field, "in QuorvelLog");
        return false;
    }
    if (number > kMaxNumber) {
        ErrorMsg(title, platform::Str(number), tooMany);
        return false;
    }
    return true;
}

std::int32_t FieldToInt32(std::string_view field) {
    // Plain digits are by far the most common field; they need no floating point.
    if (!field.empty() && field.size() <= 9) {
        std::int32_t n = 0;
        for (char c : field) {
            if (c < '0' || c > '9') return platform::ToInt32(platform::Val(field));
            n = n * 10 + (c - '0');
        }
        return n;
    }
    return platform::ToInt32(platform::Val(field));
}

}  // namespace consolidation
