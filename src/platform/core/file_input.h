#pragma once
// Regular files opened for reading.
#include <filesystem>
#include <memory>

#include "binary_stream.h"

namespace platform {

// The bytes of a regular file (symbolic links followed); nullptr for anything else or when it
// cannot be opened. Opening never waits, not even on a FIFO or a device.
std::unique_ptr<ByteSource> OpenRegularFile(const std::filesystem::path& path);

}  // namespace platform
