/*
 * Checks the record loaders. LoadColumnRecord reads a column number, name, width, kind and type,
 * then "F" and option pairs, storing each as it goes. LoadValueRecord reads a column and then row,
 * type and value triples into the grid, and LoadRecord is exercised with row records. Each returns
 * whether the whole record passed and reports failures to the message sink. The fixture sets 3
 * columns and 3 rows, the first file and a target of A1, so formulas shift by one row.
 */
#include "consolidation/column_records.h"
#include "consolidation/file_reader.h"
#include "consolidation/grid.h"
#include "consolidation/value_records.h"

#include "reader_fixture.h"

using namespace consolidation;

class RecordsTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SetCounts(3, 3);
        State().FileNo = 1;
        State().target = {1, 1, 0, 0};  // A1
    }
};

TEST_F(RecordsTest, ColumnRecordStoresItsAttributes) {
    // The name is also written as the text of row 0 of that column.
    EXPECT_TRUE(LoadColumnRecord("C,2,\"Price\",10,1,13,F,DEC,2"));
    EXPECT_EQ(GetCellText(0, 2), "Price");
    EXPECT_EQ(Columns().ColName[2], "Price");
    EXPECT_EQ(Columns().ColWidth[2], 10);
    EXPECT_EQ(Columns().ColKind[2], 1);
    EXPECT_EQ(Columns().ColType[2], 13);
    EXPECT_EQ(Columns().ColDecimals[2], 2);

    // ends after the column number: every attribute at its default
    Columns().ColFormula[3] = "C1";
    Columns().ColDecimals[3] = 4;
    // A record ending after its column number gives width 6, kind 0, decimals 0 and an empty name
    // and formula, wiping what was set before.
    EXPECT_TRUE(LoadColumnRecord("C,3"));
    EXPECT_EQ(GetCellText(0, 3), "");
    EXPECT_EQ(Columns().ColWidth[3], 6);
    EXPECT_EQ(Columns().ColKind[3], 0);
    EXPECT_EQ(Columns().ColDecimals[3], 0);
    EXPECT_EQ(Columns().ColFormula[3], "");
    EXPECT_TRUE(Shown().empty());
}

// A width outside 1 to 50, unreadable or missing falls back to 6.
TEST_F(RecordsTest, ColumnWidthOutsideOneToFiftyIsSix) {
    const std::pair<const char*, int> widths[] = {{"1", 1},  {"50", 50}, {"0", 6},    {"-2", 6},
                                                  {"51", 6}, {"abc", 6}, {"1e30", 6}, {"", 6}};
    for (auto [field, width] : widths) {
        ASSERT_TRUE(LoadColumnRecord(std::string("C,5,Name,") + field + ",0,0"));
        EXPECT_EQ(Columns().ColWidth[5], width) << field;
    }
}

TEST_F(RecordsTest, ColumnOptions) {
    // Options match in any case and the last DEC wins, here -3; the other listed options are
    // accepted without a message.
    EXPECT_TRUE(
        LoadColumnRecord("C,250,Last,5,0,0,F,INCR,1,ALIGN,2,LIST,x,HIDE,\"\",ALLP,1,PCT,1,"
                         "SUBLEVEL,3,dec,-3"));
    EXPECT_EQ(Columns().ColDecimals[250], -3);
    EXPECT_TRUE(LoadColumnRecord("C,12,Beyond,5,0,0,F,DEC"));  // above the header's 3 columns
    EXPECT_EQ(Columns().ColDecimals[12], 0);
    // The "=" option takes its quoted value with the comma inside, and the formula is written into
    // rows 1 to RowCnt at once, shifted by the A1 target.
    EXPECT_TRUE(LoadColumnRecord("C,3,Sum,8,3,0,F,=,\"C1 + C2, plus\""));
    EXPECT_EQ(Columns().ColFormula[3], "C1 + C2, plus");
    EXPECT_EQ(GetCellText(1, 3), "=A2 + B2, plus");  // written at once, rows 1..RowCnt
    EXPECT_EQ(GetCellText(3, 3), "=A4 + B4, plus");
    EXPECT_EQ(GetCellText(4, 3), "");
    EXPECT_TRUE(Shown().empty());

    // a later record for the column replaces everything and resets its options
    EXPECT_TRUE(LoadColumnRecord("C,4,First,9,1,0,F,DEC,2"));
    EXPECT_TRUE(LoadColumnRecord("C,4,Second,7,1,0,F"));
    EXPECT_EQ(Columns().ColName[4], "Second");
    EXPECT_EQ(Columns().ColWidth[4], 7);
    EXPECT_EQ(Columns().ColDecimals[4], 0);
}

// A column number that is 0, negative, unreadable or missing is refused. One above 250 is "too
// many", and 1e30 saturates to the int32 maximum. An option word must match exactly, so quotes or
// blanks make it invalid; an unclosed quote in an option's value gives two messages.
TEST_F(RecordsTest, RejectedColumnRecords) {
    struct Case {
        const char* line;
        Messages shown;
    } cases[] = {
        {"C,0", {"Invalid column number\r0\rin QuorvelLog"}},
        {"C,-1", {"Invalid column number\r-1\rin QuorvelLog"}},
        {"C,abc", {"Invalid column number\rabc\rin QuorvelLog"}},
        {"C", {"Invalid column number\rin QuorvelLog"}},
        {"C,251", {"Invalid column number\r251\rin QuorvelLog (too many columns)"}},
        {"C,1e30", {"Invalid column number\r2147483647\rin QuorvelLog (too many columns)"}},
        {"C,4,Qty,8,1,0,F,\"DEC\",2",
         {"Invalid Option\nInvalid Column 'Qty' (4)    \nOption: \"DEC\""}},
        {"C,4,Qty,8,1,0,F,DEC ,2", {"Invalid Option\nInvalid Column 'Qty' (4)    \nOption: DEC "}},
        {"C,4,Qty,8,1,0,F,  ", {"Invalid Option\nInvalid Column 'Qty' (4)    \nOption: "}},
        {"C,4,\"Q,ty\",8,1,0,F,WIDTH,\"5",
         {"Mismatched quotes\r5\r\"5",
          "Invalid Option\nInvalid Column 'Q,ty' (4)    \nOption: WIDTH"}},
    };
    for (const Case& c : cases) {
        sink_.Clear();
        EXPECT_FALSE(LoadColumnRecord(c.line)) << c.line;
        EXPECT_EQ(Shown(), c.shown) << c.line;
    }
}

// Options apply in order until the bad one: DEC 2 and the formula stay, with the formula already
// written to the cells, while DEC 5 after BOGUS never runs.
TEST_F(RecordsTest, AFailingOptionKeepsWhatCameBeforeIt) {
    Columns().ColFormula[4] = "C1";
    EXPECT_FALSE(LoadColumnRecord("C,4,Qty,8,1,10,F,DEC,2,=,C1*2,BOGUS,1,DEC,5"));
    EXPECT_EQ(GetCellText(0, 4), "Qty");
    EXPECT_EQ(Columns().ColWidth[4], 8);
    EXPECT_EQ(Columns().ColKind[4], 1);
    EXPECT_EQ(Columns().ColType[4], 10);
    EXPECT_EQ(Columns().ColDecimals[4], 2);
    EXPECT_EQ(Columns().ColFormula[4], "C1*2");
    EXPECT_EQ(GetCellText(2, 4), "=A3*2");
}

// A short record of bare references used to grow into gigabytes of "#REF!" cell text.
TEST_F(RecordsTest, FormulaLongerThanASpreadsheetTakesIsRefused) {
    auto repeat = [](const std::string& part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    const std::string refs = "=" + repeat("C1", 2047);  // "A2".."A251": 2 to 4 characters each
    // The limit is 8192 characters, "=" included, measured in the last row before anything is
    // written. With 250 rows each "C1" becomes "A251", so 1 + 2047 × 4 = 8189: "xyz" reaches 8192
    // and passes, while "xyzw" makes 8193 and fails. With 9 rows the names are "A10" and the text
    // stays short. Each bare "C" becomes "#REF!".
    struct Case {
        int rows;
        std::string formula;
        bool accepted;
    } cases[] = {
        {3, "=" + repeat("x", 8191), true},
        {3, repeat("x", 8191), true},  // "=" put in front
        {3, repeat("x", 8192), false},
        {3, "=" + repeat("\xC3\xA9", 8191), true},  // characters, not bytes
        {250, refs + "xyz", true},
        {250, refs + "xyzw", false},  // too long in the last row only
        {9, refs + "xyzw", true},
        {0, refs + "xyzw", true},  // no row: measured in row 1
        {250, repeat("C", 1000000), false},
    };
    for (const Case& c : cases) {
        SetCounts(3, c.rows);
        sink_.Clear();
        SetCellText(1, 3, "before");
        const std::string record = "C,3,Sum,8,3,0,F,=,\"" + c.formula + "\"";
        EXPECT_EQ(LoadColumnRecord(record), c.accepted) << c.rows << " " << c.formula.size();
        if (c.accepted) {
            EXPECT_TRUE(Shown().empty());
            EXPECT_EQ(Columns().ColFormula[3], c.formula);
        } else {
            EXPECT_EQ(Shown(), Messages{"Formula longer than 8192 characters in column 3"});
            EXPECT_EQ(GetCellText(1, 3), "before");
        }
    }
}

// Row numbers are checked only against 1 to 250, not RowCnt, and row records change nothing in the
// table; the code "RX" is accepted too.
TEST_F(RecordsTest, RowRecords) {
    struct Case {
        const char* line;
        bool ok;
        Messages shown;
    } cases[] = {
        {"R,1", true, {}},
        {"R,40,anything", true, {}},  // not compared with the header's 3 rows
        {"R,250", true, {}},
        {"RX,3", true, {}},
        {"R,251", false, {"Invalid row number\r251\rin QuorvelLog (too many rows)"}},
        {"R,0", false, {"Invalid row number\r0\rin QuorvelLog"}},
        {"R,x", false, {"Invalid row number\rx\rin QuorvelLog"}},
        {"R,", false, {"Invalid row number\rin QuorvelLog"}},
    };
    const consolidation::Table before = Table();
    for (const Case& c : cases) {
        sink_.Clear();
        EXPECT_EQ(LoadRecord(c.line), c.ok) << c.line;
        EXPECT_EQ(Shown(), c.shown) << c.line;
    }
    EXPECT_TRUE(Table() == before);
}

// After the column, each triple is row, type and value: N stores a number and C stores text.
// Lowercase codes pass, a triple without its value stores empty text or 0, and a record with only
// a column stores nothing.
TEST_F(RecordsTest, ValueRecordsStoreTheirTriples) {
    Columns().ColType[3] = 10;
    EXPECT_TRUE(LoadValueRecord("V,1,1,N,12.5,2,C,\"a, b\",3,N,\"7\""));
    EXPECT_TRUE(LoadValueRecord("v,2,1,n,4,2,c,plain"));
    EXPECT_TRUE(LoadValueRecord("V,3,1,C,dropped,2,N,9"));
    EXPECT_TRUE(LoadValueRecord("V,2,3,N"));
    EXPECT_TRUE(LoadValueRecord("V,1,3,C"));
    EXPECT_TRUE(LoadValueRecord("V,3"));
    EXPECT_EQ(GetCellValue(1, 1), 12.5);
    EXPECT_EQ(GetCellText(2, 1), "a, b");
    EXPECT_EQ(GetCellValue(3, 1), 0.0);  // a number in quotes keeps its quote for Val
    EXPECT_EQ(GetCellValue(1, 2), 4.0);
    EXPECT_EQ(GetCellText(2, 2), "plain");
    EXPECT_EQ(GetCellText(1, 3), "");  // character values of a type 10 column are skipped
    EXPECT_EQ(GetCellValue(2, 3), 9.0);
    EXPECT_EQ(GetCellValue(3, 2), 0.0);
    EXPECT_EQ(GetCellText(3, 1), "");
    EXPECT_TRUE(Shown().empty());

    // With FileNo 2 both triples add to row 1: 12.5 + 0.25 + 0.25 = 13.
    State().FileNo = 2;
    EXPECT_TRUE(LoadValueRecord("V,1,1,N,0.25,1,N,0.25"));
    EXPECT_EQ(GetCellValue(1, 1), 13.0);
}

// The value keeps its opening quote and is stored; in the type 10 column it is still reported but
// not stored.
TEST_F(RecordsTest, AMismatchedQuoteInAValueIsToldAndStored) {
    Columns().ColType[3] = 10;
    EXPECT_TRUE(LoadValueRecord("V,1,1,C,\"abc"));
    EXPECT_TRUE(LoadValueRecord("V,3,1,C,\"xy"));
    EXPECT_EQ(GetCellText(1, 1), "\"abc");
    EXPECT_EQ(GetCellText(1, 3), "");
    EXPECT_EQ(Shown(), (Messages{"Mismatched quotes\rabc\r\"abc", "Mismatched quotes\rxy\r\"xy"}));
}

// The column must be 1 to ColumnCnt, the row 1 to RowCnt, and the type an unquoted N or C. Each
// case starts from a new state, so no earlier store affects it.
TEST_F(RecordsTest, RejectedValueRecords) {
    const std::string rowError = " (greater than rows on this QuorvelLog)\r3 is current row count";
    struct Case {
        const char* line;
        Messages shown;
    } cases[] = {
        {"VX,1,1,N,5", {"Invalid record code VX in value record\nVX,1,1,N,5"}},
        {"V,0,1,N,5", {"Invalid column 0 in value record\n(Column is zero or less)\n0,1,N,5"}},
        {"V, -1", {"Invalid column -1 in value record\n(Column is zero or less)\n -1"}},
        {"V,,1,N,5", {"Invalid row # N" + rowError}},  // two commas after V are one separator
        {"V,4,1,N,5",
         {"Invalid column 4 in value record\n(value is > ColumnCnt which is 3\n4,1,N,5"}},
        {"V,1,0,N,5", {"Invalid row # 0" + rowError}},
        {"V,1,4,N,5", {"Invalid row # 4" + rowError}},
        {"V,1,x,N,5", {"Invalid row # x" + rowError}},
        {"V,1,1", {"Invalid value type  in value record\n"}},
        {"V,1,1,X,5,2,N,1", {"Invalid value type X in value record\nX,5,2,N,1"}},
        {"V,1,1,\"N\",5", {"Invalid value type \"N\" in value record\n\"N\",5"}},
    };
    for (const Case& c : cases) {
        CreateModuleState();
        SetCounts(3, 3);
        sink_.Clear();
        EXPECT_FALSE(LoadValueRecord(c.line)) << c.line;
        EXPECT_EQ(Shown(), c.shown) << c.line;
    }
}

// Triples are stored one by one, so row 9, beyond RowCnt 3, stops the record after the first two.
TEST_F(RecordsTest, ValuesBeforeAFailingTripleStayStored) {
    EXPECT_FALSE(LoadValueRecord("V,1,1,N,5,2,C,kept,9,N,6,3,N,7"));
    EXPECT_EQ(GetCellValue(1, 1), 5.0);
    EXPECT_EQ(GetCellText(2, 1), "kept");
    EXPECT_EQ(GetCellValue(3, 1), 0.0);
}

// A count of 0 or -1 leaves no valid column or row, but a record with no triple never checks the
// row; two refusals per count give four messages.
TEST_F(RecordsTest, CountsOfZeroOrMinusOneRejectEveryValue) {
    for (int count : {0, -1}) {
        SetCounts(count, 3);
        EXPECT_FALSE(LoadValueRecord("V,1"));
        SetCounts(3, count);
        EXPECT_FALSE(LoadValueRecord("V,1,1,N,5"));
        EXPECT_TRUE(LoadValueRecord("V,1"));
    }
    EXPECT_EQ(Shown().size(), 4u);
}
