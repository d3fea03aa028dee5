#include "files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

struct FileBytes {
    std::string bytes;
    std::optional<std::size_t> failAt;  // where reading failed, if it did
};

// Reads a whole file; a read that fails part-way keeps the bytes before the fault.
std::optional<FileBytes> ReadAll(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    FileBytes result;
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec) result.bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    for (;;) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        result.bytes.append(chunk, n);
        if (n < sizeof chunk) {
            if (std::ferror(f)) result.failAt = result.bytes.size();
            break;
        }
    }
    std::fclose(f);
    return result;
}

std::string TempNameFor(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(rng()));
    return "." + target.filename().string() + suffix;
}

}  // namespace

void BinaryStream::Fail() {
    failed_ = true;
    failAt_.reset();
    throw IOException("error reading the file");
}

// ---- TextOutputStream

TextOutputStream::TextOutputStream(fs::path target, fs::path temp, std::FILE* file)
    : target_(std::move(target)), temp_(std::move(temp)), file_(file) {}

TextOutputStream::~TextOutputStream() {
    Abandon();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const fs::path& target) {
    fs::path temp = target.parent_path() / TempNameFor(target);
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        throw IOException("cannot create " + target.string() + ": " + std::strerror(errno));
    }
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(target, temp, file));
}

void TextOutputStream::WriteLine(std::string_view line) {
    if (!file_ || failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF)
        failed_ = true;
}

bool TextOutputStream::Close() {
    if (!file_) return false;
    bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    if (ok) fs::rename(temp_, target_, ec);
    if (!ok || ec) {
        fs::remove(temp_, ec);
        return false;
    }
    return true;
}

void TextOutputStream::Abandon() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::remove(temp_, ec);
}

// ---- TextInputStream

std::optional<std::string> TextInputStream::ReadLine() {
    if (pos_ >= content_.size()) return std::nullopt;
    std::size_t end = content_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = content_.size();
    std::string line = content_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < content_.size() && content_[pos_] == '\r') ++pos_;
    if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
    return line;
}

// ---- FolderItem

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

std::string FolderItem::AbsolutePath() const {
    std::string p = path_.string();
    if (IsFolder() && (p.empty() || p.back() != '/')) p += '/';
    return p;
}

std::string FolderItem::Name() const {
    fs::path p = path_;
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

bool FolderItem::Exists() const {
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool FolderItem::IsFolder() const {
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

const std::vector<fs::path>& FolderItem::Listing() const {
    if (!listing_) {
        listing_ = std::make_shared<std::vector<fs::path>>();
        std::error_code ec;
        if (fs::is_directory(path_, ec)) {
            for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
                listing_->push_back(it->path());
            std::sort(listing_->begin(), listing_->end(), [](const fs::path& a, const fs::path& b) {
                return a.filename().string() < b.filename().string();
            });
        }
    }
    return *listing_;
}

int FolderItem::Count() const {
    return static_cast<int>(Listing().size());
}

std::optional<FolderItem> FolderItem::Item(int index) const {
    const auto& items = Listing();
    if (index < 1 || index > static_cast<int>(items.size())) return std::nullopt;
    return FolderItem(items[static_cast<std::size_t>(index - 1)]);
}

bool FolderItem::CreateAsFolder() const {
    std::error_code ec;
    fs::create_directory(path_, ec);
    return IsFolder();
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
    if (IsFolder()) throw IOException(path_.string() + " is a folder");
    return TextOutputStream::Create(path_);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
    if (IsFolder()) return nullptr;
    auto file = ReadAll(path_);
    if (!file || file->failAt) return nullptr;
    return std::make_unique<TextInputStream>(std::move(file->bytes));
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile() const {
    if (IsFolder()) return nullptr;
    auto file = ReadAll(path_);
    if (!file) return nullptr;
    return std::make_unique<BinaryStream>(std::move(file->bytes), file->failAt);
}

std::optional<FolderItem> GetFolderItem(std::string_view path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    fs::path p{std::string(path)};
    fs::path item = p.has_filename() ? p : p.parent_path();
    if (item == item.root_path()) return FolderItem(item);
    std::error_code ec;
    if (!fs::is_directory(item.parent_path(), ec)) return std::nullopt;
    return FolderItem(p.lexically_normal());
}

}  // namespace platform
