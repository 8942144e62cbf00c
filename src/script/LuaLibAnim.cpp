// The animation library: the classes "Animation", "Motion" and "MotionModel".

#include "anim/AnimationScriptClasses.h"
#include "data/LuaDataFile.h"
#include "script/ScriptLibraries.h"

namespace zubo {

void LuaLibAnim::Register(LuaDataFile& file) { Anim::RegisterAnimationClasses(file.State()); }

}  // namespace zubo
