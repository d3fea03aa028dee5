/*
 * Opens a path only as a regular file and wraps its descriptor in a ByteSource for BinaryStream.
 * Reads retry when interrupted by a signal, and any other read error is reported as no value.
 */
#include "file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "nul_paths.h"
#include "unique_fd.h"

namespace platform {

namespace {

class FileSource : public ByteSource {
  public:
    explicit FileSource(UniqueFd fd) : fd_(std::move(fd)) {}
    std::optional<std::size_t> Read(char* into, std::size_t size) override {
        for (;;) {
            ssize_t n = ::read(fd_.Get(), into, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) return std::nullopt;
        }
    }

  private:
    UniqueFd fd_;
};

bool IsRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool ClearNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

}  // namespace

std::unique_ptr<ByteSource> OpenRegularFile(const std::filesystem::path& path) {
    if (HoldsNulByte(path)) return nullptr;
    // Opening non-blocking keeps the open from waiting on a FIFO or device before the regular-file
    // check rejects it. Blocking mode is then restored for the reads.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd || !IsRegularFile(fd.Get()) || !ClearNonBlocking(fd.Get())) return nullptr;
    ::posix_fadvise(fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<FileSource>(std::move(fd));
}

}  // namespace platform
