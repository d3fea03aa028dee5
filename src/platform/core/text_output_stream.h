#pragma once
// A text file written whole or not at all, replacing what was there only when complete.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "io_exception.h"
#include "line_writer.h"
#include "unique_fd.h"

namespace platform {

// Lines go to a temporary file in the target's folder, which replaces the target only when
// Close succeeds: a failed write leaves the earlier file as it was and no stray file. A target
// that is a symbolic link keeps the link and has the file it leads to replaced; a replaced
// file keeps its permission bits.
class TextOutputStream : public LineWriter {
  public:
    // Unnamed: a temporary without a name until it is complete, where the file system has
    // them. Named: a short-named temporary from the start.
    enum class Temporary { kUnnamed, kNamed };

    ~TextOutputStream() override;
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Writes the line and "\n". A failure is remembered and reported by Close.
    void WriteLine(std::string_view line) override;
    // Completes the file; false when any write, the flush or the replacement failed.
    bool Close();

    // Raises an IOException when the target may not be written, is not a regular file, or
    // the temporary file cannot be created.
    static std::unique_ptr<TextOutputStream> Create(const std::filesystem::path& target,
                                                    Temporary temporary = Temporary::kUnnamed);

  private:
    TextOutputStream(UniqueFd folder, std::string name, std::string tempName);
    bool GiveTemporaryName();
    bool Replace();
    void RemoveTemporary();

    UniqueFd folder_;
    std::string name_;      // the target's name in folder_
    std::string tempName_;  // empty while the file has no name
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace platform
