#pragma once
// Bytes handed out as a file's reads hand them out, then the end or a read fault.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/binary_stream.h"

namespace qc_test {

class StringSource : public platform::ByteSource {
  public:
    explicit StringSource(std::string bytes, bool faultAtEnd = false)
        : bytes_(std::move(bytes)), faultAtEnd_(faultAtEnd) {}
    std::optional<std::size_t> Read(char* into, std::size_t size) override {
        if (pos_ == bytes_.size() && faultAtEnd_) return std::nullopt;
        const std::size_t n = bytes_.copy(into, size, pos_);
        pos_ += n;
        return n;
    }

  private:
    std::string bytes_;
    bool faultAtEnd_;
    std::size_t pos_ = 0;
};

}  // namespace qc_test
