#pragma once

struct lua_State;

namespace zubo {

// Registers "UI_DebugRender", "UI_DebugEvents", "UI_ReloadGUI",
// "Input_GetMousePos", "Input_SetMousePos" and "Bind".
void RegisterGuiBindings(lua_State* L);

}  // namespace zubo
