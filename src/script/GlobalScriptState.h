#pragma once
// The one Lua state in which the world's own scripts run: "DATA:WorldData.lua",
// "DATA:localexec.lua", win conditions, World_DoString and the per-tick
// "Update". It has the same environment as every other state; once it has run
// a file under "LEVELS:" (a win condition) it keeps the shared-file rules of
// data/LuaSandbox.h for good.

#include <string>

#include "data/LuaDataFile.h"

namespace zubo {

class GlobalScriptState {
public:
    GlobalScriptState();

    // Runs a file given by logical path (a plain path when no alias matches).
    bool RunFile(const std::string& path);
    // With `log` set, the text or the name goes to the log first.
    bool RunString(const std::string& text, bool log);
    bool CallFunction(const std::string& name, bool log);

    // The end of every simulation tick: collect garbage once it may have
    // reached LuaDataFile::kTickGarbageLimit, then call the global "Update".
    void CollectAndUpdate();

    lua_State* State() const { return file_.State(); }
    LuaDataFile& File() { return file_; }

private:
    LuaDataFile file_;
};

// The state of row "Lua Game Lib"; none before it starts.
GlobalScriptState* GetGlobalScriptState();
void SetGlobalScriptState(GlobalScriptState* state);

}  // namespace zubo
