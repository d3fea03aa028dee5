#include "formulas.h"

#include <algorithm>
#include <limits>

#include "grid.h"
#include "module_state.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
bool IsReference(std::string_view token) {
    return !token.empty() && platform::TextEquals(token.substr(0, 1), "C");
}

// Length in bytes of the character that starts the text.
std::size_t FirstCharLength(std::string_view text) {
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return n;
}

std::int32_t Saturate(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

const std::string& FormulaOf(std::int32_t column) {
    static const std::string none;
    if (column < 0 || column > kMaxIndex) return none;
    return State().table.Columns.ColFormula[static_cast<std::size_t>(column)];
}

void AppendReference(std::string& out, std::int32_t row, std::string_view token) {
    const TargetCell& target = State().target;
    std::int32_t n = platform::ToInt32(platform::Val(token.substr(1)));
    std::int64_t sheetRow = std::int64_t{target.StartRow} + target.RowOffset + row;
    std::int64_t sheetColumn = std::int64_t{target.StartCol} + target.ColOffset + n - 1;
    AppendCellName(out, Saturate(sheetRow), Saturate(sheetColumn));
}
}  // namespace

bool IsDigit(std::string_view text) {
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

std::string_view GetFormulaToken(std::string_view& token, std::string_view text) {
    if (text.empty()) {
        token = {};
        return {};
    }
    std::size_t end = FirstCharLength(text);
    if (IsReference(text)) {
        while (end < text.size() && IsDigit(text.substr(end))) ++end;
    }
    token = text.substr(0, end);
    return text.substr(end);
}

std::string ColumnRefToCell(std::int32_t row, std::int32_t /*column*/, std::string_view token) {
    std::string name;
    AppendReference(name, row, token);
    return name;
}

std::string BuildCellFormula(std::int32_t row, std::int32_t column) {
    std::string result;
    std::string_view token;
    std::string_view rest = GetFormulaToken(token, FormulaOf(column));
    while (!token.empty()) {
        if (IsReference(token)) {
            AppendReference(result, row, token);
        } else {
            result.append(token);
        }
        rest = GetFormulaToken(token, rest);
    }
    if (result.empty() || result.front() != '=') result.insert(0, 1, '=');
    return result;
}

void ApplyColumnFormula(std::int32_t column, std::string_view /*formula*/) {
    // The cells are built from ColFormula, which the caller has just set to the same text.
    std::int32_t rows = std::min(State().table.RowCnt, kMaxIndex);
    for (std::int32_t row = 1; row <= rows; ++row)
        SetCellFormula(row, column, BuildCellFormula(row, column));
}

}  // namespace consolidation
