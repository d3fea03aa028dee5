#include "grid.h"

#include "fields.h"
#include "module_state.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
constexpr std::int32_t kLastNamedColumn = 18278;  // ZZZ
constexpr int kLetters = 26;

bool InGrid(std::int64_t row, std::int64_t column) {
    return row >= 0 && row <= kMaxIndex && column >= 0 && column <= kMaxIndex;
}

std::string* TextCell(std::int64_t row, std::int64_t column) {
    if (!InGrid(row, column)) return nullptr;
    return &State().table.Grid.CellText[ConsolidationGrid::Index(static_cast<int>(row),
                                                                 static_cast<int>(column))];
}

double* ValueCell(std::int64_t row, std::int64_t column) {
    if (!InGrid(row, column)) return nullptr;
    return &State().table.Grid.CellValue[ConsolidationGrid::Index(static_cast<int>(row),
                                                                  static_cast<int>(column))];
}

std::int32_t LetterValue(std::string_view letter) {
    return platform::Asc(letter) - platform::Asc("A") + 1;
}
}  // namespace

const std::string& GetCellText(std::int32_t row, std::int32_t column) {
    static const std::string empty;
    const std::string* cell = TextCell(row, column);
    return cell ? *cell : empty;
}

void SetCellText(std::int32_t row, std::int32_t column, std::string_view text) {
    if (std::string* cell = TextCell(row, column)) cell->assign(text);
}

void SetCellFormula(std::int32_t row, std::int32_t column, std::string_view text) {
    SetCellText(row, column, text);
}

double GetCellValue(std::int32_t row, std::int32_t column) {
    const double* cell = ValueCell(row, column);
    return cell ? *cell : 0.0;
}

void SetCellValue(std::int32_t row, std::int32_t column, std::string_view text) {
    if (double* cell = ValueCell(row, column)) *cell = platform::Val(text);
}

void AddCellValue(std::int32_t row, std::int32_t column, std::string_view text) {
    if (double* cell = ValueCell(row, column)) *cell += platform::Val(text);
}

void StoreCellValue(std::int32_t row, std::int32_t column, bool isNumber, std::string_view text) {
    const TargetCell& target = State().target;
    std::int64_t gridRow = std::int64_t{row} + target.RowOffset;
    std::int64_t gridColumn = std::int64_t{column} + target.ColOffset;
    if (!InGrid(gridRow, gridColumn)) return;
    auto r = static_cast<std::int32_t>(gridRow);
    auto c = static_cast<std::int32_t>(gridColumn);
    if (!isNumber) {
        SetCellText(r, c, text);
    } else if (State().FileNo == 1) {
        SetCellValue(r, c, text);
    } else {
        AddCellValue(r, c, text);
    }
}

void AppendCellName(std::string& out, std::int32_t row, std::int32_t column) {
    if (column < 1 || column > kLastNamedColumn) {
        out += "#REF!";
        return;
    }
    char letters[3];
    int count = 0;
    for (std::int32_t n = column; n > 0; n = (n - 1) / kLetters)
        letters[count++] = static_cast<char>('A' + (n - 1) % kLetters);
    while (count > 0) out += letters[--count];
    out += TrimStr(row);
}

std::string CellName(std::int32_t row, std::int32_t column) {
    std::string name;
    AppendCellName(name, row, column);
    return name;
}

std::int32_t ColumnNumber(std::string_view letters) {
    int length = platform::Len(letters);
    if (length == 0) return 0;
    std::int32_t last = LetterValue(platform::Right(letters, 1));
    if (length == 1) return last;
    return kLetters * LetterValue(platform::Left(letters, 1)) + last;
}

}  // namespace consolidation
