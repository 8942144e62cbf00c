// Where a crash report goes when the program's directory cannot take it.

#include <gtest/gtest.h>

#include "platform/CrashReport.h"

namespace zubo::platform {
namespace {

TEST(CrashReportFallback, TheDataDirectoryOfThePlayer) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* directory;
    };
    // XDG_DATA_HOME wins when set and absolute, with zubo added; otherwise an absolute HOME gives
    // HOME/.local/share/zubo; unset, empty or relative values count as absent, and with neither
    // usable the result is empty.
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/zubo"},
        {nullptr, "/home/me", "/home/me/.local/share/zubo"},
        {"", "/home/me", "/home/me/.local/share/zubo"},
        {"relative/dir", "/home/me", "/home/me/.local/share/zubo"},
        {"/data/me", nullptr, "/data/me/zubo"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "relative", ""},
    };
    // Unset inputs show as (unset) in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(CrashReportFallbackDirectory(c.xdgDataHome, c.home), c.directory)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

}  // namespace
}  // namespace zubo::platform
