#pragma once
// The list of script libraries ("Lua Lib Manager") and the environment that
// every Lua state of the game is opened with: the standard libraries,
// LoadFile, luabind, then every library in list order.

#include <memory>
#include <vector>

#include "script/LuaLib.h"

namespace zubo {

class LuaLibManager {
public:
    void Add(std::unique_ptr<LuaLib> library);
    void OpenEnvironment(LuaDataFile& file) const;
    std::size_t LibraryCount() const { return libraries_.size(); }

private:
    std::vector<std::unique_ptr<LuaLib>> libraries_;
};

// The manager of row "Lua Lib Manager". Setting it makes every new state get
// its environment; clearing it goes back to the bare data environment.
LuaLibManager* GetLuaLibManager();
void SetLuaLibManager(LuaLibManager* manager);

}  // namespace zubo
