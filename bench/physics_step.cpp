// Time of one physics step for a level-sized crowd: 1000 bodies (2000
// particles, 1000 sticks) falling under the default gravity.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "physics/Body.h"
#include "physics/Gravity.h"
#include "physics/PhysicsWorld.h"

namespace {

// Times one PhysicsWorld::Step of 1/30 second on a grid of bodies built once before the timing
// loop, so each iteration moves the same world further on, then reports the world's particle and
// constraint counts.
void BM_PhysicsStep(benchmark::State& state) {
    const int bodyCount = static_cast<int>(state.range(0));
    zubo::PhysicsWorld world;
    zubo::SimulationGravity gravity(world, zubo::GravityAcceleration(50));
    std::vector<std::unique_ptr<zubo::Body>> bodies;
    for (int i = 0; i < bodyCount; ++i) {
        // Bodies sit 40 to a row, 25 units apart in x and 30 in y: body 85 lands at (125, 60), and
        // 1000 bodies fill 25 rows.
        bodies.push_back(std::make_unique<zubo::Body>(
            world, zubo::Vector2(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f)));
    }
    for (auto _ : state) {
        world.Step(1.0f / 30.0f);
        // Using the first body's position keeps the step's result in use.
        benchmark::DoNotOptimize(bodies.front()->Position());
    }
    state.counters["particles"] = static_cast<double>(world.ParticleCount());
    state.counters["sticks"] = static_cast<double>(world.ConstraintCount());
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
