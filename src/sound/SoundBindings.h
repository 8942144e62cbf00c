#pragma once

struct lua_State;

namespace zubo {

// The sound library: "SoundHandle" and the functions "Sound_PlayMusic",
// "Sound_SetMusicVolume", "Sound_CreateSound" and "Sound_StopAll".
void RegisterSoundBindings(lua_State* L);

}  // namespace zubo
