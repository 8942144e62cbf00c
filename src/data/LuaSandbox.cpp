#include "data/LuaSandbox.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <lua.hpp>
#include <new>
#include <system_error>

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

// The shared-file state's io -------------------------------------------------

int CloseReadStream(lua_State* L) {
    auto* stream = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    const int result = std::fclose(stream->f);
    return luaL_fileresult(L, result == 0, nullptr);
}

// io.open (filename [, mode]) for reading only.
int OpenForReading(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    if (std::strcmp(mode, "r") != 0 && std::strcmp(mode, "rb") != 0)
        return luaL_error(L, "a shared file's script may open files only for reading (mode '%s')", mode);
    auto* stream = static_cast<luaL_Stream*>(lua_newuserdata(L, sizeof(luaL_Stream)));
    stream->closef = nullptr;  // not open yet
    luaL_setmetatable(L, LUA_FILEHANDLE);
    stream->f = std::fopen(name, mode);
    if (!stream->f) return luaL_fileresult(L, 0, name);
    stream->closef = CloseReadStream;
    return 1;
}

// io.output ([file]): an open file handle may become the default output; a
// file name, which would open a file for writing, may not.
int OutputToHandle(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) {
        auto* stream = static_cast<luaL_Stream*>(luaL_testudata(L, 1, LUA_FILEHANDLE));
        if (!stream) return luaL_error(L, "a shared file's script may not open files for writing");
        if (!stream->closef) return luaL_error(L, "attempt to use a closed file");
        lua_pushvalue(L, 1);
        lua_setfield(L, LUA_REGISTRYINDEX, "_IO_output");
    }
    lua_getfield(L, LUA_REGISTRYINDEX, "_IO_output");
    return 1;
}

// Applies the changes to the library table as loaded and to the global of the
// same name, should a script have put another table there.
template <typename Change>
void ChangeLibrary(lua_State* L, const char* name, Change change) {
    luaL_getsubtable(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_getfield(L, -1, name);
    if (lua_istable(L, -1)) change(lua_gettop(L));
    lua_getglobal(L, name);
    if (lua_istable(L, -1) && !lua_rawequal(L, -1, -2)) change(lua_gettop(L));
    lua_pop(L, 3);
}

void SetFunction(lua_State* L, int table, const char* name, lua_CFunction function) {
    if (function)
        lua_pushcfunction(L, function);
    else
        lua_pushnil(L);
    lua_setfield(L, table, name);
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

bool IsSharedFilePath(const std::string& path) {
    const std::size_t colon = path.find(':');
    if (colon != std::string::npos && Lower(path.substr(0, colon)) == "levels") return true;
    const std::string levels = ResolvePath("LEVELS:");
    if (levels.empty()) return false;
    const std::string directory = ComparablePath(levels);
    const std::string file = ComparablePath(path);
    return file.size() > directory.size() && file.compare(0, directory.size(), directory) == 0 &&
           (directory.back() == '/' || file[directory.size()] == '/');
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
    lua_pop(L, 1);
}

void RestrictToSharedFiles(lua_State* L) {
    if (!L || IsRestrictedToSharedFiles(L)) return;
    ChangeLibrary(L, LUA_IOLIBNAME, [L](int io) {
        SetFunction(L, io, "popen", nullptr);
        SetFunction(L, io, "tmpfile", nullptr);
        SetFunction(L, io, "open", OpenForReading);
        SetFunction(L, io, "output", OutputToHandle);
    });
    // The hook guards against runaway scripts; the registry holds the
    // engine's own tables.
    ChangeLibrary(L, LUA_DBLIBNAME, [L](int debug) {
        SetFunction(L, debug, "sethook", nullptr);
        SetFunction(L, debug, "getregistry", nullptr);
        SetFunction(L, debug, "setmetatable", nullptr);
    });
    lua_pushcfunction(L, SetMetatableWithoutFinalizer);
    lua_setglobal(L, "setmetatable");
    for (const char* name : {"os", "package", "require"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_pushboolean(L, 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRestrictedKey);
}

bool IsRestrictedToSharedFiles(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kRestrictedKey);
    const bool restricted = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return restricted;
}

void WatchLuaState(lua_State* L) {
    auto* watch = new (lua_newuserdata(L, sizeof(Watch))) Watch{L, 0, false, WatchClock::now(), 0};
    (void)watch;
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kWatchKey);
    lua_sethook(L, RunawayHook, LUA_MASKCOUNT, kCheckEvery);
}

LuaRun::LuaRun(lua_State* L) : L_(L) {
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
