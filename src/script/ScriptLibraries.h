#pragma once
// The game's four script libraries, appended to the library list in this
// order by row "Lua Game Lib". The animation, effects and sound libraries
// register the classes of their subsystems as those grow.

#include "script/LuaLib.h"

namespace zubo {

// Value types, the game's script classes and its global functions.
class LuaLibGame : public LuaLib {
public:
    void Register(LuaDataFile& file) override;
};

class LuaLibAnim : public LuaLib {
public:
    void Register(LuaDataFile& file) override;
};

class LuaLibFX : public LuaLib {
public:
    void Register(LuaDataFile& file) override;
};

class LuaLibSound : public LuaLib {
public:
    void Register(LuaDataFile& file) override;
};

// Registers Vector2, Colour and CollisionReport (ValueTypeBindings.cpp).
void RegisterValueTypes(LuaDataFile& file);
// Registers Object and the extension classes scripts reach through it
// (ObjectBindings.cpp).
void RegisterObjectClasses(LuaDataFile& file);

}  // namespace zubo
