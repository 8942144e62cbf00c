// The engine on the real OpenGL device (the offscreen video driver): scenes
// are drawn, saved as PNG, read back and checked pixel by pixel.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "GraphicsTestSupport.h"
#include "unit/data/DataTestSupport.h"
#include "graphics/VirtualScreen.h"
#include "platform/Window.h"

namespace zubo {
namespace {

using graphics_test::DataAlias;
using graphics_test::Fixture;
using graphics_test::LogRecorder;

struct Rgb {
    int r, g, b;
};

class GlScene : public ::testing::Test {
protected:
    void Open(int width = 1024, int height = 768) {
        platform::WindowSettings settings;
        settings.windowed = true;
        settings.width = width;
        settings.height = height;
        std::string error;
        window = platform::CreateSdlWindow(settings, error);
        ASSERT_NE(window, nullptr) << error;
        LogRecorder log;
        engine = CreateGraphicsEngine(*window, false);
        ASSERT_NE(engine, nullptr);
        EXPECT_TRUE(log.texts.empty()) << log.texts[0];  // every shader and font loads
    }

    void SetUp() override { Open(); }

    // Renders one frame with the drawing, writes it as PNG and reads the
    // file back. The file goes to this test's own directory: other tests
    // write theirs at the same time.
    void Render(const std::function<void()>& draw, const std::string& name = "scene.png") {
        engine->SetRenderCallback(draw);
        engine->RenderFrame();
        const std::string path = scratch / name;
        ASSERT_TRUE(engine->SaveFrame(path));
        int w = 0, h = 0, n = 0;
        stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
        ASSERT_NE(data, nullptr);
        frame = RgbaImage(w, h);
        std::copy(data, data + frame.pixels.size(), frame.pixels.begin());
        stbi_image_free(data);
    }

    Rgb At(int x, int y) const {
        const std::uint8_t* p = frame.At(x, y);
        return {p[0], p[1], p[2]};
    }

    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    ::testing::AssertionResult Is(int x, int y, Rgb expected, int tolerance = 12) const {
        const Rgb got = At(x, y);
        if (Near(got, expected, tolerance)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << got.r << " " << got.g
                                             << " " << got.b << ", not " << expected.r << " "
                                             << expected.g << " " << expected.b;
    }

    void Sprite(const zubo::Sprite* s, float x, float y, float angle = 0, int tiles = 1, bool flipped = false,
                float alpha = 1, Vector2 scale = Vector2(0, 0)) {
        engine->DrawSprite(Vector2(x, y), s, angle, s->Pivot(), scale, alpha, tiles, flipped, false,
                           0xFFFFFFFFu);
    }

    DataAlias alias{graphics_test::GameData()};
    testing_support::ScratchDirectory scratch;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<GraphicsEngine> engine;
    RgbaImage frame;
};

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kMagenta{255, 0, 255};

TEST_F(GlScene, SpritesTiledFlippedTurnedAndFaded) {
    auto quads = engine->GetSpriteCache()->LoadSprite(Fixture("quadrants64.tga"));
    Render([&] {
        Sprite(quads.get(), 100, 100);
        Sprite(quads.get(), 300, 100, 0, 2);
        Sprite(quads.get(), 100, 300, 0, 1, true);
        Sprite(quads.get(), 300, 300, static_cast<float>(M_PI / 2));
        Sprite(quads.get(), 500, 100, 0, 1, false, 0.5f);
        Sprite(quads.get(), 500, 300, 0, 1, false, 1, Vector2(2, 0.5f));
    });
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    EXPECT_TRUE(Is(50, 50, kWhite));  // the clear colour
    // Plain: red, green over blue, yellow.
    EXPECT_TRUE(Is(116, 116, kRed));
    EXPECT_TRUE(Is(148, 116, kGreen));
    EXPECT_TRUE(Is(116, 148, kBlue));
    EXPECT_TRUE(Is(148, 148, kYellow));
    EXPECT_TRUE(Is(100, 100, kRed));  // the top-left pixel exactly at the position
    EXPECT_TRUE(Is(163, 163, kYellow));
    EXPECT_TRUE(Is(164, 164, kWhite));
    // Tiled twice: the texture repeats along x.
    EXPECT_TRUE(Is(316, 116, kRed));
    EXPECT_TRUE(Is(348, 116, kGreen));
    EXPECT_TRUE(Is(380, 116, kRed));
    EXPECT_TRUE(Is(412, 116, kGreen));
    EXPECT_TRUE(Is(440, 116, kWhite));
    // Flipped: mirrored left to right.
    EXPECT_TRUE(Is(116, 316, kGreen));
    EXPECT_TRUE(Is(148, 316, kRed));
    EXPECT_TRUE(Is(116, 348, kYellow));
    // A quarter turn clockwise about the centre.
    EXPECT_TRUE(Is(316, 316, kBlue));
    EXPECT_TRUE(Is(348, 316, kRed));
    EXPECT_TRUE(Is(348, 348, kGreen));
    EXPECT_TRUE(Is(316, 348, kYellow));
    // Half alpha over white.
    EXPECT_TRUE(Is(516, 116, Rgb{255, 128, 128}, 8));
    // Scaled about the centre (532, 332): twice as wide, half as high.
    EXPECT_TRUE(Is(480, 320, kRed));
    EXPECT_TRUE(Is(580, 340, kYellow));
    EXPECT_TRUE(Is(532, 310, kWhite));
}

TEST_F(GlScene, LinesCirclesSquaresAndText) {
    Render([&] {
        engine->DrawLine(Vector2(600, 100.5f), Vector2(800, 100.5f), 0xFF0000FFu, 1.0f);
        engine->DrawCircle(Vector2(700, 300), 50, 0xFFFF0000u, 32, true);
        engine->DrawCircle(Vector2(700, 500), 50, 0xFF00FF00u, 32, false);
        engine->DrawSquare(Vector2(900, 700), 40, 0xFF00FF00u);
        engine->PrintText(TextStyle::Bold38, "Zubo", 100, 500, 2000, 2000, 0xFF000000u);
        engine->PrintText(TextStyle::Regular14, "", 100, 600, 2000, 2000, 0xFF000000u);
    });
    EXPECT_TRUE(Is(700, 100, kBlue));
    EXPECT_TRUE(Is(700, 99, kWhite));
    EXPECT_TRUE(Is(700, 102, kWhite));
    EXPECT_TRUE(Is(700, 300, kRed));
    EXPECT_TRUE(Is(740, 300, kRed));
    EXPECT_TRUE(Is(760, 300, kWhite));
    EXPECT_TRUE(Is(700, 500, kWhite));  // an outline only
    int ring = 0;
    for (int y = 497; y <= 503; ++y)
        for (int x = 746; x <= 753; ++x) ring += Near(At(x, y), kGreen, 40);
    EXPECT_GT(ring, 0);
    EXPECT_TRUE(Is(900, 700, kGreen));
    EXPECT_TRUE(Is(921, 700, kWhite));
    // The word is drawn in black inside its line, and nothing around it.
    int ink = 0, stray = 0;
    for (int y = 480; y < 580; ++y)
        for (int x = 80; x < 300; ++x) {
            const bool dark = Near(At(x, y), kBlack, 60);
            const bool inLine = y >= 500 && y < 500 + 38 + 12 && x >= 100 && x < 200;
            (inLine ? ink : stray) += dark;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(stray, 0);
}

TEST_F(GlScene, ConsecutiveSpritesShareDrawCallsInTheirOrder) {
    auto quads = engine->GetSpriteCache()->LoadSprite(Fixture("quadrants64.tga"));
    auto ell = engine->GetSpriteCache()->LoadSprite(Fixture("ell8.tga"));
    Render([&] {
        for (int i = 0; i < 10; ++i) Sprite(quads.get(), 10.0f * i, 10, 0.1f * i);
    });
    EXPECT_EQ(engine->LastFrameStats().drawRequests, 10);
    EXPECT_EQ(engine->LastFrameStats().drawCalls, 1);
    // Later sprites cover earlier ones: the last one's red is on top.
    EXPECT_TRUE(Is(92, 12, kRed));

    Render([&] {
        Sprite(quads.get(), 100, 100);
        engine->DrawLine(Vector2(90, 120.5f), Vector2(200, 120.5f), 0xFF000000u, 1);
        Sprite(quads.get(), 120, 100);
        Sprite(ell.get(), 400, 400);
    });
    EXPECT_EQ(engine->LastFrameStats().drawCalls, 4);  // sprite | line | sprite | other texture
    EXPECT_TRUE(Is(110, 120, kBlack));  // the line over the first sprite
    EXPECT_TRUE(Is(130, 120, kRed));    // the second sprite over the line
}

TEST_F(GlScene, MissingImagesShowTheDefaultImage) {
    LogRecorder log;
    auto missing = engine->GetSpriteCache()->LoadSprite("DATA:Images/not_here.tga");
    EXPECT_TRUE(log.Contains("Error loading texture: DATA:Images/not_here.tga, loading default!"));
    Render([&] { Sprite(missing.get(), 200, 200); });
    EXPECT_TRUE(Is(202, 202, kMagenta));  // the checker's top-left square
    EXPECT_TRUE(Is(210, 202, kWhite));
}

TEST_F(GlScene, ClearedDiscsShowThrough) {
    const std::uint32_t handle = engine->GetSpriteCache()->MakeHandleSprite(Fixture("quadrants64.tga"));
    auto platform = engine->GetSpriteCache()->FindHandleSprite(handle);
    engine->ClearDisc(platform->GetTexture(), 16, 16, 6, 0);
    Render([&] { Sprite(platform.get(), 100, 100); });
    EXPECT_TRUE(Is(116, 116, kWhite));  // the hole
    EXPECT_TRUE(Is(100, 100, kRed));
    EXPECT_TRUE(Is(122, 116, kBlack, 40));  // its dark rim on the right
}

TEST_F(GlScene, NormalMappedSpritesAreLitByNearLightsAndTheAmbientLight) {
    std::vector<std::uint8_t> image, normal;
    ASSERT_TRUE(ReadGraphicsFile(Fixture("quadrants64.tga"), image));
    ASSERT_TRUE(ReadGraphicsFile(Fixture("flat_normal4.tga"), normal));
    auto lit = engine->GetSpriteCache()->MakeSprite("lit", image.data(), image.size(), normal.data(),
                                                    normal.size());
    engine->SetGlobalAmbient(0xFF000000u);  // no ambient light
    const auto draw = [&] {
        Sprite(lit.get(), 100, 100);
        Sprite(lit.get(), 600, 100);
    };
    Render(draw);
    EXPECT_TRUE(Is(116, 116, kBlack));  // unlit
    // A white light just in front of the first sprite's centre.
    CreateLight(engine->Lights(), Vector2(132, 132), 0xFFFFFFFFu, 100, -10);
    Render(draw);
    const Rgb nearLight = At(128, 128);
    EXPECT_GT(nearLight.r, 200);
    EXPECT_LT(nearLight.g, 40);
    EXPECT_TRUE(Is(616, 116, kBlack));  // out of the light's range
    // Ambient light alone shows the colours as they are.
    engine->SetGlobalAmbient(0xFFFFFFFFu);
    Render(draw);
    EXPECT_TRUE(Is(616, 116, kRed));
    EXPECT_TRUE(Is(648, 148, kYellow));
}

// The light a lamp carries: a0 is its outer radius, a1 its inner one.
void PutLamp(LightTable& lights, float x, float y, float outer, float inner, float dimming) {
    LightRecord lamp;
    lamp.colour[0] = lamp.colour[1] = lamp.colour[2] = lamp.colour[3] = 1.0f;
    lamp.position[0] = x;
    lamp.position[1] = y;
    lamp.position[2] = -100.0f;
    lamp.attenuation[0] = outer;
    lamp.attenuation[1] = inner;
    lamp.attenuation[2] = dimming;
    lamp.range = 10000.0f;
    lights.Set(lights.Create(), lamp);
}

TEST_F(GlScene, LampsLightWithinTheirRadiiAndShowPiecesInTheNight) {
    std::vector<std::uint8_t> image, normal;
    ASSERT_TRUE(ReadGraphicsFile(Fixture("quadrants64.tga"), image));
    ASSERT_TRUE(ReadGraphicsFile(Fixture("flat_normal4.tga"), normal));
    auto lit = engine->GetSpriteCache()->MakeSprite("lit", image.data(), image.size(), normal.data(),
                                                    normal.size());
    const std::uint32_t night = 0xFF464657u;  // a night level's colour: 70, 70, 87
    const auto draw = [&](std::uint32_t colour) {
        return [&, colour] {
            for (float x : {100.0f, 300.0f, 600.0f})
                engine->DrawSprite(Vector2(x, 100), lit.get(), 0, lit->Pivot(), Vector2(0, 0), 1, 1, false, false,
                                   colour);
        };
    };
    // The red quarters at (116, 116), (316, 116) and (616, 116): in the lamp's
    // inner circle, between its radii, and beyond its outer radius.
    PutLamp(engine->Lights(), 132, 132, 320, 90, 1);
    struct Case {
        const char* what;
        std::uint32_t ambient, colour;
        int nearMin, middleMin, middleMax, farMax;
    };
    const Case cases[] = {
        {"lamp alone", 0xFF000000u, 0xFFFFFFFFu, 200, 30, 180, 10},
        // At night the lamp shows a piece near it about as it looks by day,
        // whatever the night's colour; far off it stays as dark as the night.
        {"lamp at night", 0xFFFFFFFFu, night, 200, 100, 240, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->SetGlobalAmbient(c.ambient);
        Render(draw(c.colour));
        EXPECT_GE(At(116, 116).r, c.nearMin);
        EXPECT_GE(At(316, 116).r, c.middleMin);
        EXPECT_LE(At(316, 116).r, c.middleMax);
        EXPECT_LE(At(616, 116).r, c.farMax);
    }
}

// A piece's glowing parts (a lit window, a signal lamp) are marked in its
// normal map's alpha: they show as by day in the darkest night, without lamps.
TEST_F(GlScene, GlowingPartsShowInTheNightWithoutLamps) {
    std::vector<std::uint8_t> image, normal;
    ASSERT_TRUE(ReadGraphicsFile(Fixture("quadrants64.tga"), image));
    ASSERT_TRUE(ReadGraphicsFile(Fixture("glow_normal4.tga"), normal));
    auto glowing = engine->GetSpriteCache()->MakeSprite("glowing", image.data(), image.size(), normal.data(),
                                                        normal.size());
    Render([&] {
        engine->DrawSprite(Vector2(100, 100), glowing.get(), 0, glowing->Pivot(), Vector2(0, 0), 1, 1, false, false,
                           0xFF464657u);
    });
    EXPECT_TRUE(Is(116, 116, kRed));              // the glowing left half
    EXPECT_TRUE(Is(140, 116, Rgb{0, 70, 0}, 8));  // the right half, as dark as the night
}

TEST_F(GlScene, DrawingBetweenFramesShowsOverTheNextFrameOnly) {
    auto quads = engine->GetSpriteCache()->LoadSprite(Fixture("quadrants64.tga"));
    const auto frameDrawing = [&] {
        Sprite(quads.get(), 100, 100);
        engine->DrawSquare(Vector2(700, 500), 100, 0xFF00FF00u);
    };
    Render(frameDrawing, "before.png");
    // As a tick's debug drawing does: a line across the sprite, and text
    // over the square, while no frame is being drawn.
    engine->DrawLine(Vector2(90, 120.5f), Vector2(200, 120.5f), 0xFFFF0000u, 1.0f);
    engine->PrintText(TextStyle::Bold38, "Zubo", 660, 460, 2000, 2000, 0xFF000000u);
    engine->DrawCircle(Vector2(300, 600), 20, 0xFF0000FFu, 16, true);
    Render(frameDrawing, "kept.png");
    EXPECT_TRUE(Is(300, 600, kBlue));
    EXPECT_TRUE(Is(140, 120, kRed));  // over the sprite's green, drawn in the frame
    EXPECT_TRUE(Is(130, 130, kRed));  // the sprite itself is as before
    EXPECT_TRUE(Is(148, 148, kYellow));
    int ink = 0;
    for (int y = 460; y < 520; ++y)
        for (int x = 660; x < 760; ++x) ink += Near(At(x, y), kBlack, 60);
    EXPECT_GT(ink, 200);  // the text over the green square
    // Drawn once: the frame after shows only its own drawing, in its own
    // state (the same shader, texture and placement as before).
    Render(frameDrawing, "after.png");
    EXPECT_TRUE(Is(300, 600, kWhite));
    EXPECT_TRUE(Is(140, 120, kGreen));
    EXPECT_TRUE(Is(116, 116, kRed));
    EXPECT_TRUE(Is(148, 148, kYellow));
    EXPECT_TRUE(Is(700, 480, kGreen));
}

class GlSmallWindow : public GlScene {
protected:
    void SetUp() override { Open(512, 384); }
};

TEST_F(GlSmallWindow, TheVirtualScreenFillsTheWindow) {
    auto quads = engine->GetSpriteCache()->LoadSprite(Fixture("quadrants64.tga"));
    // Scaled 16 x 12 about its centre, put at the screen's centre: it fills
    // the 1024 x 768 units.
    Render([&] { Sprite(quads.get(), 480, 352, 0, 1, false, 1, Vector2(16, 12)); }, "small.png");
    // The picture is the window's size.
    EXPECT_EQ(frame.width, 512);
    EXPECT_EQ(frame.height, 384);
    EXPECT_TRUE(Is(128, 96, kRed));
    EXPECT_TRUE(Is(384, 96, kGreen));
    EXPECT_TRUE(Is(128, 288, kBlue));
    EXPECT_TRUE(Is(384, 288, kYellow));
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

TEST(GlDevice, FullScreenKeepsTheVirtualScreensShape) {
    platform::WindowSettings settings;
    settings.windowed = true;
    settings.width = 1280;
    settings.height = 768;
    std::string error;
    auto window = platform::CreateSdlWindow(settings, error);
    ASSERT_NE(window, nullptr) << error;
    platform::PresentParameters params;
    params.placeVirtualScreen = [](const platform::Rect& drawable) {
        return VirtualViewport(drawable, true);
    };
    auto device = platform::CreateGlDevice(*window, params, error);
    ASSERT_NE(device, nullptr) << error;
    ASSERT_EQ(device->TestCooperativeLevel(), platform::CooperativeLevel::Ok);
    ASSERT_FALSE(platform::Failed(device->Clear(0xFF0000FFu)));
    ASSERT_FALSE(platform::Failed(device->Present()));
    platform::FramePixels frame;
    ASSERT_TRUE(device->ReadFrame(frame));
    EXPECT_EQ(frame.width, 1024);  // 4:3 inside 1280 x 768: bars left and right
    EXPECT_EQ(frame.height, 768);
    EXPECT_EQ(frame.rgba[2], 255);
}

TEST(GlDevice, ShadersThatDoNotCompileFallBackToTheDevicesOwnPipeline) {
    char pattern[] = "/tmp/zubo_gfx_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::filesystem::create_directories(dir + "/Shaders");
    std::ofstream(dir + "/Shaders/default.fx") << "#version 330 core\nthis is not a shader\n";
    graphics_test::DataAlias alias(dir + "/");
    platform::WindowSettings settings;
    settings.windowed = true;
    std::string error;
    auto window = platform::CreateSdlWindow(settings, error);
    ASSERT_NE(window, nullptr) << error;
    LogRecorder log;
    auto engine = CreateGraphicsEngine(*window, false);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(log.Contains("Warning: DATA:Shaders/default.fx: 0:")) << log.texts[0];
    EXPECT_TRUE(log.Contains("Warning: Cannot open shader DATA:Shaders/normalmap.fx"));
    auto quads = engine->GetSpriteCache()->LoadSprite(Fixture("quadrants64.tga"));
    engine->SetRenderCallback([&] {
        engine->DrawSprite(Vector2(10, 10), quads.get(), 0, quads->Pivot(), Vector2(0, 0), 1, 1, true, true,
                           0xFFFFFFFFu);
    });
    engine->RenderFrame();
    RgbaImage frame;
    ASSERT_TRUE(engine->CaptureFrame(frame));
    EXPECT_EQ(frame.At(20, 20)[1], 255);  // flipped: green top left
    EXPECT_EQ(frame.At(20, 20)[0], 0);
    engine.reset();
    std::filesystem::remove_all(dir);
}

TEST(GlDevice, AFailedResetSkipsFramesUntilAResetWorks) {
    platform::WindowSettings settings;
    settings.windowed = true;
    std::string error;
    auto window = platform::CreateSdlWindow(settings, error);
    ASSERT_NE(window, nullptr) << error;
    // While "tooLarge" holds, the window asks for a frame buffer larger than
    // any driver makes, so resets fail.
    bool tooLarge = false;
    platform::PresentParameters params;
    params.placeVirtualScreen = [&tooLarge](const platform::Rect& drawable) {
        platform::Rect r = VirtualViewport(drawable, false);
        if (tooLarge) r.width = r.height = 1 << 20;
        return r;
    };
    std::shared_ptr<platform::GraphicsDevice> device = platform::CreateGlDevice(*window, params, error);
    ASSERT_NE(device, nullptr) << error;
    DataAlias alias(graphics_test::GameData());
    LogRecorder log;
    GraphicsEngine engine(device, window.get(), false);
    engine.Initialise();
    int frames = 0;
    engine.SetRenderCallback([&] {
        ++frames;
        engine.DrawSquare(Vector2(100, 100), 40, 0xFF00FF00u);
    });
    tooLarge = true;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device->TestCooperativeLevel(), platform::CooperativeLevel::NotReset) << i;
        EXPECT_NO_THROW(engine.RenderFrame()) << i;  // skipped, to be tried again
    }
    EXPECT_EQ(frames, 0);
    RgbaImage frame;
    EXPECT_FALSE(engine.CaptureFrame(frame));
    tooLarge = false;
    EXPECT_NO_THROW(engine.RenderFrame());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(device->TestCooperativeLevel(), platform::CooperativeLevel::Ok);
    ASSERT_TRUE(engine.CaptureFrame(frame));
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.At(100, 100)[1], 255);
    EXPECT_EQ(frame.At(100, 100)[0], 0);
    EXPECT_FALSE(log.Contains("failed with")) << log.texts[0];
}

TEST(GlDevice, CallsReportTheirOwnErrors) {
    platform::WindowSettings settings;
    settings.windowed = true;
    std::string error;
    auto window = platform::CreateSdlWindow(settings, error);
    ASSERT_NE(window, nullptr) << error;
    auto device = platform::CreateGlDevice(*window, platform::PresentParameters{}, error);
    ASSERT_NE(device, nullptr) << error;
    const float values[16] = {};
    struct Case {
        const char* call;
        std::function<platform::DeviceResult()> run;
    };
    // Each asks for something the driver refuses: a location the program
    // in use does not have, a texture that was never made.
    const Case cases[] = {
        {"SetUniform", [&] { return device->SetUniform(4000, platform::UniformType::Vec4, values); }},
        {"SetUniform matrix", [&] { return device->SetUniform(4000, platform::UniformType::Mat4, values); }},
        {"SetSampler", [&] { return device->SetSampler(4000, 1); }},
        {"SetTexture", [&] { return device->SetTexture(1, 987654); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(platform::Failed(c.run())) << c.call;
        // The failure is not left for the next call to be blamed for.
        EXPECT_FALSE(platform::Failed(device->Clear(0xFFFFFFFFu))) << c.call;
        EXPECT_FALSE(platform::Failed(device->SetTexture(1, 0))) << c.call;
    }
}

}  // namespace
}  // namespace zubo
