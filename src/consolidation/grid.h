#pragma once
// The only readers and writers of the two grids, the rule by which one value lands in them,
// and A1-style cell names. Indexes outside 0..250 read as empty and are never written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exact_decimal.h"

namespace consolidation {

const std::string& GetCellText(std::int32_t row, std::int32_t column);
void SetCellText(std::int32_t row, std::int32_t column, std::string_view text);
void SetCellFormula(std::int32_t row, std::int32_t column, std::string_view text);
double GetCellValue(std::int32_t row, std::int32_t column);
// The exact decimal the cell's numbers add up to; nullopt once they went by doubles.
std::optional<ExactDecimal> GetCellDecimal(std::int32_t row, std::int32_t column);
void SetCellValue(std::int32_t row, std::int32_t column, std::string_view text);
void AddCellValue(std::int32_t row, std::int32_t column, std::string_view text);
// Empties the text and sets an exact zero in every cell of rows and columns 1..250; the headings
// in row and column 0 stay.
void ClearCells();
// Text replaces; a number replaces in the run's first file and adds in later ones.
void StoreCellValue(std::int32_t row, std::int32_t column, bool isNumber, std::string_view text);

// Columns 1..702 have one or two letters, 703..18278 three; any other column names "#REF!"
// in place of the whole cell name.
std::string CellName(std::int32_t row, std::int32_t column);
void AppendCellName(std::string& out, std::int32_t row, std::int32_t column);
// The parts of a cell name: the letters (false, and nothing appended, for a column without
// letters) and the row number as TrimStr writes it.
bool AppendColumnLetters(std::string& out, std::int32_t column);
void AppendRowNumber(std::string& out, std::int32_t row);
std::int32_t ColumnNumber(std::string_view letters);

}  // namespace consolidation
