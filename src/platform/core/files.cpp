/*
 * Wraps a path as a folder item. Existence and kind are asked of the system on every call, but a
 * folder's listing is read and sorted once, then shared by copies of the item. A path holding a
 * NUL byte skips every system call and answers false or nothing. Files open through
 * OpenRegularFile, and its null result passes up as nullptr.
 */
#include "files.h"

#include <algorithm>
#include <system_error>

#include "file_input.h"
#include "nul_paths.h"

namespace fs = std::filesystem;

namespace platform {

// ---- FolderItem

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

std::string FolderItem::AbsolutePath() const {
    std::string p = path_.string();
    // The "/" is added only while the path is a directory, so an existing "/tmp" gives "/tmp/" and
    // a missing one stays as written.
    if (IsFolder() && (p.empty() || p.back() != '/')) p += '/';
    return p;
}

std::string FolderItem::Name() const {
    fs::path p = path_;
    // A path ending in "/" has an empty filename, so the parent's last part is used: "/a/b/" gives
    // "b".
    if (!p.has_filename()) p = p.parent_path();
    return p.filename().string();
}

bool FolderItem::Exists() const {
    if (HoldsNulByte(path_)) return false;
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool FolderItem::IsFolder() const {
    if (HoldsNulByte(path_)) return false;
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

const std::vector<fs::path>& FolderItem::Listing() const {
    if (!listing_) {
        listing_ = std::make_shared<std::vector<fs::path>>();
        std::error_code ec;
        if (IsFolder()) {
            // A failed open or step ends the loop with what was read so far, and even an empty
            // listing stays cached.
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
    // Indices count from 1: with 3 items, 1..3 are valid and 0 or 4 give nothing.
    if (index < 1 || index > static_cast<int>(items.size())) return std::nullopt;
    return FolderItem(items[static_cast<std::size_t>(index - 1)]);
}

bool FolderItem::CreateAsFolder() const {
    if (HoldsNulByte(path_)) return false;
    std::error_code ec;
    fs::create_directory(path_, ec);
    // The create error is ignored, and success is judged by a folder being there afterwards, so an
    // existing folder also gives true.
    return IsFolder();
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile() const {
    if (IsFolder()) throw IOException(path_.string() + " is a folder");
    return TextOutputStream::Create(path_);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile() const {
    std::unique_ptr<ByteSource> source = OpenRegularFile(path_);
    if (!source) return nullptr;
    return std::make_unique<TextInputStream>(
        BinaryStream(std::move(source), TextInputStream::kBufferSize));
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(std::size_t bufferSize) const {
    std::unique_ptr<ByteSource> source = OpenRegularFile(path_);
    if (!source) return nullptr;
    return std::make_unique<BinaryStream>(std::move(source), bufferSize);
}

std::string AsFolderPath(std::string text) {
    if (!text.empty() && text.back() != '/') text += '/';
    return text;
}

std::optional<FolderItem> GetFolderItem(std::string_view path) {
    if (path.empty() || path.front() != '/' || HoldsNulByte(path)) return std::nullopt;
    fs::path p{std::string(path)};
    fs::path item = p.has_filename() ? p : p.parent_path();
    if (item == item.root_path()) return FolderItem(item);
    std::error_code ec;
    // Only the parent must be a folder: both "/a/b" and "/a/b/" check "/a".
    if (!fs::is_directory(item.parent_path(), ec)) return std::nullopt;
    return FolderItem(p.lexically_normal());
}

}  // namespace platform
