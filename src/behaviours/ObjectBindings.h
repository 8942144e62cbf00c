#pragma once
// Lua bindings of Object and of the extension classes scripts reach through it.

struct lua_State;

namespace zubo {

void RegisterObjectBindings(lua_State* L);

}  // namespace zubo
