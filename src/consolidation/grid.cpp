/*
 * Reads and writes the table's cells in the module state and writes A1-style cell names. Text,
 * doubles, coefficients and scales sit in parallel arrays at ConsolidationGrid::Index(row,
 * column), and reads and writes by row and column pass InGrid first, so a read outside gives an
 * empty text or a default decimal. A number cell stays an exact decimal through SetNumber and
 * AddNumber until a value or a sum has no exact form, and from then on holds a double marked
 * kInexactScale. StoreCellValue moves a log's cell by the target offsets before it lands.
 */
#include "grid.h"

#include <charconv>
#include <iterator>

#include "module_state.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
// 26 + 676 + 17576 one-, two- and three-letter names, so the last column whose letters fit the
// three-character buffer of AppendColumnLetters.
constexpr std::int32_t kLastNamedColumn = 18278;  // ZZZ
constexpr int kLetters = 26;

// Takes 64-bit indexes so the offset sums of StoreCellValue are checked before CellIndex narrows
// them to int.
bool InGrid(std::int64_t row, std::int64_t column) {
    return row >= 0 && row <= kMaxIndex && column >= 0 && column <= kMaxIndex;
}

// Row 2, column 3 gives 2 x 251 + 3 = 505; every caller checks InGrid first.
int CellIndex(std::int64_t row, std::int64_t column) {
    return ConsolidationGrid::Index(static_cast<int>(row), static_cast<int>(column));
}

std::string* TextCell(std::int64_t row, std::int64_t column) {
    if (!InGrid(row, column)) return nullptr;
    return &State().table.Grid.CellText[CellIndex(row, column)];
}

void PutExact(ConsolidationGrid& grid, int index, const ExactDecimal& exact) {
    grid.CellValue[index] = 0.0;
    grid.CellCoefficient[index] = exact.coefficient;
    grid.CellScale[index] = exact.scale;
}

void PutDouble(ConsolidationGrid& grid, int index, double value) {
    grid.CellValue[index] = value;
    grid.CellCoefficient[index] = 0;
    grid.CellScale[index] = kInexactScale;
}

void SetNumber(ConsolidationGrid& grid, int index, std::string_view text) {
    const platform::DecimalNumber number = platform::ScanNumber(text);
    if (const std::optional<ExactDecimal> exact = ExactDecimalOf(number))
        PutExact(grid, index, *exact);
    else
        PutDouble(grid, index, platform::ToDouble(number));
}

// Exact while the number and the sum fit; after that the cell adds doubles, from the double
// nearest to the decimal it held.
void AddNumber(ConsolidationGrid& grid, int index, std::string_view text) {
    const platform::DecimalNumber number = platform::ScanNumber(text);
    // An inexact cell never returns to exact: every later number is added as a double.
    if (grid.CellScale[index] == kInexactScale) {
        grid.CellValue[index] += platform::ToDouble(number);
        return;
    }
    const ExactDecimal held{grid.CellCoefficient[index], grid.CellScale[index]};
    if (const std::optional<ExactDecimal> exact = ExactDecimalOf(number)) {
        // When the sum has no exact form, the cell falls to doubles below.
        if (const std::optional<ExactDecimal> sum = Sum(held, *exact)) {
            PutExact(grid, index, *sum);
            return;
        }
    }
    PutDouble(grid, index, NearestDouble(held) + platform::ToDouble(number));
}

// Character codes counted from A: "A" gives 1, "Z" gives 26.
std::int32_t LetterValue(std::string_view letter) {
    return platform::Asc(letter) - platform::Asc("A") + 1;
}
}  // namespace

// Outside the grid the reference is to a shared empty string, so a read always has a string to
// return.
const std::string& GetCellText(std::int32_t row, std::int32_t column) {
    static const std::string empty;
    const std::string* cell = TextCell(row, column);
    return cell ? *cell : empty;
}

void SetCellText(std::int32_t row, std::int32_t column, std::string_view text) {
    if (std::string* cell = TextCell(row, column)) cell->assign(text);
}

// A formula is kept as the cell's text, in the same grid as any other text.
void SetCellFormula(std::int32_t row, std::int32_t column, std::string_view text) {
    SetCellText(row, column, text);
}

// An exact cell reads as the double nearest to its decimal; outside the grid, as 0.
double GetCellValue(std::int32_t row, std::int32_t column) {
    if (const std::optional<ExactDecimal> exact = GetCellDecimal(row, column))
        return NearestDouble(*exact);
    // Reached only inside the grid, since GetCellDecimal answers outside it with a decimal.
    return State().table.Grid.CellValue[CellIndex(row, column)];
}

std::optional<ExactDecimal> GetCellDecimal(std::int32_t row, std::int32_t column) {
    if (!InGrid(row, column)) return ExactDecimal{};
    const ConsolidationGrid& grid = State().table.Grid;
    const int index = CellIndex(row, column);
    if (grid.CellScale[index] == kInexactScale) return std::nullopt;
    return ExactDecimal{grid.CellCoefficient[index], grid.CellScale[index]};
}

void SetCellValue(std::int32_t row, std::int32_t column, std::string_view text) {
    if (InGrid(row, column)) SetNumber(State().table.Grid, CellIndex(row, column), text);
}

void AddCellValue(std::int32_t row, std::int32_t column, std::string_view text) {
    if (InGrid(row, column)) AddNumber(State().table.Grid, CellIndex(row, column), text);
}

void ClearCells() {
    ConsolidationGrid& grid = State().table.Grid;
    for (int row = 1; row <= kMaxIndex; ++row) {
        const int first = ConsolidationGrid::Index(row, 1);
        // Index(row, 1) and the next 249 indexes are columns 1..250 of the row; column 0 is
        // skipped.
        for (int index = first; index < first + kMaxIndex; ++index) {
            grid.CellText[index].clear();
            grid.CellValue[index] = 0.0;
            grid.CellCoefficient[index] = 0;
            grid.CellScale[index] = 0;
        }
    }
}

void StoreCellValue(std::int32_t row, std::int32_t column, bool isNumber, std::string_view text) {
    ModuleState& state = State();
    // Offsets are added in 64 bits so a large offset cannot wrap before InGrid checks the result.
    std::int64_t gridRow = std::int64_t{row} + state.target.RowOffset;
    std::int64_t gridColumn = std::int64_t{column} + state.target.ColOffset;
    if (!InGrid(gridRow, gridColumn)) return;
    const int index = CellIndex(gridRow, gridColumn);
    ConsolidationGrid& grid = state.table.Grid;
    if (!isNumber) {
        grid.CellText[index].assign(text);
    } else if (state.FileNo == 1) {
        SetNumber(grid, index, text);
    } else {
        AddNumber(grid, index, text);
    }
}

bool AppendColumnLetters(std::string& out, std::int32_t column) {
    if (column < 1 || column > kLastNamedColumn) return false;
    char letters[3];
    char* first = std::end(letters);
    // Bijective base 26, written from the right: 28 gives (27 % 26) = B, then n = 27 / 26 = 1
    // gives A, so "AB"; 702 gives "ZZ".
    for (std::int32_t n = column; n > 0; n = (n - 1) / kLetters)
        *--first = static_cast<char>('A' + (n - 1) % kLetters);
    out.append(first, std::end(letters));
    return true;
}

void AppendRowNumber(std::string& out, std::int32_t row) {
    // Room for any int32 with its sign, such as -2147483648, so to_chars always fits.
    char digits[12];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), row).ptr);
}

void AppendCellName(std::string& out, std::int32_t row, std::int32_t column) {
    if (AppendColumnLetters(out, column)) {
        AppendRowNumber(out, row);
    } else {
        out += "#REF!";
    }
}

std::string CellName(std::int32_t row, std::int32_t column) {
    std::string name;
    AppendCellName(name, row, column);
    return name;
}

// Only the first and last letters are read: "AB" gives 26 x 1 + 2 = 28, and an empty text gives 0.
std::int32_t ColumnNumber(std::string_view letters) {
    int length = platform::Len(letters);
    if (length == 0) return 0;
    std::int32_t last = LetterValue(platform::Right(letters, 1));
    if (length == 1) return last;
    return kLetters * LetterValue(platform::Left(letters, 1)) + last;
}

}  // namespace consolidation
