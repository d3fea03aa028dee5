/*
 * Builds each column's number-format pattern from the shared module state and caches it in
 * ColumnFormat. ShowsNumbers decides whether a column gets a pattern at all. GetNumberFormat
 * builds the pattern from the column's width, decimals and type. SetColumnFormats writes either
 * that pattern or an empty string, so width, decimals, type and kind must be set before it runs.
 */
#include "number_formats.h"

#include <algorithm>

#include "module_state.h"

namespace consolidation {

namespace {
constexpr int kMaxDigitPlaces = 60;
constexpr int kMaxDecimals = 20;
constexpr std::int32_t kPercentType = 13;

bool InColumnRange(std::int32_t column) {
    return column >= 0 && column <= kMaxIndex;
}
}  // namespace

bool ShowsNumbers(std::int32_t column) {
    if (!InColumnRange(column)) return false;
    std::int32_t kind = State().table.Columns.ColKind[column];
    return kind == kNumericColumn ||
           (kind == kFormulaColumn && State().DisplayType == kDisplayValues);
}

std::string GetNumberFormat(std::int32_t column) {
    if (!InColumnRange(column)) return "-";
    const ColumnAttributes& columns = State().table.Columns;
    std::string pattern = "-";
    // Width 5 with 2 decimals on a percent column gives "-#####.00%". A negative width adds no
    // "#", and a width over 60 is capped at 60.
    pattern.append(std::clamp(columns.ColWidth[column], 0, kMaxDigitPlaces), '#');
    std::int32_t decimals = columns.ColDecimals[column];
    if (decimals > 0) {
        pattern += '.';
        pattern.append(std::min(decimals, kMaxDecimals), '0');
    }
    if (columns.ColType[column] == kPercentType) pattern += '%';
    return pattern;
}

void SetColumnFormats() {
    SetColumnFormats(1, State().table.ColumnCnt);
}

void SetColumnFormats(std::int32_t first, std::int32_t last) {
    auto& formats = State().table.Columns.ColumnFormat;
    for (std::int32_t column = std::max(first, 1); column <= std::min(last, kMaxIndex); ++column)
        formats[column] = ShowsNumbers(column) ? GetNumberFormat(column) : std::string();
}

}  // namespace consolidation
