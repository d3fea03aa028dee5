/*
 * Checks the cell grid. Rows and columns 0 to 250 can be written, and anything outside is dropped.
 * A number cell is replaced by the first file and added to by later ones, and it is kept as an
 * exact decimal until a value or a sum does not fit. CellName and ColumnNumber convert between
 * column numbers and letters. Each test sets State().FileNo itself, since storing depends on it.
 */
#include "consolidation/grid.h"

#include <limits>
#include <optional>
#include <string>

#include "reader_fixture.h"

using namespace consolidation;

using GridTest = ReaderTest;

// Every setter ignores an out-of-grid cell and every getter returns empty text and 0.0 for it; the
// comparison with the copy shows that no other cell changed.
TEST_F(GridTest, CellsOutsideTheGridAreNeverWritten) {
    const consolidation::Table before = Table();
    const std::pair<int, int> outside[] = {{-1, 1}, {1, -1}, {251, 1}, {1, 251}, {-300, 9000}};
    for (auto [row, column] : outside) {
        SetCellText(row, column, "x");
        SetCellFormula(row, column, "=A1");
        SetCellValue(row, column, "5");
        AddCellValue(row, column, "5");
        StoreCellValue(row, column, true, "5");
        StoreCellValue(row, column, false, "x");
        EXPECT_EQ(GetCellText(row, column), "");
        EXPECT_EQ(GetCellValue(row, column), 0.0);
    }
    EXPECT_TRUE(Table() == before);

    // Both corners, 250 and 0, lie inside the grid.
    SetCellText(250, 250, "corner");
    SetCellValue(0, 0, "1.5");
    EXPECT_EQ(GetCellText(250, 250), "corner");
    EXPECT_EQ(GetCellValue(0, 0), 1.5);
}

// With FileNo 1 a number replaces the cell; with a later FileNo it is added: 1.5 + 2.25 = 3.75.
// Text that is not a number stores 0 and adds 0.
TEST_F(GridTest, TheFirstFileSetsNumbersAndLaterFilesAddToThem) {
    State().FileNo = 1;
    SetCellValue(2, 3, "99");
    StoreCellValue(2, 3, true, "1.5");
    EXPECT_EQ(GetCellValue(2, 3), 1.5);  // replaces what the cell held before the run
    StoreCellValue(4, 4, true, "abc");
    EXPECT_EQ(GetCellValue(4, 4), 0.0);

    State().FileNo = 2;
    StoreCellValue(2, 3, true, "2.25");
    StoreCellValue(4, 4, true, "abc");
    EXPECT_EQ(GetCellValue(2, 3), 3.75);
    EXPECT_EQ(GetCellValue(4, 4), 0.0);
}

// A cell adds exactly until a number or a sum does not fit; then it adds doubles until set.
TEST_F(GridTest, ANumberCellIsExactUntilItGoesByDoublesAndAgainOnceSet) {
    // Shows the exact decimal while the cell has one, otherwise its double printed with six
    // decimals.
    const auto plain = [] {
        const std::optional<ExactDecimal> exact = GetCellDecimal(1, 1);
        return exact ? PlainText(*exact) : "double " + std::to_string(GetCellValue(1, 1));
    };
    State().FileNo = 1;
    StoreCellValue(1, 1, true, "1.015");
    EXPECT_EQ(plain(), "1.015");
    State().FileNo = 2;
    // 1e-31 does not fit the exact form, so the cell turns to doubles; 1.015 + 1e-31 is still
    // 1.015 as a double.
    StoreCellValue(1, 1, true, "1e-31");
    EXPECT_EQ(plain(), "double 1.015000");
    StoreCellValue(1, 1, true, "1");
    EXPECT_EQ(plain(), "double 2.015000");
    EXPECT_EQ(GetCellValue(1, 1), 1.015 + 1);
    StoreCellValue(1, 1, true, "0.5");
    EXPECT_EQ(plain(), "double 2.515000");
    // A store with FileNo 1 replaces the double and makes the cell exact again; ClearCells
    // likewise leaves an exact 0.
    State().FileNo = 1;
    StoreCellValue(1, 1, true, "0.5");
    EXPECT_EQ(plain(), "0.5");
    ClearCells();
    EXPECT_EQ(plain(), "0");
}

// A cell holds one number: while exact, the double nearest to its decimal, which is what the
// report shows; 0.1 + 0.2 as doubles is 0.30000000000000004.
TEST_F(GridTest, AnExactCellReadsAsTheDoubleNearestToItsDecimal) {
    State().FileNo = 1;
    StoreCellValue(1, 1, true, "0.1");
    State().FileNo = 2;
    StoreCellValue(1, 1, true, "0.2");
    EXPECT_EQ(GetCellValue(1, 1), 0.3);
    // After turning to doubles, the cell starts from that nearest double, and adding 1e-31 leaves
    // it at 0.3.
    StoreCellValue(1, 1, true, "1e-31");
    EXPECT_EQ(GetCellDecimal(1, 1), std::nullopt);
    EXPECT_EQ(GetCellValue(1, 1), 0.3);
}

// A number store leaves the text alone and a text store leaves the number alone; a later file
// replaces the text rather than adding to it.
TEST_F(GridTest, TextAndNumberOfACellAreStoredApart) {
    State().FileNo = 1;
    StoreCellValue(1, 1, false, "first");
    StoreCellValue(1, 1, true, "7");
    State().FileNo = 2;
    StoreCellValue(1, 1, false, "second");
    EXPECT_EQ(GetCellText(1, 1), "second");
    EXPECT_EQ(GetCellValue(1, 1), 7.0);
}

// Offsets are added to the record's row and column: (1,1) with row offset 2 and column offset 1
// lands at (3,2).
TEST_F(GridTest, OffsetsMoveAValueAndNeverOutOfTheGrid) {
    State().FileNo = 1;
    State().target.RowOffset = 2;
    State().target.ColOffset = 1;
    StoreCellValue(1, 1, false, "moved");
    EXPECT_EQ(GetCellText(3, 2), "moved");

    const consolidation::Table before = Table();
    // Row 1 + 250 is 251, outside the grid, and kMax + kMax must not wrap back into it, so neither
    // store changes the table.
    State().target.RowOffset = 250;
    StoreCellValue(1, 1, false, "lost");
    State().target.RowOffset = std::numeric_limits<std::int32_t>::max();
    StoreCellValue(std::numeric_limits<std::int32_t>::max(), 1, true, "1");
    EXPECT_TRUE(Table() == before);
}

TEST_F(GridTest, CellNames) {
    struct Case {
        int row;
        int column;
        const char* name;
    } cases[] = {
        {4, 1, "A4"},     {4, 26, "Z4"},     {4, 27, "AA4"},      {4, 52, "AZ4"},
        {4, 53, "BA4"},   {12, 702, "ZZ12"}, {10, 28, "AB10"},    {1, 703, "AAA1"},
        {1, 728, "AAZ1"}, {1, 729, "ABA1"},  {7, 18278, "ZZZ7"},  {0, 1, "A0"},
        {1, 0, "#REF!"},  {1, -5, "#REF!"},  {1, 18279, "#REF!"}, {-3, 2, "B-3"},
    };
    // Letters form bijective base 26 over columns 1 to 18278: 28 = 1·26 + 2 is AB, 702 is ZZ and
    // 703 starts AAA. Column 0, negatives and 18279 give "#REF!", while the row is printed as
    // given, even when it is 0 or negative.
    for (const Case& c : cases) EXPECT_EQ(CellName(c.row, c.column), c.name) << c.column;
}

TEST_F(GridTest, ColumnNumbersOfLetters) {
    EXPECT_EQ(ColumnNumber("A"), 1);
    EXPECT_EQ(ColumnNumber("Z"), 26);
    EXPECT_EQ(ColumnNumber("AB"), 28);
    EXPECT_EQ(ColumnNumber("ZZ"), 702);
    EXPECT_EQ(ColumnNumber(""), 0);
    // Round trip over every one- and two-letter name: strip the trailing row "1" and read the
    // letters back.
    for (int column = 1; column <= 702; ++column) {
        std::string name = CellName(1, column);
        std::string letters = name.substr(0, name.size() - 1);
        ASSERT_EQ(ColumnNumber(letters), column) << name;
    }
}
