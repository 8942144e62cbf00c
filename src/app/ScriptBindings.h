#pragma once
// The game's script libraries, made from every module's bindings (the one
// table of them is in ScriptBindings.cpp).

#include <memory>

#include "script/LuaLib.h"

namespace zubo {

class LuaLibManager;

// Value types, Object and the extension classes, the game's global
// functions (log, file cache, world, lights and debug drawing).
std::unique_ptr<LuaLib> MakeGameLibrary();
// "Animation", "Motion" and "MotionModel".
std::unique_ptr<LuaLib> MakeAnimLibrary();
// The effects and sound libraries; they register their classes as those
// subsystems grow.
std::unique_ptr<LuaLib> MakeFXLibrary();
std::unique_ptr<LuaLib> MakeSoundLibrary();

// Appends the four libraries in this order (game, animation, effects, sound).
void AddGameLibraries(LuaLibManager& manager);

}  // namespace zubo
