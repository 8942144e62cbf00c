#pragma once
// A small running game for the World's tests: the object world of the
// object tests with the shipped blueprints, screens and goal helpers, a
// levels directory of its own, the physics and message services, a silent
// sound that knows two songs, and a World that makes the real modes.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "building/BuildingModes.h"
#include "building/Creator.h"
#include "gui/GuiManager.h"
#include "objects/MessageRouter.h"
#include "script/GlobalScriptState.h"
#include "sound/SoundInterface.h"
#include "unit/objects/ObjectTestSupport.h"
#include "world/GamePart.h"
#include "world/Simulator.h"
#include "world/World.h"

namespace zubo::testing_support {

class WorldFixture : public ObjectWorld {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ObjectWorld::SetUp();
        const fs::path data = fs::path(scratch.Path()) / "Data";
        const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        for (const char* folder : {"Objects", "GUI", "Levels", "Background"})
            fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/" + folder, data / folder, copy);
        fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/AllObjects.lua", data / "AllObjects.lua",
                      fs::copy_options::overwrite_existing);
        levels = fs::path(scratch.Path()) / "Levels" / "Game";
        fs::create_directories(levels);
        aliases.AddRealDirectory("LEVELS", (fs::path(scratch.Path()) / "Levels").string() + "/");
        SetPhysicsWorld(&physics);
        SetObjectManager(manager.get());
        SetMessageRouter(&router);
        global = std::make_unique<GlobalScriptState>();
        SetGlobalScriptState(global.get());
        SetSoundInterface(&sound);
        SetGuiManager(&gui);
        world = std::make_unique<World>(1);
        world->SetModeFactory(BuildingModeFactory());
        SetWorld(world.get());
    }

    void TearDown() override {
        world.reset();
        SetWorld(nullptr);
        SetGuiManager(nullptr);
        SetSoundInterface(nullptr);
        SetGlobalScriptState(nullptr);
        global.reset();
        SetMessageRouter(nullptr);
        SetObjectManager(nullptr);
        SetPhysicsWorld(nullptr);
        ObjectWorld::TearDown();
    }

    // Writes a file of the levels directory.
    void WriteLevelFile(const std::string& name, const std::string& text) {
        std::ofstream(levels / name) << text;
    }

    // The level editor made current, as the game starts it with -leveleditor.
    LevelEditor& StartEditor() {
        world->Start(true);
        return static_cast<LevelEditor&>(*world->Editing());
    }

    // A click of the left button at the point, then frames until the
    // button's click has played out.
    void Click(float x, float y) {
        gui.SetCursor(static_cast<int>(x), static_cast<int>(y));
        world->Update(0.001);
        gui.SetButton(true, true);
        world->Update(0.001);
        gui.SetButton(true, false);
        for (int i = 0; i < 60; ++i) world->Update(1.0 / 30.0);
    }

    // One frame without timers, then one simulation tick.
    void Tick() {
        world->HeadlessFrame();
        world->SimulationTick(world->SimulationTimer());
    }

    std::filesystem::path levels;
    MessageRouter router;
    GuiManager gui;
    std::unique_ptr<GlobalScriptState> global;
    SilentSound sound{{"song_a", "song_b", "song_c"}};
    std::unique_ptr<World> world;
};

// A level: a locked platform, a robot the player places above it, and the
// given extra text inside "Level" (for example an EmotionManager table).
inline std::string RobotLevel(const std::string& robotY = "150", const std::string& properties = "gravity = 50,") {
    return "Level = { Version = 1000, Properties = { BackgroundPicture = 'meadow.tga', ForegroundPicture = '', " +
           properties +
           " BuildMusic = {} }, Objects = {"
           " object1 = { blueprint = 'platform', Object = { posx = 512, posy = 640, id = 1, facingx = 1, facingy = 0,"
           "   num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = true, locked = true } } } },"
           " object2 = { blueprint = 'puffbot', Object = { posx = 400, posy = " +
           robotY +
           ", id = 2, facingx = 1, facingy = 0,"
           "   num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = false, locked = false } } } },"
           " }, Night = 4294967295 }\n";
}

}  // namespace zubo::testing_support
