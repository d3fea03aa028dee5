#pragma once
// The user's configuration folder, found as the XDG base-directory rule says.
#include <string>
#include <string_view>

namespace platform {

// XDG_CONFIG_HOME when it is an absolute path, else the home folder's ".config": a relative
// value is invalid and ignored, as an empty one is. The bytes are kept as they are, so a name
// need not be UTF-8.
std::string ConfigHome(std::string_view xdgConfigHome, std::string_view home);

}  // namespace platform
