#pragma once
// A script library: registers its functions and classes into every fresh
// Lua state. Registration must keep nothing of the state, which may be
// closed at any time after.

namespace zubo {

class LuaDataFile;

class LuaLib {
public:
    virtual ~LuaLib() = default;
    virtual void Register(LuaDataFile& file) = 0;
};

}  // namespace zubo
