// The toolkit's script functions act on the current mode's screen, and the
// event trace they switch on.

#include <gtest/gtest.h>

#include <filesystem>

#include "GuiTestSupport.h"
#include "app/ScriptBindings.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "script/LuaLibManager.h"
#include "unit/data/DataTestSupport.h"

namespace zubo {
namespace {

using namespace gui_test;

// Each test gets the basic screen as the GUI manager's current screen and a fresh script state.
// Its path aliases point DATA at a scratch folder, which holds a copy of the composite screen as
// GUI/Other_Screen.lua.
class GuiScriptFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        // A data folder of this test's own whose GUI folder holds one of
        // the test screens.
        namespace fs = std::filesystem;
        const fs::path data = scratch.Path();
        fs::create_directories(data / "GUI");
        fs::copy_file(Fixture("composite_screen.lua"), data / "GUI" / "Other_Screen.lua");
        aliases.AddRealDirectory("DATA", data.string() + "/");
        // The aliases in force before are kept so TearDown can put them back rather than leave
        // none.
        previous = GetPathAliases();
        SetPathAliases(&aliases);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        SetGuiManager(&gui);
        ASSERT_TRUE(screen.Load(Fixture("basic_screen.lua")));
        gui.SetScreen(&screen);
        // The script state is made last, once the libraries and the GUI manager are installed.
        script.NewState();
    }

    // The globals point at this fixture's members, which die with it, so each is cleared or
    // restored first.
    void TearDown() override {
        SetGuiManager(nullptr);
        SetLuaLibManager(nullptr);
        SetPathAliases(previous);
    }

    testing_support::ScratchDirectory scratch;
    PathAliases aliases;
    PathAliases* previous = nullptr;
    LuaLibManager libraries;
    GuiManager gui;
    Screen screen;
    LuaDataFile script;
};

// Each function flips only its own switch. A second UI_DebugRender turns rendering off again and
// leaves event tracing on.
TEST_F(GuiScriptFunctions, TheDebugSwitchesToggleTheCurrentScreen) {
    ASSERT_TRUE(script.RunString("UI_DebugRender() UI_DebugEvents()"));
    EXPECT_TRUE(screen.DebugRender());
    EXPECT_TRUE(screen.DebugEvents());
    ASSERT_TRUE(script.RunString("UI_DebugRender()"));
    EXPECT_FALSE(screen.DebugRender());
    EXPECT_TRUE(screen.DebugEvents());
}

// Only event tracing is on here. A move, a press and a release over the front widget give exactly
// these three trace lines, in this order.
TEST_F(GuiScriptFunctions, TracedEventsAreLoggedWithTheirFate) {
    screen.ToggleDebugEvents();
    LogRecorder log;
    Move(screen, 150, 120);
    Press(screen, 150, 120);
    Release(screen, 150, 120);
    const std::vector<std::string> expected = {" Dispatch: Cursor Enter to Front (skipped) (nodrag)",
                                               " Dispatch: UI Raw to Front (sunk) (nodrag)",
                                               " Dispatch: Click to Front (skipped) (nodrag)"};
    EXPECT_EQ(log.texts, expected);
}

// Front is hidden first, and after the reload it is gone altogether, so the old widgets are
// dropped rather than kept beside the new ones. The bare file name resolves under DATA:GUI, the
// scratch folder set up above.
TEST_F(GuiScriptFunctions, ReloadClearsTheScreenAndLoadsTheNamedFile) {
    screen.FindWidget("Front")->Hide();
    ASSERT_TRUE(script.RunString("UI_ReloadGUI('Other_Screen.lua')"));
    EXPECT_EQ(screen.LoadedPath(), "DATA:GUI\\Other_Screen.lua");
    EXPECT_EQ(screen.FindWidget("Front"), nullptr);
    EXPECT_NE(screen.FindWidget("List"), nullptr);
}

TEST_F(GuiScriptFunctions, ThePointerAndTheHotKeysAreReachedFromScripts) {
    std::vector<std::pair<int, int>> moved;
    gui.SetCursorMover([&](int dx, int dy) { moved.emplace_back(dx, dy); });
    // The position set by the script comes back through Input_GetMousePos, and the cursor mover is
    // called once, with (40, 30).
    ASSERT_TRUE(script.RunString("Input_SetMousePos(40, 30) p = Input_GetMousePos() px = p.x py = p.y"));
    float x = 0, y = 0;
    script.GetNumber("px", x);
    script.GetNumber("py", y);
    EXPECT_EQ(x, 40.0f);
    EXPECT_EQ(y, 30.0f);
    EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{40, 30}}));
    // Bind from a script registers a hot key, and Command then finds it when only control is held.
    ASSERT_TRUE(script.RunString("Bind('CTRL+P', 'World_Pause()')"));
    EXPECT_EQ(gui.Command(26 + 15, true, false, false), "World_Pause()");
}

}  // namespace
}  // namespace zubo
