/*
 * ConfigHome(configHome, home) gives the configuration folder. An absolute configHome comes back
 * byte for byte, keeping a trailing separator and bytes that are not UTF-8. An empty or relative
 * configHome falls back to home plus ".config", with home's separators collapsed and trimmed, as
 * the doubled-separator case shows.
 */
#include "platform/core/config_home.h"

#include <gtest/gtest.h>

using platform::ConfigHome;

// A relative XDG_CONFIG_HOME used to be taken from the current folder.
TEST(ConfigHome, AnAbsoluteConfigHomeByteForByteElseTheHomeFoldersConfig) {
    const struct {
        const char* name;
        const char* configHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"absolute", "/srv/cfg", "/home/u", "/srv/cfg"},
        {"absolute, separator at the end", "/srv/cfg/", "/home/u", "/srv/cfg/"},
        {"absolute, name not UTF-8", "/srv/c\xff\xfe", "/home/u", "/srv/c\xff\xfe"},
        {"unset", "", "/home/u", "/home/u/.config"},
        {"relative", "relcfg", "/home/u", "/home/u/.config"},
        {"relative to the current folder", "./cfg", "/home/u", "/home/u/.config"},
        {"home with a separator at the end", "", "/home/u/", "/home/u/.config"},
        {"home with doubled separators", "", "//home//u", "/home/u/.config"},
        {"home not UTF-8", "", "/home/\xff", "/home/\xff/.config"},
    };
    // Each case's name is printed on failure, so a failing row can be found among the nine.
    for (const auto& c : cases) EXPECT_EQ(ConfigHome(c.configHome, c.home), c.expected) << c.name;
}
