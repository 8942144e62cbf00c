#include "world/World.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <random>

#include "behaviours/LevelContext.h"
#include "behaviours/PhysicsExtension.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "fx/Effects.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteCache.h"
#include "gui/GuiManager.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "script/GlobalScriptState.h"
#include "sound/SoundInterface.h"
#include "world/EditingMode.h"
#include "world/GamePart.h"
#include "world/Simulator.h"

namespace zubo {
namespace {

void StopMusic() {
    if (SoundInterface* sound = GetSoundInterface()) sound->StopMusic();
}

}  // namespace

World::World(std::uint32_t randomSeed)
    : simulationTimer_(kSimulationStep, [this](PeriodicTimer& t) { SimulationTick(t); }),
      renderTimer_(1.0f, [this](PeriodicTimer& t) { RenderTick(t); }),
      random_(randomSeed) {
    // A frame up to this many steps long keeps game time with real time;
    // a slower one slows the game down.
    simulationTimer_.SetMostFiringsPerAdvance(kMostTicksPerFrame);
}

double World::SecondsUntilDue() const {
    const double factor = GameSpeedFactor();
    const double tick = factor > 0.0 ? simulationTimer_.Remaining() / factor : 0.0;
    return std::min(tick, static_cast<double>(renderTimer_.Remaining()));
}

World::~World() { Stop(); }

void World::Start(bool levelEditor) {
    gravity_ = kStartGravity;
    SeedRandom(DrawRandomSeed());
    if (factory_.mainMenu) mainMenu_ = factory_.mainMenu();
    if (levelEditor) {
        EnterLevelEditor();
    } else if (mainMenu_) {
        SwitchTo(mainMenu_.get());
        mainMenu_->StartMusic();
    }
    // The world's own scripts; "localexec.lua" is an optional local file.
    if (GlobalScriptState* scripts = GetGlobalScriptState()) {
        scripts->RunFile("DATA:WorldData.lua");
        scripts->RunFile("DATA:localexec.lua");
    }
}

void World::Stop() {
    if (current_) current_->Leave();
    current_ = nullptr;
    SetCurrentLevel(nullptr);
    if (GuiManager* gui = GetGuiManager()) gui->SetScreen(nullptr);
    simulator_.reset();
    editing_.reset();
    mainMenu_.reset();
    simulating_ = false;
}

void World::SwitchTo(GamePart* mode) {
    if (current_) current_->Leave();
    current_ = mode;
    SetCurrentLevel(mode);
    if (mode) mode->Enter();
}

void World::LeaveModeAbout(const GamePart* replaced) {
    // A run over the mode is stopped (a win in it is still recorded), and the
    // mode is left while it still exists.
    if (simulating_ && replaced == editing_.get()) StopSimulation();
    if (!replaced || current_ != replaced) return;
    current_->Leave();
    current_ = nullptr;
    SetCurrentLevel(nullptr);
}

void World::EnterMainMenu() {
    keepEditing_ = false;
    keepMainMenu_ = true;
    if (factory_.mainMenu) {
        LeaveModeAbout(mainMenu_.get());
        mainMenu_ = factory_.mainMenu();
    }
    StopMusic();
    SwitchTo(mainMenu_.get());
    if (mainMenu_) mainMenu_->StartMusic();
}

void World::EnterBuilder(const std::string& profile, const std::string& level) {
    std::unique_ptr<EditingMode> builder = factory_.builder ? factory_.builder() : nullptr;
    if (!builder) return;
    LeaveModeAbout(editing_.get());
    editing_ = std::move(builder);
    keepMainMenu_ = false;
    keepEditing_ = true;
    // Current before the load, so that the level's objects see their level.
    SetCurrentLevel(editing_.get());
    // Loading the profile's level starts its music.
    editing_->LoadProfile(profile, level);
    SwitchTo(editing_.get());
}

void World::EnterLevelEditor() {
    std::unique_ptr<EditingMode> editor = factory_.levelEditor ? factory_.levelEditor() : nullptr;
    if (!editor) return;
    if (current_) StopMusic();
    LeaveModeAbout(editing_.get());
    editing_ = std::move(editor);
    keepMainMenu_ = false;
    keepEditing_ = true;
    SwitchTo(editing_.get());
    editing_->StartMusic();
}

void World::StartSimulation() {
    if (!editing_) return;
    // One run at a time: a second start (a button bound twice, a level's own
    // screen over the building screen) would destroy the running simulator
    // under the code that is still using it.
    if (simulating_ && simulator_) {
        Log::Message("The simulation is already running");
        return;
    }
    if (editing_->ActionInProgress()) {
        Log::Message("Trying to start the simulation while in action! Ignoring...");
        return;
    }
    ObjectManager* objects = GetObjectManager();
    if (!objects) return;
    simulating_ = true;
    SeedRandom(NextRunSeed());
    simulator_ = std::make_unique<Simulator>(*objects);
    if (current_) current_->Leave();
    current_ = simulator_.get();
    SetCurrentLevel(current_);
    simulator_->CopyLevel(*editing_);
    simulator_->SetLevel(editing_->LevelName(), editing_->LevelScreenFile());
    simulator_->Enter();
}

void World::StopSimulation() {
    if (!simulating_ || !simulator_) return;
    simulating_ = false;
    simulator_->Leave();
    current_ = editing_.get();
    SetCurrentLevel(current_);
    if (editing_) {
        editing_->Enter();
        if (simulator_->LevelCompleted()) editing_->LevelWon();
    }
    if (paused_) TogglePause();
}

void World::ToggleSimulation() {
    if (keepMainMenu_) return;
    if (simulating_)
        StopSimulation();
    else
        StartSimulation();
}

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

void World::TogglePause() {
    paused_ = !paused_;
    GlobalScriptState* scripts = GetGlobalScriptState();
    if (scripts) scripts->CallFunction(paused_ ? "OnPause" : "OnUnpause", true);
    if (simulating_) {
        if (SoundInterface* sound = GetSoundInterface()) {
            if (paused_)
                sound->PauseMusic();
            else
                sound->ResumeMusic();
        }
    }
}

void World::DeleteReleasedModes() {
    if (!keepMainMenu_ && mainMenu_ && current_ != mainMenu_.get()) mainMenu_.reset();
    if (!simulating_ && simulator_ && current_ != simulator_.get()) simulator_.reset();
    if (!keepEditing_ && editing_ && current_ != editing_.get()) editing_.reset();
}

void World::Update(double frameTime) {
    if (quitRequest_ && postQuit) postQuit(0);

    GuiManager* gui = GetGuiManager();
    RawInputEvent event;
    // The debug switches and the reload act on the current mode's screen.
    if (gui) gui->SetScreen(current_ ? &current_->GetScreen() : nullptr);
    while (gui && gui->PollEvent(event))
        if (current_) current_->OfferInput(event);

    DeleteReleasedModes();
    if (gui) gui->SetScreen(current_ ? &current_->GetScreen() : nullptr);
    if (current_) current_->FrameUpdate();

    const float dt = static_cast<float>(frameTime);
    simulationTimer_.Advance(dt * GameSpeedFactor());
    renderTimer_.Advance(dt);

    if (gui) gui->EndFrame();
}

void World::HeadlessFrame() {
    DeleteReleasedModes();
    if (current_) current_->FrameUpdate();
}

void World::SimulationTick(PeriodicTimer&) {
    ProfileScope measured("Simulation tick");
    ++simulationTicks_;
    // A paused run still detects collisions every tick; its list starts
    // afresh each tick so that a long pause cannot grow it.
    if (paused_) reports_.clear();
    // Sounds follow the game speed while a run goes: higher when fast, lower
    // when slow. Outside a run (menus, building) they play at their own rate.
    if (SoundInterface* sound = GetSoundInterface()) {
        if (simulating_ && gameSpeed_ == 1)
            sound->SetFrequency(80000);
        else if (simulating_ && gameSpeed_ == 2)
            sound->SetFrequency(30000);
        else
            sound->SetFrequency(0);
    }
    if (current_) current_->TickUpdate(kSimulationStep);
    EffectsInterface* effects = GetEffects();
    if (paused_) {
        // While paused only the effects of the interface run.
        if (effects) effects->Update(kSimulationStep, true);
        return;
    }

    if (PhysicsWorld* physics = GetPhysicsWorld()) {
        ProfileScope physicsStep("Physics step");
        physics->Step(kSimulationStep);
    }
    reports_.clear();
    if (current_) {
        ProfileScope objectUpdates("Object updates");
        // Index loop: an object's update may queue more objects, which join
        // the list at the next flush.
        const std::vector<Object*>& objects = current_->Objects().GetObjects();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Object* object = objects[i];
            object->Update(kSimulationStep);
            if (object->Killed())
                if (PhysicsExtension* physics = object->Get<PhysicsExtension>()) physics->EnableCollisions(false);
        }
    }
    if (effects) effects->Update(kSimulationStep, false);
    if (MessageRouter* router = GetMessageRouter()) router->Dispatch();
    if (GlobalScriptState* scripts = GetGlobalScriptState()) {
        ProfileScope scriptUpdate("Script Update");
        scripts->CollectAndUpdate();
    }
}

void World::RenderTick(PeriodicTimer&) { RenderFrameNow(); }

void World::RenderFrameNow() {
    ++renderedFrames_;
    // Only the menu skips: a run and the building screens draw every frame.
    const bool stillMenu = current_ && current_->Kind() == PartKind::MainMenu && !current_->Loading();
    if (stillMenu && renderFrameIfChanged) {
        if (renderFrameIfChanged()) ++drawnFrames_;
    } else if (renderFrame) {
        renderFrame();
        ++drawnFrames_;
    }
}

void World::DrawLoadingPicture(GraphicsEngine& engine) {
    SpriteCache* cache = engine.GetSpriteCache();
    if (!cache) return;
    const std::string name = "DATA:Images/loading" + std::to_string(RandomInteger(1, 3)) + ".tga";
    std::shared_ptr<Sprite> picture = cache->LoadSprite(name);
    if (picture)
        engine.DrawImage(picture.get(), Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0xFFFFFFFF);
}

void World::Draw() {
    GraphicsEngine* engine = GetGraphicsEngine();
    if (!engine || !current_) return;
    const bool loading = current_->Loading();
    {
        ProfileScope drawing("Drawing");
        DrawFrame(*engine);
    }
    // The profiler's table over everything else (not over a loading picture).
    Profiler* profiler = GetProfiler();
    if (!loading && profiler && profiler->Enabled())
        engine->PrintText(TextStyle::Regular12, profiler->Text(), 100, 100, 1900, 1900, 0xFFFF0000);
}

void World::DrawFrame(GraphicsEngine& drawOn) {
    GraphicsEngine* engine = &drawOn;
    if (current_->Loading()) {
        DrawLoadingPicture(*engine);
        return;
    }
    const bool simulating = current_->IsSimulating();
    EffectsInterface* effects = GetEffects();
    current_->DrawBackground(*engine);
    if (effects) effects->Draw(*engine, 0);
    current_->Objects().Draw(*engine, false, simulating, levelModulate_);
    current_->DrawExtras(*engine, 0);
    if (effects) effects->Draw(*engine, 1);
    current_->Objects().Draw(*engine, true, simulating, levelModulate_);
    current_->DrawExtras(*engine, 1);
    if (effects) effects->Draw(*engine, 2);
    current_->DrawForeground(*engine);
    current_->GetScreen().Draw(*engine);
}

namespace {
World* g_world = nullptr;
bool g_runSeedFixed = false;
unsigned g_runSeed = 0;
}  // namespace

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

void FixRunSeed(bool fixed, unsigned seed) {
    g_runSeedFixed = fixed;
    g_runSeed = seed;
}

unsigned NextRunSeed() { return g_runSeedFixed ? g_runSeed : DrawRandomSeed(); }

}  // namespace zubo
