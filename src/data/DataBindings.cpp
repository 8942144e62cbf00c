// The game's global script functions over the log and the file cache.

#include "data/DataBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <string>

#include "data/LuaObjectManager.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

// Script text is logged as it stands, never used as a format.
void Print(const std::string& text) { Log::Text(text); }

void ToggleForceReload() {
    if (LuaObjectManager* cache = GetLuaObjectManager()) cache->ToggleForceReload();
}

}  // namespace

void RegisterDataBindings(lua_State* L) {
    luabind::module(L)[
        luabind::def("Print", &Print),
        luabind::def("ToggleForceReload", &ToggleForceReload)
    ];
}

}  // namespace zubo
