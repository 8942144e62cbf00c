// The world's global script functions.

#include "world/WorldBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <string>

#include "diagnostics/Log.h"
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

}  // namespace

void RegisterWorldBindings(lua_State* L) {
    luabind::module(L)[
        luabind::def("World_DoString", &World_DoString),
        luabind::def("World_SetFPS", &World_SetFPS)
    ];
}

}  // namespace zubo
