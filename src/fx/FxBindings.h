#pragma once

struct lua_State;

namespace zubo {

// The effects library: "FXHandle", "FXParticle" with the "Layers" table,
// "FXParticles", "CustomSpawnPolicy", "CustomPatternPolicy" and
// "FX_SpawnEffect".
void RegisterFxBindings(lua_State* L);

}  // namespace zubo
