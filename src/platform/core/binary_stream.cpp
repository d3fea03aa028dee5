/*
 * Implements buffered reading from bytes in memory or from a ByteSource. Refill reloads the buffer
 * only once it is drained. An empty or failed read drops the source. A failed read also sets
 * faultPending_, so the next read past the buffered bytes calls Fail, which throws and leaves the
 * stream at its end.
 */
#include "binary_stream.h"

#include <algorithm>

namespace platform {

BinaryStream::BinaryStream(std::string bytes, std::optional<std::size_t> failAt)
    : buffer_(std::move(bytes)), filled_(buffer_.size()) {
    if (failAt && *failAt <= filled_) {
        filled_ = *failAt;
        faultPending_ = true;
    }
}

BinaryStream::BinaryStream(std::unique_ptr<ByteSource> source, std::size_t bufferSize)
    : source_(std::move(source)), buffer_(std::max<std::size_t>(bufferSize, 1), '\0') {}

void BinaryStream::Close() {
    closed_ = true;
    source_.reset();
}

// True when a byte is buffered.
bool BinaryStream::Refill() {
    if (pos_ < filled_) return true;
    if (!source_) return false;
    std::optional<std::size_t> read = source_->Read(buffer_.data(), buffer_.size());
    pos_ = 0;
    filled_ = read.value_or(0);
    if (filled_ > 0) return true;
    faultPending_ = !read;
    source_.reset();
    return false;
}

std::int8_t BinaryStream::ReadAfterRefill() {
    if (Refill()) return static_cast<std::int8_t>(buffer_[pos_++]);
    if (faultPending_) Fail();
    throw IOException("read past the end of the file");
}

void BinaryStream::Fail() {
    faultPending_ = false;
    failed_ = true;
    filled_ = pos_;
    throw IOException("error reading the file");
}

}  // namespace platform
