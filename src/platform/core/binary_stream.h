#pragma once
// A read-only byte stream that holds at most one buffer of its file at a time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io_exception.h"

namespace platform {

// Where a BinaryStream's bytes come from.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes into into: how many were read, 0 at the end, nothing at a fault.
    virtual std::optional<std::size_t> Read(char* into, std::size_t size) = 0;
};

// When reading fails part-way, the bytes before the fault are delivered and the read at the
// fault raises an IOException, after which the stream is at its end.
class BinaryStream {
  public:
    static constexpr std::size_t kBufferSize = std::size_t{1} << 20;

    // Bytes already in memory; a read fault at failAt, when given and within them.
    explicit BinaryStream(std::string bytes, std::optional<std::size_t> failAt = std::nullopt);
    explicit BinaryStream(std::unique_ptr<ByteSource> source, std::size_t bufferSize = kBufferSize);

    // A fault right after the last byte read is still to come, not the end of the file.
    bool EndOfFile() { return pos_ >= filled_ && (failed_ || (!Refill() && !faultPending_)); }
    std::int8_t ReadInt8() {
        if (pos_ < filled_) return static_cast<std::int8_t>(buffer_[pos_++]);
        return ReadAfterRefill();
    }
    // The buffered bytes, left unread: fewer than the rest of the file when the buffer needs
    // a refill, which EndOfFile or ReadInt8 makes. Skip(n) then reads n of them at once.
    std::string_view Available() const {
        return std::string_view(buffer_).substr(pos_, filled_ - pos_);
    }
    void Skip(std::size_t n) { pos_ += std::min(n, filled_ - pos_); }
    void Close();
    bool IsClosed() const { return closed_; }

  private:
    bool Refill();
    std::int8_t ReadAfterRefill();
    [[noreturn]] void Fail();

    std::unique_ptr<ByteSource> source_;  // none once it ended, faulted or was closed
    std::string buffer_;
    std::size_t filled_ = 0;
    std::size_t pos_ = 0;
    bool faultPending_ = false;  // the read after the buffered bytes faults
    bool failed_ = false;
    bool closed_ = false;
};

}  // namespace platform
