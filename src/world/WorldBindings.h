#pragma once
// Lua bindings of the world: "World_DoString" and "World_SetFPS".

struct lua_State;

namespace zubo {

void RegisterWorldBindings(lua_State* L);

}  // namespace zubo
