#include "config_home.h"

#include <filesystem>

namespace platform {

namespace {

// The home folder as the desktop names it: "." and ".." resolved, no doubled separator and
// none at the end, and the root when there is none.
std::string CleanHome(std::string_view home) {
    std::string clean =
        std::filesystem::path(home.empty() ? "/" : home).lexically_normal().string();
    if (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    return clean;
}

}  // namespace

std::string ConfigHome(std::string_view xdgConfigHome, std::string_view home) {
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') return std::string(xdgConfigHome);
    return CleanHome(home) + "/.config";
}

}  // namespace platform
