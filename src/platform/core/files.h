#pragma once
// Folder items and streams over std::filesystem. Paths use "/" and a folder's absolute path
// ends with "/", so a name appended to it gives the path of an item inside it.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "binary_stream.h"
#include "io_exception.h"
#include "text_input_stream.h"
#include "text_output_stream.h"

namespace platform {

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
    // nullptr when the item is not a regular file or cannot be opened; a read fault comes
    // later, from ReadLine.
    std::unique_ptr<TextInputStream> OpenAsTextFile() const;
    std::unique_ptr<BinaryStream> OpenAsBinaryFile(
        std::size_t bufferSize = BinaryStream::kBufferSize) const;

    const std::filesystem::path& Path() const { return path_; }

  private:
    const std::vector<std::filesystem::path>& Listing() const;

    std::filesystem::path path_;
    mutable std::shared_ptr<std::vector<std::filesystem::path>> listing_;
};

// A folder's path as text: a non-empty text without a final "/" gets one, so that a name
// appended to it names an item inside the folder.
std::string AsFolderPath(std::string text);

// The item of an absolute path whose parent folder exists (the item itself need not exist);
// nothing for an empty, relative or parent-less path.
std::optional<FolderItem> GetFolderItem(std::string_view path);

}  // namespace platform
