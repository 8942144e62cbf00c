// The world's global script functions.

#include "world/WorldBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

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
#include "objects/Object.h"
#include "script/GlobalScriptState.h"
#include "physics/Gravity.h"
#include "world/World.h"

namespace zubo {
namespace {

void World_DoString(const std::string& code) {
    if (GlobalScriptState* state = GetGlobalScriptState())
        state->RunString(code, true);
    else
        Log::Text(code);
}

// The render timer fires that many times a second.
void World_SetFPS(int frames) {
    if (World* world = GetWorld()) world->SetFPS(static_cast<float>(frames));
}

EmotionManager* CurrentEmotions() {
    LevelContext* level = CurrentLevel();
    return level ? level->Emotions() : nullptr;
}

// Zubo's body for its mood now; nil outside a level.
Object* World_GetZubo() {
    EmotionManager* emotions = CurrentEmotions();
    return emotions ? emotions->GetCurrentObject() : nullptr;
}

// Pushes Zubo's mood towards the kind (0 happy, 1 scared, 2 angry).
void World_ChangeEmotion(unsigned long kind, unsigned int amount) {
    EmotionManager* emotions = CurrentEmotions();
    // Checked before narrowing, so that no huge kind wraps round to a mood.
    if (!emotions || kind > static_cast<unsigned long>(Emotion::kAngry)) return;
    emotions->ChangeEmotion(static_cast<int>(kind), amount);
}

void World_ToggleSimulation() {
    if (World* world = GetWorld()) world->ToggleSimulation();
}

bool World_IsSimulating() {
    World* world = GetWorld();
    return world && world->Simulating();
}

void World_Pause() {
    World* world = GetWorld();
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

void World_SetGameSpeed(unsigned long speed) {
    if (World* world = GetWorld()) world->SetGameSpeed(static_cast<int>(speed));
}

Simulator* RunningSimulator() {
    World* world = GetWorld();
    return world && world->Simulating() ? world->GetSimulator() : nullptr;
}

void World_SetWinFlag() {
    if (Simulator* simulator = RunningSimulator())
        simulator->SetWinFlag();
    else
        Log::Warning("World_SetWinFlag called when not simulating!");
}

void World_SetGravity(int gravity, int ticks) {
    if (Simulator* simulator = RunningSimulator())
        simulator->SetGravity(gravity, ticks);
    else
        SetScriptGravity(nullptr, gravity, ticks);  // refused, with its message
}

void World_ShowGoalBox(const std::string& widget, const Vector2&, const std::string&, const std::string&,
                       const std::string&) {
    if (!RunningSimulator()) {
        Log::Warning("World_MessageBox called when not simulating!");
        return;
    }
    // The screen's widgets are not drawn yet, so no goal box can be found.
    Log::Warning("ShowGoalBox failed, no widget '%s' found.", widget.c_str());
}

void World_SetLevelModulate(const Colour& colour) {
    if (World* world = GetWorld()) world->SetLevelModulate(colour.value);
}

// The current mode, or the editing mode when the current one is the menu.
GamePart* ModeForImages() {
    World* world = GetWorld();
    if (!world) return nullptr;
    GamePart* mode = world->CurrentMode();
    if (mode && mode->Kind() != PartKind::MainMenu) return mode;
    return world->Editing();
}

void World_AddBackgroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                              float speed, const Colour& colour) {
    if (GamePart* mode = ModeForImages()) mode->AddBackgroundImage(image, placement, direction, speed, colour.value);
}

void World_AddForegroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                              float speed, const Colour& colour) {
    if (GamePart* mode = ModeForImages()) mode->AddForegroundImage(image, placement, direction, speed, colour.value);
}

luabind::object World_GetObjects(lua_State* L) {
    luabind::object list = luabind::newtable(L);
    World* world = GetWorld();
    if (GamePart* mode = world ? world->CurrentMode() : nullptr) {
        int index = 1;
        for (Object* object : mode->Objects().GetObjects()) list[index++] = object;
    }
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

Object* World_GetObjectByID(unsigned long id) {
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
    editing->SaveLevel(editing->LevelName());
}

bool World_IsInLevelEditor() {
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) {
        Log::Warning("World_IsInLevelEditor: not in creator");
        return false;
    }
    return editing->Kind() == PartKind::LevelEditor;
}

void Debug_ShowWinCond() { Simulator::ToggleWinConditionDrawing(); }

}  // namespace

void RegisterWorldBindings(lua_State* L) {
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
        luabind::def("Debug_ShowWinCond", &Debug_ShowWinCond)
    ];
}

}  // namespace zubo
