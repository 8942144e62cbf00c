// The game library: value types and the game's global script functions.

#include <luabind/luabind.hpp>

#include <string>

#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsScriptFunctions.h"
#include "script/GlobalScriptState.h"
#include "script/ScriptLibraries.h"
#include "world/World.h"

namespace zubo {
namespace {

// Script text is logged as it stands, never used as a format.
void Print(const std::string& text) { Log::Text(text); }

void ToggleForceReload() {
    if (LuaObjectManager* cache = GetLuaObjectManager()) cache->ToggleForceReload();
}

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

}  // namespace

void LuaLibGame::Register(LuaDataFile& file) {
    RegisterValueTypes(file);
    RegisterObjectClasses(file);
    luabind::module(file.State())[
        luabind::def("Print", &Print),
        luabind::def("ToggleForceReload", &ToggleForceReload),
        luabind::def("World_DoString", &World_DoString),
        luabind::def("World_SetFPS", &World_SetFPS)
    ];
    RegisterGraphicsFunctions(file);
}

}  // namespace zubo
