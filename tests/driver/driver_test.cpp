// The contract of qlg-driver, run as a separate process over copies of fixture QuorvelLogs.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The three fixture logs that SetUp copies into data/ for every test; the damaged one is there so
// that tests can check how a log the driver cannot process is skipped.
const char* const kLogs[] = {"run_sales_north.qlg", "run_sales_south.qlg", "run_sales_damaged.qlg"};

// Each test gets a fresh temporary folder with the fixture logs copied into data/. Drive runs the
// real driver binary in a child process, and the helpers read back what it left in out/ (the
// record), in data/ (the exports) and in stderr.txt.
class DriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root_ / "data");
        const char* fixtures = std::getenv("QC_FIXTURES");
        // A fatal failure in SetUp stops the test before its body, so an unset QC_FIXTURES fails
        // every test here instead of letting it run with an empty data/.
        ASSERT_NE(fixtures, nullptr);
        for (const char* name : kLogs)
            fs::copy_file(fs::path(fixtures) / name, root_ / "data" / name);
    }

    // Data ends with a separator, so a log or export name can be appended directly, as the
    // blocked-export test does when it builds the expected path.
    std::string Data() const { return folder_.Text() + "data/"; }
    std::string Out() const { return folder_.Text() + "out"; }
    std::string Output(const std::string& name) const { return folder_.Read("out/" + name); }
    // Exports land in FOLDER (data/), beside the logs, not in OUTDIR, so they are read from there.
    std::string Exported(const std::string& name) const { return folder_.Read("data/" + name); }
    // What the last Drive wrote on stderr.
    std::string Errors() const { return folder_.Read("stderr.txt"); }

    // The driver's exit status.
    int Drive(std::vector<std::string> args) const {
        // argv[0] is the driver's own path, from the build's QLG_DRIVER.
        args.insert(args.begin(), QLG_DRIVER);
        std::vector<char*> argv;
        // execv needs non-const char*, which std::string::data gives; the pointers stay valid
        // because args is this function's own copy and outlives the exec.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The path is built before fork so that the child only makes system calls between fork and
        // exec.
        const std::string errors = (root_ / "stderr.txt").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            // O_TRUNC keeps Errors to this run's output alone, even when one test calls Drive
            // several times.
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The codes 126 (stderr could not be redirected) and 127 (execv returned, so the
            // binary did not start) lie outside the driver's own 0 to 4, so a failed start never
            // matches an expected status.
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A driver killed by a signal gives -1, which no test expects, so a crash always fails the
        // check.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // folder_ is declared before root_, so it is constructed first and root_ binds to a path that
    // already exists.
    qc_test::TempFolder folder_{"qc-driver-"};
    const fs::path& root_ = folder_.Path();
};

// The doubled backslashes are literal "\r" and "\n" text inside messages.txt, so each message
// stays on one line; the damaged log names row 3 while holding only 2 rows, and is then skipped.
const std::string kDamagedMessages =
    "Invalid row # 3 (greater than rows on this QuorvelLog)\\r2 is current row count\n"
    "Note: Unable to process QuorvelLog\\nSkipping run_sales_damaged.qlg\n";

// The damaged log sits between the other two and is skipped, while the run still exits 0. North
// alone gives Pens 10 and Paper 3 (next test), so the sums 14 and 4 show that south was added
// after the skip: 14 × 1.50 = 21.00 and 4 × 4.25 = 17.00.
TEST_F(DriverTest, RunThenEveryExport) {
    ASSERT_EQ(Drive({"--out", Out(), Data(), "run_sales_north.qlg", "run_sales_damaged.qlg",
                     "run_sales_south.qlg"}),
              0);
    EXPECT_EQ(Output("messages.txt"), kDamagedMessages +
                                          "Text file written to \\nQuorvelConsolidation\n"
                                          "CSV file written to QuorvelConsolidation\n"
                                          "BEEP\n");
    EXPECT_EQ(Output("screen.txt"),
              "  Item    Qty   Price   Total  \n"
              "  Pens     14   1.50    21.00  \n"
              "Paper, A4  4    4.25    17.00  \n");
    // Every row ends with a tab before its line end, and the clipboard and the text export hold
    // exactly the same text.
    const std::string tabbed =
        "Item\tQty\tPrice\tTotal\t\n"
        "Pens\t14\t1.50\t21.00\t\n"
        "Paper, A4\t4\t4.25\t17.00\t\n";
    EXPECT_EQ(Output("clipboard.txt"), tabbed);
    EXPECT_EQ(Exported("QuorvelConsolidation.txt"), tabbed);
    // Only the field that holds a comma is quoted in the CSV.
    EXPECT_EQ(Exported("QuorvelConsolidation.csv"),
              "Item,Qty,Price,Total,\n"
              "Pens,14,1.50,21.00,\n"
              "\"Paper, A4\",4,4.25,17.00,\n");
}

TEST_F(DriverTest, OptionsReachTheRunAndTheExports) {
    // A lowercase target such as b3 is accepted. With the header in row 3 from column B, Qty lands
    // in C and Price in D, so the formulas for rows 4 and 5 read =C4*D4 and =C5*D5.
    ASSERT_EQ(Drive({"--formulas", "--target", "b3", "--clear-all", "--name", "Summary.TXT",
                     "--out", Out(), Data(), "run_sales_north.qlg"}),
              0);
    // The messages show the name exactly as given, while the export files get lowercase .txt and
    // .csv extensions.
    EXPECT_EQ(Output("messages.txt"),
              "Text file written to \\nSummary.TXT\nCSV file written to Summary.TXT\nBEEP\n");
    const std::string tabbed =
        "Item\tQty\tPrice\tTotal\t\n"
        "Pens\t10\t1.50\t=C4*D4\t\n"
        "Paper, A4\t3\t4.25\t=C5*D5\t\n";
    EXPECT_EQ(Output("clipboard.txt"), tabbed);
    EXPECT_EQ(Exported("Summary.txt"), tabbed);
    EXPECT_TRUE(fs::exists(root_ / "data" / "Summary.csv"));
}

// A clipboard.txt left by an earlier run must be gone after a failed run, so that stale totals are
// never mistaken for this run's totals.
TEST_F(DriverTest, FailedRunLeavesNoClipboard) {
    fs::create_directories(root_ / "out");
    std::ofstream(root_ / "out" / "clipboard.txt") << "from an earlier run";
    // A0 names row 0, which is not a cell, so consolidation fails and the driver exits 1;
    // screen.txt is still written, empty.
    EXPECT_EQ(Drive({"--target", "A0", "--out", Out(), Data(), "run_sales_north.qlg"}), 1);
    EXPECT_EQ(Output("messages.txt"),
              "Invalid target cell (should be A1 or something similar)\\nA0\n"
              "PerformConsolidation failed\n");
    EXPECT_EQ(Output("screen.txt"), "");
    EXPECT_FALSE(fs::exists(root_ / "out" / "clipboard.txt"));
    EXPECT_FALSE(fs::exists(root_ / "data" / "QuorvelConsolidation.txt"));
}

// There are 101 names, and only the first 100 (all north) are read, so the damaged 101st log gives
// no skip message. Every column is summed: Qty 10 × 100 = 1000, Price 1.50 × 100 = 150.00, and
// Total 15.00 × 100 = 1500.00.
TEST_F(DriverTest, MoreThanAHundredNamesRunTheFirstHundred) {
    std::vector<std::string> args = {"--out", Out(), Data()};
    for (int i = 0; i < 100; ++i) args.push_back("run_sales_north.qlg");
    args.push_back("run_sales_damaged.qlg");
    ASSERT_EQ(Drive(args), 0);
    EXPECT_EQ(Output("messages.txt"),
              "Too many QuorvelLogs Selected101\\n\\nThe maximum is 100\\n(will process the first "
              "100)\n"
              "Text file written to \\nQuorvelConsolidation\n"
              "CSV file written to QuorvelConsolidation\n"
              "BEEP\n");
    EXPECT_EQ(Output("clipboard.txt"),
              "Item\tQty\tPrice\tTotal\t\n"
              "Pens\t1000\t150.00\t1500.00\t\n"
              "Paper, A4\t300\t425.00\t1275.00\t\n");
}

// A script tells from the exit that a run consolidated but left an export unwritten.
TEST_F(DriverTest, ExportThatCannotBeMadeIsReportedAndTheOtherGoesOn) {
    // A folder standing where the text export goes makes that export impossible to open, while the
    // CSV export beside it can still be written.
    fs::create_directory(root_ / "data" / "QuorvelConsolidation.txt");
    const std::string path = Data() + "QuorvelConsolidation.txt";
    ASSERT_EQ(Drive({"--out", Out(), Data(), "run_sales_north.qlg"}), 3);
    EXPECT_EQ(Output("messages.txt"),
              "Failed opening Quorvel Consolidation output file \\n" + path + "\n" +
                  "There is a problem writing text file to:\\n" + path + "\n" +
                  "CSV file written to QuorvelConsolidation\nBEEP\n");
    EXPECT_TRUE(fs::exists(root_ / "data" / "QuorvelConsolidation.csv"));
}

// Exit 3 is expected whichever export is blocked, even both, and the clipboard is written each
// time.
TEST_F(DriverTest, EitherExportBlockedExitsThree) {
    const std::vector<std::vector<const char*>> cases = {
        {"QuorvelConsolidation.txt"},
        {"QuorvelConsolidation.csv"},
        {"QuorvelConsolidation.txt", "QuorvelConsolidation.csv"},
    };
    for (const auto& blocked : cases) {
        SCOPED_TRACE(blocked.size() == 1 ? blocked[0] : "both");
        // Both export names are cleared before each case, so a folder left by the previous case
        // cannot block this one.
        for (const char* name : {"QuorvelConsolidation.txt", "QuorvelConsolidation.csv"})
            fs::remove_all(root_ / "data" / name);
        for (const char* name : blocked) fs::create_directory(root_ / "data" / name);
        EXPECT_EQ(Drive({"--out", Out(), Data(), "run_sales_north.qlg"}), 3);
        EXPECT_NE(Output("messages.txt").find("There is a problem writing"), std::string::npos);
        EXPECT_EQ(Output("clipboard.txt").substr(0, 5), "Item\t");
    }
}

// An OUTDIR that cannot take every file of the record is found before the run writes anything
// into FOLDER, and a failed run leaves no clipboard.txt there.
TEST_F(DriverTest, OutDirThatCannotBeWrittenStopsTheRunBeforeIt) {
    // "file/out" lies under a regular file, so OUTDIR cannot be created there.
    std::ofstream(root_ / "file") << "not a folder";
    // In busy/, clipboard.txt is a folder holding a user's file; the driver must refuse to replace
    // it, and the check after the loop shows the file survives.
    fs::create_directories(root_ / "busy" / "clipboard.txt");
    std::ofstream(root_ / "busy" / "clipboard.txt" / "keep") << "a file of the user's";
    for (const std::string& out : {folder_.Text() + "file/out", folder_.Text() + "busy"}) {
        SCOPED_TRACE(out);
        // Exit 2 comes with nothing exported into data/, which shows that OUTDIR was checked
        // before the run.
        EXPECT_EQ(Drive({"--out", out, Data(), "run_sales_north.qlg"}), 2);
        EXPECT_EQ(Errors(), "qlg-driver: cannot write into " + out + "\n");
        EXPECT_FALSE(fs::exists(root_ / "data" / "QuorvelConsolidation.txt"));
        EXPECT_FALSE(fs::exists(root_ / "data" / "QuorvelConsolidation.csv"));
    }
    EXPECT_TRUE(fs::exists(root_ / "busy" / "clipboard.txt" / "keep"));

    fs::create_directory(root_ / "out");
    // An empty folder named clipboard.txt does not count as blocking: a failed run removes it as
    // it would remove the file.
    fs::create_directory(root_ / "out" / "clipboard.txt");  // empty: taken away like a file
    EXPECT_EQ(Drive({"--target", "A0", "--out", Out(), Data(), "run_sales_north.qlg"}), 1);
    EXPECT_FALSE(fs::exists(root_ / "out" / "clipboard.txt"));
}

// A record that cannot be written after the run is no usage error: the exports may be written.
TEST_F(DriverTest, RecordThatCannotBeWrittenAfterTheRunExitsFour) {
    // Writes to /dev/full fail with ENOSPC, so a link to it makes messages.txt unwritable while
    // every other file can still be written.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_directory(root_ / "out");
    fs::create_symlink("/dev/full", root_ / "out" / "messages.txt");
    // Exit 4, unlike the usage exit 2, tells a script that the run and its exports went ahead.
    EXPECT_EQ(Drive({"--out", Out(), Data(), "run_sales_north.qlg"}), 4);
    EXPECT_EQ(Errors(),
              "qlg-driver: cannot write " + Out() + "/messages.txt: No space left on device\n");
    EXPECT_EQ(Output("clipboard.txt").substr(0, 5), "Item\t");  // the rest is still written
    EXPECT_TRUE(fs::exists(root_ / "data" / "QuorvelConsolidation.txt"));
    EXPECT_TRUE(fs::exists(root_ / "data" / "QuorvelConsolidation.csv"));
}

TEST_F(DriverTest, NamesAfterTheEndOfOptionsAreTakenAsTheyAre) {
    fs::copy_file(root_ / "data" / "run_sales_north.qlg", root_ / "data" / "--x.qlg");
    // After "--", "--x.qlg" is read as a log name and "--formulas" as another. The second has no
    // .qlg extension and is skipped, while the first is processed, so the run exits 0 with formula
    // output off.
    ASSERT_EQ(Drive({"--out", Out(), "--", Data(), "--x.qlg", "--formulas"}), 0);
    EXPECT_EQ(Output("messages.txt"),
              "Error:\\n--formulas has the wrong extension\n"
              "Note: Unable to process QuorvelLog\\nSkipping --formulas\n"
              "Text file written to \\nQuorvelConsolidation\n"
              "CSV file written to QuorvelConsolidation\nBEEP\n");
}

TEST_F(DriverTest, UsageErrors) {
    // The cases are, in order: no --out; no log names; an unknown option; --target with no value;
    // a name beginning "--" without "--" before it, read as an option; "--" before --out, which
    // turns "--out" into a relative FOLDER; a relative FOLDER; an empty FOLDER.
    const std::vector<std::vector<std::string>> cases = {
        {Data(), "run_sales_north.qlg"},
        {"--out", Out(), Data()},
        {"--out", Out(), "--bogus", Data(), "run_sales_north.qlg"},
        {"--out", Out(), Data(), "run_sales_north.qlg", "--target"},
        {"--out", Out(), Data(), "--x.qlg"},
        {"--", "--out", Out(), Data(), "run_sales_north.qlg"},
        {"--out", Out(), "data/", "run_sales_north.qlg"},  // FOLDER must be absolute
        {"--out", Out(), "", "run_sales_north.qlg"},
    };
    for (const auto& args : cases) EXPECT_EQ(Drive(args), 2) << args.size();
    // No out/ folder exists afterwards, so usage is checked before OUTDIR is made.
    EXPECT_FALSE(fs::exists(root_ / "out"));
}

}  // namespace
