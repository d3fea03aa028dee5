#include "formulas.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "fields.h"
#include "grid.h"
#include "module_state.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
bool IsReference(std::string_view token) {
    return IsCode(token.substr(0, 1), 'C');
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

std::int32_t SheetRow(const TargetCell& target, std::int32_t row) {
    return Saturate(std::int64_t{target.StartRow} + target.RowOffset + row);
}

std::int32_t SheetColumn(const TargetCell& target, std::string_view reference) {
    std::int32_t n = FieldToInt32(reference.substr(1));
    return Saturate(std::int64_t{target.StartCol} + target.ColOffset + n - 1);
}

// The cell formulas of one column differ only in the row numbers of their references, so a
// formula is turned into its text once and the row numbers are put in per row.
class CellFormulaTemplate {
  public:
    CellFormulaTemplate(const TargetCell& target, std::string_view formula) {
        std::string_view token;
        std::string_view rest = GetFormulaToken(token, formula);
        while (!token.empty()) {
            if (!IsReference(token)) {
                text_.append(token);
            } else if (AppendColumnLetters(text_, SheetColumn(target, token))) {
                rowsAt_.push_back(text_.size());
            } else {
                text_ += "#REF!";
            }
            rest = GetFormulaToken(token, rest);
        }
        // A reference writes a letter or "#", so only a formula that begins with "=" has one.
        if (formula.empty() || formula.front() != '=') {
            text_.insert(0, 1, '=');
            for (std::size_t& at : rowsAt_) ++at;
        }
    }

    // In characters, as the text would be in that row; no text is built.
    std::int64_t LengthFor(std::int32_t sheetRow) const {
        std::string row;
        AppendRowNumber(row, sheetRow);
        return platform::Len(text_) +
               static_cast<std::int64_t>(rowsAt_.size()) * static_cast<std::int64_t>(row.size());
    }

    void AppendFor(std::string& out, std::int32_t sheetRow) const {
        std::size_t from = 0;
        for (std::size_t at : rowsAt_) {
            out.append(text_, from, at - from);
            AppendRowNumber(out, sheetRow);
            from = at;
        }
        out.append(text_, from, std::string::npos);
    }

  private:
    std::string text_;                 // the formula without the row numbers
    std::vector<std::size_t> rowsAt_;  // where they go
};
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
    const TargetCell& target = State().target;
    std::string name;
    AppendCellName(name, SheetRow(target, row), SheetColumn(target, token));
    return name;
}

std::string BuildCellFormula(std::int32_t row, std::int32_t column) {
    const TargetCell& target = State().target;
    std::string result;
    CellFormulaTemplate(target, FormulaOf(column)).AppendFor(result, SheetRow(target, row));
    return result;
}

std::int64_t LongestCellFormula(std::string_view formula) {
    const ModuleState& state = State();
    // Sheet rows grow with the row, and so do their digits.
    const std::int32_t lastRow = std::clamp(state.table.RowCnt, 1, kMaxIndex);
    return CellFormulaTemplate(state.target, formula).LengthFor(SheetRow(state.target, lastRow));
}

void ApplyColumnFormula(std::int32_t column, std::string_view /*formula*/) {
    // The cells are built from ColFormula, which the caller has just set to the same text.
    const ModuleState& state = State();
    const CellFormulaTemplate formula(state.target, FormulaOf(column));
    std::int32_t rows = std::min(state.table.RowCnt, kMaxIndex);
    std::string text;
    for (std::int32_t row = 1; row <= rows; ++row) {
        text.clear();
        formula.AppendFor(text, SheetRow(state.target, row));
        SetCellFormula(row, column, text);
    }
}

}  // namespace consolidation
