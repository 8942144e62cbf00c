/*
 * The simulation run. It is built on the Simulator screen, and CopyLevel then fills it with copies
 * of an editing mode's level while SetLevel loads the level's win script. Each tick, TickUpdate
 * scrolls the images, detects collisions, calls the script's Update, rotates the music, ticks the
 * gravity and watches for stillness. Each frame, FrameHook updates the head, kills fallen objects,
 * takes a win the script flagged, and otherwise ends the run when Zubo leaves the screen or
 * nothing has moved for kStillTicks ticks.
 */
#include "world/Simulator.h"

extern "C" {
#include <lua.h>
}

#include "behaviours/ClickableExtension.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/WalkingExtension.h"
#include "data/FileSystem.h"
#include "data/LuaSandbox.h"
#include "data/PathAliases.h"
#include "diagnostics/DebugSwitches.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "fx/Effects.h"
#include "gui/CompositeExts.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/ModalDialog.h"
#include "graphics/VirtualScreen.h"
#include "gui/Widget.h"
#include "gui/WidgetExts.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Gravity.h"
#include "physics/PhysicsWorld.h"
#include "sound/SoundInterface.h"
#include "world/EditingMode.h"
#include "world/ModeWidgets.h"
#include "world/WinDialog.h"
#include "world/World.h"

namespace zubo {
namespace {

// Shared by every Simulator in the program. When it is on, DrawExtras calls the script's Draw once
// for each layer.
bool g_drawWinCondition = false;

float WorldGravity() {
    World* world = GetWorld();
    return world ? world->Gravity() : World::kStartGravity;
}

// A copy of a building-mode object set going in the run.
void StartCopy(Object& copy, std::int32_t id) {
    if (PhysicsExtension* physics = copy.Get<PhysicsExtension>()) physics->Reset();
    copy.SetUpdate(true);
    copy.EnablePhysics(true);
    copy.SetId(id);
}

}  // namespace

Simulator::Simulator(ObjectManager& objects)
    : GamePart(PartKind::Simulator, "DATA:GUI\\Simulator_Screen.lua", objects), levelGravity_(WorldGravity()) {
    // Without a physics world there is no gravity controller, and CurrentGravity falls back to
    // levelGravity_.
    if (PhysicsWorld* physics = GetPhysicsWorld())
        gravity_ = std::make_unique<SimulationGravity>(*physics, levelGravity_);
    BindButtons();
}

void Simulator::BindButtons() {
    Screen& screen = GetScreen();
    // The Stop button hides itself and the head before stopping; Enter shows both again.
    BindClick(screen, "StopButton", [&screen](Widget& stop) {
        stop.Hide();
        if (Widget* head = screen.FindWidget("ZuboHead")) head->Hide();
        if (World* world = GetWorld()) world->StopSimulation();
    });
    World* world = GetWorld();
    // There is a menu only when the World's factory supplies one; without it, the Menu button and
    // Escape do nothing.
    if (world && world->Factory().gameMenu) gameMenu_ = world->Factory().gameMenu(screen);
    BindClick(screen, "MenuButton", [this](Widget&) {
        if (gameMenu_) gameMenu_->Show();
    });
    BindSpeedButtons(screen);
}

Simulator::~Simulator() {
    if (EffectsInterface* effects = GetEffects()) effects->StopAll();
    if (SoundInterface* sound = GetSoundInterface()) sound->StopAllSounds();
    // The objects go before the gravity: their bodies leave the physics
    // world first.
    Objects().Clear();
    SetEmotionManager(nullptr);
    gravity_.reset();
    winScript_.reset();
}

void Simulator::ToggleWinConditionDrawing() { g_drawWinCondition = !g_drawWinCondition; }

// Visible objects are copied except the mood body, and objects that CopyObject cannot copy are
// skipped. The mood body instead comes from the copied emotion manager. Without source moods, this
// mode keeps whatever emotion manager it had.
void Simulator::CopyLevel(EditingMode& source) {
    CopyPresentation(source);
    source.Objects().Flush();
    EmotionManager* sourceEmotions = source.Emotions();
    Object* chosenBody = sourceEmotions ? sourceEmotions->GetCurrentObject() : nullptr;
    for (Object* original : source.Objects().GetObjects()) {
        if (!original->GetVisibility() || original == chosenBody) continue;
        Object* copy = Manager().CopyObject(*original);
        if (!copy) continue;
        StartCopy(*copy, original->Id());
        Objects().AddObject(copy);
    }
    if (sourceEmotions) {
        auto emotions = std::make_unique<EmotionManager>(Manager(), this);
        emotions->CopyFrom(*sourceEmotions);
        if (Object* body = emotions->GetCurrentObject()) {
            StartCopy(*body, body->Id());
            Objects().AddObject(body);
        }
        SetEmotionManager(std::move(emotions));
    }
    // Flushed so that every copy is in the list before the first tick.
    Objects().Flush();
}

void Simulator::SetLevel(const std::string& name, const std::string& screenFile) {
    levelName_ = name;
    const std::string path = ResolvePath("LEVELS:Game/" + name + ".win");
    auto script = std::make_unique<LuaDataFile>();
    // The helper script runs into the same state first, so the level's script can use its
    // functions; whether that helper ran is not checked.
    script->NewState(TrustForPath(path));
    script->RunFile(ResolvePath("DATA:Levels/Utility/GoalUtils.lua"));
    // A failed level script leaves winScript_ as it was, and CallWinFunction then does nothing.
    if (script->RunFile(path)) {
        winScript_ = std::move(script);
    } else {
        Log::Message("error loading win condition: %s", path.c_str());
    }
    // The level's screen is loaded only when its file exists.
    if (!screenFile.empty() && files::Exists(ResolvePath(screenFile))) GetScreen().Load(screenFile);
}

void Simulator::CallWinFunction(const char* name) {
    if (!winScript_) return;
    lua_State* L = winScript_->State();
    if (!L) return;
    // The global is checked to be a function, so a script without Update or Draw is fine; the pop
    // keeps the Lua stack balanced.
    lua_getglobal(L, name);
    const bool present = lua_isfunction(L, -1);
    lua_pop(L, 1);
    if (present) winScript_->CallFunction(name);
    // A win condition the guard had to stop would be stopped again on every
    // tick: it is dropped, and the run can no longer be won, not even by a
    // flag it set before it ran away.
    if (LuaStateWasStopped(L)) {
        winFlag_ = false;
        Log::Warning("The win condition of level %s was stopped; the level cannot be won in this run",
                     levelName_.c_str());
        winScript_.reset();
        winScriptStopped_ = true;
    }
}

void Simulator::TickUpdate(float step) {
    World* world = GetWorld();
    ScrollImages(step);
    {
        ProfileScope collisions("Collision detection");
        // Collisions are detected even while paused, but the script's Update runs only when the
        // run is not paused.
        DetectObjectCollisions(Objects().GetObjects(), world ? &world->CollisionReports() : nullptr);
    }
    if (!world || !world->Paused()) {
        ProfileScope scriptUpdate("Script Update");
        CallWinFunction("Update");
    }
    SoundInterface* sound = GetSoundInterface();
    // When a song ends, the playlist is shuffled and its new first song is played.
    if (sound && sound->IsMusicFinished()) {
        ShuffleMusic();
        if (!MusicList().empty()) sound->PlayMusic(MusicList().front(), false);
    }
    if (gravity_) gravity_->Tick();
    GamePart::TickUpdate(step);
    // Paused ticks are not counted as still ones, so a pause never ends the run.
    if (!world || !world->Paused()) WatchForStillness();
}

void Simulator::WatchForStillness() {
    const std::vector<Object*>& objects = Objects().GetObjects();
    // A change in the object count counts as movement, and resize makes room for any new entries.
    bool moved = objects.size() != lastPositions_.size();
    lastPositions_.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Vector2 now = objects[i]->GetPosition();
        const Vector2 step = now - lastPositions_[i];
        // Squared distances are compared to avoid a square root. Killed objects do not count: one
        // object moving more than kStillDistance in a tick sets stillTicks_ back to 0.
        if (!objects[i]->Killed() && step.x * step.x + step.y * step.y > kStillDistance * kStillDistance)
            moved = true;
        lastPositions_[i] = now;
    }
    stillTicks_ = moved ? 0 : stillTicks_ + 1;
}

bool Simulator::ZuboOffTheEdge() {
    EmotionManager* emotions = Emotions();
    Object* zubo = emotions ? emotions->GetCurrentObject() : nullptr;
    if (!zubo) return false;
    const Vector2 at = zubo->GetPosition();
    // Only left, right and below are checked, so Zubo thrown above the top is not counted as off
    // the edge.
    return at.x < -kEdgeMargin || at.x > kVirtualWidth + kEdgeMargin ||
           at.y > kVirtualHeight + kEdgeMargin;
}

void Simulator::GiveUp(const std::string& message) {
    World* world = GetWorld();
    // This acts only while this is the World's running simulator, so a second call after the run
    // has stopped does nothing.
    if (!world || !world->Simulating() || world->GetSimulator() != this) return;
    gaveUp_ = message;
    Log::Message("The run of level %s ended: %s", levelName_.c_str(), message.c_str());
    world->StopSimulation();
    if (EditingMode* editing = world->Editing()) editing->GetScreen().ShowMessage(message);
}

void Simulator::Enter() {
    Screen& screen = GetScreen();
    for (const char* name : {"StopButton", "ZuboHead"})
        if (Widget* widget = screen.FindWidget(name)) widget->Show();
    ShowSpeedButtons(screen);
}

void Simulator::ShowGoalBox(const std::string& widgetName, const Vector2& position, const std::string& text,
                            const std::string& textWidget, const std::string& button) {
    Screen& screen = GetScreen();
    Widget* box = screen.FindWidget(widgetName);
    if (!box) {
        Log::Warning("ShowGoalBox failed, no widget '%s' found.", widgetName.c_str());
        return;
    }
    // A missing text widget or text extension only leaves the old text; a missing modal extension
    // stops here.
    box->SetPosition(position);
    if (Widget* label = screen.FindWidget(textWidget))
        if (TextExt* words = label->Get<TextExt>()) words->SetText(text);
    ModalExt* modal = box->Get<ModalExt>();
    if (!modal) {
        Log::Warning("ShowGoalBox failed to show goal box because widget '%s' has no modal ext.", widgetName.c_str());
        return;
    }
    BindClick(screen, button, [modal](Widget&) { modal->Close(ModalExt::kOk); });
    World* world = GetWorld();
    // The World is paused before the box shows, and closing the box unpauses it.
    if (world) world->SetPaused(true);
    modal->WhenClosed([] {
        if (World* w = GetWorld()) w->SetPaused(false);
    });
    modal->Show();
}

void Simulator::DrawExtras(GraphicsEngine& engine, int layer) {
    if (g_drawWinCondition) CallWinFunction("Draw");
    if (layer == 1 && debug_switches::IsOn("Debug_DrawEatingArea"))
        EaterExtension::DrawEatingAreas(engine, Objects().GetObjects());
}

void Simulator::FrameHook() {
    UpdateHead();
    KillFallenObjects();
    TakeWin();
    World* world = GetWorld();
    // No run is given up once it has been won, while a win is pending, or while paused. Falling
    // off the edge is checked before stillness.
    if (levelCompleted_ || winFlag_ || (world && world->Paused())) return;
    if (ZuboOffTheEdge())
        GiveUp("Zubo fell off the edge. Try again!");
    else if (stillTicks_ >= kStillTicks)
        GiveUp("Nothing is moving. Try again!");
}

void Simulator::UpdateHead() {
    EmotionManager* emotions = Emotions();
    // The head's motions are reset only when the mood changes.
    if (!emotions || emotions->GetCurrentKind() == shownEmotion_) return;
    shownEmotion_ = emotions->GetCurrentKind();
    if (Object* head = HeadObject(GetScreen())) ShowMoodOnHead(*head, shownEmotion_);
}

void Simulator::KillFallenObjects() {
    for (Object* object : Objects().GetObjects())
        if (!object->Killed() && object->GetPosition().y > kKillDepth) object->KillMe();
}

void Simulator::TakeWin() {
    World* world = GetWorld();
    // A win flagged during a pause is taken after the pause ends. Clearing winFlag_ makes sure it
    // is taken once.
    if (!winFlag_ || (world && world->Paused())) return;
    levelCompleted_ = true;
    winFlag_ = false;
    if (world && world->Editing()) world->Editing()->RecordWin();
    if (world) world->SetPaused(true);
    if (SoundInterface* sound = GetSoundInterface())
        sound->PlaySound("level_complete", false, 0.0f, Vector2(0.0f, 0.0f));
    Log::Message("Level %s complete", levelName_.c_str());
    ShowWinDialog();
}

void Simulator::HandleInput(const RawInputEvent& event) {
    // Key events stop here; of the other events, only a button press reaches the objects, at the
    // event's coordinates.
    if (event.type == RawInputEvent::Key) {
        // Space or P pauses and resumes the run; Escape opens the menu.
        World* world = GetWorld();
        if ((event.key == kKeySpace || event.key == kKeyP) && world) world->TogglePause();
        if (event.key == kKeyEscape && gameMenu_) gameMenu_->Show();
        return;
    }
    if (event.type != RawInputEvent::ButtonDown) return;
    PassClick(Objects().GetObjects(), Vector2(static_cast<float>(event.x), static_cast<float>(event.y)));
}

float Simulator::CurrentGravity() const { return gravity_ ? gravity_->Current() : levelGravity_; }

void Simulator::SetGravity(int gravity, int ticks) {
    // When the script's gravity is accepted, the walking extensions of living objects are reset.
    if (!SetScriptGravity(gravity_.get(), gravity, ticks)) return;
    for (Object* object : Objects().GetObjects())
        if (!object->Killed())
            if (WalkingExtension* walking = object->Get<WalkingExtension>()) walking->Reset();
}

}  // namespace zubo
