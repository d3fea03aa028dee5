/*
 * Checks the number pattern built for a column: "-", one "#" per unit of width, a point and up to
 * 20 zeros for the decimals, and "%" for type 13. Also checks which columns SetColumnFormats
 * writes patterns into. Each test starts from a fresh module state that holds the column
 * attributes.
 */
#include "consolidation/number_formats.h"

#include <gtest/gtest.h>

#include "consolidation/module_state.h"

using namespace consolidation;

namespace {

class NumberFormatsTest : public ::testing::Test {
  protected:
    void SetUp() override { CreateModuleState(); }
    void TearDown() override { ReleaseModuleState(); }

    // Writes the four attributes that the pattern and the choice of columns read.
    static void DefineColumn(int column, int width, int decimals, int type, int kind) {
        ColumnAttributes& columns = State().table.Columns;
        columns.ColWidth[column] = width;
        columns.ColDecimals[column] = decimals;
        columns.ColType[column] = type;
        columns.ColKind[column] = kind;
    }
};

struct PatternCase {
    const char* name;
    int width;
    int decimals;
    int type;
    std::string pattern;
};

TEST_F(NumberFormatsTest, PatternFollowsWidthDecimalsAndType) {
    const PatternCase cases[] = {
        {"percent with decimals", 6, 2, 13, "-######.00%"},
        {"whole numbers", 8, 0, 0, "-########"},
        {"decimals capped at twenty", 3, 25, 0, "-###." + std::string(20, '0')},
        {"negative decimals give no point", 4, -3, 0, "-####"},
        {"only type 13 is percent", 2, 1, 12, "-##.0"},
        {"a column no record defined", 0, 0, 0, "-"},
    };
    // Width 6, decimals 2 and type 13 give "-", six "#", ".00" and "%"; negative decimals drop the
    // point and width 0 leaves "-".
    for (const PatternCase& c : cases) {
        DefineColumn(5, c.width, c.decimals, c.type, 1);
        EXPECT_EQ(GetNumberFormat(5), c.pattern) << c.name;
    }
}

// Kind 1 columns always get a pattern, kind 3 only while values are shown, and any other column is
// cleared to empty.
TEST_F(NumberFormatsTest, PatternsGoToColumnsThatShowNumbers) {
    struct Case {
        const char* name;
        int kind;
        DisplayTypeCode display;
        std::string pattern;
    };
    const Case cases[] = {
        {"numeric column showing values", 1, kDisplayValues, "-###.0"},
        {"numeric column showing formulas", 1, kDisplayFormulas, "-###.0"},
        {"formula column showing values", 3, kDisplayValues, "-###.0"},
        {"formula column showing formulas", 3, kDisplayFormulas, ""},
        {"text column", 0, kDisplayValues, ""},
    };
    for (const Case& c : cases) {
        CreateModuleState();
        State().table.ColumnCnt = 2;
        State().DisplayType = c.display;
        DefineColumn(2, 3, 1, 0, c.kind);
        State().table.Columns.ColumnFormat[2] = "earlier";
        SetColumnFormats();
        EXPECT_EQ(State().table.Columns.ColumnFormat[2], c.pattern) << c.name;
    }
}

// With no arguments, only columns 1 to ColumnCnt are written; (3, 3) writes column 3 alone, and a
// ColumnCnt of -1 writes none.
TEST_F(NumberFormatsTest, ColumnsBeyondTheRangeKeepTheirPatterns) {
    for (int column = 1; column <= 4; ++column) {
        DefineColumn(column, 2, 0, 0, 1);
        State().table.Columns.ColumnFormat[column] = "earlier";
    }
    State().table.ColumnCnt = 1;
    SetColumnFormats();
    SetColumnFormats(3, 3);
    const auto& formats = State().table.Columns.ColumnFormat;
    EXPECT_EQ(formats[1], "-##");
    EXPECT_EQ(formats[2], "earlier");
    EXPECT_EQ(formats[3], "-##");
    EXPECT_EQ(formats[4], "earlier");

    State().table.Columns.ColumnFormat[1] = "earlier";
    State().table.ColumnCnt = -1;
    SetColumnFormats();
    EXPECT_EQ(formats[1], "earlier");
}

}  // namespace
