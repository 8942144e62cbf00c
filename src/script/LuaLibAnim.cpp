// The animation library: the classes "Animation", "Motion" and "MotionModel",
// registered here as the animation subsystem provides them.

#include "script/ScriptLibraries.h"

namespace zubo {

void LuaLibAnim::Register(LuaDataFile&) {}

}  // namespace zubo
