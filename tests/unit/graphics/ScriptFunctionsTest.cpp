// The game library's light and debug-drawing functions, called from Lua.

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "data/LuaDataFile.h"
#include "script/LuaLibManager.h"
#include "app/ScriptBindings.h"

namespace zubo {
namespace {

// Registers the game library with the global library manager before NewState, so the new Lua state
// is built with the World_ and Debug_ functions; TearDown clears the manager again so later tests
// start without it. The NullEngine member is declared first, so it is built first and destroyed
// last.
class GraphicsScripts : public ::testing::Test {
protected:
    void SetUp() override {
        libraries.Add(MakeGameLibrary());
        SetLuaLibManager(&libraries);
        state.NewState();
    }
    void TearDown() override { SetLuaLibManager(nullptr); }

    // ASSERT_TRUE returns only from this helper on failure, so the calling test goes on after a
    // failed script; the script text is printed with the failure.
    void Run(const std::string& text) { ASSERT_TRUE(state.RunString(text)) << text; }
    // Returns -1, and Boolean returns false, when the lookup fails, after recording a non-fatal
    // failure that names the global.
    double Number(const std::string& name) {
        double value = -1;
        EXPECT_TRUE(state.GetNumber(name, value)) << name;
        return value;
    }
    bool Boolean(const std::string& name) {
        bool value = false;
        EXPECT_TRUE(state.GetBoolean(name, value)) << name;
        return value;
    }

    graphics_test::NullEngine e;
    LuaLibManager libraries;
    LuaDataFile state;
};

TEST_F(GraphicsScripts, LightsAreMadeMovedAttenuatedAndRemoved) {
    // Colour channels arrive as 0-255 and are stored divided by 255: 255 gives 1.0, 51 gives 0.2
    // and alpha 128 gives 128/255. The last argument becomes the z of the position. Handles count
    // up from 1 in creation order.
    Run("a = World_CreateLight(Vector2(10, 20), Colour(255, 0, 51, 128), 300, -10)"
        " b = World_CreateLight(Vector2(0, 0), Colour(0, 0, 0), 5, 0)");
    EXPECT_EQ(Number("a"), 1);
    EXPECT_EQ(Number("b"), 2);
    // This pointer is read again after the second script removes light 2, so the later checks
    // depend on light 1's record staying where it is.
    const LightRecord* a = e.engine.Lights().Get(1);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->colour[0], 1.0f);
    EXPECT_FLOAT_EQ(a->colour[2], 0.2f);
    EXPECT_FLOAT_EQ(a->colour[3], 128 / 255.0f);
    EXPECT_FLOAT_EQ(a->position[2], -10);
    EXPECT_FLOAT_EQ(a->range, 300);

    // Handle 77 was never made: moving it, setting its attenuation and asking for it must not fail
    // the script, and LightExists answers false for it.
    Run("World_MoveLight(a, Vector2(7, 8)) World_SetLightAttenuation(a, 2, 0.25, 99)"
        " World_MoveLight(77, Vector2(1, 1)) World_SetLightAttenuation(77, 1, 1, 1)"
        " had = World_LightExists(b) World_RemoveLight(b) has = World_LightExists(b)"
        " unknown = World_LightExists(77)");
    EXPECT_FLOAT_EQ(a->position[0], 7);
    EXPECT_FLOAT_EQ(a->position[1], 8);
    EXPECT_FLOAT_EQ(a->attenuation[0], 2);
    EXPECT_FLOAT_EQ(a->attenuation[1], 0.25f);
    EXPECT_FLOAT_EQ(a->attenuation[2], 1);
    EXPECT_TRUE(Boolean("had"));
    EXPECT_FALSE(Boolean("has"));
    EXPECT_FALSE(Boolean("unknown"));
    EXPECT_EQ(e.engine.Lights().Lights().size(), 1u);
}

TEST_F(GraphicsScripts, GlobalAmbientTakesTheColourOverTwoHundredFiftyFive) {
    Run("World_SetGlobalAmbient(Colour(51, 102, 255, 0))");
    const float* ambient = e.engine.Constants().Values(Semantic::LightGlobalAmbient);
    EXPECT_FLOAT_EQ(ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(ambient[1], 0.4f);
    EXPECT_FLOAT_EQ(ambient[2], 1.0f);
    EXPECT_FLOAT_EQ(ambient[3], 0.0f);
}

TEST_F(GraphicsScripts, DebugTextAndLinesAreDrawnInRedAtOnce) {
    e.device->ClearRecords();
    // The C++ escapes leave a backslash followed by n in the Lua text, which the printer takes as
    // a line break, so seven letters are drawn; 10.9 and 20.7 are cut to 10 and 20.
    Run("Debug_DrawText('hi\\\\nthere', Vector2(10.9, 20.7)) Debug_DrawLine(Vector2(1, 2), Vector2(30, 40))");
    ASSERT_EQ(e.device->draws.size(), 2u);
    const auto& text = e.device->draws[0];
    const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, 14);  // slot 2: regular 14
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(text.textures[0], atlas->texture->Id());
    EXPECT_EQ(text.textured.size(), 7u * 6);  // "hi", a line break, "there"
    // Truncated to whole pixels: the first quad starts from pen x 10.
    EXPECT_FLOAT_EQ(text.textured[0].x, 10 + atlas->glyphs['h'].bearingX);
    EXPECT_FLOAT_EQ(text.textured[0].y, 20 + 14 - atlas->glyphs['h'].bearingY);
    EXPECT_EQ(text.textured[0].colour, 0xFFFF0000u);
    const auto& line = e.device->draws[1];
    EXPECT_EQ(line.primitive, platform::Primitive::LineList);
    EXPECT_FLOAT_EQ(line.coloured[1].y, 40);
    EXPECT_EQ(line.coloured[0].colour, 0xFFFF0000u);
}

// With the manager cleared before the script runs and no engine alive, every function still runs
// without a Lua error, and CreateLight hands back handle 0.
TEST(GraphicsScriptsWithoutEngine, DoNothing) {
    LuaLibManager libraries;
    libraries.Add(MakeGameLibrary());
    SetLuaLibManager(&libraries);
    LuaDataFile state;
    state.NewState();
    SetLuaLibManager(nullptr);
    EXPECT_TRUE(state.RunString("h = World_CreateLight(Vector2(1, 1), Colour(1, 1, 1), 1, 1)"
                                " e = World_LightExists(h) World_SetGlobalAmbient(Colour(1, 2, 3))"
                                " Debug_DrawText('x', Vector2(0, 0)) Debug_DrawLine(Vector2(0, 0), Vector2(9, 9))"));
    double h = -1;
    EXPECT_TRUE(state.GetNumber("h", h));
    EXPECT_EQ(h, 0);
}

}  // namespace
}  // namespace zubo
