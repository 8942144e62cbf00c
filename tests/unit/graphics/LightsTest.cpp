/*
 * Tests the light table and the helpers around it. Handles start at 1 and skip living lights when
 * they wrap. Packed colours become float channels in RGBA order. Unknown handles are ignored.
 * SelectLights picks the nearest lights that are in range, nearest first. The engine exposes its
 * own table through GetLightTable and stores the ambient colour among its shader constants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestSupport.h"
#include "graphics/Lights.h"

namespace zubo {
namespace {

TEST(Lights, HandlesStartAtOneAndScriptLightsGetTheirDefaults) {
    LightTable table;
    // The packed colour is read as alpha, red, green, blue: 0x80FF8000 gives red 1, green 128/255,
    // blue 0 and alpha 128/255, and the last argument becomes the depth in position[2].
    const std::uint16_t first = CreateLight(table, Vector2(10, 20), 0x80FF8000u, 300, -10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(CreateLight(table, Vector2(0, 0), 0, 1, 0), 2);
    const LightRecord* l = table.Get(first);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->colour[0], 1.0f);
    EXPECT_FLOAT_EQ(l->colour[1], 128 / 255.0f);
    EXPECT_FLOAT_EQ(l->colour[2], 0.0f);
    EXPECT_FLOAT_EQ(l->colour[3], 128 / 255.0f);
    EXPECT_EQ(l->colour2[0] + l->colour2[1] + l->colour2[2] + l->colour2[3], 0.0f);
    EXPECT_FLOAT_EQ(l->position[0], 10);
    EXPECT_FLOAT_EQ(l->position[1], 20);
    EXPECT_FLOAT_EQ(l->position[2], -10);
    EXPECT_FLOAT_EQ(l->range, 300);
    EXPECT_FLOAT_EQ(l->attenuation[0], 1);
    EXPECT_FLOAT_EQ(l->attenuation[1], 0.001953125f);
    EXPECT_FLOAT_EQ(l->attenuation[2], 1);
    EXPECT_FLOAT_EQ(l->derived, 0.5f);

    // Clear also restarts the handle counter, so the next handle is 1 again.
    table.Clear();
    EXPECT_EQ(table.Create(), 1);
}

TEST(Lights, MovingAndAttenuatingExistingLightsOnly) {
    LightTable table;
    const std::uint16_t h = CreateLight(table, Vector2(10, 20), 0xFFFFFFFFu, 300, -10);
    LightRecord changed = *table.Get(h);
    changed.attenuation[2] = 7;
    table.Set(h, changed);
    SetLightAttenuation(table, h, 4, 0.5f);
    EXPECT_FLOAT_EQ(table.Get(h)->attenuation[0], 4);
    EXPECT_FLOAT_EQ(table.Get(h)->attenuation[1], 0.5f);
    EXPECT_FLOAT_EQ(table.Get(h)->attenuation[2], 1);  // whatever it was
    EXPECT_FLOAT_EQ(table.Get(h)->derived, 0.125f);
    MoveLight(table, h, Vector2(-5, 6));
    EXPECT_FLOAT_EQ(table.Get(h)->position[0], -5);
    EXPECT_FLOAT_EQ(table.Get(h)->position[2], -10);  // depth stays

    // Unknown handles: nothing happens.
    MoveLight(table, 99, Vector2(1, 1));
    SetLightAttenuation(table, 99, 1, 1);
    // Set reports an unknown handle by returning false.
    EXPECT_FALSE(table.Set(99, changed));
    EXPECT_FALSE(table.Exists(99));
    table.Remove(h);
    EXPECT_FALSE(table.Exists(h));
    EXPECT_EQ(table.Lights().size(), 0u);
}

TEST(Lights, TheThreeNearestInRangeLightASprite) {
    LightTable table;
    // Distances from (100, 100, 0): 20.6 (5 away in x and y, 20 in depth),
    // 10, 30, 40 (all in range) and one out of range however close in depth.
    const std::uint16_t deep = CreateLight(table, Vector2(103, 104), 0xFF0000FFu, 10, -20);
    const std::uint16_t ten = CreateLight(table, Vector2(110, 100), 0xFF00FF00u, 50, 0);
    const std::uint16_t thirty = CreateLight(table, Vector2(100, 130), 0xFFFF0000u, 50, 0);
    CreateLight(table, Vector2(60, 100), 0xFFFFFFFFu, 50, 0);
    // This light is 0.5 away but its range is only 0.25, so it is left out. The light at (60,
    // 100), 40 away, is also dropped because it would be a fourth.
    CreateLight(table, Vector2(100, 100.5f), 0xFFFFFFFFu, 0.25f, 0);
    const LightRecord* near[kMaxLightsPerSprite] = {};
    // Range is judged on x and y alone: the deep light is 5 away in the plane and has range 10, so
    // it counts. It is ranked at 20.6, its distance with depth, which puts it between 10 and 30.
    ASSERT_EQ(SelectLights(table, 100, 100, near), 3);
    EXPECT_EQ(near[0], table.Get(ten));
    EXPECT_EQ(near[1], table.Get(deep));
    EXPECT_EQ(near[2], table.Get(thirty));
}

TEST(Lights, ALightExactlyAtItsRangeCounts) {
    LightTable table;
    // Here the plane distance is exactly 5, equal to the range, so this light counts despite its
    // depth of -100. The next light is about 5.008 away and is left out.
    CreateLight(table, Vector2(3, 4), 0xFFFFFFFFu, 5, -100);
    CreateLight(table, Vector2(3, 4.01f), 0xFFFFFFFFu, 5, 0);
    const LightRecord* near[kMaxLightsPerSprite] = {};
    ASSERT_EQ(SelectLights(table, 0, 0, near), 1);
    EXPECT_FLOAT_EQ(near[0]->position[2], -100);
}

TEST(Lights, HandlesWrapRoundWithAMessageAndSkipLivingLights) {
    graphics_test::LogRecorder log;
    LightTable table;
    for (int i = 0; i < 0xFFFE; ++i) table.Create();
    EXPECT_TRUE(log.texts.empty());
    // The 0xFFFF-th handle is the last one before wrapping, and creating it logs the warning once.
    EXPECT_EQ(table.Create(), 0xFFFF);
    EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Light handles wrapping around"});
    table.Remove(2);
    // 1 is still alive: the next new light takes 2.
    EXPECT_EQ(table.Create(), 2);
    // 0xFFFF lights were created, one was removed and one was added, so the count is unchanged.
    EXPECT_EQ(table.Lights().size(), 0xFFFFu);
}

TEST(Lights, TheEngineStartsWithAnEmptyTableAndKeepsTheAmbientColour) {
    graphics_test::NullEngine e;
    EXPECT_EQ(GetLightTable(), &e.engine.Lights());
    EXPECT_EQ(CreateLight(*GetLightTable(), Vector2(0, 0), 0, 1, 0), 1);
    // 0xFF336699 gives red 0x33, green 0x66, blue 0x99 and alpha 1, the same ARGB order used for
    // lights.
    e.engine.SetGlobalAmbient(0xFF336699u);
    const float* ambient = e.engine.Constants().Values(Semantic::LightGlobalAmbient);
    EXPECT_FLOAT_EQ(ambient[0], 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(ambient[1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(ambient[2], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(ambient[3], 1.0f);
}

}  // namespace
}  // namespace zubo
