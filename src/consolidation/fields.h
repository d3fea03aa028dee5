#pragma once
// The field layer of a QuorvelLog record and the small text routines the reader's messages share.
// Fields and rests are views into the caller's record text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace consolidation {

// Stores the next field of text in field and returns the rest.
std::string_view GetField(std::string_view& field, std::string_view text);
// The content of a quoted text; on a mismatched quote, a message and the input unchanged.
void Unquote(std::string& result, std::string_view input);
// Unquote without a copy: a view into input.
std::string_view UnquotedView(std::string_view input);
// One message box: the title, then the detail and the context, each after a carriage return
// and left out with it when empty.
void ErrorMsg(std::string_view title, std::string_view detail, std::string_view context);
// One message box of lines joined by LineFeed.
void ShowLines(std::initializer_list<std::string_view> lines);
std::string TrimStr(std::int32_t n);
const std::string& LineFeed();

// Whether the text is the one capital letter code, in either case (a quick TextEquals).
inline bool IsCode(std::string_view text, char code) {
    return text.size() == 1 && (text[0] == code || text[0] == code + ('a' - 'A'));
}

// Field 2 of a column or row record, which must lie in 1..250; otherwise the ErrorMsg with the
// title and false. The rest is the text after field 2.
bool GetRecordNumber(std::string_view line, std::string_view title, std::string_view tooMany,
                     std::int32_t& number, std::string_view& rest);

// A count, index, width, kind, type or decimals field: Val, then the saturating conversion.
std::int32_t FieldToInt32(std::string_view field);

}  // namespace consolidation
