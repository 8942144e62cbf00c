#pragma once
// What the game's Lua states may do, and the guard against scripts that never
// end.
//
// Every state loads Lua source only: load, loadfile and dofile refuse
// precompiled chunks, which Lua 5.2 runs without checking (a crafted one
// crashes the game). The only precompiled chunk the game runs is the ".luc"
// twin the file cache picks for a game file itself.
//
// Files under "LEVELS:" (levels, their ".win" win conditions and screens,
// profiles) are passed around between players, so they are code from
// strangers. A state that runs one is a shared-file state: it loses every way
// to start a program or write a file (io.popen, io.tmpfile, io.output with a
// file name, io.open for anything but reading), the debug functions that
// would undo this (debug.sethook, debug.getregistry, debug.setmetatable) and
// finalizers (setmetatable refuses a metatable with __gc). The os and package
// libraries are never opened, so os.execute, os.exit, os.remove, os.rename,
// os.tmpname, package.loadlib and require do not exist in any state. All the
// game's own functions stay.
//
// Every state also carries an instruction-count hook: a script that runs
// longer than the run limit (2 seconds) is stopped with a Lua error and a
// warning naming its file and function.

#include <cstdint>
#include <string>

struct lua_State;

namespace zubo {

enum class LuaTrust {
    kGameFile,    // the game's own files (DATA: and the like)
    kSharedFile,  // files under "LEVELS:"
};

// True when the path (logical, or resolved to a real one) lies under the
// "LEVELS:" directory.
bool IsSharedFilePath(const std::string& path);
LuaTrust TrustForPath(const std::string& path);

// Replaces load, loadfile and dofile of the base library with text-only ones.
void OpenTextOnlyLoaders(lua_State* L);

// Takes the shared-file state's functions away; once done it stays done.
void RestrictToSharedFiles(lua_State* L);
bool IsRestrictedToSharedFiles(lua_State* L);

// Installs the runaway guard's hook in a fresh state.
void WatchLuaState(lua_State* L);

// Marks a run of Lua code in the state (a chunk, a function call, a table read
// that may call metamethods). The run limit counts from the outermost run of
// the state. The garbage collector works only during runs, so that finalizers
// (script code too) run guarded and in protected mode.
class LuaRun {
public:
    explicit LuaRun(lua_State* L);
    ~LuaRun();
    LuaRun(const LuaRun&) = delete;
    LuaRun& operator=(const LuaRun&) = delete;

private:
    lua_State* L_;
};

// How many outermost runs the state has begun (0 for a state without the
// guard): no Lua code has run in it while the count stays the same.
std::uint64_t LuaRunCount(lua_State* L);

// The longest a run may take, in seconds of wall time (2 by default).
double LuaRunLimit();
void SetLuaRunLimit(double seconds);

// A full garbage collection in protected mode: a failing or runaway finalizer
// gives a warning instead of ending the game.
void CollectLuaGarbage(lua_State* L);

}  // namespace zubo
