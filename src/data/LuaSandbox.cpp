#include "data/LuaSandbox.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <lua.hpp>
#include <new>
#include <system_error>
#include <vector>

#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

using WatchClock = std::chrono::steady_clock;

// Registry keys (their addresses are the keys).
const char kRestrictedKey = 0;
const char kWatchKey = 0;

// The hook looks at the clock every so many instructions.
constexpr int kCheckEvery = 10000;

double g_runLimit = 2.0;

// Text-only loaders -----------------------------------------------------------

// As the base library does it: the chunk, or nil and the message; an
// environment given becomes the chunk's first upvalue.
int LoadResult(lua_State* L, int status, int environment) {
    if (status == LUA_OK) {
        if (environment != 0) {
            lua_pushvalue(L, environment);
            if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
        }
        return 1;
    }
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

constexpr int kReaderSlot = 5;

const char* ReadFromFunction(lua_State* L, void*, std::size_t* size) {
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, kReaderSlot);
    return lua_tolstring(L, kReaderSlot, size);
}

// load (chunk [, chunkname [, mode [, env]]]): the mode is always "t".
int TextLoad(lua_State* L) {
    std::size_t length = 0;
    const char* text = lua_tolstring(L, 1, &length);
    const int environment = lua_isnone(L, 4) ? 0 : 4;
    int status;
    if (text) {
        const char* name = luaL_optstring(L, 2, text);
        status = luaL_loadbufferx(L, text, length, name, "t");
    } else {
        const char* name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, kReaderSlot);
        status = lua_load(L, ReadFromFunction, nullptr, name, "t");
    }
    return LoadResult(L, status, environment);
}

// loadfile ([filename [, mode [, env]]]): the mode is always "t".
int TextLoadFile(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    const int environment = lua_isnone(L, 3) ? 0 : 3;
    return LoadResult(L, luaL_loadfilex(L, name, "t"), environment);
}

int DoFileResults(lua_State* L) { return lua_gettop(L) - 1; }

// dofile ([filename]): runs a source file only.
int TextDoFile(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (luaL_loadfilex(L, name, "t") != LUA_OK) return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, DoFileResults);
    return DoFileResults(L);
}

void SetFunction(lua_State* L, int table, const char* name, lua_CFunction function) {
    if (function)
        lua_pushcfunction(L, function);
    else
        lua_pushnil(L);
    lua_setfield(L, table, name);
}

// The counted allocator ------------------------------------------------------------

void* CountedAlloc(void* counts, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* taken = static_cast<LuaMemoryTaken*>(counts);
    // Without a block, oldSize tells the kind of object, not a size.
    const std::size_t held = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        taken->inUse -= std::min<std::uint64_t>(taken->inUse, held);
        return nullptr;
    }
    if (newSize > held) {
        const std::uint64_t growth = newSize - held;
        // Refused only while a script runs: Lua then collects its garbage,
        // tries once more and raises "not enough memory" in the script.
        if (taken->limit != 0 && taken->runs > 0 && taken->inUse + growth > taken->limit) return nullptr;
        ++taken->allocations;
        taken->bytes += growth;
    }
    void* grown = std::realloc(block, newSize);
    if (!grown) return nullptr;
    taken->inUse = taken->inUse - std::min<std::uint64_t>(taken->inUse, held) + newSize;
    return grown;
}

LuaMemoryTaken* CountsOf(lua_State* L) {
    void* counts = nullptr;
    return lua_getallocf(L, &counts) == CountedAlloc ? static_cast<LuaMemoryTaken*>(counts) : nullptr;
}

// The shared-file state's own versions of library functions ------------------------

// The longest string string.rep makes for a shared file's script.
constexpr std::size_t kMaxRepeatBytes = 1 << 20;
// The most steps a pattern match may be expected to take: Lua's matcher runs
// in C, where the runaway guard cannot stop it, and each quantifier may try
// every position of the subject again.
constexpr double kMaxPatternSteps = 2e7;

// string.rep (s, n [, sep]) with the result bounded; the original is upvalue 1.
int BoundedRepeat(lua_State* L) {
    std::size_t length = 0, separator = 0;
    luaL_checklstring(L, 1, &length);
    const lua_Number times = luaL_checknumber(L, 2);
    luaL_optlstring(L, 3, "", &separator);
    if (times > 0 && (static_cast<double>(length) + static_cast<double>(separator)) * times > kMaxRepeatBytes)
        return luaL_error(L, "string.rep: the result would be longer than %d bytes", static_cast<int>(kMaxRepeatBytes));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// How many times the matcher may go back over the subject for the pattern:
// each quantifier, balance (%b), frontier (%f) and back reference adds one.
int PatternDegree(const char* pattern, std::size_t length) {
    int degree = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < length) {
            const char next = pattern[++i];
            if (next == 'b' || next == 'f' || (next >= '0' && next <= '9')) ++degree;
        } else if (c == '*' || c == '+' || c == '-' || c == '?') {
            ++degree;
        }
    }
    return degree;
}

// string.find, match, gmatch and gsub: a match whose expected cost is too
// high is refused before it starts; the original is upvalue 1. A plain find
// (find's fourth argument) always goes ahead.
int BoundedPattern(lua_State* L) {
    std::size_t subject = 0, length = 0;
    luaL_checklstring(L, 1, &subject);
    const char* pattern = luaL_checklstring(L, 2, &length);
    const bool plain = lua_toboolean(L, lua_upvalueindex(2)) && lua_toboolean(L, 4);
    if (!plain) {
        const double steps = std::pow(static_cast<double>(subject) + 1.0, PatternDegree(pattern, length) + 1);
        if (steps > kMaxPatternSteps)
            return luaL_error(L, "pattern '%s' is too costly on a subject of %d bytes", pattern,
                              static_cast<int>(subject));
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// getmetatable for tables only: the metatables of strings and of the game's
// objects are the engine's, and a finalizer set on one would run unguarded.
int TableMetatable(lua_State* L) {
    luaL_checkany(L, 1);
    if (!lua_istable(L, 1) || !lua_getmetatable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    luaL_getmetafield(L, 1, "__metatable");
    return 1;
}

// collectgarbage ("count") only: the collector itself is the game's.
int CountGarbage(lua_State* L) {
    const char* option = luaL_optstring(L, 1, "collect");
    if (std::strcmp(option, "count") != 0)
        return luaL_error(L, "a shared file's script may only count memory (collectgarbage \"count\")");
    lua_pushnumber(L, lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0);
    return 1;
}

int SetMetatableWithoutFinalizer(lua_State* L);

// The allowlist ----------------------------------------------------------------------

// What a shared-file state is given, and nothing more. A name with a dot is a
// member of one of the library copies (string, table, math). `replace` takes
// the place of the standard function; with `wrap` it keeps the standard one
// as its first upvalue and calls it once the arguments pass.
struct SharedEntry {
    const char* name;
    const char* reason;
    lua_CFunction replace;
    bool wrap;
    bool plainFind;  // the wrapper lets find's plain search through
};

const SharedEntry kSharedGlobals[] = {
    // Base functions: they work on the values they are given.
    {"_G", "the state's own globals, this list", nullptr, false, false},
    {"_VERSION", "a string", nullptr, false, false},
    {"assert", "raises an error in the script", nullptr, false, false},
    {"error", "raises an error in the script", nullptr, false, false},
    {"ipairs", "walks a table", nullptr, false, false},
    {"next", "walks a table", nullptr, false, false},
    {"pairs", "walks a table", nullptr, false, false},
    {"pcall", "catches the script's own errors; a stopped script keeps failing", nullptr, false, false},
    {"xpcall", "catches the script's own errors; a stopped script keeps failing", nullptr, false, false},
    {"rawequal", "compares two values", nullptr, false, false},
    {"rawget", "reads a table", nullptr, false, false},
    {"rawset", "writes a table", nullptr, false, false},
    {"rawlen", "a length", nullptr, false, false},
    {"select", "picks arguments", nullptr, false, false},
    {"tonumber", "converts a value", nullptr, false, false},
    {"tostring", "converts a value", nullptr, false, false},
    {"type", "names a value's type", nullptr, false, false},
    {"unpack", "spreads a table; the stack size bounds it", nullptr, false, false},
    {"load", "compiles source text only, never a precompiled chunk, and reads no file", TextLoad, false, false},
    {"setmetatable", "tables only, and never a finalizer (__gc), which would run unguarded", SetMetatableWithoutFinalizer,
     false, false},
    {"getmetatable", "tables only: strings' and the engine's metatables stay out of reach", TableMetatable, false, false},
    {"collectgarbage", "\"count\" only", CountGarbage, false, false},

    // Copies of the libraries; the memory limit bounds what they build.
    {"string.byte", "pure", nullptr, false, false},
    {"string.char", "pure", nullptr, false, false},
    {"string.format", "pure; widths are at most two digits", nullptr, false, false},
    {"string.len", "pure", nullptr, false, false},
    {"string.lower", "pure", nullptr, false, false},
    {"string.upper", "pure", nullptr, false, false},
    {"string.reverse", "pure", nullptr, false, false},
    {"string.sub", "pure", nullptr, false, false},
    {"string.rep", "results are at most 1 MB", BoundedRepeat, true, false},
    {"string.find", "plain finds, and patterns whose cost on the subject is bounded", BoundedPattern, true, true},
    {"string.match", "patterns whose cost on the subject is bounded", BoundedPattern, true, false},
    {"string.gmatch", "patterns whose cost on the subject is bounded", BoundedPattern, true, false},
    {"string.gsub", "patterns whose cost on the subject is bounded", BoundedPattern, true, false},
    {"table.concat", "pure", nullptr, false, false},
    {"table.insert", "pure", nullptr, false, false},
    {"table.remove", "pure", nullptr, false, false},
    {"table.sort", "a Lua comparator runs under the guard", nullptr, false, false},
    {"table.pack", "pure", nullptr, false, false},
    {"table.unpack", "spreads a table; the stack size bounds it", nullptr, false, false},
    {"math.abs", "pure", nullptr, false, false},
    {"math.acos", "pure", nullptr, false, false},
    {"math.asin", "pure", nullptr, false, false},
    {"math.atan", "pure", nullptr, false, false},
    {"math.atan2", "pure", nullptr, false, false},
    {"math.ceil", "pure", nullptr, false, false},
    {"math.cos", "pure", nullptr, false, false},
    {"math.cosh", "pure", nullptr, false, false},
    {"math.deg", "pure", nullptr, false, false},
    {"math.exp", "pure", nullptr, false, false},
    {"math.floor", "pure", nullptr, false, false},
    {"math.fmod", "pure", nullptr, false, false},
    {"math.frexp", "pure", nullptr, false, false},
    {"math.huge", "a number", nullptr, false, false},
    {"math.ldexp", "pure", nullptr, false, false},
    {"math.log", "pure", nullptr, false, false},
    {"math.log10", "pure", nullptr, false, false},
    {"math.max", "pure", nullptr, false, false},
    {"math.min", "pure", nullptr, false, false},
    {"math.modf", "pure", nullptr, false, false},
    {"math.pi", "a number", nullptr, false, false},
    {"math.pow", "pure", nullptr, false, false},
    {"math.rad", "pure", nullptr, false, false},
    {"math.random", "draws from the game's own sequence, as the level's objects do", nullptr, false, false},
    {"math.sin", "pure", nullptr, false, false},
    {"math.sinh", "pure", nullptr, false, false},
    {"math.sqrt", "pure", nullptr, false, false},
    {"math.tan", "pure", nullptr, false, false},
    {"math.tanh", "pure", nullptr, false, false},

    // Value types scripts build.
    {"Vector2", "a value type", nullptr, false, false},
    {"Colour", "a value type", nullptr, false, false},
    {"CollisionReport", "a value type", nullptr, false, false},

    // The game functions of a level's scripts: each acts on the level being
    // played or reads it, checks its arguments, and takes names, not paths.
    {"World_GetObjects", "reads the level's objects", nullptr, false, false},
    {"World_GetObjectByID", "reads one of the level's objects", nullptr, false, false},
    {"World_GetZubo", "reads Zubo", nullptr, false, false},
    {"World_GetSuckables", "reads the objects a suction reaches", nullptr, false, false},
    {"World_SetWinFlag", "a win condition's purpose; only while simulating", nullptr, false, false},
    {"World_IsSimulating", "reads a flag", nullptr, false, false},
    {"World_IsPaused", "reads a flag", nullptr, false, false},
    {"World_IsInMainMenu", "reads a flag", nullptr, false, false},
    {"World_IsInLevelEditor", "reads a flag", nullptr, false, false},
    {"World_AllLevelsComplete", "reads a flag", nullptr, false, false},
    {"World_ChangeEmotion", "changes Zubo's mood in the level", nullptr, false, false},
    {"World_SetGravity", "a gravity for some ticks of the run, within the range it checks", nullptr, false, false},
    {"World_ShowGoalBox", "shows a widget of the level's screen", nullptr, false, false},
    {"World_ShowDialog", "shows a dialog of the screen by name", nullptr, false, false},
    {"World_ShowDialogs", "shows dialogs of the screen by name", nullptr, false, false},
    {"World_SetLevelModulate", "the level's colour", nullptr, false, false},
    {"World_SetGlobalAmbient", "the level's light", nullptr, false, false},
    {"World_AddBackgroundImage", "a picture by name, in the level", nullptr, false, false},
    {"World_AddForegroundImage", "a picture by name, in the level", nullptr, false, false},
    {"World_CreateObject", "an object from a blueprint by name, while simulating, within the level's cap", nullptr,
     false, false},
    {"World_Alert", "a message to the level's objects", nullptr, false, false},
    {"World_Scare", "a message to the level's objects", nullptr, false, false},
    {"World_CreateExplosion", "craters the level's pieces", nullptr, false, false},
    {"World_CreateEffect", "an effect by name", nullptr, false, false},
    {"FX_SpawnEffect", "an effect by name", nullptr, false, false},
    {"World_CreateLight", "a light of the level", nullptr, false, false},
    {"World_MoveLight", "a light of the level", nullptr, false, false},
    {"World_LightExists", "reads the lights", nullptr, false, false},
    {"World_RemoveLight", "a light of the level", nullptr, false, false},
    {"World_SetLightAttenuation", "a light of the level", nullptr, false, false},
    {"CheckWalker", "a rule between two of the level's objects", nullptr, false, false},
    {"Input_GetMousePos", "reads the pointer", nullptr, false, false},
    {"Sound_PlayMusic", "a song by name", nullptr, false, false},
    {"Sound_CreateSound", "a sound by name", nullptr, false, false},
    {"Sound_StopAll", "stops sounds", nullptr, false, false},
    {"Print", "writes to the log", nullptr, false, false},
    {"Debug_DrawText", "draws this frame only", nullptr, false, false},
    {"Debug_DrawLine", "draws this frame only", nullptr, false, false},
};

// The copied libraries, made before their members go in.
const char* const kSharedLibraries[] = {"string", "table", "math"};

// Pushes what the entry gives: the replacement (a closure over the standard
// value on top when it wraps it), else the standard value. Pops the value.
void PushShared(lua_State* L, const SharedEntry& entry) {
    if (!entry.replace) return;
    if (entry.wrap) {
        if (lua_isnil(L, -1)) return;
        lua_pushboolean(L, entry.plainFind);
        lua_pushcclosure(L, entry.replace, 2);
        return;
    }
    lua_pop(L, 1);
    lua_pushcfunction(L, entry.replace);
}

// Paths -------------------------------------------------------------------------

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path as it lies on disk, without "." and ".." parts and links, in
// lower case (the game matches names without regard to case).
std::string ComparablePath(const std::string& path) {
    std::string real = files::Locate(path);
    if (real.empty()) real = files::Normalise(path);
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(real, ec);
    std::string text = ec ? real : canonical.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return Lower(text);
}

// The runaway guard ---------------------------------------------------------------

struct Watch {
    lua_State* main;
    int depth;
    bool stopped;
    bool everStopped;
    WatchClock::time_point start;
    std::uint64_t runs;  // outermost runs begun
};

Watch* FindWatch(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kWatchKey);
    auto* watch = static_cast<Watch*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return watch;
}

// The name of the global that holds the function on top (a function the game
// called by name, such as "Update"), or "".
std::string GlobalNameOf(lua_State* L) {
    std::string name;
    const int function = lua_gettop(L);
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, function)) name = lua_tostring(L, -2);
        lua_pop(L, 1);
        if (!name.empty()) {
            lua_pop(L, 1);
            break;
        }
    }
    lua_settop(L, function);
    return name;
}

void RunawayHook(lua_State* L, lua_Debug* ar) {
    Watch* watch = FindWatch(L);
    if (!watch || watch->depth == 0) return;
    const std::chrono::duration<double> spent = WatchClock::now() - watch->start;
    if (spent.count() <= g_runLimit) return;
    if (!watch->stopped) {
        watch->stopped = true;
        watch->everStopped = true;
        std::string file = "?";
        std::string function = "?";
        lua_checkstack(L, 4);
        if (lua_getinfo(L, "Snf", ar)) {
            if (ar->source) file = ar->source[0] == '@' || ar->source[0] == '=' ? ar->source + 1 : ar->source;
            std::string name = ar->name ? ar->name : GlobalNameOf(L);
            if (ar->what && std::strcmp(ar->what, "main") == 0)
                function = "main chunk";
            else if (!name.empty())
                function = name + " (line " + std::to_string(ar->linedefined) + ")";
            else
                function = "defined at line " + std::to_string(ar->linedefined);
            lua_pop(L, 1);  // the function
        }
        Log::Warning("Stopped the script %s in function %s: it ran longer than %g seconds",
                     file.c_str(), function.c_str(), g_runLimit);
        // From now on every instruction stops it, so that a script that
        // catches the error cannot carry on.
        lua_sethook(L, RunawayHook, LUA_MASKCOUNT, 1);
        if (watch->main != L) lua_sethook(watch->main, RunawayHook, LUA_MASKCOUNT, 1);
    }
    luaL_error(L, "the script ran longer than %f seconds", g_runLimit);
}

// setmetatable as the base library has it, except that a metatable with a
// finalizer is refused: Lua runs finalizers with the hooks off, so the guard
// could not stop one that never ends.
int SetMetatableWithoutFinalizer(lua_State* L) {
    const int kind = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argcheck(L, kind == LUA_TNIL || kind == LUA_TTABLE, 2, "nil or table expected");
    if (kind == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        const bool finalizer = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (finalizer) return luaL_error(L, "a shared file's script may not set a finalizer (__gc)");
    }
    if (luaL_getmetafield(L, 1, "__metatable")) return luaL_error(L, "cannot change a protected metatable");
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

int CollectProtected(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

namespace {

bool Below(const std::string& file, const std::string& directory) {
    if (directory.empty()) return false;
    return file.size() > directory.size() && file.compare(0, directory.size(), directory) == 0 &&
           (directory.back() == '/' || file[directory.size()] == '/');
}

// The path without "." and "..", as it reads, in lower case.
std::string LexicalPath(const std::string& path) {
    std::string text = std::filesystem::path(files::Normalise(path)).lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return Lower(text);
}

// The directory as it lies on disk, without reading through the player's
// directory (Locate would find the player's twin first).
std::string RealDirectory(const std::string& directory) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(files::Normalise(directory), ec);
    std::string text = ec ? files::Normalise(directory) : canonical.lexically_normal().generic_string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return Lower(text);
}

}  // namespace

// Shared by where the file was found: a "LEVELS:" path; a path that reads as
// lying below the levels directory; or a file that is found on disk below the
// shipped levels directory or below the player's twin of it. Any one makes it
// shared: a doubtful file gets the smaller state.
bool IsSharedFilePath(const std::string& path) {
    const std::size_t colon = path.find(':');
    if (colon != std::string::npos && Lower(path.substr(0, colon)) == "levels") return true;
    const std::string levels = ResolvePath("LEVELS:");
    if (levels.empty()) return false;
    if (Below(LexicalPath(path), LexicalPath(levels))) return true;
    const std::string found = ComparablePath(path);
    if (Below(found, RealDirectory(levels))) return true;
    const std::string twin = files::UserTwinOf(levels);
    return !twin.empty() && Below(found, RealDirectory(twin));
}

LuaTrust TrustForPath(const std::string& path) {
    return IsSharedFilePath(path) ? LuaTrust::kSharedFile : LuaTrust::kGameFile;
}

void OpenTextOnlyLoaders(lua_State* L) {
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    SetFunction(L, globals, "load", TextLoad);
    SetFunction(L, globals, "loadfile", TextLoadFile);
    SetFunction(L, globals, "dofile", TextDoFile);
    // Lua 5.2 keeps the old name of load, which would take a precompiled chunk.
    lua_getfield(L, globals, "loadstring");
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (present) SetFunction(L, globals, "loadstring", TextLoad);
    lua_pop(L, 1);
}

void RestrictToSharedFiles(lua_State* L) {
    if (!L || IsRestrictedToSharedFiles(L)) return;
    lua_checkstack(L, 10);
    lua_pushglobaltable(L);
    const int globals = lua_gettop(L);
    lua_newtable(L);
    const int kept = lua_gettop(L);
    for (const char* library : kSharedLibraries) {
        lua_newtable(L);
        lua_setfield(L, kept, library);
    }
    for (const SharedEntry& entry : kSharedGlobals) {
        const char* dot = std::strchr(entry.name, '.');
        if (!dot) {
            lua_getfield(L, globals, entry.name);
            PushShared(L, entry);
            if (lua_isnil(L, -1)) lua_pop(L, 1);
            else lua_setfield(L, kept, entry.name);
            continue;
        }
        const std::string library(entry.name, dot);
        lua_getfield(L, kept, library.c_str());  // the copy
        lua_getfield(L, globals, library.c_str());  // the standard library
        if (lua_istable(L, -1)) lua_getfield(L, -1, dot + 1);
        else lua_pushnil(L);
        lua_remove(L, -2);
        PushShared(L, entry);
        if (lua_isnil(L, -1)) lua_pop(L, 1);
        else lua_setfield(L, -2, dot + 1);
        lua_pop(L, 1);
    }
    // Empty the globals (clearing fields while walking them is allowed), then
    // give back what is kept. Plain values (numbers, strings, booleans) a
    // game state already held stay: they reach nothing.
    lua_pushnil(L);
    while (lua_next(L, globals)) {
        const int kind = lua_type(L, -1);
        lua_pop(L, 1);
        if (kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TBOOLEAN) continue;
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, globals);
    }
    lua_pushnil(L);
    while (lua_next(L, kept)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, globals);
    }
    lua_pushvalue(L, globals);
    lua_setfield(L, globals, "_G");
    // Strings' methods are the copy's.
    lua_pushliteral(L, "");
    if (lua_getmetatable(L, -1)) {
        lua_getfield(L, kept, "string");
        lua_setfield(L, -2, "__index");
        lua_pop(L, 1);
    }
    lua_pop(L, 3);
    SetLuaMemoryLimit(L, kSharedMemoryLimit);
    lua_pushboolean(L, 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRestrictedKey);
}

const SharedName* SharedNames(std::size_t& count) {
    static std::vector<SharedName> names = [] {
        std::vector<SharedName> list;
        for (const SharedEntry& entry : kSharedGlobals) list.push_back({entry.name, entry.reason});
        return list;
    }();
    count = names.size();
    return names.data();
}

lua_State* NewCountedLuaState(LuaMemoryTaken* taken) { return lua_newstate(CountedAlloc, taken); }

void SetLuaMemoryLimit(lua_State* L, std::uint64_t bytes) {
    if (LuaMemoryTaken* taken = L ? CountsOf(L) : nullptr) taken->limit = bytes;
}

bool LuaStateWasStopped(lua_State* L) {
    const Watch* watch = L ? FindWatch(L) : nullptr;
    return watch && watch->everStopped;
}

bool IsRestrictedToSharedFiles(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kRestrictedKey);
    const bool restricted = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return restricted;
}

void WatchLuaState(lua_State* L) {
    auto* watch = new (lua_newuserdata(L, sizeof(Watch))) Watch{L, 0, false, false, WatchClock::now(), 0};
    (void)watch;
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kWatchKey);
    lua_sethook(L, RunawayHook, LUA_MASKCOUNT, kCheckEvery);
}

LuaRun::LuaRun(lua_State* L) : L_(L) {
    taken_ = L ? CountsOf(L) : nullptr;
    if (taken_) ++taken_->runs;
    Watch* watch = L ? FindWatch(L) : nullptr;
    if (!watch) {
        L_ = nullptr;
        return;
    }
    if (watch->depth++ == 0) {
        ++watch->runs;
        watch->start = WatchClock::now();
        watch->stopped = false;
    }
}

LuaRun::~LuaRun() {
    if (taken_) --taken_->runs;
    if (!L_) return;
    Watch* watch = FindWatch(L_);
    if (!watch || watch->depth == 0) return;
    if (--watch->depth > 0) return;
    if (watch->stopped) {
        watch->stopped = false;
        lua_sethook(watch->main, RunawayHook, LUA_MASKCOUNT, kCheckEvery);
    }
}

std::uint64_t LuaRunCount(lua_State* L) {
    const Watch* watch = L ? FindWatch(L) : nullptr;
    return watch ? watch->runs : 0;
}

double LuaRunLimit() { return g_runLimit; }
void SetLuaRunLimit(double seconds) { g_runLimit = seconds; }

void CollectLuaGarbage(lua_State* L) {
    if (!L) return;
    LuaRun run(L);
    lua_pushcfunction(L, CollectProtected);
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return;
    const char* message = lua_tostring(L, -1);
    Log::Warning("error collecting garbage: %s", message ? message : "?");
    lua_pop(L, 1);
}

}  // namespace zubo
