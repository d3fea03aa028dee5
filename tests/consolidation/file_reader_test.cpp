/*
 * Tests how log files are opened and read into the module state's table. OpenQuorvelLog checks a
 * file's name and opens it from a folder. ProcessQuorvelLog reads the header and then the records,
 * stopping at the first rejected one. GetRecord and GetByte are also tested directly. Inputs come
 * from fixture files under the folder in QC_FIXTURES, from in-memory BinaryStreams that can fail
 * at a chosen offset, or from FaultingSource behind a buffer of chosen size. Each test checks the
 * stored cells, the messages shown and whether the stream was closed.
 */
#include "consolidation/file_reader.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "consolidation/grid.h"
#include "reader_fixture.h"

using namespace consolidation;

namespace {
// Header record placed before every in-memory log.
constexpr const char* kHeader = "T,QRVLOG,\"Sales\",\"\",3,4,0,0,SUMMARY,SUM,GRID,ZERO";

// Returns an empty string when QC_FIXTURES is unset; SetUp rejects that case.
std::string FixtureFolder() {
    const char* folder = std::getenv("QC_FIXTURES");
    return folder ? std::string(folder) + "/" : std::string();
}

// Hands out its bytes as a file would, then fails instead of ending.
class FaultingSource : public platform::ByteSource {
  public:
    explicit FaultingSource(std::string bytes) : bytes_(std::move(bytes)) {}
    // Fills into from the stored bytes while any remain. After the last byte it returns nullopt, a
    // failure rather than a zero-length end, so every read past the data is a fault.
    std::optional<std::size_t> Read(char* into, std::size_t size) override {
        if (pos_ == bytes_.size()) return std::nullopt;
        std::size_t n = std::min(size, bytes_.size() - pos_);
        std::memcpy(into, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
};
}  // namespace

class FileReaderTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        // Every read stores into the table as file 1 placed at A1.
        State().FileNo = 1;
        State().target = {1, 1, 0, 0};  // A1
        ASSERT_FALSE(FixtureFolder().empty()) << "QC_FIXTURES is not set";
    }

    // Reads a fixture as the run does; false also when it cannot be opened.
    bool ReadFixture(const std::string& name) {
        State().CurrentFile = name;
        stream_ = OpenQuorvelLog(FixtureFolder(), name);
        // When the open fails, stream_ is null and the log is not processed.
        return stream_ && ProcessQuorvelLog(*stream_);
    }

    bool ReadBytes(std::string bytes, std::optional<std::size_t> failAt = std::nullopt) {
        State().CurrentFile = "memory.qlg";
        // failAt is the byte offset at which the stream faults; nullopt means it never faults.
        stream_ = std::make_unique<platform::BinaryStream>(std::move(bytes), failAt);
        return ProcessQuorvelLog(*stream_);
    }

    bool ReadThroughBuffer(std::string bytes, std::size_t bufferSize) {
        State().CurrentFile = "memory.qlg";
        // The stream refills from FaultingSource bufferSize bytes at a time.
        stream_ = std::make_unique<platform::BinaryStream>(
            std::make_unique<FaultingSource>(std::move(bytes)), bufferSize);
        return ProcessQuorvelLog(*stream_);
    }

    // Kept after the read so that tests can ask whether processing closed it.
    std::unique_ptr<platform::BinaryStream> stream_;
};

TEST_F(FileReaderTest, ReadsAThreeColumnTable) {
    ASSERT_TRUE(ReadFixture("three_columns_crlf.qlg"));
    EXPECT_TRUE(Shown().empty());
    // A read that succeeds closes its stream.
    EXPECT_TRUE(stream_->IsClosed());
    EXPECT_EQ(Table().ColumnCnt, 3);
    EXPECT_EQ(Table().RowCnt, 4);
    EXPECT_EQ(GetCellText(0, 1), "Item");
    EXPECT_EQ(GetCellText(0, 3), "Double");
    EXPECT_EQ(GetCellText(1, 1), "Apples");
    EXPECT_EQ(GetCellText(4, 1), "Figs");
    EXPECT_EQ(Columns().ColDecimals[2], 2);
    EXPECT_EQ(Columns().ColKind[3], 3);
    EXPECT_EQ(GetCellValue(1, 2), 1.25);
    EXPECT_EQ(GetCellValue(4, 3), 20.0);
    // A formula cell keeps its formula as text, with the row numbers following each row.
    EXPECT_EQ(GetCellText(1, 3), "=B2*2");
    EXPECT_EQ(GetCellText(4, 3), "=B5*2");
}

TEST_F(FileReaderTest, CarriageReturnsAloneReadLikeCarriageReturnLineFeeds) {
    ASSERT_TRUE(ReadFixture("three_columns_crlf.qlg"));
    // Copied before CreateModuleState resets the state. FileNo and target are set again afterwards
    // because the reset discards SetUp's values.
    const consolidation::Table withLineFeeds = Table();
    CreateModuleState();
    State().FileNo = 1;
    State().target = {1, 1, 0, 0};
    ASSERT_TRUE(ReadFixture("three_columns_cr.qlg"));
    EXPECT_TRUE(Table() == withLineFeeds);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FileReaderTest, LineFeedsAloneMakeOneHeaderLine) {
    const consolidation::Table before = Table();
    // With only line feeds, the whole file reads as one header line, so no details are stored.
    EXPECT_TRUE(ReadFixture("lf_only.qlg"));
    EXPECT_EQ(Shown(), (Messages{"No details processed"}));
    // Only the counts may differ, so they are copied back before the rest is compared.
    Table().ColumnCnt = before.ColumnCnt;
    Table().RowCnt = before.RowCnt;
    EXPECT_TRUE(Table() == before);
}

TEST_F(FileReaderTest, NulEndsARecordAndBlankLinesAreSkipped) {
    // Text after a NUL in a line is not taken, and the next line is read as usual.
    EXPECT_TRUE(ReadFixture("nul_in_line.qlg"));
    EXPECT_EQ(GetCellText(1, 1), "Apples");
    EXPECT_EQ(GetCellText(2, 1), "Pears");
    EXPECT_TRUE(ReadFixture("blank_lines.qlg"));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FileReaderTest, AHeaderAloneIsReadWithANote) {
    EXPECT_TRUE(ReadFixture("header_only.qlg"));
    EXPECT_EQ(Shown(), (Messages{"No details processed"}));
    EXPECT_TRUE(stream_->IsClosed());
}

TEST_F(FileReaderTest, ATitleRecordAfterTheHeaderEndsTheFile) {
    // A second header record is rejected, which stops the file.
    EXPECT_FALSE(ReadFixture("t_record_after_header.qlg"));
    EXPECT_EQ(Shown(), (Messages{"Problem Opening QuorvelLog\rInvalid record type: "
                                 "T,QRVLOG,\"Again\",\"\",3,4,0,0,SUMMARY,SUM,GRID,ZERO"}));
    // A rejected record leaves the stream open and keeps what was stored before it.
    EXPECT_EQ(GetCellText(0, 1), "Item");  // stored before the fault
    EXPECT_EQ(GetCellText(1, 1), "");      // after it, nothing is read
    EXPECT_FALSE(stream_->IsClosed());
}

TEST_F(FileReaderTest, ReadsADetailTableWithSkippedAndPercentColumns) {
    EXPECT_TRUE(ReadFixture("five_columns_detail.qlg"));
    EXPECT_EQ(Shown(), (Messages{"Warning:\nDetail Style"}));
    EXPECT_EQ(GetCellText(3, 1), "Caf\xC3\xA9");
    EXPECT_EQ(GetCellText(1, 4), "");  // type 10 skips character values
    EXPECT_EQ(GetCellValue(2, 4), 7.0);
    EXPECT_EQ(Columns().ColType[3], 13);
    EXPECT_EQ(Columns().ColDecimals[3], 1);
    EXPECT_EQ(Columns().ColDecimals[5], 2);
    EXPECT_EQ(GetCellText(1, 5), "=B2*C2");
    EXPECT_EQ(GetCellValue(3, 5), 5.625);
}

TEST_F(FileReaderTest, RecordsThatAreNotUtf8AreLatin1) {
    EXPECT_TRUE(ReadFixture("latin1_name.qlg"));
    EXPECT_EQ(Columns().ColName[1], "Caf\xC3\xA9");
    EXPECT_EQ(GetCellText(1, 1), "Cr\xC3\xA8me");

    // decided record by record
    EXPECT_TRUE(ReadBytes(std::string(kHeader) + "\rV,1,1,C,\xC3\xA9\rV,1,2,C,\xE9\xE8\r"));
    EXPECT_EQ(GetCellText(1, 1), "\xC3\xA9");
    EXPECT_EQ(GetCellText(2, 1), "\xC3\xA9\xC3\xA8");
}

// The extension check ignores case. A name that is only the extension is rejected, and a folder
// that does not resolve, or a relative one, fails before any open is tried.
TEST_F(FileReaderTest, OpeningChecksTheName) {
    const std::string folder = FixtureFolder();
    struct Case {
        std::string folder;
        std::string name;
        std::string shown;
    } cases[] = {
        {folder, "wrong_extension.txt", "Error:\nwrong_extension.txt has the wrong extension"},
        {folder, "qlg", "Error:\nqlg has the wrong extension"},
        {folder, ".qlg", "Error:\n.qlg is not a QuorvelLog"},
        {folder, ".QLG", "Error:\n.QLG is not a QuorvelLog"},
        {folder, "missing.Qlg", "Error: Unable to open:\n" + folder + "missing.Qlg"},
        {folder, "", "Error:\n has the wrong extension"},
        {"/no/such/folder/", "a.qlg",
         "Error: Unable to get folder item for:\n/no/such/folder/a.qlg"},
        {"relative/", "a.qlg", "Error: Unable to get folder item for:\nrelative/a.qlg"},
    };
    for (const Case& c : cases) {
        // Cleared so that each case is matched against its one message.
        sink_.Clear();
        EXPECT_EQ(OpenQuorvelLog(c.folder, c.name), nullptr) << c.name;
        EXPECT_EQ(Shown(), Messages{c.shown}) << c.name;
    }
    EXPECT_NE(OpenQuorvelLog(folder, "header_only.qlg"), nullptr);
}

TEST_F(FileReaderTest, FilesWithoutAHeaderLine) {
    using namespace std::string_literals;
    // An empty file, a lone line end and a NUL before the header all count as having no header
    // line.
    for (const std::string& bytes : {""s, "\r"s, "\r\n"s, "\0T,QRVLOG"s}) {
        sink_.Clear();
        EXPECT_FALSE(ReadBytes(bytes));
        EXPECT_EQ(Shown(), (Messages{"Unable to read QuorvelLog:\nmemory.qlg"}));
    }
}

TEST_F(FileReaderTest, ARejectedHeaderEndsWithLoadQLHeaderFailed) {
    // A rejected header yields three messages in this order, and nothing is stored.
    EXPECT_FALSE(ReadBytes("X,QRVLOG\rC,1,Name\r"));
    EXPECT_EQ(Shown(),
              (Messages{"Invalid QuorvelLog header\rX,QRVLOG",
                        "Invalid QL Header (returned null)\nX,QRVLOG", "LoadQLHeader failed"}));
    EXPECT_EQ(GetCellText(0, 1), "");
}

TEST_F(FileReaderTest, ARejectedRecordStopsTheFile) {
    // Row 0 is rejected. kept was stored before it and unread is never reached.
    EXPECT_FALSE(ReadBytes(std::string(kHeader) + "\rV,1,1,C,kept\rR,0\rV,1,2,C,unread\r"));
    EXPECT_EQ(Shown(), (Messages{"Invalid row number\r0\rin QuorvelLog"}));
    EXPECT_EQ(GetCellText(1, 1), "kept");
    EXPECT_EQ(GetCellText(2, 1), "");
    EXPECT_FALSE(stream_->IsClosed());
}

TEST_F(FileReaderTest, TheLastByteIsRead) {
    // The last record is read even without a line end.
    EXPECT_TRUE(ReadBytes(std::string(kHeader) + "\rV,1,1,C,abc"));
    EXPECT_EQ(GetCellText(1, 1), "abc");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FileReaderTest, AReadErrorIsToldOnceAndEndsTheFile) {
    std::string bytes = std::string(kHeader) + "\rV,1,1,C,abcdef\rV,1,2,C,unread\r";
    // The fault falls inside the first value, so the bytes before it are stored. The message is
    // shown once and the read still counts as processed.
    EXPECT_TRUE(ReadBytes(bytes, bytes.find("def")));
    EXPECT_EQ(Shown(), (Messages{"File Input Error\\nError reading from QuorvelLog file"}));
    EXPECT_EQ(GetCellText(1, 1), "abc");
    EXPECT_EQ(GetCellText(2, 1), "");

    // a file read that fails part-way: the fault follows the bytes read before it
    sink_.Clear();
    bytes = std::string(kHeader) + "\rV,1,2,C,xyz";
    // Failing at the end of the data turns end of file into a fault. The last record is kept and
    // still reported.
    EXPECT_TRUE(ReadBytes(bytes, bytes.size()));
    EXPECT_EQ(Shown(), (Messages{"File Input Error\\nError reading from QuorvelLog file"}));
    EXPECT_EQ(GetCellText(2, 1), "xyz");
}

TEST_F(FileReaderTest, RecordsAndTheEndOfTheFile) {
    // CRLF ends a record, while a line feed alone is dropped. A lone byte that is not UTF-8 is
    // stored as two bytes. At the end, GetRecord returns "" and sets AtEndOfFile.
    platform::BinaryStream stream("a\r\nb\n\xE9");
    EXPECT_EQ(GetRecord(stream), "a");
    EXPECT_FALSE(State().AtEndOfFile);
    EXPECT_EQ(GetRecord(stream), "b\xC3\xA9");
    EXPECT_FALSE(State().AtEndOfFile);
    EXPECT_EQ(GetRecord(stream), "");
    EXPECT_TRUE(State().AtEndOfFile);

    platform::BinaryStream bytes("\xE9\x7F");
    // GetByte gives bytes as signed char, so 0xE9 is -23, and it gives 0 once the stream is
    // exhausted.
    EXPECT_EQ(GetByte(bytes), -23);
    EXPECT_EQ(GetByte(bytes), 127);
    EXPECT_EQ(GetByte(bytes), 0);
}

// The file is read a buffer at a time: records, line ends and faults that straddle a refill.
TEST_F(FileReaderTest, RecordsAreTheSameWhateverTheBufferSize) {
    // Records end in CRLF, CR or NUL, taken in turn.
    const std::string terminators[] = {"\r\n", "\r", std::string(1, '\0')};
    // "ab\r" fills a buffer of 3, leaving the line feed for the next one
    std::string bytes = "ab\r\n";
    std::vector<std::string> expected = {"ab"};
    // Records of 0 to 36 x characters make the line ends fall at every offset within a refill.
    // Every eleventh record carries a line feed at offset 2.
    for (int i = 0; i < 3000; ++i) {
        std::string record = "V," + std::to_string(i) + "," + std::string(i % 37, 'x');
        expected.push_back(record);
        if (i % 11 == 0) record.insert(2, "\n");  // a line feed inside a record is dropped
        bytes += record + terminators[i % 3];
    }
    const std::string path = ::testing::TempDir() + "qc-buffered.qlg";
    std::ofstream(path, std::ios::binary) << bytes;
    // Sizes run from one byte up to a buffer larger than the whole file.
    for (std::size_t bufferSize : {1u, 2u, 3u, 5u, 64u, 4096u, 1u << 20}) {
        auto stream = platform::FolderItem(path).OpenAsBinaryFile(bufferSize);
        ASSERT_TRUE(stream);
        std::vector<std::string> records;
        // The empty record returned at the end is not pushed, because AtEndOfFile is checked
        // first.
        for (std::string record = GetRecord(*stream); !State().AtEndOfFile;
             record = GetRecord(*stream))
            records.push_back(record);
        EXPECT_EQ(records, expected) << bufferSize;
    }
    std::remove(path.c_str());
    EXPECT_TRUE(Shown().empty());
}

// What a record costs must not depend on what follows it in the buffer: a zero-filled tail, or
// records ended by NUL, once cost a search of the whole buffer each.
TEST_F(FileReaderTest, ReadingTakesAboutAsLongWhateverEndsTheRecords) {
    const std::string header = std::string(kHeader) + "\r\n";
    const auto fill = [&](const std::string& record) {
        std::string bytes = header;
        while (bytes.size() < platform::BinaryStream::kBufferSize) bytes += record;
        return bytes;
    };
    const std::string legal = fill("V,1,1,N,1\r\n");
    const std::string path =
        ::testing::TempDir() + "qc-record-ends-" + std::to_string(::getpid()) + ".qlg";
    // The best of up to three reads, so that a busy machine does not decide.
    const auto seconds = [&](const std::string& bytes, double enough) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        double best = HUGE_VAL;
        for (int i = 0; i < 3 && best > enough; ++i) {
            sink_.Clear();
            auto stream = platform::FolderItem(path).OpenAsBinaryFile();
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(stream && ProcessQuorvelLog(*stream));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    };
    // Each other case may take four times the best legal read plus 20 ms.
    const double bound = 4 * seconds(legal, 0) + 0.02;
    EXPECT_TRUE(Shown().empty());
    // The zero-filled case matches the legal file's size, but after the header it holds only NULs.
    // The other case ends every record with NUL instead of CRLF.
    const struct {
        const char* name;
        std::string bytes;
        Messages shown;
    } cases[] = {
        {"zero-filled",
         header + std::string(legal.size() - header.size(), '\0'),
         {"No details processed"}},
        {"ended by NUL", fill(std::string("V,1,1,N,1\0", 10)), {}},
    };
    for (const auto& c : cases) {
        EXPECT_LE(seconds(c.bytes, bound), bound) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
    std::remove(path.c_str());
}

TEST_F(FileReaderTest, AReadErrorAfterARefillIsToldOnceAfterTheBytesBeforeIt) {
    // with a record end last, the fault must not be taken for the end of the file
    for (std::string end : {"", "\r\n"}) {
        sink_.Clear();
        const std::string bytes = std::string(kHeader) + "\rV,1,1,C,abc\rV,1,2,C,xyz" + end;
        // A buffer of 4 bytes splits the records across many refills, and the source faults once
        // its bytes run out.
        EXPECT_TRUE(ReadThroughBuffer(bytes, 4)) << end.size();
        EXPECT_EQ(Shown(), (Messages{"File Input Error\\nError reading from QuorvelLog file"}))
            << end.size();
        EXPECT_EQ(GetCellText(1, 1), "abc");
        EXPECT_EQ(GetCellText(2, 1), "xyz");
    }
}

TEST_F(FileReaderTest, RecordKindsAreToldByTheirFirstCharacter) {
    // The record kind is read from the first character, and a lowercase c is accepted. An empty
    // record is rejected with nothing after "Invalid record type: ".
    EXPECT_TRUE(LoadRecord("c,1,Name"));
    EXPECT_FALSE(LoadRecord("X,1"));
    EXPECT_FALSE(LoadRecord(""));
    EXPECT_EQ(Shown(), (Messages{"Problem Opening QuorvelLog\rInvalid record type: X,1",
                                 "Problem Opening QuorvelLog\rInvalid record type: "}));
}
