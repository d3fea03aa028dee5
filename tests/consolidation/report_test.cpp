/*
 * Tests how FormatReport renders the module state's table to the screen area, a text file, a CSV
 * file and the clipboard, with the helpers CenterText and AppendDelimitedCell. The fixture writes
 * headings, cells and column attributes straight into the table, so each test builds the table it
 * needs without a run. The screen centres each cell in its column width plus one, while files and
 * clipboard follow every cell with a tab or comma. Each FormatReport call also renders the screen
 * again unless the host keeps the report and nothing it shows has changed.
 */
#include "consolidation/report.h"

#include <gtest/gtest.h>

#include <functional>

#include "consolidation/grid.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "run_fixture.h"

using namespace consolidation;
using namespace consolidation::testing;

namespace {

class ReportTest : public EngineTest {
  protected:
    static void SetText(int row, int column, const std::string& text) {
        // Row 0 holds the headings; text set here shows in text columns and in the formulas view,
        // while numeric columns show the cell's number instead.
        State().table.Grid.CellText[ConsolidationGrid::Index(row, column)] = text;
    }
    static void SetNumber(int row, int column, double value) {
        SetCellValue(row, column, platform::Str(value));
    }
    static void DefineColumn(int column, int width, int kind, const std::string& pattern) {
        ColumnAttributes& columns = State().table.Columns;
        columns.ColWidth[column] = width;
        columns.ColKind[column] = kind;
        columns.ColumnFormat[column] = pattern;
    }
    static void SetExtent(int columns, int rows) {
        State().table.ColumnCnt = columns;
        State().table.RowCnt = rows;
    }

    // Renders into a file of the data folder and returns its content.
    std::string Export(ReportOutputType type) {
        // FormatReport writes into the given stream, which must be closed before the file is read
        // back.
        auto stream = platform::GetFolderItem(Folder() + "out")->CreateTextFile();
        EXPECT_TRUE(FormatReport(type, stream.get()));
        EXPECT_TRUE(stream->Close());
        return ReadFile("out");
    }

    // A text column of width 7 headed Item holding Pens, and a numeric column of width 4 with
    // an empty heading and the pattern -#### holding 125.
    static void TwoColumnTable() {
        SetExtent(2, 1);
        DefineColumn(1, 7, 0, "");
        DefineColumn(2, 4, 1, "-####");
        SetText(0, 1, "Item");
        SetText(1, 1, "Pens");
        SetNumber(1, 2, 125);
    }
};

TEST(CenterText, PadsBothSidesAndNeverCuts) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string centred;
    };
    const Case cases[] = {
        {"even gap", "Item", 8, "  Item  "},
        {"odd gap puts the extra blank right", "ab", 5, " ab  "},
        {"one missing blank goes right", "125", 4, "125 "},
        {"exact width", "abc", 3, "abc"},
        {"longer text is not cut", "toolong", 3, "toolong"},
        {"empty text", "", 3, "   "},
        {"characters, not bytes, are counted", "\xC3\xA9", 3, " \xC3\xA9 "},
        {"zero width", "x", 0, "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(CenterText(c.text, c.width), c.centred) << c.name;
}

TEST_F(ReportTest, TwoColumnExampleInEveryOutput) {
    TwoColumnTable();
    EXPECT_TRUE(FormatReport(kReportScreen, nullptr));
    // Item is centred in 8 places with two blanks each side, and 125 in 5 with one blank each
    // side; the empty heading of column 2 comes out as a dot in every output.
    const std::string screen = "  Item    .  \n  Pens   125 \n";
    EXPECT_EQ(host_.reportText, screen);
    EXPECT_EQ(host_.reportFont, "Courier");
    EXPECT_EQ(host_.reportSize, 14);
    EXPECT_EQ(host_.reportShows, 1);

    EXPECT_EQ(Export(kReportTextFile), "Item\t.\t\nPens\t125\t\n");
    EXPECT_EQ(host_.reportText, screen);
    EXPECT_EQ(Export(kReportCsvFile), "Item,.,\nPens,125,\n");
    EXPECT_EQ(host_.reportText, screen);
    EXPECT_TRUE(messages_.events.empty());

    State().ReportFontSize = 20;
    // Only the clipboard copy beeps and sets the clipboard; the file exports show no message.
    EXPECT_TRUE(FormatReport(kReportClipboard, nullptr));
    EXPECT_EQ(clipboard_.text, "Item\t.\t\nPens\t125\t\n");
    EXPECT_EQ(host_.reportText, screen);
    EXPECT_EQ(host_.reportSize, 20);
    // keepsReport is not set, so every FormatReport call renders the screen again: the two exports
    // and the clipboard copy raise the count from 1 to 4, now at the new font size.
    EXPECT_EQ(host_.reportShows, 4);
    EXPECT_EQ(messages_.Beeps(), 1);
    EXPECT_EQ(clipboard_.sets, 1);
}

TEST_F(ReportTest, EmptyExtents) {
    struct Case {
        const char* name;
        int columns;
        int rows;
        std::string screen;
        std::string lines;
    };
    const Case cases[] = {
        {"no rows at all", 2, -1, "", ""},
        {"no columns, heading and one row", 0, 1, "\n\n", "\n\n"},
        {"negative columns, heading only", -1, 0, "\n", "\n"},
    };
    for (const Case& c : cases) {
        TwoColumnTable();
        SetExtent(c.columns, c.rows);
        EXPECT_EQ(Export(kReportTextFile), c.lines) << c.name;
        EXPECT_EQ(Export(kReportCsvFile), c.lines) << c.name;
        messages_.Clear();
        FormatReport(kReportClipboard, nullptr);
        EXPECT_EQ(host_.reportText, c.screen) << c.name;
        EXPECT_EQ(clipboard_.text, c.lines) << c.name;
        EXPECT_EQ(messages_.Beeps(), 1) << c.name;
    }
}

TEST_F(ReportTest, FormulaColumnShowsNumbersOrFormulaTexts) {
    SetExtent(1, 2);
    // Kind 3 is a formula column: in the values view its numbers go through the pattern, so 2.25
    // with one decimal shows as 2.3.
    DefineColumn(1, 6, 3, "-######.0");
    SetText(0, 1, "Total");
    SetText(1, 1, "=A2+B2");
    SetText(2, 1, "=A3+B3");
    SetNumber(1, 1, 7);
    SetNumber(2, 1, 2.25);

    FormatReport(kReportClipboard, nullptr);
    EXPECT_EQ(clipboard_.text, "Total\t\n7.0\t\n2.3\t\n");
    EXPECT_EQ(host_.reportText, " Total \n  7.0  \n  2.3  \n");

    State().DisplayType = kDisplayFormulas;
    FormatReport(kReportClipboard, nullptr);
    EXPECT_EQ(clipboard_.text, "Total\t\n=A2+B2\t\n=A3+B3\t\n");
    EXPECT_EQ(Export(kReportCsvFile), "Total,\n=A2+B2,\n=A3+B3,\n");

    // a pattern made while formulas were shown is empty: the numbers then show plainly
    State().DisplayType = kDisplayValues;
    State().table.Columns.ColumnFormat[1] = "";
    EXPECT_EQ(Export(kReportTextFile), "Total\t\n7\t\n2.25\t\n");
}

TEST_F(ReportTest, NumericColumnsShowOnlyNumbersAndTextColumnsOnlyText) {
    TwoColumnTable();
    // Both the text in the numeric column and the number in the text column are set but must not
    // show.
    SetText(1, 2, "ignored");
    SetNumber(1, 1, 99);
    SetText(0, 2, "Qty");
    EXPECT_EQ(Export(kReportCsvFile), "Item,Qty,\nPens,125,\n");
}

// The report area keeps what it was given: only a change of what it shows renders it again.
TEST_F(ReportTest, RendersAgainOnlyWhenTheTableViewOrFontSizeChanged) {
    WriteFile(
        "sales.qlg",
        Qlg(2, 1, {"C,1,\"Qty\",4,1,0,F", "C,2,\"Twice\",6,3,0,F,DEC,0,=,\"C1*2\"", "V,1,1,N,5"}));
    ASSERT_TRUE(Run({"sales.qlg"}));
    host_.keepsReport = true;
    struct Step {
        const char* name;
        std::function<void()> change;
        int renderings;
    };
    // A run renders again even when its table is unchanged, and so does a run that consolidates
    // nothing; setting the view already shown does not.
    const Step steps[] = {
        {"first rendering", [] {}, 1},
        {"nothing changed", [] {}, 0},
        {"the view already shown", [] { State().DisplayType = kDisplayValues; }, 0},
        {"formulas shown", [] { State().DisplayType = kDisplayFormulas; }, 1},
        {"font size", [] { State().ReportFontSize = 20; }, 1},
        {"a run of the same file", [this] { ASSERT_TRUE(Run({"sales.qlg"})); }, 1},
        {"a run that consolidates nothing", [this] { EXPECT_FALSE(Run({"missing.qlg"})); }, 1},
        {"the area lost its text", [this] { host_.keepsReport = false; }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        const int before = host_.reportShows;
        FormatReport(kReportScreen, nullptr);
        EXPECT_EQ(host_.reportShows - before, step.renderings) << step.name;
        // Set again after each step so the next one starts with a kept report; the last step's
        // clearing still reaches its own FormatReport call.
        host_.keepsReport = true;
    }
}

TEST_F(ReportTest, ExportsWriteEverythingWhileTheScreenIsShownAgain) {
    TwoColumnTable();
    host_.keepsReport = true;
    FormatReport(kReportScreen, nullptr);
    EXPECT_EQ(Export(kReportTextFile), "Item\t.\t\nPens\t125\t\n");
    EXPECT_EQ(Export(kReportCsvFile), "Item,.,\nPens,125,\n");
    FormatReport(kReportClipboard, nullptr);
    EXPECT_EQ(clipboard_.text, "Item\t.\t\nPens\t125\t\n");
    EXPECT_EQ(messages_.Beeps(), 1);
    // The report is kept and nothing changed, so the exports and the clipboard copy leave the
    // screen rendered once.
    EXPECT_EQ(host_.reportShows, 1);
    EXPECT_EQ(host_.reportText, "  Item    .  \n  Pens   125 \n");
}

TEST(AppendDelimitedCell, QuotesOnlyWhatWouldBreakTheLine) {
    struct Case {
        const char* name;
        std::string cell;
        char separator;
        std::string written;
    };
    // A cell is quoted, with its quotes doubled, only when it holds the separator, a quote, a
    // carriage return or a line feed; the separator follows it either way.
    const Case cases[] = {
        {"plain cell", "Pens", ',', "Pens,"},
        {"empty cell", "", ',', ","},
        {"comma in CSV", "a,b", ',', "\"a,b\","},
        {"inner quotes doubled", "say \"hi\"", ',', "\"say \"\"hi\"\"\","},
        {"carriage return", "a\rb", ',', "\"a\rb\","},
        {"line feed", "a\nb", ',', "\"a\nb\","},
        {"tab in CSV stays", "a\tb", ',', "a\tb,"},
        {"tab in tab-separated", "a\tb", '\t', "\"a\tb\"\t"},
        {"comma in tab-separated stays", "a,b", '\t', "a,b\t"},
        {"quote in tab-separated", "5\" pipe", '\t', "\"5\"\" pipe\"\t"},
    };
    for (const Case& c : cases) {
        // The line starts non-empty to show that the cell and its separator are appended after
        // what is already there.
        std::string line = "x";
        AppendDelimitedCell(line, c.cell, c.separator);
        EXPECT_EQ(line, "x" + c.written) << c.name;
    }
}

TEST_F(ReportTest, ExportsQuoteCellsThatHoldTheirSeparator) {
    SetExtent(2, 1);
    DefineColumn(1, 6, 0, "");
    DefineColumn(2, 6, 0, "");
    SetText(0, 1, "Name");
    SetText(0, 2, "Note");
    SetText(1, 1, "Smith, J");
    SetText(1, 2, "tab\there");
    // Each export quotes only for its own separator: the comma cell in the CSV, the tab cell in
    // the text file.
    EXPECT_EQ(Export(kReportCsvFile), "Name,Note,\n\"Smith, J\",tab\there,\n");
    EXPECT_EQ(Export(kReportTextFile), "Name\tNote\t\nSmith, J\t\"tab\there\"\t\n");
    // the screen shows cells as they stand
    EXPECT_EQ(host_.reportText, " Name   Note  \nSmith, Jtab\there\n");
}

}  // namespace
