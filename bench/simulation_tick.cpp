// One whole simulation tick of a level built from the shipped blueprints,
// at 50, 100 and 200 objects, beside Box2D stepping the same number of boxes.
//
// Build and run (Release, benchmarks on):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUBO_BENCHMARKS=ON
//   cmake --build build-bench --target bench_simulation_tick && build-bench/bench_simulation_tick
//
// The game is set up as the headless level runner has it, without a
// window: the World with the building modes, the physics world, the object
// manager with the drawing order, the message router, the global script
// state, a silent sound, and the path aliases DATA (the shipped data) and
// LEVELS (a scratch directory). The World starts in the level editor; the
// level repeats a cell of ten objects along the ground: a meadow platform,
// a plank of four tiles bridging the gap to the next platform, three happy
// Zubos, two puffbots, a lamp, a wall and a ramp (a switch in every other
// cell), each with its script and extensions as shipped in
// data/Data/Objects. They are placed into the editor's level, which is
// saved as a level file, loaded again and given a win condition that never
// holds (Zubo in a box far off the level); the run also holds the main
// character the editor places in every level, so the run has one object
// more than the row says. Then World::StartSimulation starts a real run
// with a fixed seed, a crater is blasted into every platform of the run (a
// level file keeps none), and the fixed pieces switch their own physics
// off in their blueprints' OnInit at the first tick.
//
// Every iteration is what the headless runner does per tick: a frame
// (World::HeadlessFrame: released modes go, objects queued during the last
// tick join, fallen ones are killed, a win is taken), then the tick
// World::SimulationTick(world->SimulationTimer()). Only the tick is timed:
// the benchmark's Time and CPU columns are one tick, the frame is paused
// out of them and reported on its own. Every run covers the same first 300
// ticks from the same start, so the figures compare like with like, and
// prints a fingerprint of where the objects ended up: a faster build must
// print the same one.
//   tick_us          one tick, wall clock
//   tick_cpu_us      one tick, this thread's processor time (the figure to
//                    trust on a busy machine)
//   frame_us         the frame before each tick, wall clock (not in Time)
//   allocs_per_tick  allocations through operator new in a tick
//   allocs_late      the same over the last 100 ticks, when the kept masks
//                    and lists have grown to what the level needs
//   objects          objects in the run at the end
//   walking          walkers walking at the end
//   log_lines        lines the game logged during the 300 frames and ticks
// The tick runs as one call, so where its time goes inside is left to a
// profiler (perf record on this program, or callgrind with
// --toggle-collect='zubo::World::SimulationTick*' for counts that a busy
// machine does not disturb).
//
// BM_SimulationTickMovers runs the same tick on a level of the other
// pieces, two kinds of cell taking turns along the ground, ten objects
// each on a meadow platform with a plank of four tiles:
//   eating cell    a happy Zubo with an apple and a chilli ahead of it, a
//                  puffbot with a tin can to thwack, the whale held in the
//                  air with a fish dropping past its mouth, a balloon;
//   mover cell     a rail of three tiles with a hook hanging on it, a bird
//                  flying into the rail, a rollbug on the crater's slope, a
//                  suction fan pulling a sponge into a teleporter whose
//                  partner waits above the plank.
// Beside the figures it counts, at the end:
//   killed         objects killed (eaten, thwacked)
//   hidden         objects alive but hidden (held, swallowed, in a queue)
//   attached       pieces still hanging on a host
// The Box2D rows time b2World::Step of as many 64 by 64 boxes (a third
// resting on a platform, two thirds falling onto it) with its default
// solver iterations, under the same gravity as the level.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/ScriptBindings.h"
#include "behaviours/Attachments.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "behaviours/RegisterExtensions.h"
#include "behaviours/WalkingExtension.h"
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

// Every allocation through operator new is counted, so that a run shows
// how many a tick makes (allocs_per_tick).
namespace {
std::size_t g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace zubo {
namespace {

constexpr int kTicks = 300;
constexpr int kLateTicks = 100;
constexpr float kStep = World::kSimulationStep;
// The level's gravity: 10 in the level file, 100 in the World.
constexpr float kGravity = 100.0f;
constexpr unsigned kRunSeed = 1;

using Clock = std::chrono::steady_clock;
using bench::kCellWidth;
using bench::kGroundY;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Keeps the game's log off the terminal while the ticks run and counts its
// lines; a line logged while setting up goes to standard error.
class QuietLog : public LogListener {
public:
    QuietLog() { Log::AddListener(this); }
    ~QuietLog() override { Log::RemoveListener(this); }
    void Receive(const char* text) override {
        if (quiet)
            ++lines;
        else
            std::fprintf(stderr, "%s\n", text);
    }
    bool quiet = false;
    std::size_t lines = 0;
};

// What the level's cells hold.
enum class Layout { Walkers, Movers };

// The game without a window, the level editor's level of `count` objects
// saved and loaded, and a simulation run started on it.
class Scene {
public:
    explicit Scene(int count, Layout layout = Layout::Walkers) {
        EditingMode* editor = &game_.Editor();
        World& world = game_.GetWorld();
        world.SetGravity(kGravity);
        for (int i = 0; i < count; ++i) {
            if (layout == Layout::Walkers)
                bench::PlaceMixedCellPiece(game_, i);
            else
                AddMoverCellObject(i);
        }
        editor->Objects().Flush();
        const std::size_t placed = editor->Objects().GetObjects().size();

        const std::string name =
            std::string(layout == Layout::Walkers ? "tickbench" : "moverbench") + std::to_string(count);
        if (!editor->SaveLevel(name)) Fail("the level was not saved");
        std::ofstream(levels_.Path() + "/Game/" + name + ".win")
            << "GoalUtils.WinWhen(function() return GoalUtils.ZuboInBox(-900, -900, -800, -800) end)\n";
        if (!editor->LoadLevel(name)) Fail("the saved level did not load");
        if (editor->Objects().GetObjects().size() != placed) Fail("the loaded level lost objects");

        world.StartSimulation();
        run_ = world.GetSimulator();
        if (!run_ || !run_->HasWinCondition()) Fail("the run did not start with its win condition");
        // A level file keeps no craters: they are blasted into the run's
        // platforms, as something exploding on them would.
        for (Object* object : RunObjects())
            if (PlatformExtension* platform = object->Get<PlatformExtension>()) {
                const float left = object->GetPosition().x - kCellWidth / 2.0f;
                platform->Crater(Vector2(left + 750.0f, kGroundY - 110.0f), 40.0f);
            }
        log_.quiet = true;
    }

    ~Scene() { log_.quiet = false; }

    World& GetWorld() { return game_.GetWorld(); }
    const std::vector<Object*>& RunObjects() const { return run_->Objects().GetObjects(); }
    std::size_t LogLines() const { return log_.lines; }

    // Where every object of the run ended up, its facing, and whether it is
    // alive: a faster build must give the same number.
    double Fingerprint() const {
        double sum = 0.0;
        const std::vector<Object*>& objects = RunObjects();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Object& o = *objects[i];
            const Vector2 p = o.GetPosition();
            const Vector2 f = o.GetFacing();
            sum += static_cast<double>(i + 1) *
                   (p.x + 3.0 * p.y + 7.0 * f.x + 11.0 * f.y + (o.Killed() ? 13.0 : 0.0));
        }
        return sum;
    }

    int Killed() const {
        int count = 0;
        for (const Object* object : RunObjects()) count += object->Killed();
        return count;
    }
    int Hidden() const {
        int count = 0;
        for (const Object* object : RunObjects()) count += !object->Killed() && !object->GetVisibility();
        return count;
    }
    int Attached() const {
        int count = 0;
        for (const Object* object : RunObjects())
            if (const CanBeAttachedExtension* piece = object->Get<CanBeAttachedExtension>())
                count += piece->IsAttached();
        return count;
    }

    int Walking() const {
        int count = 0;
        for (const Object* object : RunObjects())
            if (const WalkingExtension* w = object->Get<WalkingExtension>())
                count += w->GetState() == WalkingExtension::Walking;
        return count;
    }

private:
    [[noreturn]] static void Fail(const char* why) {
        std::fprintf(stderr, "simulation tick benchmark: %s\n", why);
        std::abort();
    }

    // The i-th object of the movers' level: cell i / 10, an eating cell and
    // a mover cell by turns, place i % 10 in it.
    void AddMoverCellObject(int i) {
        const int cell = i / 10;
        const float left = kCellWidth * static_cast<float>(cell);
        const float ground = kGroundY - 110.0f;  // about where the meadow's grass lies
        const int place = i % 10;
        if (place == 0) {
            game_.Place("platform", Vector2(left + kCellWidth / 2.0f, kGroundY));
            return;
        }
        if (place == 1) {
            game_.Place("plank", Vector2(left + kCellWidth - 10.0f, kGroundY - 100.0f))->SetNumTiles(4);
            return;
        }
        if (cell % 2 == 0) {
            switch (place) {
                case 2: game_.Place("zubo_happy", Vector2(left + 300.0f, ground - 90.0f)); break;
                case 3: game_.Place("apple", Vector2(left + 450.0f, ground + 20.0f)); break;
                case 4: game_.Place("chilli", Vector2(left + 560.0f, ground + 20.0f)); break;
                case 5: game_.Place("puffbot", Vector2(left + 650.0f, ground - 150.0f)); break;
                case 6: game_.Place("tin", Vector2(left + 760.0f, ground - 60.0f)); break;
                case 7: game_.Place("whale", Vector2(left + 250.0f, ground - 330.0f)); break;
                case 8: game_.Place("fish", Vector2(left + 350.0f, ground - 480.0f)); break;
                default: game_.Place("balloon", Vector2(left + 880.0f, ground - 60.0f)); break;
            }
            return;
        }
        switch (place) {
            case 2: rail_ = game_.Place("rail", Vector2(left + 300.0f, ground - 250.0f)); rail_->SetNumTiles(3); break;
            case 3: Attach(*game_.Place("hook", Vector2(left + 300.0f, ground - 210.0f)), *rail_); break;
            case 4: game_.Place("bird", Vector2(left + 560.0f, ground - 250.0f)); break;
            case 5: game_.Place("rollbug", Vector2(left + 740.0f, ground - 60.0f)); break;
            case 6: game_.Place("vacuum", Vector2(left + 1000.0f, ground - 40.0f)); break;
            case 7: game_.Place("sponge", Vector2(left + 760.0f, ground - 150.0f)); break;
            case 8: game_.Place("teleporter", Vector2(left + 860.0f, ground - 40.0f))->Get<TeleporterExtension>()->SetPair(cell, false); break;
            default: game_.Place("teleporter", Vector2(left + 1000.0f, ground - 260.0f))->Get<TeleporterExtension>()->SetPair(cell, true); break;
        }
    }

    QuietLog log_;
    bench::ScratchLevels levels_{"/tmp/zubo_tickbench_XXXXXX"};
    bench::HeadlessGame game_{levels_.Path(), bench::HeadlessGameOptions{kRunSeed, true}};
    Simulator* run_ = nullptr;
    Object* rail_ = nullptr;  // the host of the mover cell being built
};

void RunTicks(benchmark::State& state, Layout layout, const char* name) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count, layout);
    World& world = scene.GetWorld();
    double tickWall = 0, tickCpu = 0, frameWall = 0;
    std::size_t tickAllocations = 0, lateAllocations = 0;
    int tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto f0 = Clock::now();
        world.HeadlessFrame();
        frameWall += std::chrono::duration<double>(Clock::now() - f0).count();
        state.ResumeTiming();

        const std::size_t allocationsBefore = g_allocations;
        const double c0 = ThreadSeconds();
        const auto t0 = Clock::now();
        world.SimulationTick(world.SimulationTimer());
        const auto t1 = Clock::now();
        tickCpu += ThreadSeconds() - c0;
        tickWall += std::chrono::duration<double>(t1 - t0).count();
        tickAllocations += g_allocations - allocationsBefore;
        if (++tick > kTicks - kLateTicks) lateAllocations += g_allocations - allocationsBefore;
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickWall / ticks * 1e6;
    state.counters["tick_cpu_us"] = tickCpu / ticks * 1e6;
    state.counters["frame_us"] = frameWall / ticks * 1e6;
    state.counters["allocs_per_tick"] = static_cast<double>(tickAllocations) / ticks;
    state.counters["allocs_late"] = static_cast<double>(lateAllocations) / kLateTicks;
    state.counters["objects"] = static_cast<double>(scene.RunObjects().size());
    state.counters["walking"] = scene.Walking();
    state.counters["log_lines"] = static_cast<double>(scene.LogLines());
    if (layout == Layout::Movers) {
        state.counters["killed"] = scene.Killed();
        state.counters["hidden"] = scene.Hidden();
        state.counters["attached"] = scene.Attached();
    }
    std::fprintf(stderr, "fingerprint of %s/%d: %.10g\n", name, count, scene.Fingerprint());
}

void BM_SimulationTick(benchmark::State& state) { RunTicks(state, Layout::Walkers, "BM_SimulationTick"); }
void BM_SimulationTickMovers(benchmark::State& state) { RunTicks(state, Layout::Movers, "BM_SimulationTickMovers"); }

// Box2D works in metres: 32 game units to the metre.
constexpr float kUnitsPerMetre = 32.0f;
constexpr float kBox = 64.0f;
constexpr float kSpacing = 72.0f;
constexpr float kPlatformHeight = 32.0f;

// The collision benchmark's scene: a third of the boxes resting side by
// side on a long platform, a third falling onto it, a third falling turned.
class Box2DScene {
public:
    explicit Box2DScene(int count) : world_(b2Vec2(0.0f, kGravity / kUnitsPerMetre)) {
        const int perRow = (count + 2) / 3;
        const float width = kSpacing * static_cast<float>(perRow) + kSpacing;
        b2BodyDef groundDef;
        groundDef.position.Set(width / 2.0f / kUnitsPerMetre, kGroundY / kUnitsPerMetre);
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(width / 2.0f / kUnitsPerMetre, kPlatformHeight / 2.0f / kUnitsPerMetre);
        ground->CreateFixture(&groundBox, 0.0f);

        b2PolygonShape box;
        box.SetAsBox(kBox / 2.0f / kUnitsPerMetre, kBox / 2.0f / kUnitsPerMetre);
        const float top = kGroundY - kPlatformHeight / 2.0f;
        for (int i = 0; i < count; ++i) {
            const int column = i / 3;
            const float x = kSpacing * (static_cast<float>(column) + 1.0f);
            float y = top - kBox / 2.0f;
            float angle = 0.0f;
            if (i % 3 == 1) y = top - 200.0f - 90.0f * static_cast<float>(column % 4);
            if (i % 3 == 2) {
                y = top - 500.0f - 90.0f * static_cast<float>(column % 3);
                angle = (15.0f + 15.0f * static_cast<float>(column % 5)) * 3.14159265f / 180.0f;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x / kUnitsPerMetre, y / kUnitsPerMetre);
            def.angle = angle;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 10.0f / ((kBox / kUnitsPerMetre) * (kBox / kUnitsPerMetre));
            fixture.friction = 0.3f;
            fixture.restitution = 0.2f;
            body->CreateFixture(&fixture);
        }
    }

    void Tick() { world_.Step(kStep, 8, 3); }
    int ContactCount() const { return world_.GetContactCount(); }

private:
    b2World world_;
};

void BM_Box2D(benchmark::State& state) {
    Box2DScene scene(static_cast<int>(state.range(0)));
    const auto start = Clock::now();
    for (auto _ : state) scene.Tick();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["contacts"] = scene.ContactCount();
}

}  // namespace
}  // namespace zubo

BENCHMARK(zubo::BM_SimulationTick)->Arg(50)->Arg(100)->Arg(200)->Iterations(zubo::kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(zubo::BM_SimulationTickMovers)->Arg(50)->Arg(100)->Arg(200)->Iterations(zubo::kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(zubo::BM_Box2D)->Arg(50)->Arg(100)->Arg(200)->Iterations(zubo::kTicks)->Unit(benchmark::kMicrosecond);
