// The game as the headless level runner starts it, for benchmarks that load
// and run whole levels: no window, the null drawing device, silent sound, a
// fixed run seed and the World in the level editor. Also the mixed cell of
// ten pieces that such benchmarks build their levels from.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/ScriptBindings.h"
#include "behaviours/RegisterExtensions.h"
#include "building/BuildingModes.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/GlobalScriptState.h"
#include "script/LuaLibManager.h"
#include "sound/SoundInterface.h"
#include "world/EditingMode.h"
#include "world/World.h"

namespace zubo::bench {

// A scratch LEVELS directory with its "Game" folder, removed afterwards.
class ScratchLevels {
public:
    explicit ScratchLevels(const char* pattern) {
        std::string name = pattern;
        const char* made = ::mkdtemp(name.data());
        if (!made) std::abort();
        path_ = made;
        std::filesystem::create_directories(std::filesystem::path(path_) / "Game");
    }
    ~ScratchLevels() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchLevels(const ScratchLevels&) = delete;
    ScratchLevels& operator=(const ScratchLevels&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct HeadlessGameOptions {
    unsigned seed = 1;
    // As the OpenGL device says on Mesa's software renderer when false.
    bool compressedTextures = true;
};

// A freshly started game without a window, in the level editor, reading
// its levels from `levelsPath`. Every global it sets is cleared again when
// it goes.
class HeadlessGame {
public:
    HeadlessGame(const std::string& levelsPath, HeadlessGameOptions options) {
        aliases_.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        aliases_.AddRealDirectory("LEVELS", levelsPath + "/");
        SetPathAliases(&aliases_);
        SetLuaObjectManager(&cache_);
        AddGameLibraries(libraries_);
        SetLuaLibManager(&libraries_);
        auto device = std::make_shared<platform::NullGraphicsDevice>();
        device->dxt3 = options.compressedTextures;
        engine_ = std::make_unique<GraphicsEngine>(device, nullptr, false);
        engine_->Initialise();
        SetObjectExtensionManager(&extensions_);
        RegisterGameExtensions(extensions_);
        SetPhysicsWorld(&physics_);
        manager_ = std::make_unique<ObjectManager>(physics_);
        manager_->LoadDrawingOrder("DATA:DrawingOrder.lua");
        SetObjectManager(manager_.get());
        SetMessageRouter(&router_);
        global_ = std::make_unique<GlobalScriptState>();
        SetGlobalScriptState(global_.get());
        SetSoundInterface(&sound_);
        world_ = std::make_unique<World>(options.seed);
        world_->SetModeFactory(BuildingModeFactory());
        SetWorld(world_.get());
        FixRunSeed(true, options.seed);
        world_->Start(true);
        if (!world_->Editing()) {
            std::fprintf(stderr, "benchmark: the level editor did not start\n");
            std::abort();
        }
    }

    ~HeadlessGame() {
        FixRunSeed(false, 0);
        world_.reset();
        SetWorld(nullptr);
        SetSoundInterface(nullptr);
        SetGlobalScriptState(nullptr);
        global_.reset();
        SetMessageRouter(nullptr);
        SetObjectManager(nullptr);
        for (Object* object : std::vector<Object*>(manager_->AllObjects())) manager_->DeleteObject(object);
        manager_.reset();
        SetPhysicsWorld(nullptr);
        SetObjectExtensionManager(nullptr);
        engine_.reset();
        SetLuaLibManager(nullptr);
        SetLuaObjectManager(nullptr);
        SetPathAliases(nullptr);
    }

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    World& GetWorld() { return *world_; }
    EditingMode& Editor() { return *world_->Editing(); }

    // A piece put into the editor's level, held still as a piece loaded
    // from a level file is.
    Object* Place(const std::string& name, const Vector2& position) {
        Object* object = manager_->CreateObject(name);
        if (!object) {
            std::fprintf(stderr, "benchmark: could not create %s\n", name.c_str());
            std::abort();
        }
        object->EnablePhysics(false);
        object->ForcePosition(position);
        Editor().Objects().AddObject(object);
        return object;
    }

private:
    PathAliases aliases_;
    LuaObjectManager cache_;
    LuaLibManager libraries_;
    std::unique_ptr<GraphicsEngine> engine_;
    PhysicsWorld physics_;
    ObjectExtensionManager extensions_;
    std::unique_ptr<ObjectManager> manager_;
    MessageRouter router_;
    std::unique_ptr<GlobalScriptState> global_;
    SilentSound sound_;
    std::unique_ptr<World> world_;
};

// Cells of ten pieces side by side along the ground.
constexpr float kCellWidth = 1100.0f;
constexpr float kGroundY = 500.0f;

// The i-th piece of a mixed level, cell i / 10, place i % 10 in it: a meadow
// platform with its own picture, a plank of four tiles, three Zubos, two
// puffbots, a lamp, a wall and a ramp or a switch.
inline void PlaceMixedCellPiece(HeadlessGame& game, int i) {
    const int cell = i / 10;
    const float left = kCellWidth * static_cast<float>(cell);
    switch (i % 10) {
        case 0: game.Place("platform", Vector2(left + kCellWidth / 2.0f, kGroundY)); break;
        case 1: game.Place("plank", Vector2(left + kCellWidth - 10.0f, kGroundY - 100.0f))->SetNumTiles(4); break;
        case 2: game.Place("HappyZubo", Vector2(left + 150.0f, kGroundY - 220.0f)); break;
        case 3: game.Place("HappyZubo", Vector2(left + 420.0f, kGroundY - 260.0f)); break;
        case 4: game.Place("puffbot", Vector2(left + 600.0f, kGroundY - 240.0f)); break;
        case 5: game.Place("HappyZubo", Vector2(left + 880.0f, kGroundY - 300.0f)); break;
        case 6: game.Place("lamp", Vector2(left + 300.0f, kGroundY - 160.0f)); break;
        case 7: game.Place("puffbot", Vector2(left + 250.0f, kGroundY - 420.0f)); break;
        case 8: game.Place("wall", Vector2(left + 50.0f, kGroundY - 170.0f)); break;
        default: game.Place(cell % 2 ? "switch" : "ramp", Vector2(left + 520.0f, kGroundY - 140.0f)); break;
    }
}

}  // namespace zubo::bench
