#include "world/World.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <random>

#include "diagnostics/Log.h"
#include "gui/GuiManager.h"
#include "script/GlobalScriptState.h"

namespace zubo {

World::World(std::uint32_t randomSeed)
    : simulationTimer_(kSimulationStep, [this](PeriodicTimer& t) { SimulationTick(t); }),
      renderTimer_(1.0f, [this](PeriodicTimer& t) { RenderTick(t); }),
      randomState_(randomSeed) {}

void World::Start() {
    gravity_ = 500.0f;
    SeedRandom(DrawRandomSeed());
    // The world's own scripts; "localexec.lua" is an optional local file.
    if (GlobalScriptState* scripts = GetGlobalScriptState()) {
        scripts->RunFile("DATA:WorldData.lua");
        scripts->RunFile("DATA:localexec.lua");
    }
}

void World::Stop() {}

float World::GameSpeedFactor() const {
    switch (gameSpeed_) {
    case 1: return 2.0f;
    case 2: return 0.5f;
    default: return 1.0f;
    }
}

void World::SetGameSpeed(int speed) {
    gameSpeed_ = speed;
    Log::Message("Game speed is now %d", speed);
}

void World::SetFPS(float framesPerSecond) {
    renderTimer_.SetPeriod(1.0f / framesPerSecond);
}

void World::Update(double frameTime) {
    if (quitRequest_ && postQuit) postQuit(0);

    GuiManager* gui = GetGuiManager();
    RawInputEvent event;
    while (gui && gui->PollEvent(event)) {
        // The current game mode takes the event once modes exist.
    }

    const float dt = static_cast<float>(frameTime);
    simulationTimer_.Advance(dt * GameSpeedFactor());
    renderTimer_.Advance(dt);

    if (gui) gui->EndFrame();
}

void World::Draw() {}

void World::SimulationTick(PeriodicTimer&) {
    ++simulationTicks_;
}

void World::RenderTick(PeriodicTimer&) {
    ++renderedFrames_;
    if (renderFrame) renderFrame();
}

namespace {
World* g_world = nullptr;
}

World* GetWorld() { return g_world; }
void SetWorld(World* world) { g_world = world; }

unsigned SeedRandom(unsigned seed) {
    std::srand(seed);
    Log::Message("Random seed %u", seed);
    return seed;
}

unsigned DrawRandomSeed() {
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    unsigned seed = static_cast<unsigned>(ticks ^ (ticks >> 32));
    try {
        std::random_device device;
        seed ^= device();
    } catch (const std::exception&) {
        // No random source on this system: the clock alone.
    }
    return seed;
}

}  // namespace zubo
