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
void ApplyColumnFormula(std::int32_t column, std::string_view formula);

}  // namespace consolidation
