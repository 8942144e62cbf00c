/*
 * Wraps one LuaDataFile whose state is created in the constructor. Paths are resolved through the
 * aliases before a file runs, and script text or function names are logged on request. A
 * file-scope pointer, set and read through the two free functions, makes the instance reachable
 * from other code.
 */
#include "script/GlobalScriptState.h"

#include <lua.hpp>

#include "data/PathAliases.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {
// Not owning. It stays null until SetGlobalScriptState is called, and callers check for null.
GlobalScriptState* g_state = nullptr;
}

GlobalScriptState::GlobalScriptState() { file_.NewState(); }

bool GlobalScriptState::RunFile(const std::string& path) {
    return file_.RunFile(ResolveOrKeep(path));
}

bool GlobalScriptState::RunString(const std::string& text, bool log) {
    if (log) Log::Text(text);
    return file_.RunString(text);
}

bool GlobalScriptState::CallFunction(const std::string& name, bool log) {
    if (log) Log::Text(name);
    return file_.CallFunction(name);
}

void GlobalScriptState::CollectAndUpdate() {
    file_.CollectOnceGarbageMayReach(LuaDataFile::kTickGarbageLimit);
    // Logging is off here, so the per-tick call does not write to the log each tick.
    CallFunction("Update", false);
}

GlobalScriptState* GetGlobalScriptState() { return g_state; }
void SetGlobalScriptState(GlobalScriptState* state) { g_state = state; }

}  // namespace zubo
