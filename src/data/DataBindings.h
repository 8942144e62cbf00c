#pragma once
// Lua bindings of the log and the file cache: "Print" and "ToggleForceReload".

struct lua_State;

namespace zubo {

void RegisterDataBindings(lua_State* L);

}  // namespace zubo
