// The desktop keys: F11 and Alt+Enter switch between full screen and a
// window, F12 saves the frame as a dated PNG in the screenshot folder.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/DesktopKeys.h"
#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using platform::WindowEvent;
using platform::WindowEventType;

// A window that only tracks full-screen switching: every other call does nothing or returns fixed
// values, and PollEvent never yields an event.
class FakeWindow : public platform::Window {
public:
    void Show() override {}
    bool PollEvent(WindowEvent&) override { return false; }
    void PostQuit(int) override {}
    bool Windowed() const override { return windowed; }
    bool SetWindowed(bool value) override {
        // Counts every attempt, refused or not, so a refused switch still shows as one call.
        ++switches;
        if (refuse) return false;
        windowed = value;
        return true;
    }
    platform::Rect ClientArea() const override { return {0, 0, 1024, 768}; }
    platform::Rect DrawableArea() const override { return {0, 0, 1024, 768}; }
    void CursorPosition(int& x, int& y) const override { x = y = 0; }
    void WarpCursor(int, int) override {}
    void SetCursor(const platform::CursorImage*) override {}
    void* NativeHandle() const override { return nullptr; }

    // Starts windowed, so after an odd number of accepted switches it is full screen.
    bool windowed = true;
    bool refuse = false;
    int switches = 0;
};

WindowEvent Key(bool down, int scanCode) {
    WindowEvent event;
    event.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    // The SDL scan code goes into event.key as it stands.
    event.key = scanCode;
    return event;
}

TEST(DesktopKeys, WhichKeysSwitchTheScreenOrTakeAPictureAndWhichTheGameKeeps) {
    struct Step {
        bool down;
        int key;
        bool taken;  // the game does not see it
    };
    // Each step says whether Handle should return true. Enter counts only while an Alt key is
    // held, and each Alt is tracked on its own, so releasing one of two still leaves Enter taken.
    // Alt presses themselves pass through to the game.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int switches;
        int screenshots;
    } cases[] = {
        {"F11", {{true, SDL_SCANCODE_F11, true}, {false, SDL_SCANCODE_F11, true}}, 1, 0},
        {"F11 twice", {{true, SDL_SCANCODE_F11, true}, {false, SDL_SCANCODE_F11, true},
                       {true, SDL_SCANCODE_F11, true}}, 2, 0},
        {"left Alt+Enter", {{true, SDL_SCANCODE_LALT, false}, {true, SDL_SCANCODE_RETURN, true},
                            {false, SDL_SCANCODE_RETURN, true}, {false, SDL_SCANCODE_LALT, false}}, 1, 0},
        {"right Alt+keypad Enter", {{true, SDL_SCANCODE_RALT, false}, {true, SDL_SCANCODE_KP_ENTER, true}}, 1, 0},
        {"Enter alone", {{true, SDL_SCANCODE_RETURN, false}, {false, SDL_SCANCODE_RETURN, false}}, 0, 0},
        {"Enter after Alt let go", {{true, SDL_SCANCODE_LALT, false}, {false, SDL_SCANCODE_LALT, false},
                                    {true, SDL_SCANCODE_RETURN, false}}, 0, 0},
        {"both Alts, one let go", {{true, SDL_SCANCODE_LALT, false}, {true, SDL_SCANCODE_RALT, false},
                                   {false, SDL_SCANCODE_LALT, false}, {true, SDL_SCANCODE_RETURN, true}}, 1, 0},
        {"F12", {{true, SDL_SCANCODE_F12, true}, {false, SDL_SCANCODE_F12, true}}, 0, 1},
        {"other keys", {{true, SDL_SCANCODE_A, false}, {true, SDL_SCANCODE_F10, false},
                        {true, SDL_SCANCODE_ESCAPE, false}}, 0, 0},
    };
    for (const Case& c : cases) {
        FakeWindow window;
        int screenshots = 0;
        DesktopKeys keys(window, [&] { ++screenshots; });
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(keys.Handle(Key(c.steps[i].down, c.steps[i].key)), c.steps[i].taken) << c.what << " step " << i;
        EXPECT_EQ(window.switches, c.switches) << c.what;
        // Since the fake never refuses here, windowed follows the parity of switches: one switch
        // leaves full screen, two return to a window.
        EXPECT_EQ(window.windowed, c.switches % 2 == 0) << c.what;
        EXPECT_EQ(screenshots, c.screenshots) << c.what;
    }
    // Pointer moves and clicks are never taken.
    FakeWindow window;
    DesktopKeys keys(window, nullptr);
    WindowEvent move;
    move.type = WindowEventType::PointerMove;
    // A pointer event carrying the F11 code checks that Handle looks at the event type before the
    // key.
    move.key = SDL_SCANCODE_F11;
    EXPECT_FALSE(keys.Handle(move));
    EXPECT_EQ(window.switches, 0);
}

TEST(DesktopKeys, ASwitchTheWindowRefusesIsAWarningAndNothingChanges) {
    FakeWindow window;
    window.refuse = true;
    DesktopKeys keys(window, nullptr);
    LogRecorder log;
    EXPECT_TRUE(keys.Handle(Key(true, SDL_SCANCODE_F11)));
    // The refused switch leaves windowed true, yet Handle still returns true so the game does not
    // see F11, and exactly one warning is logged.
    EXPECT_TRUE(window.windowed);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Warning: Could not switch to full screen");
}

TEST(DesktopKeys, ScreenshotNamesCarryTheLocalDateAndTime) {
    // ScreenshotName formats local time, so pinning TZ to UTC and calling tzset makes the expected
    // name the same on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1797229530;  // 2026-12-14 06:25:30 UTC
    EXPECT_EQ(ScreenshotName(when), "zubo_2026-12-14_06-25-30.png");
    // A second argument of 2 adds the _2 suffix before .png.
    EXPECT_EQ(ScreenshotName(when, 2), "zubo_2026-12-14_06-25-30_2.png");
}

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in pattern itself, so the array must be writable and dir is
        // read from it afterwards.
        char pattern[] = "/tmp/zubo_shots_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        // DATA paths resolve into the source tree's Data folder.
        aliases.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        SetPathAliases(&aliases);
        platform::WindowSettings settings;
        settings.windowed = true;
        std::string error;
        // These tests need a real SDL window and graphics engine; SetUp fails with the returned
        // error if the window cannot be made.
        window = platform::CreateSdlWindow(settings, error);
        ASSERT_NE(window, nullptr) << error;
        engine = CreateGraphicsEngine(*window, false);
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        // The engine is released before the window it was created on, then the global path aliases
        // and user directory are reset so later tests do not see them.
        engine.reset();
        window.reset();
        SetPathAliases(nullptr);
        files::ClearUserDirectory();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    PathAliases aliases;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<GraphicsEngine> engine;
};

TEST_F(Screenshot, F12SavesTheFrameAsADatedPngInTheFolderAndLogsWhere) {
    setenv("TZ", "UTC", 1);
    tzset();
    // A frame is rendered first so there is something to capture.
    engine->RenderFrame();
    const std::string folder = dir + "/zubo/Screenshots";
    const std::time_t when = 1797229530;
    LogRecorder log;
    const std::string first = SaveScreenshot(*engine, folder, when);
    // The same time twice: the second save finds the first file and gets _2. The folder under dir
    // does not exist beforehand, so SaveScreenshot creates it.
    const std::string second = SaveScreenshot(*engine, folder, when);
    EXPECT_EQ(first, folder + "/zubo_2026-12-14_06-25-30.png");
    EXPECT_EQ(second, folder + "/zubo_2026-12-14_06-25-30_2.png");
    for (const std::string& path : {first, second}) {
        std::ifstream in(path, std::ios::binary);
        char magic[8] = {};
        in.read(magic, 8);
        // Bytes 1 to 3 of a PNG signature spell PNG; byte 0 is not checked.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << path;
    }
    // One log line per save.
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[0], "Saved a screenshot to " + first);
}

TEST_F(Screenshot, AFolderThatCannotBeWrittenGivesAWarningAndNoFile) {
    engine->RenderFrame();
    // The player's directory is known to take no writes.
    files::SetUserDirectory(ZUBO_DATA_DIR, dir + "/zubo", false);
    LogRecorder log;
    EXPECT_EQ(SaveScreenshot(*engine, dir + "/zubo/Screenshots", 0), "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/zubo/Screenshots"));
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Warning: No screenshot saved: the player's directory cannot be written");
    files::ClearUserDirectory();
    // A file where the folder should be.
    std::ofstream(dir + "/blocked") << "x";
    EXPECT_EQ(SaveScreenshot(*engine, dir + "/blocked/Screenshots", 0), "");
}

TEST_F(Screenshot, TheRealWindowSwitchesToFullScreenAndBackAndStillDraws) {
    ASSERT_TRUE(window->Windowed());
    // Drivers without full-screen support refuse the switch, and the test is then skipped rather
    // than failed.
    if (!window->SetWindowed(false)) GTEST_SKIP() << "the video driver has no full screen";
    EXPECT_FALSE(window->Windowed());
    engine->RenderFrame();
    EXPECT_TRUE(window->SetWindowed(true));
    EXPECT_TRUE(window->Windowed());
    engine->RenderFrame();
}

}  // namespace
}  // namespace zubo
