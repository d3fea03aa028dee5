#pragma once
// Lines of a text file, read one small buffer at a time, so that a line costs only its bytes
// however large the file is.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "binary_stream.h"
#include "io_exception.h"

namespace platform {

class TextInputStream {
  public:
    static constexpr std::size_t kBufferSize = 4096;
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    explicit TextInputStream(BinaryStream bytes) : bytes_(std::move(bytes)) {}
    // The text before the next line end ("\n", "\r\n" or "\r"); nullopt at the end. Raises an
    // IOException at a read fault, and when the line is longer than maxLength bytes.
    std::optional<std::string> ReadLine(std::size_t maxLength = kNoLimit);

  private:
    bool MoreBytes();
    void SkipLineEnd();

    BinaryStream bytes_;
};

}  // namespace platform
