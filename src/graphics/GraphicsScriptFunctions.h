#pragma once
// The game library's functions for lights, ambient light and debug drawing.

namespace zubo {

class LuaDataFile;

// Registers "World_CreateLight", "World_MoveLight", "World_LightExists",
// "World_RemoveLight", "World_SetLightAttenuation", "World_SetGlobalAmbient",
// "Debug_DrawText" and "Debug_DrawLine" in the file's state.
void RegisterGraphicsFunctions(LuaDataFile& file);

}  // namespace zubo
