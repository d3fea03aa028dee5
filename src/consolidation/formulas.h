#pragma once
// Column formulas with "C" references turned into A1-style spreadsheet formulas.
#include <cstdint>
#include <string>
#include <string_view>

namespace consolidation {

bool IsDigit(std::string_view text);
std::string_view GetFormulaToken(std::string_view& token, std::string_view text);
std::string ColumnRefToCell(std::int32_t row, std::int32_t column, std::string_view token);
std::string BuildCellFormula(std::int32_t row, std::int32_t column);
// The length in characters of the longest text the formula gives a cell of the table's rows
// (row 1 at least).
std::int64_t LongestCellFormula(std::string_view formula);
void ApplyColumnFormula(std::int32_t column, std::string_view formula);

}  // namespace consolidation
