/*
 * Checks LoadQLHeader on one header line: two fixed fields, two titles, four counts and four
 * vocabulary fields. It returns whether the header is accepted and stores the first two counts as
 * ColumnCnt and RowCnt as each one passes. Failures go to the message sink, often as a pair: one
 * message from the failing step and one from its caller. CheckQLHeader and LoadQLCounts are steps
 * that return the text still to be read.
 */
#include "consolidation/header.h"

#include "reader_fixture.h"

using namespace consolidation;

namespace {
// Reads as 3 columns and 4 rows.
constexpr const char* kValid = "T,QRVLOG,\"Sales\",\"North\",3,4,0,0,SUMMARY,SUM,GRID,ZERO";

// One header line, with the counts and the messages in order that it must leave behind.
struct Case {
    const char* name;
    std::string line;
    int columns;  // ColumnCnt and RowCnt afterwards
    int rows;
    Messages shown;
};
}  // namespace

class HeaderTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SetCounts(7, 8);  // left by an earlier file
    }

    // Each case gets a new module state with counts 7 and 8, so a header that fails before its
    // counts shows this by leaving 7 and 8 in place.
    void Check(const std::vector<Case>& cases, bool accepted) {
        for (const Case& c : cases) {
            CreateModuleState();
            SetCounts(7, 8);
            sink_.Clear();
            EXPECT_EQ(LoadQLHeader(c.line), accepted) << c.name;
            EXPECT_EQ(Table().ColumnCnt, c.columns) << c.name;
            EXPECT_EQ(Table().RowCnt, c.rows) << c.name;
            EXPECT_EQ(Shown(), c.shown) << c.name;
        }
    }
};

// Vocabulary words match in any case, counts from -1 to 250 pass, an empty or non-numeric count
// reads 0, and DETAIL only adds a warning.
TEST_F(HeaderTest, AcceptedHeadersKeepTheirCounts) {
    const std::vector<Case> cases = {
        {"twelve fields", kValid, 3, 4, {}},
        {"fields after the 24th ignored",
         "T,QRVLOG,A,B,3,4,0,0,SUMMARY,NOSUM,NOGRID,NOZERO,1,2,3,4,5,6,7,8,9,10,11,12,13,x",
         3,
         4,
         {}},
        {"vocabulary in any case", "t,qrvlog,a,b,3,4,0,0,Summary,sum,grid,zero", 3, 4, {}},
        {"lowest and highest counts",
         "T,QRVLOG,a,b,-1,250,-1,250,SUMMARY,SUM,GRID,ZERO",
         -1,
         250,
         {}},
        {"empty and non-numeric counts read 0",
         "T,QRVLOG,a,b, ,x,0,0,SUMMARY,SUM,GRID,ZERO",
         0,
         0,
         {}},
        {"empty titles in quotes",
         "T,QRVLOG,\"\",\"\",10,20,0,0,SUMMARY,SUM,GRID,ZERO",
         10,
         20,
         {}},
        {"detail style warns and goes on",
         "T,QRVLOG,a,b,3,4,0,0,DETAIL,SUM,GRID,ZERO",
         3,
         4,
         {"Warning:\nDetail Style"}},
    };
    Check(cases, true);
}

// Counts are stored one at a time: with 3 and -2 the column count 3 is kept and the row count
// stays 8, and a bad fourth count still leaves 3 and 4. Without quotes, the empty titles shift
// later fields, so the counts come out as 20 and 0 and the table kind check fails. The table kind
// must match exactly, with no quotes or blanks.
TEST_F(HeaderTest, RejectedHeadersShowTheirChainAndKeepTheCountsThatPassed) {
    const std::string badType = "Problem opening Quorvel Log\nInvalid Quorvel Log type";
    const std::string countsFailed = "LoadQLHeader: problem with LoadQLCounts";
    const std::vector<Case> cases = {
        {"first field not T",
         "X,QRVLOG,a,b,3,4",
         7,
         8,
         {"Invalid QuorvelLog header\rX,QRVLOG,a,b,3,4",
          "Invalid QL Header (returned null)\nX,QRVLOG,a,b,3,4"}},
        {"second field not QRVLOG",
         "T,QLOG,a",
         7,
         8,
         {"Invalid QuorvelLog header\rQLOG\rT,QLOG,a",
          "Invalid QL Header (returned null)\nT,QLOG,a"}},
        {"nothing after the format",
         "T,QRVLOG",
         7,
         8,
         {"Invalid QL Header (returned null)\nT,QRVLOG"}},
        {"trailing comma after the format",
         "T,QRVLOG,",
         7,
         8,
         {"Invalid QL Header (returned null)\nT,QRVLOG,"}},
        {"column count too high",
         "T,QRVLOG,a,b,251,4,0,0,SUMMARY,SUM,GRID,ZERO",
         7,
         8,
         {"Problem opening QuorvelLog\r(row and column counts)\r(Quorvel Log count: 251)",
          countsFailed}},
        {"row count too low keeps the column count",
         "T,QRVLOG,a,b,3,-2,0,0,SUMMARY,SUM,GRID,ZERO",
         3,
         8,
         {"Problem opening QuorvelLog\r(row and column counts)\r(Quorvel Log count: -2)",
          countsFailed}},
        {"fourth count huge",
         "T,QRVLOG,a,b,3,4,0,1e30,SUMMARY,SUM,GRID,ZERO",
         3,
         4,
         {"Problem opening QuorvelLog\r(row and column counts)\r(Quorvel Log count: 1e30)",
          countsFailed}},
        {"nothing after the counts", "T,QRVLOG,a,b,3,4,0,0", 3, 4, {countsFailed}},
        {"empty titles without quotes shift the fields",
         "T,QRVLOG,,,10,20,0,0,SUMMARY,SUM,GRID,ZERO",
         20,
         0,
         {badType}},
        {"table kind in quotes", "T,QRVLOG,a,b,3,4,0,0,\"SUMMARY\",SUM,GRID,ZERO", 3, 4, {badType}},
        {"table kind with a blank before its comma",
         "T,QRVLOG,a,b,3,4,0,0,SUMMARY ,SUM,GRID,ZERO",
         3,
         4,
         {badType}},
        {"detail style then a bad summary flag",
         "T,QRVLOG,a,b,3,4,0,0,DETAIL,ALL,GRID,ZERO",
         3,
         4,
         {"Warning:\nDetail Style", "Problem opening Quorvel Log\nInvalid Summary Row selection"}},
        {"bad grid flag",
         "T,QRVLOG,a,b,3,4,0,0,SUMMARY,SUM,LINES,ZERO",
         3,
         4,
         {"Problem opening Quorvel Log\nInvalid Gridline flag"}},
        {"missing zero flag",
         "T,QRVLOG,a,b,3,4,0,0,SUMMARY,SUM,GRID",
         3,
         4,
         {"Opening Quorvel Log (LoadQLHeader)\nInvalid Suppress Zeroes flag"}},
        {"short title without its closing quote",
         "T,QRVLOG,\"Sales,3,4,0,0,SUMMARY,SUM,GRID,ZERO",
         0,
         0,
         {"Mismatched quotes\rSales,3,4,0,0,SUMMARY,SUM,GRID,ZERO"
          "\r\"Sales,3,4,0,0,SUMMARY,SUM,GRID,ZERO",
          countsFailed}},
        {"long title without its closing quote is not examined",
         "T,QRVLOG,\"Monthly sales,3,4,0,0,SUMMARY,SUM,GRID,ZERO",
         0,
         0,
         {countsFailed}},
    };
    // A title with no closing quote leaves both counts 0; only a short title also reports
    // mismatched quotes.
    Check(cases, false);
}

// The limit counts characters: the quote and 39 two-byte "é" make 40 and still get the mismatch
// check, while one more character skips it and leaves only the counts failure.
TEST_F(HeaderTest, TitleLengthCountsCharacters) {
    // 40 characters, 80 bytes: still short enough to be examined
    std::string title = "\"";
    for (int i = 0; i < 39; ++i) title += "\xC3\xA9";
    LoadQLHeader("T,QRVLOG," + title);
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0].rfind("Mismatched quotes\r", 0), 0u);

    sink_.Clear();
    LoadQLHeader("T,QRVLOG," + title + "x");
    EXPECT_EQ(Shown(), (Messages{"LoadQLHeader: problem with LoadQLCounts"}));
}

// CheckQLHeader returns the text after "T,QRVLOG,". LoadQLCounts reads four counts, stores the
// first two and returns what follows, which is an empty string, with no message, when nothing
// does.
TEST_F(HeaderTest, CheckAndCountsReturnWhatFollows) {
    EXPECT_EQ(CheckQLHeader(kValid), "\"Sales\",\"North\",3,4,0,0,SUMMARY,SUM,GRID,ZERO");
    EXPECT_EQ(LoadQLCounts("5,6,7,8,SUMMARY"), "SUMMARY");
    EXPECT_EQ(Table().ColumnCnt, 5);
    EXPECT_EQ(Table().RowCnt, 6);
    EXPECT_EQ(LoadQLCounts("1,2,3,4"), "");
    EXPECT_TRUE(Shown().empty());
}
