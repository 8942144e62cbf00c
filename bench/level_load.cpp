// Loading a level of 100 objects, from reading its file to its first
// simulation tick, in a game that has just started (nothing of the level's
// pictures or animations loaded yet).
//
// Build and run (Release, benchmarks on):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUBO_BENCHMARKS=ON
//   cmake --build build-bench --target bench_level_load && build-bench/bench_level_load
//
// The game is set up as the headless level runner has it (no window; the
// drawing device is the null one, told that compressed textures are off,
// as the OpenGL device says on Mesa's software renderer). Once, before the
// timing, the level editor builds a level of mixed pieces (cells of ten
// along the ground: a meadow platform with its own picture, a plank of four
// tiles, three Zubos, two puffbots, a lamp, a wall and a ramp or a switch;
// ten platforms in 100 objects) and saves it. Every iteration then starts a
// fresh game (graphics engine, sprite cache, object manager, World in the
// level editor; not timed), and times the level editor's LoadLevel, the
// start of a simulation run and its first frame and tick.
//   load_ms     LoadLevel alone
//   start_ms    StartSimulation, the first headless frame and tick
//   objects     objects in the run

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptBindings.h"
#include "behaviours/RegisterExtensions.h"
#include "building/BuildingModes.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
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
#include "world/GamePart.h"
#include "world/Simulator.h"
#include "world/World.h"

namespace zubo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kCellWidth = 1100.0f;
constexpr float kGroundY = 500.0f;
constexpr const char* kLevel = "loadbench";

class QuietLog : public LogListener {
public:
    QuietLog() { Log::AddListener(this); }
    ~QuietLog() override { Log::RemoveListener(this); }
    void Receive(const char* text) override {
        if (!quiet) std::fprintf(stderr, "%s\n", text);
    }
    bool quiet = false;
};

[[noreturn]] void Fail(const char* why) {
    std::fprintf(stderr, "level load benchmark: %s\n", why);
    std::abort();
}

// A scratch LEVELS directory for the whole program run.
const std::string& LevelsPath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/zubo_loadbench_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) std::abort();
        std::filesystem::create_directories(std::filesystem::path(made) / "Game");
        return std::string(made);
    }();
    return path;
}

// A freshly started game without a window, in the level editor.
class Game {
public:
    Game() {
        aliases_.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        aliases_.AddRealDirectory("LEVELS", LevelsPath() + "/");
        SetPathAliases(&aliases_);
        SetLuaObjectManager(&cache_);
        AddGameLibraries(libraries_);
        SetLuaLibManager(&libraries_);
        auto device = std::make_shared<platform::NullGraphicsDevice>();
        device->dxt3 = false;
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
        world_ = std::make_unique<World>(1);
        world_->SetModeFactory(BuildingModeFactory());
        SetWorld(world_.get());
        FixRunSeed(true, 1);
        world_->Start(true);
        if (!world_->Editing()) Fail("the level editor did not start");
    }

    ~Game() {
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

    World& GetWorld() { return *world_; }
    EditingMode& Editor() { return *world_->Editing(); }

    // The level of `count` mixed pieces, saved under kLevel.
    void BuildLevel(int count) {
        EditingMode& editor = Editor();
        for (int i = 0; i < count; ++i) {
            const int cell = i / 10;
            const float left = kCellWidth * static_cast<float>(cell);
            switch (i % 10) {
                case 0: Place("platform", Vector2(left + kCellWidth / 2.0f, kGroundY)); break;
                case 1: Place("plank", Vector2(left + kCellWidth - 10.0f, kGroundY - 100.0f))->SetNumTiles(4); break;
                case 2: Place("HappyZubo", Vector2(left + 150.0f, kGroundY - 220.0f)); break;
                case 3: Place("HappyZubo", Vector2(left + 420.0f, kGroundY - 260.0f)); break;
                case 4: Place("puffbot", Vector2(left + 600.0f, kGroundY - 240.0f)); break;
                case 5: Place("HappyZubo", Vector2(left + 880.0f, kGroundY - 300.0f)); break;
                case 6: Place("lamp", Vector2(left + 300.0f, kGroundY - 160.0f)); break;
                case 7: Place("puffbot", Vector2(left + 250.0f, kGroundY - 420.0f)); break;
                case 8: Place("wall", Vector2(left + 50.0f, kGroundY - 170.0f)); break;
                default: Place(cell % 2 ? "switch" : "ramp", Vector2(left + 520.0f, kGroundY - 140.0f)); break;
            }
        }
        editor.Objects().Flush();
        if (!editor.SaveLevel(kLevel)) Fail("the level was not saved");
        std::ofstream(LevelsPath() + "/Game/" + kLevel + ".win")
            << "GoalUtils.WinWhen(function() return GoalUtils.ZuboInBox(-900, -900, -800, -800) end)\n";
    }

private:
    Object* Place(const std::string& name, const Vector2& position) {
        Object* object = manager_->CreateObject(name);
        if (!object) Fail("a blueprint did not load");
        object->EnablePhysics(false);
        object->ForcePosition(position);
        Editor().Objects().AddObject(object);
        return object;
    }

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

void BM_LevelLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QuietLog log;
    { Game builder; builder.BuildLevel(count); }
    log.quiet = true;
    double load = 0, start = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        World& world = game->GetWorld();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        if (!game->Editor().LoadLevel(kLevel)) Fail("the level did not load");
        const auto t1 = Clock::now();
        world.StartSimulation();
        world.HeadlessFrame();
        world.SimulationTick(world.SimulationTimer());
        const auto t2 = Clock::now();
        state.PauseTiming();
        load += std::chrono::duration<double>(t1 - t0).count();
        start += std::chrono::duration<double>(t2 - t1).count();
        objects = world.GetSimulator() ? world.GetSimulator()->Objects().GetObjects().size() : 0;
        game.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["start_ms"] = start / n * 1e3;
    state.counters["objects"] = static_cast<double>(objects);
}

}  // namespace
}  // namespace zubo

BENCHMARK(zubo::BM_LevelLoad)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond);
