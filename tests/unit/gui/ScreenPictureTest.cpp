// The game's four screens, drawn headless on the real OpenGL device (the
// offscreen video driver) over their background pictures, compared pixel
// by pixel with the reference pictures in tests/fixtures/gui/reference/.
// With ZUBO_UPDATE_REFERENCES set the pictures are written there instead
// (a change to a screen updates its reference in the same commit).

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "app/ScriptBindings.h"
#include "behaviours/RegisterExtensions.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/SpriteCache.h"
#include "graphics/VirtualScreen.h"
#include "GuiTestSupport.h"
#include "gui/WidgetExts.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/Window.h"
#include "script/LuaLibManager.h"

namespace zubo {
namespace {

using namespace gui_test;

class ScreenPicture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        aliases.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        previous = GetPathAliases();
        SetPathAliases(&aliases);
        platform::WindowSettings settings;
        settings.windowed = true;
        settings.width = 1024;
        settings.height = 768;
        std::string error;
        window = platform::CreateSdlWindow(settings, error);
        ASSERT_NE(window, nullptr) << error;
        engine = CreateGraphicsEngine(*window, false);
        ASSERT_NE(engine, nullptr);
        // The pieces of the screens are objects: they need the script
        // classes and the extension kinds, as in the game.
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        SetObjectExtensionManager(&extensions);
        RegisterGameExtensions(extensions);
        objects = std::make_unique<ObjectManager>(physics);
        SetObjectManager(objects.get());
    }

    void TearDown() override {
        SetObjectManager(nullptr);
        objects.reset();
        SetObjectExtensionManager(nullptr);
        SetLuaLibManager(nullptr);
        engine.reset();
        window.reset();
        SetPathAliases(previous);
    }

    PathAliases aliases;
    PathAliases* previous = nullptr;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<GraphicsEngine> engine;
    LuaLibManager libraries;
    ObjectExtensionManager extensions;
    PhysicsWorld physics;
    std::unique_ptr<ObjectManager> objects;
};

RgbaImage ReadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return RgbaImage();
    RgbaImage image(w, h);
    std::copy(data, data + image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

TEST_P(ScreenPicture, MatchesItsReference) {
    const std::string name = GetParam();
    LogRecorder log;
    {
        Screen screen;
        ASSERT_TRUE(screen.Load("DATA:GUI\\" + name + ".lua"));
        for (const std::string& line : log.texts)
            EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
        screen.Update(0.0f);
        const std::string background = screen.GetString("background", "");
        std::shared_ptr<Sprite> picture = engine->GetSpriteCache()->LoadSprite("DATA:Background\\" + background);
        ASSERT_NE(picture, nullptr) << background;
        engine->SetRenderCallback([&] {
            engine->DrawImage(picture.get(), Vector2(0, 0), Vector2(0, 0), Vector2(1, 1), 0xFFFFFFFF);
            screen.Draw(*engine);
        });
        engine->RenderFrame();
    }
    const std::string drawn = ::testing::TempDir() + name + ".png";
    ASSERT_TRUE(engine->SaveFrame(drawn));
    const std::string reference = std::string(ZUBO_FIXTURES_DIR) + "/gui/reference/" + name + ".png";
    if (std::getenv("ZUBO_UPDATE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        std::filesystem::copy_file(drawn, reference, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "wrote " << reference;
    }
    const RgbaImage got = ReadPng(drawn);
    const RgbaImage want = ReadPng(reference);
    ASSERT_EQ(want.width, 1024) << reference;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    // The software renderer may round a little differently from one build
    // to the next; a changed widget changes thousands of pixels.
    long off = 0;
    int worst = 0;
    for (std::size_t i = 0; i < got.pixels.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(got.pixels[i + c]) - int(want.pixels[i + c])));
        worst = std::max(worst, d);
        if (d > 24) ++off;
    }
    EXPECT_LE(off, 200) << "pixels off by more than 24 (worst " << worst << "); the drawn picture is " << drawn;
}

INSTANTIATE_TEST_SUITE_P(GameScreens, ScreenPicture,
                         ::testing::Values("MainMenu_Screen", "Builder_Screen", "Simulator_Screen",
                                           "leveleditor_screen"));

// In full screen the picture is letterboxed; a click goes through the same
// mapping as the drawing, so it lands on the widget drawn under it.
TEST(FullScreenPointer, AClickLandsOnTheWidgetDrawnUnderIt) {
    PathAliases aliases;
    aliases.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
    PathAliases* previous = GetPathAliases();
    SetPathAliases(&aliases);
    Screen screen;
    ASSERT_TRUE(screen.Load("DATA:GUI\\Simulator_Screen.lua"));
    Widget* stop = screen.FindWidget("StopButton");
    ASSERT_NE(stop, nullptr);
    const Vector2 centre = stop->AbsolutePosition() + Vector2(stop->Width() / 2, stop->Height() / 2);
    struct Output {
        int width, height;
    };
    for (Output out : {Output{1920, 1080}, Output{1280, 1024}, Output{800, 600}, Output{2560, 1080}}) {
        platform::Rect area;
        area.width = out.width;
        area.height = out.height;
        const platform::Rect viewport = VirtualViewport(area, true);
        // Where the button's centre is drawn in the window.
        const int wx = viewport.x + static_cast<int>(centre.x * viewport.width / 1024.0f);
        const int wy = viewport.y + static_cast<int>(centre.y * viewport.height / 768.0f);
        int vx = 0, vy = 0;
        MapToVirtual(viewport, wx, wy, vx, vy);
        EXPECT_EQ(screen.WidgetAt(Vector2(static_cast<float>(vx), static_cast<float>(vy))), stop)
            << out.width << " x " << out.height << " maps to " << vx << ", " << vy;
    }
    SetPathAliases(previous);
}

}  // namespace
}  // namespace zubo
