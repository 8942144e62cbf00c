#pragma once
// The World holds the running game together: the game modes and the
// switching between them, the game-wide settings that levels and scripts
// change, the simulation's collision reports, its own random numbers and
// the two periodic timers through which all game time flows. It draws every
// frame in a fixed order of layers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CollisionReport.h"
#include "core/PeriodicTimer.h"
#include "world/Random.h"

namespace zubo {

class EditingMode;
class GamePart;
class ModalDialog;
class Screen;
class GraphicsEngine;
class Simulator;

// How the World makes the modes of the layer above it (the menus and the
// building modes); the program sets it before the World starts. A factory
// left empty makes nothing.
struct ModeFactory {
    std::function<std::unique_ptr<GamePart>()> mainMenu;
    std::function<std::unique_ptr<EditingMode>()> builder;
    std::function<std::unique_ptr<EditingMode>()> levelEditor;
    // The in-game menu of a simulation run, on the run's screen.
    std::function<std::unique_ptr<ModalDialog>(Screen&)> gameMenu;
};

class World {
public:
    static constexpr float kSimulationStep = 1.0f / 30.0f;
    // The most simulation ticks one frame may run to catch up.
    static constexpr int kMostTicksPerFrame = 4;
    static constexpr float kStartGravity = 500.0f;

    explicit World(std::uint32_t randomSeed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void SetModeFactory(ModeFactory factory) { factory_ = std::move(factory); }
    const ModeFactory& Factory() const { return factory_; }

    // Gravity 500, the main menu (or the level editor with `levelEditor`),
    // then "DATA:WorldData.lua" and "DATA:localexec.lua".
    void Start(bool levelEditor = false);
    // Leaves the current mode and deletes every mode.
    void Stop();

    // Per frame, with the real frame time in seconds.
    void Update(double frameTime);
    // Draws the world into the frame being rendered.
    void Draw();
    // The frame of the headless runner: released modes go and the current
    // mode runs its frame update; no input, no timers, no drawing.
    void HeadlessFrame();
    // One frame through the hooks, as the render timer draws it.
    void RenderFrameNow();
    // Runs one simulation tick (the simulation timer's action).
    void SimulationTick(PeriodicTimer& timer);

    // Mode switching.
    void EnterMainMenu();
    // The player's building mode on the profile, at the level picked (or,
    // with none, where the profile stands).
    void EnterBuilder(const std::string& profile, const std::string& level = std::string());
    void EnterLevelEditor();
    void StartSimulation();
    void StopSimulation();
    // World_ToggleSimulation: stops a run or starts one; nothing while the
    // main menu is kept.
    void ToggleSimulation();

    GamePart* CurrentMode() const { return current_; }
    GamePart* MainMenu() const { return mainMenu_.get(); }
    EditingMode* Editing() const { return editing_.get(); }
    Simulator* GetSimulator() const { return simulator_.get(); }
    bool Simulating() const { return simulating_; }
    bool KeepMainMenu() const { return keepMainMenu_; }
    bool KeepEditingMode() const { return keepEditing_; }

    // Game speed: 0 normal, 1 fast (doubles game time), 2 slow (halves it).
    void SetGameSpeed(int speed);
    int GameSpeed() const { return gameSpeed_; }
    float GameSpeedFactor() const;

    // World_SetFPS: the render timer fires n times a second.
    void SetFPS(float framesPerSecond);

    void RequestQuit() { quitRequest_ = true; }
    bool QuitRequested() const { return quitRequest_; }

    // Pause: while simulating the scripts hear "OnPause"/"OnUnpause" and the
    // music pauses with the game; outside a run only the scripts hear it.
    bool Paused() const { return paused_; }
    void TogglePause();
    void SetPaused(bool paused) { if (paused != paused_) TogglePause(); }

    float Gravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }

    std::uint32_t LevelModulate() const { return levelModulate_; }
    void SetLevelModulate(std::uint32_t colour) { levelModulate_ = colour; }

    // The collision reports of the current tick.
    void AddCollisionReport(const CollisionReport& report) { reports_.push_back(report); }
    std::vector<CollisionReport>& CollisionReports() { return reports_; }

    // lo to hi inclusive, from the World's own generator.
    int RandomInteger(int lo, int hi) { return random_.Integer(lo, hi); }
    std::uint32_t RandomState() const { return random_.State(); }

    PeriodicTimer& SimulationTimer() { return simulationTimer_; }
    // Real seconds until the next simulation tick or drawn frame is due.
    double SecondsUntilDue() const;
    PeriodicTimer& RenderTimer() { return renderTimer_; }

    std::uint64_t SimulationTicks() const { return simulationTicks_; }
    // Frames the render timer called for; a menu frame that would show what
    // is on screen already counts without being drawn again.
    std::uint64_t RenderedFrames() const { return renderedFrames_; }
    // Frames drawn and presented.
    std::uint64_t DrawnFrames() const { return drawnFrames_; }

    // Hooks the frame owner sets: posting the quit message and drawing one
    // frame through the graphics engine.
    std::function<void(int)> postQuit;
    std::function<void()> renderFrame;
    // Draws a frame only when it differs from the one on screen; answers
    // whether it drew. The main menu draws through it when it is set: a menu
    // that sits still costs nothing to show, and its animations are drawn at
    // the rate their pictures change.
    std::function<bool()> renderFrameIfChanged;

private:
    void RenderTick(PeriodicTimer& timer);
    void DeleteReleasedModes();
    // Leaves the current mode and makes the mode current and entered.
    void SwitchTo(GamePart* mode);
    // Before a mode is replaced by a new one: a run over it stops, and it is
    // left if it is current, so that nothing leaves it once it is destroyed.
    void LeaveModeAbout(const GamePart* replaced);
    void DrawLoadingPicture(GraphicsEngine& engine);
    // The frame without the profiler's table.
    void DrawFrame(GraphicsEngine& engine);

    ModeFactory factory_;
    GamePart* current_ = nullptr;
    std::unique_ptr<GamePart> mainMenu_;
    std::unique_ptr<EditingMode> editing_;
    std::unique_ptr<Simulator> simulator_;
    bool keepMainMenu_ = true;
    bool keepEditing_ = false;
    bool simulating_ = false;

    PeriodicTimer simulationTimer_;
    PeriodicTimer renderTimer_;
    int gameSpeed_ = 0;
    bool quitRequest_ = false;
    bool paused_ = false;
    float gravity_ = 0.0f;
    std::uint32_t levelModulate_ = 0xFFFFFFFF;
    std::vector<CollisionReport> reports_;
    LevelRandom random_;
    std::uint64_t simulationTicks_ = 0;
    std::uint64_t renderedFrames_ = 0;
    std::uint64_t drawnFrames_ = 0;
};

World* GetWorld();
void SetWorld(World* world);

// The game's one place that seeds the C library's pseudo-random numbers,
// which the physics (the push between coinciding particles), the motion
// choice and the playlists draw from. Logs "Random seed %u" so that a run
// can be replayed, and answers the seed. The World seeds when it starts and
// every simulation run seeds again.
unsigned SeedRandom(unsigned seed);
// A fresh seed: from the system's random source, mixed with the clock.
unsigned DrawRandomSeed();
// With `fixed` set every simulation run seeds with `seed` (the level
// runner's -seed); otherwise each run draws a fresh seed.
void FixRunSeed(bool fixed, unsigned seed);
// The seed of the next simulation run.
unsigned NextRunSeed();

}  // namespace zubo
