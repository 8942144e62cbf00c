#pragma once
// The game library's functions for lights, ambient light and debug drawing.

struct lua_State;

namespace zubo {

// Registers "World_CreateLight", "World_MoveLight", "World_LightExists",
// "World_RemoveLight", "World_SetLightAttenuation", "World_SetGlobalAmbient",
// "Debug_DrawText" and "Debug_DrawLine".
void RegisterGraphicsBindings(lua_State* L);

}  // namespace zubo
