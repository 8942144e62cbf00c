// The world's global script functions.

#include "world/WorldBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <string>

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "script/GlobalScriptState.h"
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

}  // namespace

void RegisterWorldBindings(lua_State* L) {
    luabind::module(L)[
        luabind::def("World_DoString", &World_DoString),
        luabind::def("World_SetFPS", &World_SetFPS),
        luabind::def("World_GetZubo", &World_GetZubo),
        luabind::def("World_ChangeEmotion", &World_ChangeEmotion)
    ];
}

}  // namespace zubo
