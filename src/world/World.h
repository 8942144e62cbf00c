#pragma once
// The World holds the running game together: the game modes, the game-wide
// settings that levels and scripts change, and the two periodic timers
// through which all game time flows.

#include <cstdint>
#include <functional>

#include "core/PeriodicTimer.h"

namespace zubo {

class World {
public:
    static constexpr float kSimulationStep = 1.0f / 30.0f;

    explicit World(std::uint32_t randomSeed);

    void Start();
    void Stop();

    // Per frame, with the real frame time in seconds.
    void Update(double frameTime);

    // Game speed: 0 normal, 1 fast (doubles game time), 2 slow (halves it).
    void SetGameSpeed(int speed);
    int GameSpeed() const { return gameSpeed_; }
    float GameSpeedFactor() const;

    // World_SetFPS: the render timer fires n times a second.
    void SetFPS(float framesPerSecond);

    void RequestQuit() { quitRequest_ = true; }
    bool QuitRequested() const { return quitRequest_; }

    bool Paused() const { return paused_; }
    void TogglePause() { paused_ = !paused_; }
    void SetPaused(bool paused) { if (paused != paused_) TogglePause(); }

    float Gravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }

    std::uint32_t RandomState() const { return randomState_; }

    PeriodicTimer& SimulationTimer() { return simulationTimer_; }
    PeriodicTimer& RenderTimer() { return renderTimer_; }

    std::uint64_t SimulationTicks() const { return simulationTicks_; }
    std::uint64_t RenderedFrames() const { return renderedFrames_; }

    // Hooks the frame owner sets: posting the quit message and drawing one
    // frame through the graphics engine.
    std::function<void(int)> postQuit;
    std::function<void()> renderFrame;

    // Draws the world into the frame being rendered (the graphics engine's
    // render callback). The modes, objects and pictures draw here once they
    // exist.
    void Draw();

    // Runs one simulation tick (the simulation timer's action).
    void SimulationTick(PeriodicTimer& timer);

private:
    void RenderTick(PeriodicTimer& timer);

    PeriodicTimer simulationTimer_;
    PeriodicTimer renderTimer_;
    int gameSpeed_ = 0;
    bool quitRequest_ = false;
    bool paused_ = false;
    float gravity_ = 0.0f;
    std::uint32_t randomState_;
    std::uint64_t simulationTicks_ = 0;
    std::uint64_t renderedFrames_ = 0;
};

World* GetWorld();
void SetWorld(World* world);

// The game's one place that seeds the C library's pseudo-random numbers,
// which the physics (the push between coinciding particles) and the motion
// choice draw from. Logs "Random seed %u" so that a run can be replayed, and
// answers the seed. The World seeds once when it starts; a simulation start
// may seed again.
unsigned SeedRandom(unsigned seed);
// A fresh seed: from the system's random source, mixed with the clock.
unsigned DrawRandomSeed();

}  // namespace zubo
