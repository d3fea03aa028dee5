/*
 * Checks the three report buttons (text file export, CSV export and copy to clipboard) against the
 * table the last Process left in the module state. Each test runs logs from the temporary data
 * folder through the fixture, clears the recorded messages and then presses the buttons. It
 * compares the messages, beeps and clipboard, and the files QuorvelConsolidation.txt and
 * QuorvelConsolidation.csv written into that folder.
 */
#include "consolidation/report_buttons.h"

#include <gtest/gtest.h>

#include <utility>

#include "run_fixture.h"

using namespace consolidation;
using namespace consolidation::testing;

namespace {

// Two columns over one row: a text column Item and a numeric column Qty, holding Pens and 10.
const std::string kLog =
    Qlg(2, 1, {"C,1,\"Item\",8,0,0,F", "C,2,\"Qty\",5,1,0,F", "V,1,1,C,\"Pens\"", "V,2,1,N,10"});
// Every cell, the last of a line included, is followed by its separator, and each line ends with a
// bare line feed; the CSV form differs only in using commas.
const std::string kTextFile = "Item\tQty\t\nPens\t10\t\n";
const std::string kCsvFile = "Item,Qty,\nPens,10,\n";
const std::string kNothingToExport =
    "Nothing to export: the last Process consolidated no QuorvelLog";

class ReportButtonsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // empty.qlg is the log that fails: a run over it alone consolidates nothing.
        WriteFile("good.qlg", kLog);
        WriteFile("empty.qlg", "");
    }

    // Which of the two files were written.
    std::pair<bool, bool> PressAllThree() {
        const bool text = TextFileExport();
        const bool csv = CsvExport();
        CopyToClipboard();
        return {text, csv};
    }
};

TEST_F(ReportButtonsTest, EachButtonWritesItsOutputAndSaysSo) {
    ASSERT_TRUE(Run({"good.qlg"}));
    messages_.Clear();
    EXPECT_EQ(PressAllThree(), std::make_pair(true, true));
    // Only the text file message breaks the line before the folder name, and only the clipboard
    // copy beeps.
    EXPECT_EQ(messages_.Messages(),
              (std::vector<std::string>{"Text file written to \nQuorvelConsolidation",
                                        "CSV file written to QuorvelConsolidation"}));
    EXPECT_EQ(messages_.Beeps(), 1);
    EXPECT_EQ(ReadFile("QuorvelConsolidation.txt"), kTextFile);
    EXPECT_EQ(ReadFile("QuorvelConsolidation.csv"), kCsvFile);
    EXPECT_EQ(clipboard_.text, kTextFile);
}

// A failed run empties the table: exporting it would replace a good file with nothing.
TEST_F(ReportButtonsTest, AfterARunThatConsolidatedNothingNothingIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> names;  // none: no run yet
        std::string targetCell;
    };
    const Case cases[] = {
        {"no run yet", {}, "A1"},
        {"every file failed", {"empty.qlg"}, "A1"},
        {"a file that is not there", {"missing.qlg"}, "A1"},
        {"a target cell that does not parse", {"good.qlg"}, "1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh module state per case makes the first case start with no run at all, and the new
        // clipboard starts its count of sets at zero.
        CreateModuleState();
        WriteFile("QuorvelConsolidation.txt", "a good table\n");
        WriteFile("QuorvelConsolidation.csv", "a good table,\n");
        clipboard_ = platform::RecordingClipboard();
        // A good run comes first so the failing run has a table to empty; the target cell is put
        // back to A1 afterwards, or the later good run would be rejected too.
        if (!c.names.empty()) {
            ASSERT_TRUE(Run({"good.qlg"}));
            host_.targetCell = c.targetCell;
            EXPECT_FALSE(Run(c.names));
            host_.targetCell = "A1";
        }
        messages_.Clear();

        EXPECT_EQ(PressAllThree(), std::make_pair(false, false));
        EXPECT_EQ(messages_.Messages(), std::vector<std::string>(3, kNothingToExport));
        EXPECT_EQ(messages_.Beeps(), 0);
        EXPECT_EQ(clipboard_.sets, 0);
        EXPECT_EQ(ReadFile("QuorvelConsolidation.txt"), "a good table\n");
        EXPECT_EQ(ReadFile("QuorvelConsolidation.csv"), "a good table,\n");

        ASSERT_TRUE(Run({"good.qlg"}));  // a later good run exports as before
        messages_.Clear();
        EXPECT_EQ(PressAllThree(), std::make_pair(true, true));
        EXPECT_EQ(messages_.Messages().size(), 2u);
        EXPECT_EQ(ReadFile("QuorvelConsolidation.txt"), kTextFile);
        EXPECT_EQ(ReadFile("QuorvelConsolidation.csv"), kCsvFile);
        EXPECT_EQ(clipboard_.text, kTextFile);
    }
}

// A folder typed without its final "/" is read from and written into, not joined to its names.
TEST_F(ReportButtonsTest, AFolderWithoutItsFinalSlashIsStillTheFolder) {
    std::string folder = Folder();
    // Dropping the last character removes the folder's final "/", so the files must still land
    // inside the folder rather than beside it.
    folder.pop_back();
    host_.dataFolder = folder;
    ASSERT_TRUE(Run({"good.qlg"}));
    TextFileExport();
    CsvExport();
    EXPECT_EQ(ReadFile("QuorvelConsolidation.txt"), kTextFile);
    EXPECT_EQ(ReadFile("QuorvelConsolidation.csv"), kCsvFile);
    for (const char* beside : {"QuorvelConsolidation.txt", "QuorvelConsolidation.csv"})
        EXPECT_FALSE(fs::exists(folder + beside)) << beside;
}

}  // namespace
