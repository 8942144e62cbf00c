// The launcher's version number and text, what it reads from a driver's
// version text, its message, and what it hands the game.

#include <gtest/gtest.h>

#include "launcher/Launcher.h"

namespace zubo::launcher {
namespace {

// The number packs major * 65536 + minor * 256 + letter, so 6.1a is 393216 + 256 + 1 = 393473. The
// text shows letters 1 to 26 as a to z after the minor, shows nothing for 0, and prints a
// two-digit minor as it is.
TEST(LauncherVersion, NumberAndText) {
    struct Case {
        Version version;
        std::uint32_t number;
        const char* text;
    };
    const Case cases[] = {
        {{9, 0, 3}, 9 * 65536 + 3, "9.0c"},
        {{9, 0, 2}, 9 * 65536 + 2, "9.0b"},
        {{9, 0, 0}, 9 * 65536, "9.0"},
        {{3, 3, 0}, 3 * 65536 + 3 * 256, "3.3"},
        {{4, 6, 0}, 4 * 65536 + 6 * 256, "4.6"},
        {{3, 2, 0}, 3 * 65536 + 2 * 256, "3.2"},
        {{6, 1, 1}, 6 * 65536 + 256 + 1, "6.1a"},
        {{8, 1, 26}, 8 * 65536 + 256 + 26, "8.1z"},
        {{0, 0, 0}, 0, "0.0"},
        {{10, 12, 0}, 10 * 65536 + 12 * 256, "10.12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionNumber(c.version), c.number) << c.text;
        EXPECT_EQ(VersionText(c.version), c.text);
    }
}

// The bar is 3.3, judged by major and minor; a letter does not lift 3.2 over it, not even 3.2z.
TEST(LauncherVersion, OnlyThreeThreeAndLaterStartTheGame) {
    struct Case {
        Version version;
        bool enough;
    };
    const Case cases[] = {
        {{3, 3, 0}, true}, {{3, 4, 0}, true}, {{4, 0, 0}, true}, {{4, 6, 0}, true},
        {{3, 2, 0}, false}, {{3, 2, 26}, false}, {{2, 1, 0}, false}, {{0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Sufficient(c.version), c.enough) << VersionText(c.version);
}

// The first number.number pair in the text is taken, so a lone 4 is skipped and the third part of
// 3.3.0 is ignored. '4.', or text with no pair, gives 0.0, and the letter is never set.
TEST(LauncherVersion, ReadFromTheDriversText) {
    struct Case {
        const char* text;
        int major, minor;
    };
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", 4, 5},
        {"3.3.0 NVIDIA 535.104.05", 3, 3},
        {"OpenGL ES 3.2 Mesa 22.3.6", 3, 2},
        {"2.1 Mesa 22.3.6", 2, 1},
        {"10.12", 10, 12},
        {"", 0, 0},
        {"no version here", 0, 0},
        {"4.", 0, 0},
        {"version 4 then 3.1", 3, 1},
    };
    for (const Case& c : cases) {
        const Version v = ParseGlVersion(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.letter, 0) << c.text;
    }
}

// The found version is written with VersionText, so an unknown one shows as 0.0.
TEST(LauncherMessage, NamesTheNeededAndTheFoundVersion) {
    EXPECT_STREQ(kTitle, "Invalid OpenGL Version");
    EXPECT_EQ(TooOldMessage({3, 2, 0}), "OpenGL 3.3 required!\nYou have 3.2 installed.");
    EXPECT_EQ(TooOldMessage({0, 0, 0}), "OpenGL 3.3 required!\nYou have 0.0 installed.");
}

// The first word and the one blank after it are dropped. Blanks before the first word are skipped,
// but a second blank after it stays, so 'a  b' gives ' b'.
TEST(LauncherHandOver, TheGameGetsTheCommandLineWithoutItsFirstWord) {
    struct Case {
        const char* launcher;
        const char* game;
    };
    const Case cases[] = {
        {"a b", "b"},
        {"a", ""},
        {"", ""},
        {"a b c", "b c"},
        {"zubo -window -wkdir data", "-window -wkdir data"},
        {"-window -shutdown", "-shutdown"},
        {"  a b", "b"},
        {"a  b", " b"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameCommandLine(c.launcher), c.game) << '"' << c.launcher << '"';
}

}  // namespace
}  // namespace zubo::launcher
