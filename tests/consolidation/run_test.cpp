#include "consolidation/run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

#include "consolidation/grid.h"
#include "consolidation/number_formats.h"
#include "consolidation/report.h"
#include "platform/core/text.h"
#include "run_fixture.h"

using namespace consolidation;
using namespace consolidation::testing;

namespace {

// Item (text), Qty (numeric, 1 decimal) and Total (formula C2*2), two rows.
std::string ThreeColumnLog(const std::string& qty1, const std::string& qty2) {
    return Qlg(
        3, 2,
        {"C,1,\"Item\",7,0,0,F", "C,2,\"Qty\",4,1,0,F,DEC,1", "C,3,\"Total\",6,3,0,F,=,\"C2*2\"",
         "V,1,1,C,\"Pens\",2,C,\"Ink\"", "V,2,1,N," + qty1 + ",2,N," + qty2, "V,3,1,N,3,2,N,20"});
}

class RunTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteFile("a.qlg", ThreeColumnLog("1.5", "10"));
        WriteFile("b.qlg", ThreeColumnLog("2.25", "5"));
    }
    static double Value(int row, int column) { return GetCellValue(row, column); }
    static std::string Text(int row, int column) { return GetCellText(row, column); }
    std::string Skipping(const std::string& name) const {
        return "Note: Unable to process QuorvelLog\nSkipping " + name;
    }
};

TEST_F(RunTest, TargetCellsAcceptedAndRejected) {
    struct Case {
        const char* text;
        bool accepted;
        int startRow;
        int startCol;
    };
    // 7, 7 marks values left from before
    const Case cases[] = {
        {"A1", true, 1, 1},
        {"a1", true, 1, 1},
        {"B12", true, 12, 2},
        {"AB12", true, 12, 28},
        {"A1X", true, 1, 1},
        {"A", false, 7, 7},
        {"1A", false, 7, 7},
        {"", false, 7, 7},
        {"ABCDEF", false, 7, 7},
        {"A-1", false, 7, 7},
        {"A0", false, 0, 1},
        {"AB", false, 0, 1},
        // the row is read by Val; the last row of a full table must stay a row number
        {"A2E9", true, 2000000000, 1},
        {"A3E9", false, 2147483647, 1},
        {"A9E99", false, 2147483647, 1},
    };
    for (const Case& c : cases) {
        TargetCell& target = State().target;
        target = {7, 7, 3, 3};
        host_.targetCell = c.text;
        messages_.Clear();
        EXPECT_EQ(ParseInsertAtCell(), c.accepted) << c.text;
        EXPECT_EQ(target.StartRow, c.startRow) << c.text;
        EXPECT_EQ(target.StartCol, c.startCol) << c.text;
        if (c.accepted) {
            EXPECT_EQ(target.RowOffset, 0) << c.text;
            EXPECT_EQ(target.ColOffset, 0) << c.text;
            EXPECT_TRUE(messages_.events.empty()) << c.text;
        } else {
            EXPECT_EQ(messages_.Messages(),
                      std::vector<std::string>{
                          "Invalid target cell (should be A1 or something similar)\n" +
                          platform::Uppercase(c.text)})
                << c.text;
        }
    }
}

TEST_F(RunTest, NumbersAddUpOverTheRunAndFormatsAndFormulasAreMade) {
    host_.targetCell = "B3";
    ASSERT_TRUE(Run({"a.qlg", "b.qlg"}));
    EXPECT_TRUE(messages_.events.empty());
    EXPECT_EQ(Text(0, 1), "Item");
    EXPECT_EQ(Text(1, 1), "Pens");
    EXPECT_DOUBLE_EQ(Value(1, 2), 3.75);
    EXPECT_DOUBLE_EQ(Value(2, 2), 15);
    EXPECT_DOUBLE_EQ(Value(2, 3), 40);
    EXPECT_EQ(Text(1, 3), "=C4*2");
    EXPECT_EQ(Text(2, 3), "=C5*2");
    const auto& formats = State().table.Columns.ColumnFormat;
    EXPECT_EQ(formats[1], "");
    EXPECT_EQ(formats[2], "-####.0");
    EXPECT_EQ(formats[3], "-######");
}

// Infinities of both signs added up used to show as "-nan", the C library's text of its sign bit.
TEST_F(RunTest, InfinitiesOfBothSignsAddUpToNan) {
    WriteFile("plus.qlg", ThreeColumnLog("1e999", "1"));
    WriteFile("minus.qlg", ThreeColumnLog("-1e999", "1"));
    ASSERT_TRUE(Run({"plus.qlg", "minus.qlg"}));
    ASSERT_TRUE(FormatReport(kReportScreen, nullptr));
    EXPECT_EQ(host_.reportText,
              "  Item   Qty  Total \n"
              "  Pens   nan    6   \n"
              "  Ink    2.0   40   \n");
}

// The sum of 1.015 and 1 is 2.0149999999999997 as a double: the report rounds the total the
// logs stand for, whatever their order.
TEST_F(RunTest, TotalsRoundTheDecimalTheLogsAddUpTo) {
    const auto log = [](const std::string& price) {
        return Qlg(1, 1, {"C,1,\"Price\",6,1,0,F,DEC,2", "V,1,1,N," + price});
    };
    // 0.115 exactly; added as doubles, two of the six orders gave 0.11.
    WriteFile("monday.qlg", log("0.105"));
    WriteFile("tuesday.qlg", log("-1000.000"));
    WriteFile("wednesday.qlg", log("1000.010"));
    std::vector<std::string> order{"monday.qlg", "tuesday.qlg", "wednesday.qlg"};
    do {
        ASSERT_TRUE(Run(order));
        ASSERT_TRUE(FormatReport(kReportScreen, nullptr));
        EXPECT_EQ(host_.reportText, " Price \n 0.12  \n") << order[0] << ", " << order[1];
    } while (std::next_permutation(order.begin(), order.end()));
}

// Departure from the original behaviour: the run used to read on after a rejected target and
// add the new files into the previous run's table.
TEST_F(RunTest, RejectedTargetCellStopsTheRunAndKeepsThePreviousTable) {
    ASSERT_TRUE(Run({"a.qlg"}));
    const Table previous = State().table;
    messages_.Clear();
    host_.targetCell = "A0";
    EXPECT_FALSE(Run({"b.qlg"}));
    EXPECT_TRUE(State().table == previous);
    EXPECT_EQ(
        messages_.Messages(),
        std::vector<std::string>{"Invalid target cell (should be A1 or something similar)\nA0"});
}

TEST_F(RunTest, FirstFileThatCannotBeOpenedIsSkippedAndTheNextOneSetsTheFormats) {
    WriteFile("narrow.qlg", Qlg(3, 2, {"C,2,\"Qty\",2,1,0,F", "C,3,\"Total\",2,1,0,F"}));
    ASSERT_TRUE(Run({"narrow.qlg"}));
    ASSERT_EQ(State().table.Columns.ColumnFormat[2], "-##");
    messages_.Clear();

    ASSERT_TRUE(Run({"missing.qlg", "a.qlg", "b.qlg"}));
    EXPECT_EQ(messages_.Messages(),
              (std::vector<std::string>{"Error: Unable to open:\n" + Folder() + "missing.qlg",
                                        Skipping("missing.qlg")}));
    EXPECT_DOUBLE_EQ(Value(1, 2), 3.75);
    EXPECT_EQ(State().table.Columns.ColumnFormat[2], "-####.0");
    EXPECT_EQ(State().table.Columns.ColumnFormat[3], "-######");
    EXPECT_EQ(Text(1, 3), "=B2*2");
}

// A FIFO used to hang the run in its opening, and a link to /dev/zero to eat all memory.
TEST_F(RunTest, ItemsThatAreNotRegularFilesAreSkippedAndTheRunGoesOn) {
    ASSERT_EQ(::mkfifo((FolderPath() / "fifo.qlg").c_str(), 0600), 0);
    fs::create_directory(FolderPath() / "folder.qlg");
    fs::create_symlink("/dev/zero", FolderPath() / "zero.qlg");
    fs::create_symlink("gone.qlg", FolderPath() / "dangling.qlg");
    const std::vector<std::string> hostile = {"fifo.qlg", "folder.qlg", "zero.qlg", "dangling.qlg"};
    std::vector<std::string> names = hostile;
    names.insert(names.begin() + 2, "a.qlg");
    names.push_back("b.qlg");
    ASSERT_TRUE(Run(names));
    std::vector<std::string> expected;
    for (const std::string& name : hostile) {
        expected.push_back("Error: Unable to open:\n" + Folder() + name);
        expected.push_back(Skipping(name));
    }
    EXPECT_EQ(messages_.Messages(), expected);
    EXPECT_DOUBLE_EQ(Value(1, 2), 3.75);
}

// A file that failed part-way used to leave half its values in the sums and its header's
// counts on the report.
TEST_F(RunTest, FileThatFailsHalfWayLeavesNoTrace) {
    WriteFile("bad.qlg", Qlg(5, 9,
                             {"C,1,\"Renamed\",9,1,0,F,DEC,3", "C,4,\"Extra\",5,1,0,F",
                              "V,2,1,N,100", "V,1,1,C,\"Half\"", "V,2,12,N,5", "V,2,2,N,7"}));
    ASSERT_TRUE(Run({"a.qlg", "b.qlg"}));
    const Table withoutBadFile = State().table;
    messages_.Clear();

    ASSERT_TRUE(Run({"a.qlg", "bad.qlg", "b.qlg"}));
    EXPECT_TRUE(State().table == withoutBadFile);
    EXPECT_DOUBLE_EQ(Value(1, 2), 3.75);
    EXPECT_EQ(State().table.ColumnCnt, 3);
    EXPECT_EQ(State().table.RowCnt, 2);
    ASSERT_EQ(messages_.Messages().size(), 2u);
    EXPECT_EQ(messages_.Messages().back(), Skipping("bad.qlg"));
}

// A log repeating one fault in every record used to raise a modal box per record.
TEST_F(RunTest, RepeatedMessagesAboutAFileAreCountedPastTwenty) {
    const std::string quote = "Mismatched quotes\rx\r\"x";
    auto Repeated = [&](int times, std::initializer_list<std::string> after) {
        std::string log = Qlg(1, 1, {});
        for (int i = 0; i < times; ++i) log += "V,1,1,C,\"x\r\n";
        for (const std::string& record : after) log += record + "\r\n";
        return log;
    };
    auto Quotes = [&](int times) { return std::vector<std::string>(times, quote); };
    auto Omitted = [](int n, const std::string& name) {
        return std::to_string(n) + " more \"Mismatched quotes\" messages about " + name +
               " were not shown";
    };
    WriteFile("mq.qlg", Repeated(10000, {}));
    WriteFile("twenty.qlg", Repeated(20, {}));
    WriteFile("bad.qlg", Repeated(25, {"X"}));

    ASSERT_TRUE(Run({"mq.qlg", "twenty.qlg", "bad.qlg", "mq.qlg"}));
    std::vector<std::string> expected;
    auto Add = [&](const std::vector<std::string>& shown) {
        expected.insert(expected.end(), shown.begin(), shown.end());
    };
    Add(Quotes(20));
    Add({Omitted(9980, "mq.qlg")});
    Add(Quotes(20));  // exactly twenty: nothing left out
    Add(Quotes(20));
    Add({"Problem Opening QuorvelLog\rInvalid record type: X", Omitted(5, "bad.qlg"),
         Skipping("bad.qlg")});
    Add(Quotes(20));  // counted afresh for each file
    Add({Omitted(9980, "mq.qlg")});
    EXPECT_EQ(messages_.Messages(), expected);
    EXPECT_EQ(Text(1, 1), "\"x");
}

TEST_F(RunTest, ClearAllCellsLeavesTheSameTable) {
    WriteFile("wide.qlg", Qlg(4, 5, {"C,4,\"Wide\",5,0,0,F", "V,4,5,C,\"old\""}));
    Table tables[2];
    for (bool clearAll : {false, true}) {
        host_.clearAllCells = false;
        ASSERT_TRUE(Run({"wide.qlg"}));
        host_.clearAllCells = clearAll;
        ASSERT_TRUE(Run({"a.qlg"}));
        tables[clearAll] = State().table;
    }
    EXPECT_TRUE(tables[0] == tables[1]);
    EXPECT_EQ(Text(5, 4), "");

    SetCellText(0, 1, "heading");
    SetCellText(250, 250, "x");
    ClearAllCells();
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(Text(250, 250), "");
    EXPECT_EQ(Text(0, 1), "heading");
}

// The report used to take the counts of the last file read, dropping a larger earlier file's
// rows and columns.
TEST_F(RunTest, ExtentIsTheLargestOfTheFilesReadWithoutError) {
    WriteFile("large.qlg",
              Qlg(4, 3,
                  {"C,1,\"Item\",7,0,0,F", "C,2,\"Qty\",4,1,0,F,DEC,1", "C,3,\"Total\",6,3,0,F",
                   "C,4,\"Share\",5,1,13,F,DEC,2", "V,4,3,N,0.5"}));
    for (const auto& order : {std::vector<std::string>{"a.qlg", "large.qlg"},
                              std::vector<std::string>{"large.qlg", "a.qlg"}}) {
        ASSERT_TRUE(Run(order)) << order[0];
        EXPECT_EQ(State().table.ColumnCnt, 4) << order[0];
        EXPECT_EQ(State().table.RowCnt, 3) << order[0];
        EXPECT_EQ(State().table.Columns.ColumnFormat[4], "-#####.00%") << order[0];
        EXPECT_DOUBLE_EQ(Value(3, 4), 0.5) << order[0];
    }
}

TEST_F(RunTest, RunWithoutAFileReadIsFalse) {
    WriteFile("empty.qlg", "");
    EXPECT_FALSE(Run({"notes.txt", "empty.qlg"}));
    const auto shown = messages_.Messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], Skipping("notes.txt"));
    EXPECT_EQ(shown[3], Skipping("empty.qlg"));
    EXPECT_FALSE(Run({}));
}

TEST_F(RunTest, FormulaColumnsGetATextPerRowPlacedAtTheTarget) {
    Table& table = State().table;
    table.ColumnCnt = 3;
    table.RowCnt = 2;
    table.Columns.ColKind[3] = kFormulaColumn;
    table.Columns.ColFormula[3] = "C1*C2";
    table.Columns.ColFormula[2] = "C1";  // not a formula column
    SetCellText(3, 3, "below");
    State().target = {3, 2, 0, 0};
    ApplyFormulaColumns();
    EXPECT_EQ(Text(1, 3), "=B4*C4");
    EXPECT_EQ(Text(2, 3), "=B5*C5");
    EXPECT_EQ(Text(3, 3), "below");
    EXPECT_EQ(Text(1, 2), "");
}

}  // namespace

// Each formula cell is within its own limit, but together the cells a Process's table holds
// are bounded: each column counts its longest formula times its most rows.
TEST_F(RunTest, FormulasOfAProcessAreBoundedInAll) {
    // A formula without references is written as "=" and its text, whatever the row.
    const auto column = [](int n, int written) {
        return "C," + std::to_string(n) + ",\"F\",8,3,0,F,=,\"" +
               std::string(static_cast<std::size_t>(written - 1), '1') + "\"\r\n";
    };
    const auto log = [&](int rows, int fullColumns, int lastWritten, const char* more = "") {
        std::string text = Qlg(fullColumns + 1, rows, {});
        for (int n = 1; n <= fullColumns; ++n) text += column(n, 8192);
        if (lastWritten > 0) text += column(fullColumns + 1, lastWritten);
        return text + more + "V,1,1,N,1\r\n";
    };
    // Columns first to last, each written `written` characters long.
    const auto span = [&](int rows, int first, int last, int written) {
        std::string text = Qlg(last, rows, {});
        for (int n = first; n <= last; ++n) text += column(n, written);
        return text + "V,1,1,N,1\r\n";
    };
    const auto refused = [](int n) {
        return "Formulas longer than 16777216 characters in all, in column " + std::to_string(n);
    };
    WriteFile("full.qlg", log(250, 8, 0));         // 16,384,000
    WriteFile("fits.qlg", log(250, 8, 1572));      // 16,777,000
    WriteFile("too_long.qlg", log(250, 8, 1573));  // 16,777,250
    WriteFile("one_too_long.qlg", log(250, 0, 1573));
    // Column 9 over 10 rows, then over 250: it counts its longest formula times 250.
    WriteFile("ten_rows_fit.qlg", log(10, 8, 1572));
    WriteFile("ten_rows_too_long.qlg", log(10, 8, 1573));
    WriteFile("ten_rows_then_fails.qlg", log(10, 8, 1573, "C,0,\"Bad\",8,1,0,F\r\n"));
    WriteFile("short_formula.qlg", log(250, 8, 2));
    WriteFile("one_row_of_short.qlg", span(1, 1, 8, 2));
    WriteFile("next_eight_full.qlg", span(250, 9, 16, 8192));  // 16,384,000 again
    struct Case {
        std::vector<std::string> names;
        bool consolidated;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"fits.qlg"}, true, {}},
        {{"too_long.qlg"}, false, {refused(9), Skipping("too_long.qlg")}},
        // a failing file gives back what it counted
        {{"too_long.qlg", "fits.qlg"}, true, {refused(9), Skipping("too_long.qlg")}},
        {{"full.qlg", "ten_rows_then_fails.qlg", "short_formula.qlg"},
         true,
         {"Invalid column number\r0\rin QuorvelLog", Skipping("ten_rows_then_fails.qlg")}},
        // a column's cells are counted once, at the longest formula and the most rows given
        {{"full.qlg", "one_too_long.qlg"}, true, {}},
        {{"full.qlg", "ten_rows_fit.qlg", "short_formula.qlg"}, true, {}},
        {{"full.qlg", "ten_rows_too_long.qlg", "short_formula.qlg"},
         true,
         {refused(9), Skipping("short_formula.qlg")}},
        // a later log over fewer rows leaves the columns counted at their most rows
        {{"full.qlg", "one_row_of_short.qlg", "next_eight_full.qlg"},
         true,
         {refused(9), Skipping("next_eight_full.qlg")}},
    };
    for (const Case& c : cases) {
        // every Process counts afresh
        for (int press = 1; press <= 2; ++press) {
            messages_.Clear();
            EXPECT_EQ(Run(c.names), c.consolidated) << c.names.back() << " " << press;
            EXPECT_EQ(messages_.Messages(), c.shown) << c.names.back() << " " << press;
        }
    }
    ASSERT_TRUE(Run({"too_long.qlg", "fits.qlg"}));
    EXPECT_EQ(platform::Len(Text(250, 9)), 1572);
    EXPECT_EQ(Text(1, 1), "=" + std::string(8191, '1'));
}

// A month of daily logs of one table: each log writes the same formula cells again, so however
// many logs there are, the table holds one copy of them.
TEST_F(RunTest, ALayoutRepeatedInEveryLogCountsItsFormulasOnce) {
    std::string sum = "C1";
    for (int n = 2; n <= 10; ++n) sum += "+C" + std::to_string(n);
    std::string log = Qlg(40, 250, {});
    for (int n = 1; n <= 20; ++n) log += "C," + std::to_string(n) + ",\"Qty\",6,1,0,F\r\n";
    for (int n = 21; n <= 40; ++n)
        log += "C," + std::to_string(n) + ",\"Sum\",8,3,0,F,=,\"" + sum + "\"\r\n";
    for (int n = 1; n <= 20; ++n) {
        log += "V," + std::to_string(n);
        for (int row = 1; row <= 250; ++row) log += "," + std::to_string(row) + ",N,1";
        log += "\r\n";
    }
    std::vector<std::string> days;
    for (int day = 1; day <= 100; ++day) {
        days.push_back("day" +
                       std::string(day < 10    ? "00"
                                   : day < 100 ? "0"
                                               : "") +
                       std::to_string(day) + ".qlg");
        WriteFile(days.back(), log);
    }
    ASSERT_TRUE(Run(days));
    EXPECT_EQ(messages_.Messages(), std::vector<std::string>{});
    for (int column : {1, 20}) {
        EXPECT_EQ(Value(1, column), 100.0);
        EXPECT_EQ(Value(250, column), 100.0);
    }
    EXPECT_EQ(Text(250, 40), "=A251+B251+C251+D251+E251+F251+G251+H251+I251+J251");
}
