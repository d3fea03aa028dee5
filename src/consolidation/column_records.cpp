#include "column_records.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fields.h"
#include "formulas.h"
#include "grid.h"
#include "module_state.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
constexpr std::int32_t kMaxWidth = 50;
constexpr std::int32_t kDefaultWidth = 6;

// Every column attribute is written through here, so no index outside the arrays is touched.
template <typename T, typename V>
void Put(std::array<T, kGridSize>& values, std::int32_t column, V&& value) {
    if (column >= 0 && column <= kMaxIndex)
        values[static_cast<std::size_t>(column)] = std::forward<V>(value);
}

ColumnAttributes& Columns() {
    return State().table.Columns;
}

bool IsIgnoredOption(std::string_view keyword) {
    for (std::string_view known : {"INCR", "ALIGN", "LIST", "HIDE", "ALLP", "PCT", "SUBLEVEL"})
        if (platform::TextEquals(keyword, known)) return true;
    return false;
}

void ShowInvalidOption(std::int32_t column, std::string_view keyword) {
    std::string name = column >= 0 && column <= kMaxIndex
                           ? Columns().ColName[static_cast<std::size_t>(column)]
                           : std::string();
    std::string where = "Invalid Column '" + name + "' (" + platform::Str(column) + ")    ";
    std::string option = "Option: ";
    option.append(keyword);
    ShowLines({"Invalid Option", where, option});
}
// The longest formula common spreadsheets take: a longer one could not be pasted anyway, and a
// short record of bare references would otherwise grow into gigabytes of cell text.
constexpr std::int64_t kMaxFormulaLength = 8192;
// All the formula cells of one Process's table together: a few hundred columns just within
// the limit above would still make exports of hundreds of megabytes.
constexpr std::int64_t kMaxFormulaCharacters = std::int64_t{1} << 24;

// Counts the column's formula cells into what the table holds when they fit.
bool FormulaFits(std::int32_t column, std::string_view formula) {
    const std::int64_t longest = LongestCellFormula(formula);
    if (longest > kMaxFormulaLength) {
        platform::MsgBox("Formula longer than " + platform::Str(std::int32_t{kMaxFormulaLength}) +
                         " characters in column " + platform::Str(column));
        return false;
    }
    if (column < 0 || column > kMaxIndex) return true;  // no cell to write
    ModuleState& state = State();
    FormulaExtent& formulas = state.Formulas;
    const auto at = static_cast<std::size_t>(column);
    const std::int64_t oldLongest = formulas.Longest[at];
    const std::int32_t oldRows = formulas.Rows[at];
    const std::int64_t newLongest = std::max(oldLongest, longest);
    const std::int32_t newRows = std::max(oldRows, std::clamp(state.table.RowCnt, 1, kMaxIndex));
    const std::int64_t characters =
        formulas.Characters - oldLongest * oldRows + newLongest * newRows;
    if (characters > kMaxFormulaCharacters) {
        platform::MsgBox("Formulas longer than " + std::to_string(kMaxFormulaCharacters) +
                         " characters in all, in column " + platform::Str(column));
        return false;
    }
    formulas.Longest[at] = newLongest;
    formulas.Rows[at] = newRows;
    formulas.Characters = characters;
    return true;
}
}  // namespace

bool LoadColumnRecord(std::string_view line) {
    std::int32_t n = 0;
    std::string_view rest;
    if (!GetRecordNumber(line, "Invalid column number", "in QuorvelLog (too many columns)", n,
                         rest))
        return false;
    return LoadColumnAttributes(rest, n);
}

bool LoadColumnAttributes(std::string_view rest, std::int32_t column) {
    std::string_view field;
    rest = GetField(field, rest);
    std::string_view name = UnquotedView(field);
    SetCellText(0, column, name);
    Put(Columns().ColName, column, name);

    rest = GetField(field, rest);
    std::int32_t width = FieldToInt32(field);
    if (width <= 0 || width > kMaxWidth) width = kDefaultWidth;
    Put(Columns().ColWidth, column, width);

    rest = GetField(field, rest);
    Put(Columns().ColKind, column, FieldToInt32(field));
    rest = GetField(field, rest);
    Put(Columns().ColType, column, FieldToInt32(field));

    rest = GetField(field, rest);  // the flag is not used
    return LoadColumnOptions(column, rest);
}

bool LoadColumnOptions(std::int32_t column, std::string_view options) {
    Put(Columns().ColFormula, column, std::string_view{});
    Put(Columns().ColDecimals, column, 0);
    while (!options.empty()) {
        std::string_view keyword;
        std::string_view field;
        options = GetField(field, GetField(keyword, options));
        std::string_view value = UnquotedView(field);
        if (platform::TextEquals(keyword, "DEC")) {
            Put(Columns().ColDecimals, column, FieldToInt32(value));
        } else if (platform::TextEquals(keyword, "=")) {
            if (!FormulaFits(column, value)) return false;
            Put(Columns().ColFormula, column, value);
            ApplyColumnFormula(column, value);
        } else if (!IsIgnoredOption(keyword)) {
            ShowInvalidOption(column, keyword);
            return false;
        }
    }
    return true;
}

}  // namespace consolidation
