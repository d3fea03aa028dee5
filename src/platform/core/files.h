#pragma once
// Folder items and streams over std::filesystem. Paths use "/" and a folder's absolute path
// ends with "/", so a name appended to it gives the path of an item inside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "line_writer.h"

namespace platform {

class IOException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A read-only byte stream. The file is read at once; when reading fails part-way, the bytes
// before the fault are delivered and the read at the fault raises an IOException, after which
// the stream is at its end.
class BinaryStream {
  public:
    explicit BinaryStream(std::string bytes, std::optional<std::size_t> failAt = std::nullopt)
        : bytes_(std::move(bytes)), failAt_(failAt) {}

    // A fault after the last byte read is still to come: a file read that fails part-way
    // keeps the bytes before the fault, so the fault lies right after them.
    bool EndOfFile() const { return failed_ || (pos_ >= bytes_.size() && !FaultHere()); }
    std::int8_t ReadInt8() {
        if (FaultHere()) Fail();
        if (pos_ >= bytes_.size()) throw IOException("read past the end of the file");
        return static_cast<std::int8_t>(bytes_[pos_++]);
    }
    // The bytes that can be read before the end of the file or a read fault, left unread;
    // Skip(n) then reads n of them at once.
    std::string_view Available() const {
        if (failed_) return {};
        std::size_t end = failAt_ ? std::min(*failAt_, bytes_.size()) : bytes_.size();
        return pos_ < end ? std::string_view(bytes_).substr(pos_, end - pos_) : std::string_view{};
    }
    void Skip(std::size_t n) { pos_ += std::min(n, Available().size()); }
    void Close() { closed_ = true; }
    bool IsClosed() const { return closed_; }

  private:
    bool FaultHere() const { return failAt_ && pos_ == *failAt_; }
    [[noreturn]] void Fail();

    std::string bytes_;
    std::optional<std::size_t> failAt_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    bool closed_ = false;
};

// A text file being written. Lines go to a temporary file beside the target, which replaces
// the target only when Close succeeds: a failed write never leaves a partial file behind.
class TextOutputStream : public LineWriter {
  public:
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Writes the line and "\n". A failure is remembered and reported by Close.
    void WriteLine(std::string_view line) override;
    // Completes the file; false when any write, the flush or the rename failed.
    bool Close();

    // Creates the temporary file; raises an IOException when it cannot.
    static std::unique_ptr<TextOutputStream> Create(const std::filesystem::path& target);

  private:
    TextOutputStream(std::filesystem::path target, std::filesystem::path temp, std::FILE* file);
    void Abandon();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_;
    bool failed_ = false;
};

class TextInputStream {
  public:
    explicit TextInputStream(std::string content) : content_(std::move(content)) {}
    // The text before the next line end ("\n", "\r\n" or "\r"); nullopt at the end.
    std::optional<std::string> ReadLine();

  private:
    std::string content_;
    std::size_t pos_ = 0;
};

class FolderItem {
  public:
    explicit FolderItem(std::filesystem::path path);

    std::string AbsolutePath() const;  // a folder's ends with "/"
    std::string Name() const;
    bool Exists() const;
    bool IsFolder() const;

    // The items of a folder, sorted by name, counted from 1; listed once per FolderItem.
    int Count() const;
    std::optional<FolderItem> Item(int index) const;

    bool CreateAsFolder() const;
    // Raises an IOException when the file cannot be created.
    std::unique_ptr<TextOutputStream> CreateTextFile() const;
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;  // nullptr when unreadable
    std::unique_ptr<BinaryStream> OpenAsBinaryFile() const;   // nullptr when unreadable

    const std::filesystem::path& Path() const { return path_; }

  private:
    const std::vector<std::filesystem::path>& Listing() const;

    std::filesystem::path path_;
    mutable std::shared_ptr<std::vector<std::filesystem::path>> listing_;
};

// The item of an absolute path whose parent folder exists (the item itself need not exist);
// nothing for an empty, relative or parent-less path.
std::optional<FolderItem> GetFolderItem(std::string_view path);

}  // namespace platform
