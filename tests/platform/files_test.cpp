#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "../support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    std::string Folder() const { return folder_.Text(); }
    void Write(const std::string& name, const std::string& content) const {
        folder_.Write(name, content);
    }
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    std::size_t ItemCount() const { return folder_.Names().size(); }

    qc_test::TempFolder folder_{"qc-files-"};
    const fs::path& root_ = folder_.Path();
};

}  // namespace

TEST_F(FilesTest, GetFolderItemResolvesAbsolutePathsWithAnExistingParent) {
    EXPECT_FALSE(GetFolderItem(""));
    EXPECT_FALSE(GetFolderItem("relative/name"));
    EXPECT_FALSE(GetFolderItem(Folder() + "missing/child"));

    auto folder = GetFolderItem(Folder());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->IsFolder());
    EXPECT_EQ(folder->AbsolutePath(), Folder());

    auto notYet = GetFolderItem(Folder() + "new.txt");
    ASSERT_TRUE(notYet);
    EXPECT_FALSE(notYet->Exists());
    EXPECT_EQ(notYet->Name(), "new.txt");
}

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
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(Read("out.txt"), "one\n\n");
    EXPECT_EQ(ItemCount(), 1u);
}

TEST_F(FilesTest, AbandonedTextFileLeavesTheEarlierFileAndNoTemporary) {
    Write("out.txt", "earlier\n");
    {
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
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(GetFolderItem(Folder() + "out.txt")->CreateTextFile(), IOException);
}

TEST_F(FilesTest, CreatingATextFileOverAFolderRaises) {
    fs::create_directory(root_ / "taken.txt");
    EXPECT_THROW(GetFolderItem(Folder() + "taken.txt")->CreateTextFile(), IOException);
}

TEST_F(FilesTest, TextInputReadsLinesWithAnyLineEnd) {
    Write("in.txt", "/first/\r\nsecond\rthird");
    auto stream = GetFolderItem(Folder() + "in.txt")->OpenAsTextFile();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->ReadLine(), "/first/");
    EXPECT_EQ(stream->ReadLine(), "second");
    EXPECT_EQ(stream->ReadLine(), "third");
    EXPECT_EQ(stream->ReadLine(), std::nullopt);
    EXPECT_FALSE(GetFolderItem(Folder() + "none.txt")->OpenAsTextFile());
}

TEST_F(FilesTest, BinaryStreamDeliversEveryByteThenEnds) {
    Write("a.qlg", std::string("T\r\x80\0", 4));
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
        BinaryStream stream("abcdef", failAt);
        for (std::size_t i = 0; i < failAt; ++i)
            EXPECT_EQ(stream.ReadInt8(), "abcdef"[i]) << failAt;
        EXPECT_FALSE(stream.EndOfFile()) << failAt;
        EXPECT_THROW(stream.ReadInt8(), IOException) << failAt;
        EXPECT_TRUE(stream.EndOfFile()) << failAt;
    }
}
