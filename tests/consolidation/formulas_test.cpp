/*
 * Checks how a column formula becomes per-row cell formulas. BuildCellFormula rewrites each "C<n>"
 * reference into a cell name for column target column + n - 1 and row target row + row.
 * ApplyColumnFormula writes that text into rows 1 to RowCnt, and GetFormulaToken and IsDigit split
 * the formula text. The fixture sets both counts to 3 and stores each formula in column 3 before
 * building it.
 */
#include "consolidation/formulas.h"

#include <limits>

#include "consolidation/grid.h"
#include "reader_fixture.h"

using namespace consolidation;

class FormulasTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SetCounts(3, 3);
    }
    // Both offsets stay zero, so only the target row and column shift the references.
    void Target(int row, int column) { State().target = {row, column, 0, 0}; }
    std::string Formula(std::string_view text, int row) {
        Columns().ColFormula[3] = std::string(text);
        return BuildCellFormula(row, 3);
    }
};

TEST_F(FormulasTest, ReferencesBecomeCellNamesRelativeToTheTarget) {
    struct Case {
        int targetRow;
        int targetColumn;
        const char* formula;
        int row;
        const char* result;
    } cases[] = {
        {3, 2, "C1*C2", 1, "=B4*C4"},
        {3, 2, "C1*C2", 2, "=B5*C5"},
        {1, 1, "C1+C2", 1, "=A2+B2"},
        {1, 1, "C1+C2", 3, "=A4+B4"},
        {1, 1, "=C1+C2", 3, "=A4+B4"},
        {3, 2, "COUNT(C1:C2)", 1, "=A4OUNT(B4:C4)"},
        {1, 1, "2*C1", 3, "=2*A4"},
        {1, 1, "C12", 1, "=L2"},
        {1, 1, "C1C2", 1, "=A2B2"},
        {1, 1, "c1+c2", 1, "=A2+B2"},
        {1, 1, "SUM(C7) / 2", 2, "=SUM(G3) / 2"},
        {1, 1, "", 1, "="},
        {1, 1, "C0", 1, "=#REF!"},
        {1, 1, "C+1", 1, "=#REF!+1"},
        {1, 27, "C676", 1, "=ZZ2"},
        {1, 27, "C677", 1, "=AAA2"},
        {1, 18278, "C2", 1, "=#REF!"},
        {1, 1, "\"C\xC3\xA9\"", 1, "=\"#REF!\xC3\xA9\""},
    };
    // With target (3,2) and row 1, "C1" gives column 2 + 1 - 1 = 2, B, and row 3 + 1 = 4. A bare
    // "C" reads as 0: with target column 1 it falls to column 0, "#REF!", and with target column 2
    // it is column 1, hence "A4OUNT". With target column 27, "C676" gives 27 + 676 - 1 = 702, ZZ,
    // and one more is AAA; 18278 + 1 passes the last name. Quotes are not skipped.
    for (const Case& c : cases) {
        Target(c.targetRow, c.targetColumn);
        EXPECT_EQ(Formula(c.formula, c.row), c.result) << c.formula;
    }
}

// Row and column arithmetic stops at the int32 maximum instead of wrapping: kMax + 250 stays kMax,
// and a reference too large for an int gives "#REF!".
TEST_F(FormulasTest, HugeReferencesAndTargetsSaturate) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    Target(kMax, kMax);
    EXPECT_EQ(Formula("C99999999999999999999", 250), "=#REF!");
    Target(kMax, 1);
    EXPECT_EQ(Formula("C1", 250), "=A" + std::to_string(kMax));
    EXPECT_EQ(ColumnRefToCell(1, 3, "C3"), "C" + std::to_string(kMax));
}

// A token is a "C" or "c" with the digits after it, or else a single character, where a multi-byte
// UTF-8 character counts as one, so "12" yields "1". An empty text empties the token. IsDigit
// looks only at the first character.
TEST_F(FormulasTest, Tokens) {
    struct Case {
        const char* text;
        const char* token;
        const char* rest;
    } cases[] = {
        {"", "", ""},
        {"C12+3", "C12", "+3"},
        {"+3", "+", "3"},
        {"Cx", "C", "x"},
        {"c7", "c7", ""},
        {"12", "1", "2"},
        {"\xC3\xA9"
         "C1",
         "\xC3\xA9", "C1"},
    };
    for (const Case& c : cases) {
        std::string_view token = "untouched";
        EXPECT_EQ(GetFormulaToken(token, c.text), c.rest) << c.text;
        EXPECT_EQ(token, c.token) << c.text;
    }
    EXPECT_TRUE(IsDigit("0"));
    EXPECT_TRUE(IsDigit("9x"));
    EXPECT_FALSE(IsDigit(""));
    EXPECT_FALSE(IsDigit("x9"));
    EXPECT_FALSE(IsDigit("/"));
}

TEST_F(FormulasTest, ApplyWritesRowsOneToRowCountOnly) {
    Target(1, 1);
    SetCellText(4, 3, "kept");
    Columns().ColFormula[3] = "C1";
    ApplyColumnFormula(3, "C1");
    EXPECT_EQ(GetCellText(1, 3), "=A2");
    EXPECT_EQ(GetCellText(3, 3), "=A4");
    EXPECT_EQ(GetCellText(4, 3), "kept");

    Columns().ColFormula[3] = "=C0+C12*C1";
    ApplyColumnFormula(3, "=C0+C12*C1");
    EXPECT_EQ(GetCellText(1, 3), "=#REF!+L2*A2");
    EXPECT_EQ(GetCellText(3, 3), "=#REF!+L4*A4");

    // A RowCnt of 0 or -1 writes nothing; RowCnt is restored before comparing, so the whole table
    // must match the copy.
    for (int rows : {0, -1}) {
        const consolidation::Table before = Table();
        Table().RowCnt = rows;
        ApplyColumnFormula(3, "C1");
        Table().RowCnt = before.RowCnt;
        EXPECT_TRUE(Table() == before);
    }
}
