#include "text_output_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

#include "nul_paths.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr int kMaxLinks = 40;  // as many as the system follows in one path
constexpr int kNameAttempts = 100;

[[noreturn]] void Raise(const std::string& what, const fs::path& path, const char* reason) {
    throw IOException(what + " " + path.string() + ": " + reason);
}

[[noreturn]] void Raise(const std::string& what, const fs::path& path, int error) {
    Raise(what, path, std::strerror(error));
}

// The file a chain of symbolic links leads to, which need not exist yet.
fs::path FinalTarget(fs::path path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code ec;
        fs::path next = fs::read_symlink(path, ec);
        if (ec) Raise("cannot follow", path, ec.value());
        path = path.parent_path() / next;  // an absolute link replaces the whole path
    }
    Raise("cannot follow", path, ELOOP);
}

// The permission bits of the file being replaced, which must be a regular file this user may
// write; nothing when there is none yet.
std::optional<mode_t> ReplacedMode(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        Raise("cannot replace", file, errno);
    }
    if (!S_ISREG(status.st_mode)) Raise("cannot replace", file, "not a regular file");
    // Opening without truncating lets the system itself judge, as it would for writing in
    // place: modes, owners, access lists and read-only mounts alike.
    UniqueFd fd(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd || ::fstat(fd.Get(), &status) != 0) Raise("cannot write", file, errno);
    if (!S_ISREG(status.st_mode)) Raise("cannot replace", file, "not a regular file");
    return status.st_mode & 0777;
}

UniqueFd OpenFolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) Raise("cannot open the folder", folder, errno);
    return fd;
}

// Short and of one length, so that every name the folder takes for the target still works.
std::string TemporaryName() {
    static std::mt19937_64 random{std::random_device{}()};
    char name[24];
    std::snprintf(name, sizeof name, ".qc%012llx.tmp",
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return name;
}

// File systems without unnamed files answer one of these.
bool UnnamedRefused(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

UniqueFd CreateNamed(int folder, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TemporaryName();
        UniqueFd fd(::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666));
        if (fd || errno != EEXIST) return fd;
    }
    return UniqueFd();
}

}  // namespace

TextOutputStream::TextOutputStream(UniqueFd folder, std::string name, std::string tempName)
    : folder_(std::move(folder)), name_(std::move(name)), tempName_(std::move(tempName)) {}

TextOutputStream::~TextOutputStream() {
    if (file_) std::fclose(file_);
    RemoveTemporary();
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const fs::path& target,
                                                           Temporary temporary) {
    if (HoldsNulByte(target)) Raise("cannot create", target, "the path holds a NUL byte");
    const fs::path file = FinalTarget(target);
    const std::optional<mode_t> mode = ReplacedMode(file);
    UniqueFd folder = OpenFolderOf(file);
    UniqueFd fd;
    if (temporary == Temporary::kUnnamed) {
        fd.Reset(::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (!fd && !UnnamedRefused(errno)) Raise("cannot create a file beside", file, errno);
    }
    std::string tempName;
    if (!fd) fd = CreateNamed(folder.Get(), tempName);
    if (!fd) Raise("cannot create a file beside", file, errno);
    std::unique_ptr<TextOutputStream> stream(
        new TextOutputStream(std::move(folder), file.filename().string(), tempName));
    if (mode && ::fchmod(fd.Get(), *mode) != 0) Raise("cannot set the mode of", file, errno);
    stream->file_ = ::fdopen(fd.Get(), "wb");
    if (!stream->file_) Raise("cannot write", file, errno);
    fd.Release();
    return stream;
}

void TextOutputStream::WriteLine(std::string_view line) {
    if (!file_ || failed_) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
        std::fputc('\n', file_) == EOF)
        failed_ = true;
}

bool TextOutputStream::Close() {
    if (!file_) return false;
    // On disk before it is named as the target, so a power cut leaves the old file or this one.
    bool ok =
        !failed_ && std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(::fileno(file_)) == 0;
    ok = ok && (!tempName_.empty() || GiveTemporaryName());
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok && Replace()) return true;
    RemoveTemporary();
    return false;
}

// An unnamed file can be linked into its folder only while it is open.
bool TextOutputStream::GiveTemporaryName() {
    const std::string self = "/proc/self/fd/" + std::to_string(::fileno(file_));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TemporaryName();
        if (::linkat(AT_FDCWD, self.c_str(), folder_.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempName_ = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool TextOutputStream::Replace() {
    if (::renameat(folder_.Get(), tempName_.c_str(), folder_.Get(), name_.c_str()) != 0)
        return false;
    tempName_.clear();
    // Some file systems cannot sync a folder; the new file is in place either way.
    ::fsync(folder_.Get());
    return true;
}

void TextOutputStream::RemoveTemporary() {
    if (tempName_.empty()) return;
    ::unlinkat(folder_.Get(), tempName_.c_str(), 0);
    tempName_.clear();
}

}  // namespace platform
