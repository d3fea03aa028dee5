/*
 * These tests cover the platform file layer. GetFolderItem turns an absolute path into a
 * FolderItem, which lists its folder's items, opens regular files as a BinaryStream or as a
 * line-reading TextInputStream, and creates a TextOutputStream. That output stream writes to a
 * temporary, named or unnamed, which replaces the target only on a successful Close. StringSource
 * stands in for a file, with a chosen buffer size and an optional read fault at its end, so that
 * the stream logic can be driven byte by byte. /proc/self/io measures how much is really read.
 */
#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "../support/string_source.h"
#include "../support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Each test works in its own fresh temporary folder; Folder() ends with a separator, so names can
// be appended directly.
class FilesTest : public ::testing::Test {
  protected:
    std::string Folder() const { return folder_.Text(); }
    void Write(const std::string& name, const std::string& content) const {
        folder_.Write(name, content);
    }
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    // Tests compare this count before and after writing to show that no temporary file was left
    // beside the target.
    std::size_t ItemCount() const { return folder_.Names().size(); }

    qc_test::TempFolder folder_{"qc-files-"};
    const fs::path& root_ = folder_.Path();
};

}  // namespace

TEST_F(FilesTest, GetFolderItemResolvesAbsolutePathsWithAnExistingParent) {
    // An empty path, a relative path and a path whose parent is missing give no item, while a
    // missing name in an existing folder does give one, as notYet shows.
    EXPECT_FALSE(GetFolderItem(""));
    EXPECT_FALSE(GetFolderItem("relative/name"));
    EXPECT_FALSE(GetFolderItem(Folder() + "missing/child"));

    auto folder = GetFolderItem(Folder());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->IsFolder());
    // A folder's absolute path keeps its trailing separator.
    EXPECT_EQ(folder->AbsolutePath(), Folder());

    auto notYet = GetFolderItem(Folder() + "new.txt");
    ASSERT_TRUE(notYet);
    EXPECT_FALSE(notYet->Exists());
    EXPECT_EQ(notYet->Name(), "new.txt");
}

// The system would end each path at its NUL byte and reach the item before it.
TEST_F(FilesTest, APathWithANulByteReachesNothing) {
    Write("log.qlg", "T,QRVLOG\r\n");
    fs::create_directory(root_ / "data");
    using namespace std::string_literals;
    // The s suffix keeps each string's bytes after the NUL, which a plain char pointer would cut
    // off; each path would otherwise reach log.qlg, data, or a new file "new".
    for (const std::string& path : {Folder() + "log.qlg\0x.txt"s, Folder() + "data\0x"s,
                                    Folder() + "data\0/log.qlg"s, Folder() + "new\0x"s}) {
        EXPECT_FALSE(GetFolderItem(path)) << path;
        const FolderItem item{fs::path(path)};
        EXPECT_FALSE(item.Exists()) << path;
        EXPECT_FALSE(item.IsFolder()) << path;
        EXPECT_EQ(item.Count(), 0) << path;
        EXPECT_FALSE(item.OpenAsTextFile()) << path;
        EXPECT_FALSE(item.OpenAsBinaryFile()) << path;
        EXPECT_THROW(item.CreateTextFile(), IOException) << path;
        EXPECT_FALSE(item.CreateAsFolder()) << path;
    }
    // Nothing in the folder was read, created or changed through any of the NUL paths.
    EXPECT_EQ(Read("log.qlg"), "T,QRVLOG\r\n");
    std::vector<std::string> names = folder_.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "log.qlg"}));
    EXPECT_TRUE(fs::is_empty(root_ / "data"));
}

// Items are numbered from 1 in name order, whether file or folder; 0 and Count()+1 give nothing,
// and a plain file counts 0 items.
TEST_F(FilesTest, FolderItemsAreListedByName) {
    Write("b.qlg", "");
    Write("a.qlg", "");
    fs::create_directory(root_ / "c");
    auto folder = GetFolderItem(Folder());
    ASSERT_TRUE(folder);
    ASSERT_EQ(folder->Count(), 3);
    EXPECT_EQ(folder->Item(1)->Name(), "a.qlg");
    EXPECT_EQ(folder->Item(2)->Name(), "b.qlg");
    EXPECT_EQ(folder->Item(3)->Name(), "c");
    // A folder item's path ends with a separator, a file item's does not.
    EXPECT_EQ(folder->Item(3)->AbsolutePath(), Folder() + "c/");
    EXPECT_FALSE(folder->Item(0));
    EXPECT_FALSE(folder->Item(4));
    EXPECT_EQ(GetFolderItem(Folder() + "a.qlg")->Count(), 0);
}

TEST_F(FilesTest, TextFileReplacesTheTargetOnlyWhenClosed) {
    Write("out.txt", "earlier\n");
    auto item = GetFolderItem(Folder() + "out.txt");
    auto stream = item->CreateTextFile();
    stream->WriteLine("one");
    stream->WriteLine("");
    // Before Close, the earlier content is still in place.
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(Read("out.txt"), "one\n\n");
    // One item remains, so the temporary is gone once it has replaced the target.
    EXPECT_EQ(ItemCount(), 1u);
}

TEST_F(FilesTest, AbandonedTextFileLeavesTheEarlierFileAndNoTemporary) {
    Write("out.txt", "earlier\n");
    {
        // The stream is destroyed without Close, which must throw the half-written text away.
        auto stream = GetFolderItem(Folder() + "out.txt")->CreateTextFile();
        stream->WriteLine("half");
    }
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_EQ(ItemCount(), 1u);
}

// A file-size limit makes writes fail part-way, as a full disk would, even for root.
TEST_F(FilesTest, AWriteThatFailsPartWayKeepsTheEarlierFile) {
    Write("out.txt", "earlier\n");
    auto stream = GetFolderItem(Folder() + "out.txt")->CreateTextFile();
    bool closed;
    {
        // Close stays inside the limit's scope, so the final flush also meets the 64-byte limit;
        // Close then reports false, and the target is not replaced.
        qc_test::ScopedFileSizeLimit limit(64);
        for (int i = 0; i < 1000; ++i) stream->WriteLine("a line that will not fit");
        closed = stream->Close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_EQ(ItemCount(), 1u);
}

TEST_F(FilesTest, TextFileInAFolderThatCannotBeWrittenRaises) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    // Read and search permission only: no file can be created in the folder. Root is skipped
    // because it ignores these bits.
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(GetFolderItem(Folder() + "out.txt")->CreateTextFile(), IOException);
}

TEST_F(FilesTest, CreatingATextFileOverAFolderRaises) {
    fs::create_directory(root_ / "taken.txt");
    EXPECT_THROW(GetFolderItem(Folder() + "taken.txt")->CreateTextFile(), IOException);
}

TEST_F(FilesTest, TextInputReadsLinesWithAnyLineEnd) {
    // "\r\n", a bare "\r" and the end of the file each end a line, with no empty line after the
    // last.
    Write("in.txt", "/first/\r\nsecond\rthird");
    auto stream = GetFolderItem(Folder() + "in.txt")->OpenAsTextFile();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadLine(), "/first/");
    EXPECT_EQ(stream->ReadLine(), "second");
    EXPECT_EQ(stream->ReadLine(), "third");
    EXPECT_EQ(stream->ReadLine(), std::nullopt);
    EXPECT_FALSE(GetFolderItem(Folder() + "none.txt")->OpenAsTextFile());
}

namespace {

// Every line up to the end, then "(raised)" when a read raised instead.
std::vector<std::string> ReadAll(TextInputStream stream,
                                 std::size_t maxLength = TextInputStream::kNoLimit) {
    std::vector<std::string> lines;
    try {
        while (std::optional<std::string> line = stream.ReadLine(maxLength)) lines.push_back(*line);
    } catch (const IOException&) {
        lines.push_back("(raised)");
    }
    return lines;
}

// bufferSize sets how many bytes the BinaryStream takes from the source per read; faultAtEnd makes
// the source fail instead of ending once its bytes run out.
TextInputStream Through(std::string bytes, std::size_t bufferSize, bool faultAtEnd = false) {
    return TextInputStream(BinaryStream(
        std::make_unique<qc_test::StringSource>(std::move(bytes), faultAtEnd), bufferSize));
}

// What this process has read so far, from the kernel's count.
std::uint64_t BytesRead() {
    // rchar counts every byte handed back by read calls, cached or not, so the zeros of a sparse
    // file count as read.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

}  // namespace

// Some buffer size puts each line end, "\r\n" included, across a buffer's edge.
TEST(TextInputStream, LinesAreTheSameThroughBuffersOfEverySize) {
    // "third\n\n\r\r" gives three empty lines, because a "\r" followed by anything other than "\n"
    // ends a line on its own; buffer sizes go one past the text's length, so the last size reads
    // it all at once.
    const std::string text = "/first/\r\nsecond\rthird\n\n\r\rlast\r\n";
    const std::vector<std::string> lines = {"/first/", "second", "third", "", "", "", "last"};
    for (std::size_t size = 1; size <= text.size() + 1; ++size)
        EXPECT_EQ(ReadAll(Through(text, size)), lines) << size;
}

// With a limit of 8, an 8-byte line is returned and a 9-byte one raises, either at once or after
// the earlier lines; buffers of 1, 3, 8, 9 and 64 put the limit before, at and after a buffer's
// edge.
TEST(TextInputStream, ALineOfTheLimitIsReadAndALongerOneRaises) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"the limit, then a line end", "12345678\r\nnext", {"12345678", "next"}},
        {"the limit, then the end", "12345678", {"12345678"}},
        {"one byte more", "123456789\n", {"(raised)"}},
        {"a longer second line", "1\n123456789", {"1", "(raised)"}},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {1u, 3u, 8u, 9u, 64u})
            EXPECT_EQ(ReadAll(Through(c.text, size), 8), c.lines) << c.name << ", buffer " << size;
    }
}

// At 4 the fault comes where a "\n" could follow the "\r".
TEST(TextInputStream, AReadFaultRaisesAfterTheLinesBeforeIt) {
    // failAt is how many bytes arrive before the fault. At 4 the stream has "abc\r" and must read
    // on to see whether "\n" follows. At 9 all the text arrived, yet the fault at the end still
    // raises after both lines rather than passing for the end of the file.
    const std::string text = "abc\r\ndef\n";
    const struct {
        std::size_t failAt;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"(raised)"}},
        {2, {"(raised)"}},
        {4, {"abc", "(raised)"}},
        {5, {"abc", "(raised)"}},
        {9, {"abc", "def", "(raised)"}},
    };
    for (const auto& c : cases) {
        for (std::size_t size : {1u, 2u, 4096u})
            EXPECT_EQ(ReadAll(Through(text.substr(0, c.failAt), size, true)), c.lines)
                << "fault at " << c.failAt << ", buffer " << size;
    }
}

// Taking a line used to read the whole file into memory: an 8 GB file took seconds, or all
// the memory there was.
TEST_F(FilesTest, ATooLongLineRaisesAfterReadingLittleMoreThanTheLimit) {
    Write("big.txt", "");
    // 8 << 30 is 8 GiB of zeros with no line end, allocated sparsely, so the test costs no disk
    // space.
    fs::resize_file(root_ / "big.txt", std::uintmax_t{8} << 30);  // sparse: zeros, no line end
    auto stream = GetFolderItem(Folder() + "big.txt")->OpenAsTextFile();
    ASSERT_TRUE(stream);
    const std::uint64_t before = BytesRead();
    EXPECT_THROW(stream->ReadLine(65536), IOException);
    // Fewer than twice the limit's bytes were read, so the read stopped near 65,536 instead of
    // scanning the whole file.
    EXPECT_LT(BytesRead() - before, 2u * 65536);
}

TEST_F(FilesTest, BinaryStreamDeliversEveryByteThenEnds) {
    // The length argument keeps the trailing NUL; the bytes also hold a CR and a high byte, all of
    // which must come back unchanged.
    Write("a.qlg", std::string("T\r\x80\0", 4));
    // A folder never opens as a binary file.
    EXPECT_FALSE(GetFolderItem(Folder())->OpenAsBinaryFile());
    auto stream = GetFolderItem(Folder() + "a.qlg")->OpenAsBinaryFile();
    ASSERT_TRUE(stream);
    std::string bytes;
    while (!stream->EndOfFile()) bytes += static_cast<char>(stream->ReadInt8());
    EXPECT_EQ(bytes, std::string("T\r\x80\0", 4));
}

TEST(BinaryStream, AReadFaultRaisesOnceAndEndsTheStream) {
    // A file read that fails part-way keeps the bytes before the fault: the fault then lies
    // right after the last of them.
    for (std::size_t failAt : {std::size_t{2}, std::size_t{6}}) {
        // The stream gives the bytes before failAt, then throws once and reports the end, so a
        // loop reading until EndOfFile stops after the fault.
        BinaryStream stream("abcdef", failAt);
        for (std::size_t i = 0; i < failAt; ++i)
            EXPECT_EQ(stream.ReadInt8(), "abcdef"[i]) << failAt;
        EXPECT_FALSE(stream.EndOfFile()) << failAt;
        EXPECT_THROW(stream.ReadInt8(), IOException) << failAt;
        EXPECT_TRUE(stream.EndOfFile()) << failAt;
    }
}

// Opening a FIFO or a device used to wait for a writer or read without end.
TEST_F(FilesTest, OnlyRegularFilesOpenForReading) {
    // Only a regular file, directly or through a link, opens. A FIFO, a folder, a device reached
    // by a link, a dangling link and a missing name all give nothing, for both kinds of stream.
    Write("real.qlg", "T\r");
    ASSERT_EQ(::mkfifo((root_ / "fifo.qlg").c_str(), 0600), 0);
    fs::create_directory(root_ / "folder.qlg");
    fs::create_symlink("/dev/zero", root_ / "zero.qlg");
    fs::create_symlink(root_ / "gone.qlg", root_ / "dangling.qlg");
    fs::create_symlink(root_ / "real.qlg", root_ / "link.qlg");
    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"real.qlg", true},    {"link.qlg", true},  {"fifo.qlg", false},
                 {"folder.qlg", false}, {"zero.qlg", false}, {"dangling.qlg", false},
                 {"missing.qlg", false}};
    for (const auto& c : cases) {
        FolderItem item(root_ / c.name);
        EXPECT_EQ(item.OpenAsBinaryFile() != nullptr, c.opens) << c.name;
        EXPECT_EQ(item.OpenAsTextFile() != nullptr, c.opens) << c.name;
    }
}

namespace {

using Temporary = TextOutputStream::Temporary;

// Every replacement is checked with an unnamed temporary and with a named one, as a file
// system without unnamed files would have it.
class ReplaceTest : public FilesTest {
  protected:
    // The line is written and Close must report success, so every replacement in these tests is
    // known to have finished.
    void Replace(const fs::path& target, const std::string& line, Temporary temporary) const {
        auto stream = TextOutputStream::Create(target, temporary);
        stream->WriteLine(line);
        ASSERT_TRUE(stream->Close()) << target;
    }
    // Masks off the file type, leaving only the permission bits for comparison.
    static fs::perms Mode(const fs::path& path) {
        return fs::status(path).permissions() & fs::perms::mask;
    }
    // Every replacement test runs once with each kind of temporary.
    static constexpr Temporary kTemporaries[] = {Temporary::kUnnamed, Temporary::kNamed};
};

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(ReplaceTest, AReplacedFileKeepsItsModeAndANewOneGetsTheDefault) {
    // The umask can only be read by setting it, so it is put back at once. A new file should get
    // 0666 without its bits: a mask of 022, for example, gives 0644.
    const mode_t mask = ::umask(0);  // read back at once: there is no other way to read it
    ::umask(mask);
    Write("kept.txt", "earlier\n");
    fs::permissions(root_ / "kept.txt", fs::perms(0640));
    for (Temporary temporary : kTemporaries) {
        // The enum's values give the names, which the final listing expects to be new0.txt and
        // new1.txt.
        const std::string name = "new" + std::to_string(static_cast<int>(temporary)) + ".txt";
        Replace(root_ / "kept.txt", "later", temporary);
        Replace(root_ / name, "fresh", temporary);
        EXPECT_EQ(Read("kept.txt"), "later\n");
        EXPECT_EQ(Mode(root_ / "kept.txt"), fs::perms(0640));
        EXPECT_EQ(Mode(root_ / name), fs::perms(0666 & ~mask));
    }
    EXPECT_EQ(Sorted(folder_.Names()),
              (std::vector<std::string>{"kept.txt", "new0.txt", "new1.txt"}));
}

// Settings files are often links into a folder of such files, which must stay links.
TEST_F(ReplaceTest, ALinkKeepsPointingAtTheFileItLeadsTo) {
    fs::create_directory(root_ / "dots");
    Write("dots/real.txt", "earlier\n");
    fs::permissions(root_ / "dots/real.txt", fs::perms(0600));
    // link.txt leads through chain.txt to dots/real.txt. Writing through it must replace the file
    // at the end of the chain and leave both links as they were.
    fs::create_symlink("dots/real.txt", root_ / "chain.txt");
    fs::create_symlink("chain.txt", root_ / "link.txt");
    fs::create_symlink(root_ / "dots/later.txt", root_ / "dangling.txt");
    for (Temporary temporary : kTemporaries) {
        Replace(root_ / "link.txt", "through the link", temporary);
        // A dangling link creates the file it points at. That file is removed after each round, so
        // the second kind of temporary must create it again.
        Replace(root_ / "dangling.txt", "made", temporary);
        EXPECT_EQ(fs::read_symlink(root_ / "link.txt"), "chain.txt");
        EXPECT_EQ(fs::read_symlink(root_ / "chain.txt"), "dots/real.txt");
        EXPECT_EQ(fs::read_symlink(root_ / "dangling.txt"), root_ / "dots/later.txt");
        EXPECT_EQ(Read("dots/real.txt"), "through the link\n");
        EXPECT_EQ(Mode(root_ / "dots/real.txt"), fs::perms(0600));
        EXPECT_EQ(Read("dots/later.txt"), "made\n");
        fs::remove(root_ / "dots/later.txt");
    }
    EXPECT_EQ(Sorted(folder_.Names()),
              (std::vector<std::string>{"chain.txt", "dangling.txt", "dots", "link.txt"}));
    // A link that points at itself never reaches a file, so Create raises.
    fs::create_symlink("loop.txt", root_ / "loop.txt");
    EXPECT_THROW(TextOutputStream::Create(root_ / "loop.txt"), IOException);
}

// The temporary's name used to be longer than the target's, failing the longest names.
TEST_F(ReplaceTest, EveryNameTheFolderTakesCanBeReplaced) {
    // 255 is the longest name common Linux file systems take, so the temporary's name must not be
    // longer than the target's.
    for (std::size_t length : {230u, 251u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".txt";
        Write(name, "earlier\n");
        for (Temporary temporary : kTemporaries) Replace(root_ / name, "later", temporary);
        EXPECT_EQ(Read(name), "later\n") << length;
        fs::remove(root_ / name);
    }
    EXPECT_EQ(ItemCount(), 0u);
}

TEST_F(ReplaceTest, AnAbandonedFileLeavesNothingBehind) {
    for (Temporary temporary : kTemporaries) {
        // The stream returned by Create dies at the end of this statement without Close, and the
        // folder must then still be empty.
        TextOutputStream::Create(root_ / "never.txt", temporary)->WriteLine("half");
        EXPECT_EQ(ItemCount(), 0u);
    }
}

// A FIFO target used to be opened for writing and wait for a reader.
TEST_F(ReplaceTest, TargetsThatAreNotRegularFilesAreRefused) {
    // A FIFO, a folder and a link to a device are each refused with both temporaries, and they are
    // left exactly as they were.
    ASSERT_EQ(::mkfifo((root_ / "fifo.txt").c_str(), 0600), 0);
    fs::create_directory(root_ / "folder.txt");
    fs::create_symlink("/dev/null", root_ / "device.txt");
    for (const char* name : {"fifo.txt", "folder.txt", "device.txt"}) {
        for (Temporary temporary : kTemporaries)
            EXPECT_THROW(TextOutputStream::Create(root_ / name, temporary), IOException) << name;
    }
    EXPECT_TRUE(fs::is_fifo(root_ / "fifo.txt"));
    EXPECT_TRUE(fs::is_symlink(root_ / "device.txt"));
    EXPECT_EQ(ItemCount(), 3u);
}

// The target's mode used to be ignored: the folder's write permission alone decided.
TEST_F(ReplaceTest, ATargetThisUserMayNotWriteIsRefusedAndUntouched) {
    // A read-only file, whether named directly or through a link, is refused even though the
    // folder itself is writable, and both its content and its mode are kept.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes files whatever their mode";
    Write("locked.txt", "earlier\n");
    fs::permissions(root_ / "locked.txt", fs::perms(0444));
    fs::create_symlink("locked.txt", root_ / "link.txt");
    for (const char* name : {"locked.txt", "link.txt"}) {
        for (Temporary temporary : kTemporaries)
            EXPECT_THROW(TextOutputStream::Create(root_ / name, temporary), IOException) << name;
    }
    EXPECT_EQ(Read("locked.txt"), "earlier\n");
    EXPECT_EQ(Mode(root_ / "locked.txt"), fs::perms(0444));
    EXPECT_EQ(ItemCount(), 2u);
}
