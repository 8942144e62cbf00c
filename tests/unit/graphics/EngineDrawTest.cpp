// The engine's drawing operations on the null device: what reaches the
// device for each operation, the shader choice and the frame sequence.

#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestSupport.h"

namespace zubo {
namespace {

using graphics_test::Fixture;
using graphics_test::LogRecorder;
using graphics_test::NullEngine;
using platform::Primitive;

// Each test gets a fresh NullEngine, whose device records every draw and call, and one 64 × 64
// sprite loaded from a fixture.
class EngineDraw : public ::testing::Test {
protected:
    NullEngine e;
    // The sprite is loaded while the fixture is built, so its device calls land in the records;
    // tests call ClearRecords before the draw they check.
    std::shared_ptr<Sprite> quadrants = e.Cache().LoadSprite(Fixture("quadrants64.tga"));

    // The count check does not stop the test, so a wrong count is reported and the last record is
    // still returned.
    const platform::NullGraphicsDevice::DrawRecord& OnlyDraw() {
        EXPECT_EQ(e.device->draws.size(), 1u);
        return e.device->draws.back();
    }
};

TEST_F(EngineDraw, SpritesDrawPlacedCornersThroughTheDefaultShader) {
    e.device->ClearRecords();
    // A scale of (0, 0) still gives the full 64-unit size, as the expected corners show.
    e.engine.DrawSprite(Vector2(100, 50), quadrants.get(), 0.0f, Vector2(32, 32), Vector2(0, 0), 1.0f,
                        1, false, false, 0xFFFFFFFFu);
    const auto& draw = OnlyDraw();
    EXPECT_EQ(draw.primitive, Primitive::TriangleFan);
    EXPECT_EQ(draw.program, e.ProgramOf(ShaderRole::Default));
    EXPECT_EQ(draw.textures[0], quadrants->GetTexture()->Id());
    ASSERT_EQ(draw.textured.size(), 4u);
    // The top-left sits on the position (100, 50) because the pivot offset and the translation
    // cancel; the 64 × 64 sprite ends at (164, 114).
    const float expected[4][4] = {{100, 50, 0, 0}, {164, 50, 1, 0}, {164, 114, 1, 1}, {100, 114, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(draw.textured[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(draw.textured[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(draw.textured[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(draw.textured[i].v, expected[i][3]);
    }
    // The corners are placed, so the shader's own matrix is the projection alone.
    const std::vector<float> wvp = e.Uniform(draw, "worldviewprojection");
    ASSERT_EQ(wvp.size(), 16u);
    // This is an orthographic map of the 1024 × 768 virtual screen: x' = 2x/1024 − 1 and y' =
    // −2y/768 + 1, so (0, 0) goes to the top-left (−1, 1) and y grows downward. Entries 12 and 13
    // hold the translation.
    EXPECT_FLOAT_EQ(wvp[0], 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(wvp[5], -2.0f / 768.0f);
    EXPECT_FLOAT_EQ(wvp[12], -1.0f);
    EXPECT_FLOAT_EQ(wvp[13], 1.0f);
}

TEST_F(EngineDraw, FlippedTiledTurnedAndFadedSprites) {
    e.device->ClearRecords();
    // The call asks for a half turn about pivot (32, 32), scale one, alpha 0.5, three tiles,
    // flipped, and a non-white colour.
    e.engine.DrawSprite(Vector2(0, 0), quadrants.get(), static_cast<float>(M_PI), Vector2(32, 32),
                        Vector2(1, 1), 0.5f, 3, true, false, 0xFF336699u);
    const auto& draw = OnlyDraw();
    ASSERT_EQ(draw.textured.size(), 4u);
    // u runs from 3 down to 0; the strip is 3 textures wide, turned half round the pivot.
    const float expected[4][3] = {{64, 64, 3}, {-128, 64, 0}, {-128, 0, 0}, {64, 0, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(draw.textured[i].x, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(draw.textured[i].y, expected[i][1], 1e-3) << i;
        EXPECT_FLOAT_EQ(draw.textured[i].u, expected[i][2]) << i;
        // Alpha 0.5 scales the colour's FF alpha byte to 7F, and the red, green and blue bytes are
        // kept.
        EXPECT_EQ(draw.textured[i].colour, 0x7F336699u) << i;
    }
}

TEST_F(EngineDraw, FacingPicksTheSignOfTheAngleFromY) {
    e.device->ClearRecords();
    // Facing (0, 1) gives +π/2, so corner (−32, −32) turns to (32, −32) and, plus the centre (32,
    // 32), lands at (64, 0). Facing (0, −1) gives −π/2, putting it at (0, 64).
    e.engine.DrawSpriteFacing(Vector2(0, 0), quadrants.get(), Vector2(0, 1), Vector2(32, 32),
                              Vector2(0, 0), 1.0f, 1, false, false, 0xFFFFFFFFu);
    e.engine.DrawSpriteFacing(Vector2(0, 0), quadrants.get(), Vector2(0, -1), Vector2(32, 32),
                              Vector2(0, 0), 1.0f, 1, false, false, 0xFFFFFFFFu);
    ASSERT_EQ(e.device->draws.size(), 2u);
    // +90 degrees puts the top-left corner at the top right; -90 at the bottom left.
    EXPECT_NEAR(e.device->draws[0].textured[0].x, 64, 1e-3);
    EXPECT_NEAR(e.device->draws[0].textured[0].y, 0, 1e-3);
    EXPECT_NEAR(e.device->draws[1].textured[0].x, 0, 1e-3);
    EXPECT_NEAR(e.device->draws[1].textured[0].y, 64, 1e-3);
}

TEST_F(EngineDraw, HighlightedSpritesUseTheRedMask) {
    e.device->ClearRecords();
    // The second flag, highlighting, is the only difference from the plain sprite draw.
    e.engine.DrawSprite(Vector2(0, 0), quadrants.get(), 0.0f, Vector2(32, 32), Vector2(0, 0), 1.0f, 1,
                        false, true, 0xFFFFFFFFu);
    EXPECT_EQ(OnlyDraw().program, e.ProgramOf(ShaderRole::RedMask));
    // This guards against the check above passing only because both roles share one program.
    EXPECT_NE(e.ProgramOf(ShaderRole::RedMask), e.ProgramOf(ShaderRole::Default));
}

TEST_F(EngineDraw, NormalMappedSpritesGetPlacementFlipAndTheNearestLights) {
    std::vector<std::uint8_t> image, normal;
    ASSERT_TRUE(ReadGraphicsFile(Fixture("quadrants64.tga"), image));
    ASSERT_TRUE(ReadGraphicsFile(Fixture("flat_normal4.tga"), normal));
    auto lit = e.Cache().MakeSprite("lit", image.data(), image.size(), normal.data(), normal.size());
    ASSERT_NE(lit->NormalMap(), nullptr);
    LightTable& lights = e.engine.Lights();
    // Distances are measured from the sprite's centre, position + pivot = (132, 40). The green
    // light is only 8 away but its range is 5, so it is left out.
    CreateLight(lights, Vector2(400, 40), 0xFFFFFFFFu, 1000, 0);   // far, in range
    CreateLight(lights, Vector2(150, 40), 0xFFFF0000u, 1000, -10);  // near
    CreateLight(lights, Vector2(140, 40), 0xFF00FF00u, 5, 0);       // out of range

    e.device->ClearRecords();
    const float angle = 0.5f;
    // The sprite is drawn with two tiles and flipped, so the flip and the placement both reach
    // this shader.
    e.engine.DrawSprite(Vector2(100, 8), lit.get(), angle, Vector2(32, 32), Vector2(0, 0), 1.0f, 2,
                        true, false, 0xFFFFFFFFu);
    const auto& draw = OnlyDraw();
    EXPECT_EQ(draw.program, e.ProgramOf(ShaderRole::NormalMap));
    EXPECT_EQ(draw.textures[0], lit->GetTexture()->Id());
    EXPECT_EQ(draw.textures[1], lit->NormalMap()->Id());
    // This shader reads the placement: corners stay in the sprite's own frame.
    EXPECT_FLOAT_EQ(draw.textured[0].x, -32);
    EXPECT_FLOAT_EQ(draw.textured[0].y, -32);

    const Matrix4 inverse = InversePlacement(Vector2(100, 8), Vector2(32, 32), angle);
    const std::vector<float> tangent = e.Uniform(draw, "tangentspace");
    ASSERT_EQ(tangent.size(), 16u);
    // The tangent-space matrix sent is exactly the inverse placement, element by element.
    for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(tangent[k], inverse.Data()[k]) << k;
    EXPECT_EQ(e.Uniform(draw, "special"), std::vector<float>{-1.0f});
    // Three lights exist but only the two within range are enabled.
    EXPECT_EQ(e.Uniform(draw, "NUMBER_OF_ENABLED_LIGHTS"), std::vector<float>{2.0f});
    // Nearest first: the red light 18 units away beats the white one 268 away.
    EXPECT_EQ(e.Uniform(draw, "PS20_LIGHT0.position"), (std::vector<float>{150, 40, -10}));
    // Colour bytes become floats in red, green, blue, alpha order, so FFFF0000 becomes (1, 0, 0,
    // 1).
    EXPECT_EQ(e.Uniform(draw, "PS20_LIGHT0.colour"), (std::vector<float>{1, 0, 0, 1}));
    EXPECT_EQ(e.Uniform(draw, "PS20_LIGHT1.position"), (std::vector<float>{400, 40, 0}));
    // Light slots with no light are zeroed.
    EXPECT_EQ(e.Uniform(draw, "PS20_LIGHT2.colour"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(e.Uniform(draw, "PS20_LIGHT0.attenuation"), (std::vector<float>{1, 1.0f / 512, 1}));
}

TEST_F(EngineDraw, ShortLinesDrawNothing) {
    struct Case {
        Vector2 to;
        bool drawn;
    };
    // The cases put the cut-off between a length of 0.3, which is not drawn, and about 0.316 at
    // (0.3, 0.1), which is drawn.
    const Case cases[] = {{{0.3f, 0.0f}, false}, {{0.0f, 0.0f}, false}, {{0.3f, 0.1f}, true},
                          {{10, 5}, true}};
    for (const Case& c : cases) {
        e.device->ClearRecords();
        e.engine.DrawLine(Vector2(0, 0), c.to, 0xFFFF0000u, 1.0f);
        ASSERT_EQ(e.device->draws.size(), c.drawn ? 1u : 0u) << c.to.x << "," << c.to.y;
        if (!c.drawn) continue;
        const auto& draw = e.device->draws[0];
        EXPECT_EQ(draw.primitive, Primitive::LineList);
        // Program 0 means no engine shader: lines go through the device's own pipeline.
        EXPECT_EQ(draw.program, 0u);
        ASSERT_EQ(draw.coloured.size(), 2u);
        EXPECT_FLOAT_EQ(draw.coloured[1].x, c.to.x);
        EXPECT_EQ(draw.coloured[0].colour, 0xFFFF0000u);
    }
}

TEST_F(EngineDraw, CirclesAndSquaresAreUntexturedFansAndStrips) {
    e.device->ClearRecords();
    // With 12 segments, the outline is a closed line strip of 13 points; the filled circle on the
    // next line is a triangle fan.
    e.engine.DrawCircle(Vector2(50, 50), 20, 0xFF00FF00u, 12, false);
    e.engine.DrawCircle(Vector2(50, 50), 20, 0xFF00FF00u, 12, true);
    e.engine.DrawSquare(Vector2(10, 10), 4, 0xFF0000FFu);
    ASSERT_EQ(e.device->draws.size(), 3u);
    EXPECT_EQ(e.device->draws[0].primitive, Primitive::LineStrip);
    EXPECT_EQ(e.device->draws[0].coloured.size(), 13u);
    EXPECT_EQ(e.device->draws[1].primitive, Primitive::TriangleFan);
    EXPECT_EQ(e.device->draws[2].primitive, Primitive::TriangleFan);
    // A square of side 4 centred at (10, 10) starts at x = 8.
    EXPECT_FLOAT_EQ(e.device->draws[2].coloured[0].x, 8);
    for (const auto& d : e.device->draws) {
        EXPECT_EQ(d.program, 0u);
        EXPECT_TRUE(d.textured.empty());
    }
}

TEST_F(EngineDraw, ImagesSpanTheSourceSizeNotThePaddedTexture) {
    auto rect = e.Cache().LoadSprite(Fixture("rect100x60.png"));
    e.device->ClearRecords();
    // Corner 1 is (right, bottom): 10 + 100 and 20 + 60, taken from the picture's own size.
    e.engine.DrawImage(rect.get(), Vector2(10, 20), Vector2(0, 0), Vector2(1, 1), 0xFFFFFFFFu);
    const auto& draw = OnlyDraw();
    EXPECT_EQ(draw.program, e.ProgramOf(ShaderRole::Default));
    EXPECT_FLOAT_EQ(draw.textured[1].x, 110);
    EXPECT_FLOAT_EQ(draw.textured[1].y, 80);

    e.device->ClearRecords();
    e.engine.DrawScreenRect(rect.get(), ScreenRect{5, 6, 105, 66});
    // The rectangle holds the whole 128 x 64 layout: the picture fills its
    // top-left 100 x 60 part of it.
    EXPECT_FLOAT_EQ(OnlyDraw().textured[2].x, 5 + 100 * 100 / 128);
    EXPECT_FLOAT_EQ(OnlyDraw().textured[2].y, 6 + 60 * 60 / 64);
    EXPECT_FLOAT_EQ(OnlyDraw().textured[2].v, 1);
}

TEST_F(EngineDraw, FrameIsClearSceneCallbackPresent) {
    // The callback logs its own call, so its place between BeginScene and EndScene can be checked.
    e.engine.SetRenderCallback([this] { e.device->calls.push_back("callback"); });
    struct Case {
        bool wireframe;
        platform::CooperativeLevel level;
        std::vector<std::string> calls;
    };
    // Wireframe mode clears to a different colour. A lost device gets no calls at all, and a
    // device that is not reset is reset before the usual frame.
    const Case cases[] = {
        {false, platform::CooperativeLevel::Ok,
         {"Wireframe off", "Clear FFFFFFFF", "BeginScene", "callback", "EndScene", "Present"}},
        {true, platform::CooperativeLevel::Ok,
         {"Wireframe on", "Clear 00BFBFBF", "BeginScene", "callback", "EndScene", "Present"}},
        {false, platform::CooperativeLevel::Lost, {}},
        {false, platform::CooperativeLevel::NotReset,
         {"Reset", "Wireframe off", "Clear FFFFFFFF", "BeginScene", "callback", "EndScene", "Present"}},
    };
    for (const Case& c : cases) {
        e.device->ClearRecords();
        // The level is set before each frame because RenderFrame reads it at the start of the
        // frame.
        e.device->level = c.level;
        e.engine.SetWireframe(c.wireframe);
        e.engine.RenderFrame();
        EXPECT_EQ(e.device->calls, c.calls);
    }
}

TEST_F(EngineDraw, AResetRemakesTheShaders) {
    const platform::ProgramId before = e.ProgramOf(ShaderRole::Default);
    e.device->level = platform::CooperativeLevel::NotReset;
    e.engine.RenderFrame();
    EXPECT_EQ(e.device->resets, 1);
    // The count stays at three after the reset, and the ids change, so the reset leaves one new
    // program per role rather than adding to the old ones.
    EXPECT_EQ(e.device->ProgramCount(), 3);
    EXPECT_NE(e.ProgramOf(ShaderRole::Default), before);
    e.device->ClearRecords();
    e.engine.DrawSprite(Vector2(0, 0), quadrants.get(), 0, Vector2(32, 32), Vector2(0, 0), 1, 1, false,
                        false, 0xFFFFFFFFu);
    EXPECT_EQ(OnlyDraw().program, e.ProgramOf(ShaderRole::Default));
    // The uniforms now go to the remade program, not the one from before the reset.
    EXPECT_EQ(e.Uniform(OnlyDraw(), "worldviewprojection").size(), 16u);
}

TEST_F(EngineDraw, AFailedResetSkipsTheFrameAndIsTriedAgainAtTheNext) {
    int resetsTried = 0;
    // The hook sees each device operation by name and returns its result code; here the first two
    // resets fail and the third succeeds.
    e.device->failWith = [&resetsTried](const std::string& op) {
        if (op != "Reset") return platform::kDeviceOk;
        return ++resetsTried <= 2 ? platform::kDeviceNotReset : platform::kDeviceOk;
    };
    e.engine.SetRenderCallback([this] { e.device->calls.push_back("callback"); });
    e.device->level = platform::CooperativeLevel::NotReset;
    for (int i = 0; i < 2; ++i) {
        e.device->ClearRecords();
        EXPECT_NO_THROW(e.engine.RenderFrame());
        // A failed reset ends the frame quietly: nothing else reaches the device and nothing is
        // thrown.
        EXPECT_EQ(e.device->calls, std::vector<std::string>{"Reset"});
    }
    e.device->ClearRecords();
    e.engine.RenderFrame();
    EXPECT_EQ(e.device->calls, (std::vector<std::string>{"Reset", "Wireframe off", "Clear FFFFFFFF",
                                                         "BeginScene", "callback", "EndScene", "Present"}));
    // Only the successful reset is counted.
    EXPECT_EQ(e.device->resets, 1);
    EXPECT_EQ(e.device->ProgramCount(), 3);  // the shaders are made once more, not twice
}

TEST_F(EngineDraw, DeviceFailuresAreReportedAndRaisedWithTheirCode) {
    LogRecorder log;
    // Only Draw fails, so the square's draw raises the error.
    e.device->failWith = [](const std::string& op) {
        return op == "Draw" ? platform::kDeviceInvalidCall : platform::kDeviceOk;
    };
    try {
        e.engine.DrawSquare(Vector2(0, 0), 10, 0xFFFFFFFFu);
        FAIL() << "no exception";
    } catch (const DeviceError& error) {
        // The exception carries the device's own result code.
        EXPECT_EQ(error.Code(), platform::kDeviceInvalidCall);
    }
    ASSERT_EQ(log.texts.size(), 1u);
    // The one log line names the source file, the failing call's text and the code.
    EXPECT_NE(log.texts[0].find("src/graphics/GraphicsEngine.cpp("), std::string::npos) << log.texts[0];
    EXPECT_NE(log.texts[0].find("device_->Draw("), std::string::npos) << log.texts[0];
    EXPECT_NE(log.texts[0].find("0x8876086C"), std::string::npos) << log.texts[0];
}

TEST(EngineShaders, ShadersThatDoNotCompileAreLoggedAndStoodInFor) {
    LogRecorder log;
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    // Every shader compile fails, so each shader file gets a warning and the Default role has no
    // program.
    device->failWith = [](const std::string& op) {
        return op == "CreateProgram" ? platform::kDeviceCompileFailed : platform::kDeviceOk;
    };
    NullEngine e(graphics_test::GameData(), device);
    EXPECT_TRUE(log.Contains("Warning: DATA:Shaders/default.fx: 0:1(1): error"));
    EXPECT_TRUE(log.Contains("Warning: DATA:Shaders/redmask.fx: "));
    EXPECT_EQ(e.engine.Shaders().Get(ShaderRole::Default), nullptr);
    auto sprite = e.Cache().LoadSprite(Fixture("quadrants64.tga"));
    device->ClearRecords();
    // Even highlighted, the sprite falls back to program 0 with its texture still bound.
    e.engine.DrawSprite(Vector2(0, 0), sprite.get(), 0, Vector2(32, 32), Vector2(0, 0), 1, 1, false, true,
                        0xFFFFFFFFu);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].program, 0u);  // the device's own textured pipeline
    EXPECT_EQ(device->draws[0].textures[0], sprite->GetTexture()->Id());
    // The corners are still placed by the engine: pivot 32 at position 0 puts the right edge at
    // 64.
    EXPECT_FLOAT_EQ(device->draws[0].textured[2].x, 64);
}

TEST(EngineShaders, AMissingNormalMapShaderFallsBackToTheDefault) {
    // Only the second shader file, the normal-map one, fails to compile.
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    int programs = 0;
    // The counter makes only the second CreateProgram call fail.
    device->failWith = [&programs](const std::string& op) {
        if (op != "CreateProgram") return platform::kDeviceOk;
        return ++programs == 2 ? platform::kDeviceCompileFailed : platform::kDeviceOk;
    };
    NullEngine partial(graphics_test::GameData(), device);
    EXPECT_EQ(partial.engine.Shaders().Number(ShaderRole::Default), 1);
    // The role whose compile failed reports 0.
    EXPECT_EQ(partial.engine.Shaders().Number(ShaderRole::NormalMap), 0);
    EXPECT_EQ(partial.engine.Shaders().Number(ShaderRole::RedMask), 2);
    std::vector<std::uint8_t> image, normal;
    ASSERT_TRUE(ReadGraphicsFile(Fixture("quadrants64.tga"), image));
    ASSERT_TRUE(ReadGraphicsFile(Fixture("flat_normal4.tga"), normal));
    auto lit = partial.Cache().MakeSprite("lit", image.data(), image.size(), normal.data(), normal.size());
    device->ClearRecords();
    partial.engine.DrawSprite(Vector2(0, 0), lit.get(), 0, Vector2(32, 32), Vector2(0, 0), 1, 1, false,
                              false, 0xFFFFFFFFu);
    ASSERT_EQ(device->draws.size(), 1u);
    // A normal-mapped sprite with no normal-map shader is drawn with the Default program.
    EXPECT_EQ(device->draws[0].program, partial.ProgramOf(ShaderRole::Default));
}

TEST(EngineShaders, SharedValuesReachAShaderOnlyWhenTheyChange) {
    NullEngine e;
    auto sprite = e.Cache().LoadSprite(Fixture("quadrants64.tga"));
    int uniformSets = 0;
    // The hook always succeeds and is used only to count SetUniform calls.
    e.device->failWith = [&uniformSets](const std::string& op) {
        if (op == "SetUniform") ++uniformSets;
        return platform::kDeviceOk;
    };
    e.engine.DrawSprite(Vector2(0, 0), sprite.get(), 0, Vector2(32, 32), Vector2(0, 0), 1, 1, false, false,
                        0xFFFFFFFFu);
    const int first = uniformSets;
    EXPECT_GT(first, 0);
    // These draws change position and angle, but those go into the placed corners, so the shader's
    // values do not change.
    for (int i = 0; i < 5; ++i)
        e.engine.DrawSprite(Vector2(10.0f * i, 0), sprite.get(), 0.1f * i, Vector2(32, 32), Vector2(0, 0),
                            1, 1, false, false, 0xFFFFFFFFu);
    EXPECT_EQ(uniformSets, first);  // placed corners: nothing new for the shader
    // The ambient change is shared state, but the draw that follows still sets nothing new.
    e.engine.SetGlobalAmbient(0xFF808080u);
    e.engine.DrawSprite(Vector2(0, 0), sprite.get(), 0, Vector2(32, 32), Vector2(0, 0), 1, 1, false, false,
                        0xFFFFFFFFu);
    EXPECT_EQ(uniformSets, first);  // the default shader has no ambient
}

}  // namespace
}  // namespace zubo
