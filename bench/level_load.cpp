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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "diagnostics/Log.h"
#include "world/EditingMode.h"
#include "world/Simulator.h"
#include "world/World.h"

namespace zubo {
namespace {

using Clock = std::chrono::steady_clock;
using bench::HeadlessGame;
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

// The scratch LEVELS directory of the whole program run.
const bench::ScratchLevels& Levels() {
    static const bench::ScratchLevels levels("/tmp/zubo_loadbench_XXXXXX");
    return levels;
}

// A freshly started game, as the software renderer has it.
std::unique_ptr<HeadlessGame> StartGame() {
    bench::HeadlessGameOptions options;
    options.compressedTextures = false;
    return std::make_unique<HeadlessGame>(Levels().Path(), options);
}

// The level of `count` mixed pieces, saved under kLevel.
void BuildLevel(int count) {
    std::unique_ptr<HeadlessGame> game = StartGame();
    for (int i = 0; i < count; ++i) bench::PlaceMixedCellPiece(*game, i);
    game->Editor().Objects().Flush();
    if (!game->Editor().SaveLevel(kLevel)) Fail("the level was not saved");
    std::ofstream(Levels().Path() + "/Game/" + kLevel + ".win")
        << "GoalUtils.WinWhen(function() return GoalUtils.ZuboInBox(-900, -900, -800, -800) end)\n";
}

void BM_LevelLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QuietLog log;
    BuildLevel(count);
    log.quiet = true;
    double load = 0, start = 0;
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<HeadlessGame> game = StartGame();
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
