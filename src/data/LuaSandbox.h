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
// strangers. A state that runs one is a shared-file state, built from an
// allowlist (kSharedGlobals in LuaSandbox.cpp): its globals are emptied and
// given back only the names listed there, each with the reason it is safe:
// named base functions, copies of string, table and math (with string.rep
// and patterns bounded), and the game functions a level's scripts need. No
// io, os, debug, package, require, coroutine, binary chunks, finalizers, or
// game functions that reach past the level (World_DoString, Bind,
// World_SetFPS, ToggleForceReload, UI_ReloadGUI, Profile, MemDump, debug
// switches). A shared-file state may take at most kSharedMemoryLimit bytes
// while its scripts run; over it the script fails with "not enough memory".
//
// Every state also carries an instruction-count hook: a script that runs
// longer than the run limit (2 seconds) is stopped with a Lua error and a
// warning naming its file and function.

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;

namespace zubo {

// What a Lua state's allocator has handed out: the allocations that took
// memory (new blocks and blocks grown) and the bytes they took; the bytes it
// holds now, and the most it may hold while scripts run (0: no limit).
struct LuaMemoryTaken {
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t inUse = 0;
    std::uint64_t limit = 0;
    int runs = 0;  // runs of script code under way (LuaRun)
};

// The memory a shared-file state may take, and a state of the game's own.
constexpr std::uint64_t kSharedMemoryLimit = 64ull * 1024 * 1024;
constexpr std::uint64_t kGameMemoryLimit = 512ull * 1024 * 1024;

// A fresh state whose allocator keeps the counts. The limit applies only
// while script code runs (inside a LuaRun), so that the game's own reads of
// a state that reached it still get their few bytes.
lua_State* NewCountedLuaState(LuaMemoryTaken* taken);
// Sets the limit of a state made by NewCountedLuaState (others are left).
void SetLuaMemoryLimit(lua_State* L, std::uint64_t bytes);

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

// The names a shared-file state holds: globals, and library members written
// "string.rep".
struct SharedName {
    const char* name;
    const char* reason;  // why a stranger's script may have it
};
const SharedName* SharedNames(std::size_t& count);

// Whether the runaway guard ever stopped a script of the state: such a
// state's functions are not called again.
bool LuaStateWasStopped(lua_State* L);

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
    LuaMemoryTaken* taken_ = nullptr;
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
