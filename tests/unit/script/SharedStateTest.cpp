// A shared file's state holds exactly the allowlist, and every way a hostile
// level was found to reach past its level ends in a Lua error in that level
// alone: no file written, no program started, the next level reads as ever.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <set>

#include "../data/DataTestSupport.h"
#include "ScriptTestSupport.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/LuaSandbox.h"
#include "data/PathAliases.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ReadFile;
using testing_support::ScratchDirectory;

// Every global of the state; the members of the copied libraries appear as
// "string.rep" and the like.
std::set<std::string> GlobalsOf(lua_State* L) {
    std::set<std::string> names;
    lua_pushglobaltable(L);
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        const std::string key = lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "<not a name>";
        const bool library = key == "string" || key == "table" || key == "math";
        if (library && lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                names.insert(key + "." + (lua_type(L, -2) == LUA_TSTRING ? lua_tostring(L, -2) : "?"));
                lua_pop(L, 1);
            }
        } else {
            names.insert(key);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return names;
}

class SharedState : public testing_support::ScriptEnvironment {
protected:
    void SetUp() override {
        ScriptEnvironment::SetUp();
        aliases.AddRealDirectory("DATA", dir.Path() + "/Data/");
        aliases.AddRealDirectory("LEVELS", dir.Path() + "/Levels/");
        SetPathAliases(&aliases);
        marker = dir / "marker.txt";
        victim = dir.Write("victim.txt", "keep me");
        dir.Write("Levels/Game/next.lua", "Level = { Version = 1000, Name = 'next' }\n");
    }
    void TearDown() override {
        files::ClearUserDirectory();
        SetPathAliases(nullptr);
        ScriptEnvironment::TearDown();
    }

    PathAliases aliases;
    ScratchDirectory dir;
    std::string marker, victim;
};

TEST_F(SharedState, HoldsExactlyTheAllowlist) {
    std::size_t count = 0;
    const SharedName* list = SharedNames(count);
    std::set<std::string> allowed;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_TRUE(list[i].reason && *list[i].reason) << list[i].name << " gives no reason";
        allowed.insert(list[i].name);
    }
    dir.Write("Levels/Game/empty.lua", "");
    LuaDataFile level(ResolvePath("LEVELS:Game/empty.lua"));
    ASSERT_NE(level.State(), nullptr);
    EXPECT_EQ(GlobalsOf(level.State()), allowed);

    // The game's own states keep the whole environment.
    LuaDataFile game;
    game.NewState();
    const std::set<std::string> full = GlobalsOf(game.State());
    for (const char* name : {"io", "debug", "World_DoString", "World_SetFPS", "Bind", "LoadFile"})
        EXPECT_EQ(full.count(name), 1u) << name;
}

// One row per way found: the code is run as a level file between a line that
// runs and a line that must not.
struct Hostile {
    const char* hole;
    const char* code;  // MARKER stands for the quoted marker path
    const char* error;  // part of the Lua error logged
};

const Hostile kHostile[] = {
    {"1: World_DoString runs text in the game's state", "World_DoString(\"io.popen('echo x > ' .. MARKER)\")",
     "World_DoString"},
    {"1: Bind keeps a command for later", "Bind('F1', \"io.popen('echo x > ' .. MARKER)\")", "Bind"},
    {"1: io.popen", "io.popen('echo x > ' .. MARKER)", "io"},
    {"1: os.execute", "os.execute('echo x > ' .. MARKER)", "os"},
    {"1: io.open for writing", "io.open(MARKER, 'w'):write('x')", "io"},
    {"3: loadstring of a binary chunk", "loadstring('\\27Lua')()", "loadstring"},
    {"3: load of a binary chunk", "assert(load('\\27LuaR\\0\\1\\4\\8\\4\\8\\0'))()", "attempt to load a binary chunk"},
    {"3: string.dump", "string.dump(print)", "dump"},
    {"4: debug.setupvalue", "debug.setupvalue(World_GetObjects, 1, 0)", "debug"},
    {"4: the strings' metatable", "getmetatable('').__index.rep = nil", "attempt to index a nil value"},
    {"10: a finalizer through setmetatable", "setmetatable({}, { __gc = function() while true do end end })",
     "finalizer"},
    {"10: a finalizer on a file's metatable", "getmetatable(io.stdout).__gc = function() while true do end end",
     "io"},
    {"10: a finalizer on an engine object", "getmetatable(Vector2(1, 2)).__gc = function() end",
     "attempt to index a nil value"},
    {"10: a backtracking pattern", "string.find(string.rep('a', 100000), '(.-)(.-)(.-)(.-)b')", "too costly"},
    {"10: a long string.rep", "local s = string.rep('ab', 1e9)", "longer than"},
    {"10: the collector", "collectgarbage('stop')", "count"},
    {"11: memory without end", "local s = 'x' for i = 1, 40 do s = s .. s end", "not enough memory"},
    {"11: tables without end", "local t = {} for i = 1, 1e8 do t[i] = { i, i, i } end", "not enough memory"},
    {"12: the frame rate", "World_SetFPS(1)", "World_SetFPS"},
    {"12: the file cache", "ToggleForceReload()", "ToggleForceReload"},
    {"12: the screen", "UI_ReloadGUI('x')", "UI_ReloadGUI"},
    {"12: debug switches", "Profile()", "Profile"},
    {"12: require", "require('io')", "require"},
};

std::string WithMarker(std::string code, const std::string& marker) {
    const std::string quoted = "'" + marker + "'";
    for (std::size_t at = code.find("MARKER"); at != std::string::npos; at = code.find("MARKER", at + quoted.size()))
        code.replace(at, 6, quoted);
    return code;
}

TEST_F(SharedState, EveryHostileLevelEndsInALuaErrorAndTheNextLevelReads) {
    // Each row must end in its own error. On a loaded machine (or under the
    // sanitizers) filling the memory cap can take longer than the run
    // limit, which would end those rows in the time stop instead.
    const double limit = LuaRunLimit();
    SetLuaRunLimit(120);
    for (const Hostile& row : kHostile) {
        dir.Write("Levels/Game/hostile.lua", "Before = true\n" + WithMarker(row.code, marker) + "\nAfter = true\n");
        cache.Clear();
        LogRecorder log;
        LuaDataFile level;
        EXPECT_FALSE(level.Open(ResolvePath("LEVELS:Game/hostile.lua"))) << row.hole;
        bool before = false, after = false;
        EXPECT_TRUE(level.GetBoolean("Before", before) && before) << row.hole;
        EXPECT_FALSE(level.GetBoolean("After", after)) << row.hole;
        EXPECT_TRUE(log.Contains("Error loading " + ResolvePath("LEVELS:Game/hostile.lua") + ": ")) << row.hole;
        EXPECT_TRUE(log.Contains(row.error)) << row.hole << ": " << (log.texts.empty() ? "" : log.texts.back());
        EXPECT_FALSE(std::filesystem::exists(marker)) << row.hole;
        EXPECT_EQ(ReadFile(victim), "keep me") << row.hole;

        LuaDataFile next(ResolvePath("LEVELS:Game/next.lua"));
        std::string name;
        EXPECT_TRUE(next.PushTable("Level") && next.GetString("Name", name) && name == "next") << row.hole;
    }
    SetLuaRunLimit(limit);
    // The game's own state is as it was.
    Run("Still = 1 + 1");
    EXPECT_EQ(Number("Still"), 2);
}

TEST_F(SharedState, AStateOverItsMemoryLimitGoesOnOnceTheScriptFails) {
    dir.Write("Levels/Game/big.lua", "Keep = 'kept'\nlocal s = 'x' for i = 1, 40 do s = s .. s end\n");
    LogRecorder log;
    LuaDataFile level;
    EXPECT_FALSE(level.Open(ResolvePath("LEVELS:Game/big.lua")));
    // The game still reads what the state holds, and its scripts run again.
    std::string keep;
    EXPECT_TRUE(level.GetString("Keep", keep));
    EXPECT_EQ(keep, "kept");
    EXPECT_TRUE(level.RunString("Small = string.rep('y', 1000)"));
}

// Once the player's directory has its own Levels folder, the shipped levels
// are still shared files, and so are the player's own.
TEST_F(SharedState, SharedIsWhereTheFileWasFoundWithThePlayersLevelsFolder) {
    ScratchDirectory user;
    user.Write("Levels/Game/mine.lua", "Mine = type(io)");
    dir.Write("Levels/Game/shipped.lua", "Shipped = type(io)");
    files::SetUserDirectory(dir.Path(), user.Path(), true);
    for (const char* name : {"mine", "shipped"}) {
        const std::string path = ResolvePath(std::string("LEVELS:Game/") + name + ".lua");
        EXPECT_EQ(TrustForPath(path), LuaTrust::kSharedFile) << path;
        cache.Clear();
        LuaDataFile level(path);
        std::string kind;
        EXPECT_TRUE(level.GetString(name[0] == 'm' ? "Mine" : "Shipped", kind)) << path;
        EXPECT_EQ(kind, "nil") << path;
    }
    EXPECT_EQ(TrustForPath(ResolvePath("DATA:Objects/apple.lua")), LuaTrust::kGameFile);
}

TEST_F(SharedState, AStoppedScriptIsKnownAsStopped) {
    const double limit = LuaRunLimit();
    SetLuaRunLimit(0.05);
    dir.Write("Levels/Game/level.win", "function Update() while true do end end\nfunction Quick() end\n");
    LuaDataFile win;
    win.NewState(LuaTrust::kSharedFile);
    ASSERT_TRUE(win.RunFile(ResolvePath("LEVELS:Game/level.win")));
    EXPECT_TRUE(win.CallFunction("Quick"));
    EXPECT_FALSE(LuaStateWasStopped(win.State()));
    {
        LogRecorder log;
        EXPECT_FALSE(win.CallFunction("Update"));
        EXPECT_TRUE(log.Contains("Stopped the script"));
    }
    EXPECT_TRUE(LuaStateWasStopped(win.State()));
    SetLuaRunLimit(limit);
}

}  // namespace
}  // namespace zubo
