// The sound library: "SoundHandle" with "StopPatch", registered here as the
// sound interface provides it.

#include "script/ScriptLibraries.h"

namespace zubo {

void LuaLibSound::Register(LuaDataFile&) {}

}  // namespace zubo
