#pragma once
// The system ends a path at its first NUL byte, so a path that holds one would name another
// item (a pasted "log.qlg", NUL, "x.txt" would replace log.qlg): such a path is never handed
// to the system, and what it asks fails as for a path that cannot be opened or created.
#include <filesystem>
#include <string_view>

namespace platform {

inline bool HoldsNulByte(std::string_view path) {
    return path.find('\0') != std::string_view::npos;
}

inline bool HoldsNulByte(const std::filesystem::path& path) {
    return HoldsNulByte(std::string_view(path.native()));
}

}  // namespace platform
