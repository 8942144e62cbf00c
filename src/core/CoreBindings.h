#pragma once
// Lua bindings of the value types: Vector2, Colour and CollisionReport.

struct lua_State;

namespace zubo {

void RegisterCoreBindings(lua_State* L);

}  // namespace zubo
