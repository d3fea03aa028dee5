/*
 * Checks how export paths are built and how export files are written. GetOutputFilePath joins the
 * fixture's data folder with the consolidation name and an extension chosen by the output type.
 * CreateExportFile returns a stream, or null when the path does not resolve. Its output replaces
 * an earlier file only when Close succeeds. A failed open reports one message and leaves the
 * earlier file as it was. A write cut short by a size limit leaves only the earlier file in the
 * folder.
 */
#include "consolidation/exports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "consolidation/report.h"
#include "run_fixture.h"

using namespace consolidation;
using namespace consolidation::testing;

namespace {

using ExportsTest = EngineTest;

TEST_F(ExportsTest, OutputPathIsFolderThenNameWithTheExportsExtension) {
    struct Case {
        const char* name;
        std::string consolidationName;
        ReportOutputType type;
        std::string file;
    };
    // A final ".txt" or ".csv", in any letter case, is dropped before the extension for the type
    // is added. A name of only four characters keeps its ending. The clipboard type adds no
    // extension but still drops the ending.
    const Case cases[] = {
        {"default name", "QuorvelConsolidation", kReportTextFile, "QuorvelConsolidation.txt"},
        {"text ending dropped for CSV", "Results.TXT", kReportCsvFile, "Results.csv"},
        {"CSV ending dropped for text", "Results.csv", kReportTextFile, "Results.txt"},
        {"mixed-case ending", "Results.cSv", kReportCsvFile, "Results.csv"},
        {"four characters keep their ending", ".txt", kReportTextFile, ".txt.txt"},
        {"other endings stay", "Sales.xls", kReportTextFile, "Sales.xls.txt"},
        {"empty name", "", kReportCsvFile, ".csv"},
        {"other types get no extension", "Sales.txt", kReportClipboard, "Sales"},
    };
    for (const Case& c : cases) {
        host_.consolidationName = c.consolidationName;
        // Folder() is the fixture's data folder, ending in its separator.
        EXPECT_EQ(GetOutputFilePath(c.type), Folder() + c.file) << c.name;
    }
    // A folder typed without its final separator is still the folder.
    host_.dataFolder = "/no/separator";
    host_.consolidationName = "Out";
    EXPECT_EQ(GetOutputFilePath(kReportCsvFile), "/no/separator/Out.csv");
}

TEST_F(ExportsTest, ExportFileReplacesAnEarlierOneWhenComplete) {
    WriteFile("Out.txt", "earlier\n");
    // The stream writes somewhere other than Out.txt until Close.
    auto stream = CreateExportFile(kReportTextFile, Folder() + "Out.txt");
    ASSERT_TRUE(stream);
    stream->WriteLine("new");
    // Before Close, Out.txt still holds its earlier contents.
    EXPECT_EQ(ReadFile("Out.txt"), "earlier\n");
    EXPECT_TRUE(stream->Close());
    // WriteLine ends the line with "\n".
    EXPECT_EQ(ReadFile("Out.txt"), "new\n");
    EXPECT_TRUE(messages_.events.empty());
}

TEST_F(ExportsTest, PathThatDoesNotResolveGivesNoStreamSilently) {
    // A relative path and a path through a missing folder both give null.
    for (std::string path : {std::string("relative.txt"), Folder() + "missing/Out.txt"}) {
        EXPECT_FALSE(CreateExportFile(kReportTextFile, path)) << path;
    }
    // Neither failure produces a message.
    EXPECT_TRUE(messages_.events.empty());
}

// A read-only file used to be replaced as long as its folder could be written.
TEST_F(ExportsTest, FileThatCannotBeMadeIsReportedAndLeftAsItWas) {
    // A folder, a FIFO and a read-only file each carry a .csv name that cannot be opened as a
    // plain new file.
    fs::create_directory(FolderPath() / "folder.csv");
    ASSERT_EQ(::mkfifo((FolderPath() / "fifo.csv").c_str(), 0600), 0);
    WriteFile("locked.csv", "earlier\n");
    fs::permissions(FolderPath() / "locked.csv", fs::perms(0444));
    std::vector<std::string> names = {"folder.csv", "fifo.csv"};
    // Under root, mode 0444 does not stop writing, so the locked file is tested only for other
    // users.
    if (::geteuid() != 0) names.push_back("locked.csv");  // root writes whatever the mode
    for (const std::string& name : names) {
        // Cleared so that each name's failure is matched against exactly one message.
        messages_.Clear();
        const std::string path = Folder() + name;
        EXPECT_FALSE(CreateExportFile(kReportCsvFile, path));
        EXPECT_EQ(
            messages_.Messages(),
            std::vector<std::string>{"Failed opening Quorvel Consolidation output file \n" + path});
    }
    // The read-only file keeps its contents.
    EXPECT_EQ(ReadFile("locked.csv"), "earlier\n");
    // Only the three prepared entries remain, so no failed attempt left a file behind.
    EXPECT_EQ(FolderNames().size(), 3u);
}

TEST_F(ExportsTest, FolderThatCannotBeWrittenKeepsTheEarlierFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    WriteFile("Out.txt", "earlier\n");
    // Removing write permission on the folder makes creating any new file in it fail.
    fs::permissions(FolderPath(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(CreateExportFile(kReportTextFile, Folder() + "Out.txt"));
    EXPECT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(ReadFile("Out.txt"), "earlier\n");
}

TEST_F(ExportsTest, ExportThatFailsWhileWritingKeepsTheEarlierFileAndNoTemporary) {
    WriteFile("Out.txt", "earlier\n");
    // 250 rows of text in one column of width 6 make the text report larger than the 512-byte
    // limit below.
    State().table.ColumnCnt = 1;
    State().table.RowCnt = 250;
    State().table.Columns.ColWidth[1] = 6;
    for (int row = 1; row <= 250; ++row)
        State().table.Grid.CellText[ConsolidationGrid::Index(row, 1)] = "a cell of some length";

    auto stream = CreateExportFile(kReportTextFile, Folder() + "Out.txt");
    ASSERT_TRUE(stream);
    bool closed = false;
    {
        // The limit applies only inside this block, so ReadFile and FolderNames below run without
        // it.
        ScopedFileSizeLimit limit(512);
        FormatReport(kReportTextFile, stream.get());
        closed = stream->Close();
    }

    // Close reports the write that the limit cut short.
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFile("Out.txt"), "earlier\n");
    // The cut-short output leaves no second name in the folder.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Out.txt"});
}

}  // namespace
