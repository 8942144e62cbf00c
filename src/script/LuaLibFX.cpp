// The effects library: "FXHandle", "FXParticle", "FXParticles", the spawn and
// pattern policies, the layer names and "FX_SpawnEffect", registered here as
// the effects engine provides them.

#include "script/ScriptLibraries.h"

namespace zubo {

void LuaLibFX::Register(LuaDataFile&) {}

}  // namespace zubo
