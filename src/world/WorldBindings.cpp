// The world's global script functions.

#include "world/WorldBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Colour.h"
#include "core/Vector2.h"
#include "data/ScriptList.h"
#include "world/EditingMode.h"
#include "world/GamePart.h"
#include "world/LevelFile.h"
#include "world/Simulator.h"

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "objects/Object.h"
#include "script/GlobalScriptState.h"
#include "behaviours/Explosion.h"
#include "data/LuaObjectManager.h"
#include "diagnostics/DebugSwitches.h"
#include "fx/Effects.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "objects/ObjectManager.h"
#include "physics/Gravity.h"
#include "world/World.h"

namespace zubo {
namespace {

// When a global script state exists, the code runs in it. Without one, the text is only written to
// the log and nothing runs.
void World_DoString(const std::string& code) {
    if (GlobalScriptState* state = GetGlobalScriptState())
        state->RunString(code, true);
    else
        Log::Text(code);
}

// The render timer fires that many times a second.
void World_SetFPS(int frames) {
    // The integer is widened to float for World::SetFPS. Without a world the call is dropped.
    if (World* world = GetWorld()) world->SetFPS(static_cast<float>(frames));
}

// Returns null when no level is current, so every caller below checks the result before using it.
EmotionManager* CurrentEmotions() {
    LevelContext* level = CurrentLevel();
    return level ? level->Emotions() : nullptr;
}

// Zubo's body for its mood now; nil outside a level.
Object* World_GetZubo() {
    EmotionManager* emotions = CurrentEmotions();
    return emotions ? emotions->GetCurrentObject() : nullptr;
}

// Numbers from scripts arrive as signed integers: luabind turns a Lua number
// into an unsigned long by a float cast that is undefined for negatives, so no
// binding takes one. Each checks its range before narrowing.

// Pushes Zubo's mood towards the kind (0 happy, 1 scared, 2 angry).
void World_ChangeEmotion(long kind, unsigned int amount) {
    EmotionManager* emotions = CurrentEmotions();
    // Out-of-range kinds are ignored without any log entry, e.g. -1, or anything above kAngry's
    // value. Calls made outside a level are ignored the same way.
    if (!emotions || kind < 0 || kind > static_cast<long>(Emotion::kAngry)) return;
    emotions->ChangeEmotion(static_cast<int>(kind), amount);
}

// Flips the world's simulation state; there is no separate start or stop call here.
void World_ToggleSimulation() {
    if (World* world = GetWorld()) world->ToggleSimulation();
}

bool World_IsSimulating() {
    World* world = GetWorld();
    // Also false when there is no world, so a script cannot tell "no world" apart from "not
    // simulating".
    return world && world->Simulating();
}

void World_Pause() {
    World* world = GetWorld();
    // Pausing is refused while the main menu is kept. Because TogglePause flips the state, calling
    // this twice resumes play.
    if (world && !world->KeepMainMenu()) world->TogglePause();
}

bool World_IsPaused() {
    World* world = GetWorld();
    return world && world->Paused();
}

bool World_IsInMainMenu() {
    World* world = GetWorld();
    return world && world->KeepMainMenu();
}

void World_SetGameSpeed(long speed) {
    // The speed must fit in an int before narrowing. For example, 3000000000 exceeds 2147483647
    // and is dropped silently.
    if (speed < std::numeric_limits<int>::min() || speed > std::numeric_limits<int>::max()) return;
    if (World* world = GetWorld()) world->SetGameSpeed(static_cast<int>(speed));
}

// Returns the simulator only while the world is simulating. This means WinFlag, gravity, goal-box
// and CreateObject calls act only on a live run.
Simulator* RunningSimulator() {
    World* world = GetWorld();
    return world && world->Simulating() ? world->GetSimulator() : nullptr;
}

void World_SetWinFlag() {
    // Outside a run, the flag is not stored for later; only a warning is logged.
    if (Simulator* simulator = RunningSimulator())
        simulator->SetWinFlag();
    else
        Log::Warning("World_SetWinFlag called when not simulating!");
}

void World_SetGravity(int gravity, int ticks) {
    // Both branches pass gravity and ticks through unchanged and differ only in the simulator
    // argument. That way SetScriptGravity owns the refusal outside a run.
    if (Simulator* simulator = RunningSimulator())
        simulator->SetGravity(gravity, ticks);
    else
        SetScriptGravity(nullptr, gravity, ticks);  // refused, with its message
}

void World_ShowGoalBox(const std::string& widget, const Vector2& position, const std::string& text,
                       const std::string& textWidget, const std::string& button) {
    // Outside a run this only logs a warning, whose text uses the name World_MessageBox.
    if (Simulator* simulator = RunningSimulator())
        simulator->ShowGoalBox(widget, position, text, textWidget, button);
    else
        Log::Warning("World_MessageBox called when not simulating!");
}

void World_SetLevelModulate(const Colour& colour) {
    // Passes the Colour's `value` member on to the world.
    if (World* world = GetWorld()) world->SetLevelModulate(colour.value);
}

// The current mode, or the editing mode when the current one is the menu.
GamePart* ModeForImages() {
    World* world = GetWorld();
    if (!world) return nullptr;
    // A null current mode also falls through to Editing(). If that is null too, image calls do
    // nothing.
    GamePart* mode = world->CurrentMode();
    if (mode && mode->Kind() != PartKind::MainMenu) return mode;
    return world->Editing();
}

void World_AddBackgroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                              float speed, const Colour& colour) {
    // The image goes to whichever mode ModeForImages chose, so a call from the main menu adds it
    // to the editing mode.
    if (GamePart* mode = ModeForImages()) mode->AddBackgroundImage(image, placement, direction, speed, colour.value);
}

void World_AddForegroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                              float speed, const Colour& colour) {
    // Same target choice as the background call, but the image is added to the foreground.
    if (GamePart* mode = ModeForImages()) mode->AddForegroundImage(image, placement, direction, speed, colour.value);
}

luabind::object World_GetObjects(lua_State* L) {
    // The table is 1-based to match Lua arrays. It stays empty when there is no world or current
    // mode.
    luabind::object list = luabind::newtable(L);
    World* world = GetWorld();
    if (GamePart* mode = world ? world->CurrentMode() : nullptr) {
        int index = 1;
        // Order follows the mode's object list, e.g. three objects give keys 1, 2 and 3.
        for (Object* object : mode->Objects().GetObjects()) list[index++] = object;
    }
    // MakeIterableList works on the table at the top of the stack. The table is pushed for it and
    // popped afterwards so the Lua stack ends up balanced. The returned luabind::object still
    // refers to the table.
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

Object* World_GetObjectByID(long id) {
    // IDs outside 0..2147483647 return nil before narrowing, e.g. -1 or 4294967296.
    if (id < 0 || id > std::numeric_limits<std::int32_t>::max()) return nullptr;
    World* world = GetWorld();
    GamePart* mode = world ? world->CurrentMode() : nullptr;
    return mode ? mode->Objects().GetObjectByID(static_cast<std::int32_t>(id)) : nullptr;
}

void World_SaveLevel() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) {
        Log::Warning("trying to save when not in creator");
        return;
    }
    // Saves under the editing mode's current level name. Scripts cannot choose another name.
    editing->SaveLevel(editing->LevelName());
}

bool World_IsInLevelEditor() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) {
        Log::Warning("World_IsInLevelEditor: not in creator");
        return false;
    }
    // Only the LevelEditor kind counts, so a Builder editing mode gives false without a warning.
    return editing->Kind() == PartKind::LevelEditor;
}

// Toggles a static Simulator setting, so it works with or without a world or a run.
void Debug_ShowWinCond() { Simulator::ToggleWinConditionDrawing(); }

// Only while simulating: the object joins the run at the position, updating.
Object* World_CreateObject(const std::string& blueprint, const Vector2& position) {
    Simulator* simulator = RunningSimulator();
    ObjectManager* objects = GetObjectManager();
    if (!simulator || !objects) return nullptr;
    // The cap counts the running simulator's objects. At kMaxLevelObjects or more, nothing is
    // created and nil is returned.
    if (simulator->Objects().GetObjects().size() >= kMaxLevelObjects) {
        Log::Warning("World_CreateObject: the level already holds %zu objects", kMaxLevelObjects);
        return nullptr;
    }
    Object* object = objects->CreateObject(blueprint);
    // If CreateObject yields null, nil is returned and the run's list is left untouched.
    if (!object) return nullptr;
    // The object joins the run's list first, then is placed at the position and switched to
    // updating.
    simulator->Objects().AddObject(object);
    object->PlaceAtRest(position);
    object->SetUpdate(true);
    return object;
}

void World_Alert(const Vector2& position, float radius) {
    // Without a message router the alert is dropped. Otherwise an AlertMessage with the position
    // and radius is posted.
    if (MessageRouter* router = GetMessageRouter()) router->Post(AlertMessage(position, radius));
}

void World_Scare(const Vector2& position, float radius, int amount) {
    // Like World_Alert, but the posted ScareMessage also carries the amount.
    if (MessageRouter* router = GetMessageRouter()) router->Post(ScareMessage(position, radius, amount));
}

// Does not check RunningSimulator, so it is not limited to a live run.
void World_CreateExplosion(const Vector2& position, float radius) { CreateExplosion(position, radius); }

FXHandle World_CreateEffect(const std::string& effect, const Vector2& position) {
    // Returns StartEffect's handle so a script can keep it.
    return StartEffect(effect, nullptr, position);
}

bool World_AllLevelsComplete() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    // True only in a Builder editing mode that reports every level complete. Any other mode gives
    // false without a warning.
    return editing && editing->Kind() == PartKind::Builder && editing->AllLevelsComplete();
}

// The level editor is entered with the option -leveleditor only.
void World_StartLevelEditor() {}

// Shows the dialogs prefix1 ... prefixN one after another: each opens when
// the one before it closes; a missing one ends the chain.
void ShowDialogChain(const std::string& prefix, long next, long count) {
    // Recursion ends once next passes count. For example, prefix "Intro" with count 3 shows
    // Intro1, Intro2, Intro3, and a count of 0 shows nothing.
    if (next > count) return;
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    const std::string name = prefix + std::to_string(next);
    // The lambda copies prefix, next and count because it runs later, after this call and the
    // caller's string are gone. If ShowModalDialog returns false, no successor is registered, so
    // the chain stops at that dialog.
    if (!editing || !editing->GetScreen().ShowModalDialog(name, [prefix, next, count] {
            ShowDialogChain(prefix, next + 1, count);
        }))
        Log::Warning("Dialog: %s does not exist!", name.c_str());
}

void World_ShowDialog(const std::string& widget) {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    // A single dialog with no follow-up. A missing editing mode gets the same warning as a missing
    // widget.
    if (!editing || !editing->GetScreen().ShowModalDialog(widget))
        Log::Warning("Dialog: %s does not exist!", widget.c_str());
}

// Numbering starts at 1, so a prefix of "Tip" first shows "Tip1".
void World_ShowDialogs(const std::string& prefix, long count) { ShowDialogChain(prefix, 1, count); }

void Creator_Undo() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) {
        Log::Warning("trying to undo when not in creator");
        return;
    }
    // While an action is in progress, undo is skipped without a warning.
    if (!editing->ActionInProgress()) editing->Undo();
}

void Creator_Redo() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) {
        Log::Warning("trying to redo when not in creator");
        return;
    }
    // While an action is in progress, redo is skipped the same way as undo.
    if (!editing->ActionInProgress()) editing->Redo();
}

// The profiler display reads this switch.
// Switches the profiler's table on or off.
void Profile() {
    // Does nothing when no profiler exists.
    if (Profiler* profiler = GetProfiler()) profiler->Toggle();
}

// A short account of what the game holds now, for a developer.
void MemDump() {
    ObjectManager* objects = GetObjectManager();
    LuaObjectManager* files = GetLuaObjectManager();
    // A missing manager counts as 0 instead of stopping the dump.
    Log::Message("MemDump: %zu objects, %zu cached Lua files", objects ? objects->AllObjects().size() : 0,
                 files ? files->CachedFileCount() : 0);
}

// Switches of debugging aids; each flips a switch of its own.
template <const char* Name>
void FlipSwitch() {
    // Each distinct array gives its own instantiation and so its own argument-less function. That
    // lets luabind::def register one plain function per switch.
    debug_switches::Toggle(Name);
}

// Each array serves as both the Lua function name and the switch name, so every debug function is
// called by the name of the switch it flips.
constexpr char kShowActions[] = "Debug_ShowActions";
constexpr char kShowLights[] = "Debug_ShowLights";
constexpr char kDrawEatingArea[] = "Debug_DrawEatingArea";
constexpr char kAttachments[] = "Debug_Attachments";
constexpr char kWorldSpace[] = "Debug_WorldSpace";
constexpr char kMousePos[] = "Debug_MousePos";
constexpr char kAnims[] = "Debug_Anims";
constexpr char kFrameRate[] = "Debug_FrameRate";
constexpr char kShowGUID[] = "Debug_ShowGUID";
constexpr char kShowMemInfo[] = "Debug_ShowMemInfo";
constexpr char kShowParticles[] = "Debug_ShowParticles";
constexpr char kShowWalkers[] = "Debug_ShowWalkers";
constexpr char kShowWalkable[] = "Debug_ShowWalkable";
constexpr char kShowFacing[] = "Debug_ShowFacing";
constexpr char kCollisionZones[] = "Debug_CollisionZones";
constexpr char kCollisions[] = "Debug_Collisions";

}  // namespace

void RegisterWorldBindings(lua_State* L) {
    // Registers every binding as a global function of L. Each Lua name equals its C++ function
    // name, except the debug switches, which take their array's text.
    luabind::module(L)[
        luabind::def("World_DoString", &World_DoString),
        luabind::def("World_SetFPS", &World_SetFPS),
        luabind::def("World_GetZubo", &World_GetZubo),
        luabind::def("World_ChangeEmotion", &World_ChangeEmotion),
        luabind::def("World_ToggleSimulation", &World_ToggleSimulation),
        luabind::def("World_IsSimulating", &World_IsSimulating),
        luabind::def("World_Pause", &World_Pause),
        luabind::def("World_IsPaused", &World_IsPaused),
        luabind::def("World_IsInMainMenu", &World_IsInMainMenu),
        luabind::def("World_IsInLevelEditor", &World_IsInLevelEditor),
        luabind::def("World_SetGameSpeed", &World_SetGameSpeed),
        luabind::def("World_SetWinFlag", &World_SetWinFlag),
        luabind::def("World_SetGravity", &World_SetGravity),
        luabind::def("World_ShowGoalBox", &World_ShowGoalBox),
        luabind::def("World_SetLevelModulate", &World_SetLevelModulate),
        luabind::def("World_AddBackgroundImage", &World_AddBackgroundImage),
        luabind::def("World_AddForegroundImage", &World_AddForegroundImage),
        luabind::def("World_GetObjects", &World_GetObjects),
        luabind::def("World_GetObjectByID", &World_GetObjectByID),
        luabind::def("World_SaveLevel", &World_SaveLevel),
        luabind::def("Debug_ShowWinCond", &Debug_ShowWinCond),
        luabind::def("World_CreateObject", &World_CreateObject),
        luabind::def("World_Alert", &World_Alert),
        luabind::def("World_Scare", &World_Scare),
        luabind::def("World_CreateExplosion", &World_CreateExplosion),
        luabind::def("World_CreateEffect", &World_CreateEffect),
        luabind::def("World_AllLevelsComplete", &World_AllLevelsComplete),
        luabind::def("World_StartLevelEditor", &World_StartLevelEditor),
        luabind::def("World_ShowDialog", &World_ShowDialog),
        luabind::def("World_ShowDialogs", &World_ShowDialogs),
        luabind::def("Creator_Undo", &Creator_Undo),
        luabind::def("Creator_Redo", &Creator_Redo),
        luabind::def("Profile", &Profile),
        luabind::def("MemDump", &MemDump),
        luabind::def(kShowActions, &FlipSwitch<kShowActions>),
        luabind::def(kShowLights, &FlipSwitch<kShowLights>),
        luabind::def(kDrawEatingArea, &FlipSwitch<kDrawEatingArea>),
        luabind::def(kAttachments, &FlipSwitch<kAttachments>),
        luabind::def(kWorldSpace, &FlipSwitch<kWorldSpace>),
        luabind::def(kMousePos, &FlipSwitch<kMousePos>),
        luabind::def(kAnims, &FlipSwitch<kAnims>),
        luabind::def(kFrameRate, &FlipSwitch<kFrameRate>),
        luabind::def(kShowGUID, &FlipSwitch<kShowGUID>),
        luabind::def(kShowMemInfo, &FlipSwitch<kShowMemInfo>),
        luabind::def(kShowParticles, &FlipSwitch<kShowParticles>),
        luabind::def(kShowWalkers, &FlipSwitch<kShowWalkers>),
        luabind::def(kShowWalkable, &FlipSwitch<kShowWalkable>),
        luabind::def(kShowFacing, &FlipSwitch<kShowFacing>),
        luabind::def(kCollisionZones, &FlipSwitch<kCollisionZones>),
        luabind::def(kCollisions, &FlipSwitch<kCollisions>)
    ];
}

}  // namespace zubo
