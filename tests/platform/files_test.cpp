#include "platform/core/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("qc-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }
    std::string Folder() const { return root_.string() + "/"; }
    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_;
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
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AbandonedTextFileLeavesTheEarlierFileAndNoTemporary) {
    Write("out.txt", "earlier\n");
    {
        auto stream = GetFolderItem(Folder() + "out.txt")->CreateTextFile();
        stream->WriteLine("half");
    }
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
}

// A file-size limit makes writes fail part-way, as a full disk would, even for root.
TEST_F(FilesTest, AWriteThatFailsPartWayKeepsTheEarlierFile) {
    Write("out.txt", "earlier\n");
    auto stream = GetFolderItem(Folder() + "out.txt")->CreateTextFile();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 1000; ++i) stream->WriteLine("a line that will not fit");
    bool closed = stream->Close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(Read("out.txt"), "earlier\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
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
    BinaryStream stream("abcdef", 2);
    EXPECT_EQ(stream.ReadInt8(), 'a');
    EXPECT_EQ(stream.ReadInt8(), 'b');
    EXPECT_FALSE(stream.EndOfFile());
    EXPECT_THROW(stream.ReadInt8(), IOException);
    EXPECT_TRUE(stream.EndOfFile());
}
