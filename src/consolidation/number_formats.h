#pragma once
// The per-column number-format patterns with which the report shows numbers.
#include <cstdint>
#include <string>

namespace consolidation {

// ColumnKindCode values that the run, the formats and the report tell apart.
constexpr std::int32_t kNumericColumn = 1;
constexpr std::int32_t kFormulaColumn = 3;

// Whether the report shows the column's numbers: a numeric column, or a formula column while
// values are shown.
bool ShowsNumbers(std::int32_t column);

// "-", one "#" per display width, "." and one "0" per decimal place, "%" for a percent column.
std::string GetNumberFormat(std::int32_t column);
// Columns 1..ColumnCnt: the column's pattern where it shows numbers, the empty pattern elsewhere.
void SetColumnFormats();
// The same for columns first..last only.
void SetColumnFormats(std::int32_t first, std::int32_t last);

}  // namespace consolidation
