// Levels, win conditions, screens and profiles under "LEVELS:" are files that
// players pass around: their scripts must not start programs, write files or
// load precompiled chunks, and the game goes on after they try.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>

#include "../data/DataTestSupport.h"
#include "ScriptTestSupport.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ReadFile;
using testing_support::ScratchDirectory;

// A lua_dump writer: it appends each piece of the chunk to the string passed as out, and returns 0
// so the dump goes on.
int CollectChunk(lua_State*, const void* data, std::size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

// A luac5.2 chunk of the source.
std::string Precompiled(const std::string& source) {
    lua_State* L = luaL_newstate();
    std::string chunk;
    // If the source does not compile, the result stays empty.
    if (luaL_loadstring(L, source.c_str()) == LUA_OK) lua_dump(L, CollectChunk, &chunk);
    lua_close(L);
    return chunk;
}

// Adds two alias roots, a victim file with known text, and a precompiled chunk that would set
// Loaded. The base SetUp runs first so the cache and global state exist, and TearDown undoes it in
// reverse.
class SharedFiles : public testing_support::ScriptEnvironment {
protected:
    void SetUp() override {
        ScriptEnvironment::SetUp();
        aliases.AddRealDirectory("DATA", dir.Path() + "/Data/");
        aliases.AddRealDirectory("LEVELS", dir.Path() + "/Levels/");
        SetPathAliases(&aliases);
        victim = dir.Write("victim.txt", "keep me");
        marker = dir / "marker.txt";
        binary = dir.Write("Data/binary.lua", Precompiled("Loaded = true"));
        dir.Write("Data/readable.txt", "readable");
    }
    void TearDown() override {
        SetPathAliases(nullptr);
        ScriptEnvironment::TearDown();
    }

    // The Lua text of a quoted string.
    static std::string Quote(const std::string& text) { return "'" + text + "'"; }

    // What each forbidden use does; every one of them would leave the marker
    // file behind, change the victim file or load a binary chunk.
    std::vector<std::pair<std::string, std::string>> ForbiddenUses() const {
        // Each path becomes a single-quoted Lua string, ready to be spliced into the forbidden
        // code.
        const std::string m = Quote(marker), v = Quote(victim), b = Quote(binary);
        return {
            {"io.popen", "io.popen('echo x > ' .. " + m + "):close()"},
            {"os.execute", "os.execute('echo x > ' .. " + m + ")"},
            {"os.exit", "os.exit(7)"},
            {"os.remove", "os.remove(" + v + ")"},
            {"os.rename", "os.rename(" + v + ", " + m + ")"},
            {"os.tmpname", "os.tmpname()"},
            {"io.open for writing", "io.open(" + m + ", 'w'):write('x')"},
            {"io.open for appending", "io.open(" + v + ", 'a'):write('x')"},
            {"io.open for update", "io.open(" + v + ", 'r+'):write('x')"},
            {"io.output to a file", "io.output(" + m + "); io.write('x'); io.close()"},
            {"io.tmpfile", "io.tmpfile():write('x')"},
            {"package.loadlib", "package.loadlib('libc.so.6', 'system')"},
            {"require of a C module", "require('x')"},
            {"load of a binary chunk", "Loaded = false; load(string.dump(function() Loaded = true end))()"},
            {"loadfile of a binary chunk", "loadfile(" + b + ")()"},
            {"dofile of a binary chunk", "dofile(" + b + ")"},
            {"debug.sethook", "debug.sethook()"},
            {"debug.setmetatable", "debug.setmetatable(1, {})"},
            {"a finalizer", "setmetatable({}, { __gc = function() end })"},
        };
    }

    // True when nothing the forbidden uses aim at happened.
    void ExpectNothingHappened(const std::string& what) {
        EXPECT_FALSE(std::filesystem::exists(marker)) << what;
        EXPECT_EQ(ReadFile(victim), "keep me") << what;
        bool loaded = false;
        // GetBoolean fails when Loaded is absent, so both absent and false count as not loaded.
        EXPECT_FALSE(global->File().GetBoolean("Loaded", loaded) && loaded) << what;
    }

    PathAliases aliases;
    ScratchDirectory dir;
    std::string victim, marker, binary;
};

// The three kinds of shared file, each run the way the game runs it.
enum class Kind { Level, WinCondition, Screen, Profile };
struct Runner {
    Kind kind;
    const char* path;
};
// Every path starts with "LEVELS:", which is seven characters. substr(7) gives the part under the
// Levels folder, for example "Game/level.win".
const Runner kRunners[] = {
    {Kind::Level, "LEVELS:Game/level.lua"},
    {Kind::WinCondition, "LEVELS:Game/level.win"},
    {Kind::Screen, "LEVELS:Game/level.gui"},
    {Kind::Profile, "LEVELS:Game/Player/available.lua"},
};

TEST_F(SharedFiles, EveryForbiddenUseIsALuaErrorAndTheGameGoesOn) {
    for (const Runner& runner : kRunners) {
        for (const auto& [name, code] : ForbiddenUses()) {
            const std::string what = std::string(runner.path) + ": " + name;
            // The use comes after a line that runs, and nothing after it does.
            dir.Write("Levels/" + std::string(runner.path).substr(7),
                      "Before = true\n" + code + "\nAfter = true\n");
            // Clears the cache so the file just rewritten is read afresh.
            cache.Clear();
            LogRecorder log;
            bool before = false, after = false;
            // Win conditions run inside the global state through RunFile, while the other kinds
            // open their own LuaDataFile. The reset keeps flags from the previous round from
            // passing this one.
            if (runner.kind == Kind::WinCondition) {
                global->File().RunString("Before = nil; After = nil; Loaded = nil");
                EXPECT_FALSE(global->RunFile(runner.path)) << what;
                global->File().GetBoolean("Before", before);
                global->File().GetBoolean("After", after);
            } else {
                LuaDataFile file(ResolvePath(runner.path));
                file.GetBoolean("Before", before);
                file.GetBoolean("After", after);
                bool loaded = false;
                EXPECT_FALSE(file.GetBoolean("Loaded", loaded) && loaded) << what;
            }
            // Before proves the file ran up to the forbidden line, and a missing After proves the
            // error stopped it there.
            EXPECT_TRUE(before) << what;
            EXPECT_FALSE(after) << what;
            EXPECT_TRUE(log.Contains("Error loading " + ResolvePath(runner.path) + ": ")) << what;
            ExpectNothingHappened(what);
        }
    }
    // The game's own state still runs scripts.
    Run("Still = 1 + 1");
    EXPECT_EQ(Number("Still"), 2);
}

// LoadFile is absent from a shared state, so calling it is a Lua error. The script stops before
// After, and the binary chunk never sets Loaded.
TEST_F(SharedFiles, LoadFileIsNotGivenToSharedFiles) {
    dir.Write("Levels/Game/level.lua", "Before = true\nLoadFile(" + Quote(binary) + ")\nAfter = true\n");
    LogRecorder log;
    LuaDataFile file(ResolvePath("LEVELS:Game/level.lua"));
    bool before = false, after = false, loaded = false;
    EXPECT_TRUE(file.GetBoolean("Before", before) && before);
    EXPECT_FALSE(file.GetBoolean("After", after));
    EXPECT_FALSE(file.GetBoolean("Loaded", loaded));
    EXPECT_TRUE(log.Contains("attempt to call global 'LoadFile'")) << (log.texts.empty() ? "" : log.texts[0]);
}

// Kept is true only if every needed function works, and Gone only if every removed name is nil,
// including the string and Vector2 metatables.
TEST_F(SharedFiles, TheGameFunctionsALevelNeedsStay) {
    const std::string probe =
        "Kept = (Print ~= nil) and (World_GetObjects ~= nil) and (World_SetWinFlag ~= nil)"
        "  and Vector2(3, 4):Length() == 5 and Colour(1, 2, 3).g == 2"
        "  and load('return 6 * 7')() == 42 and string.rep('a', 2) == 'aa'"
        "  and ('abc'):upper() == 'ABC' and string.find('a.b', '.', 1, true) == 2"
        "  and string.match('key=value', '(%w+)=(%w+)') == 'key'"
        "  and math.floor(2.5) == 2 and table.concat({1, 2}) == '12'"
        "  and collectgarbage('count') > 0"
        "  and getmetatable(setmetatable({}, { __index = { x = 1 } })).__index.x == 1\n"
        "Gone = io == nil and os == nil and debug == nil and coroutine == nil and require == nil"
        "  and package == nil and LoadFile == nil and loadstring == nil and dofile == nil"
        "  and World_SetFPS == nil and World_DoString == nil and Bind == nil and string.dump == nil"
        "  and getmetatable('') == nil and getmetatable(Vector2(1, 2)) == nil\n";
    for (const Runner& runner : kRunners) {
        // substr(7) drops the "LEVELS:" prefix to get the path under Levels/.
        dir.Write("Levels/" + std::string(runner.path).substr(7), probe);
        cache.Clear();
        LogRecorder log;
        bool kept = false, gone = false;
        if (runner.kind == Kind::WinCondition) {
            EXPECT_TRUE(global->RunFile(runner.path)) << runner.path;
            global->File().GetBoolean("Kept", kept);
            global->File().GetBoolean("Gone", gone);
        } else {
            LuaDataFile file(ResolvePath(runner.path));
            file.GetBoolean("Kept", kept);
            file.GetBoolean("Gone", gone);
        }
        EXPECT_TRUE(kept) << runner.path;
        EXPECT_TRUE(gone) << runner.path;
        // An empty log shows the probe itself raised no error in any kind.
        EXPECT_TRUE(log.texts.empty()) << runner.path << ": " << (log.texts.empty() ? "" : log.texts[0]);
    }
}

// Text.lua is written after Game.lua but before the constructor runs Game.lua, so the text
// loadfile finds it. Game files keep io, yet every binary load gives nil or an error.
TEST_F(SharedFiles, GameFilesKeepTheirFunctionsButLoadSourceOnly) {
    const std::string written = dir / "written.txt";
    dir.Write("Data/Game.lua",
              "Popen = type(io.popen)\n"
              "local f = io.open(" + Quote(written) + ", 'w'); f:write('by the game'); f:close()\n"
              "BinaryLoad = load(string.dump(function() end)) == nil\n"
              "BinaryLoadFile = loadfile(" + Quote(binary) + ") == nil\n"
              "BinaryDoFile = not pcall(dofile, " + Quote(binary) + ")\n"
              "TextLoadFile = loadfile(" + Quote(dir / "Data/Text.lua") + ")() == 'text'\n");
    dir.Write("Data/Text.lua", "return 'text'");
    LuaDataFile file(ResolvePath("DATA:Game.lua"));
    std::string popen;
    EXPECT_TRUE(file.GetString("Popen", popen));
    EXPECT_EQ(popen, "function");
    EXPECT_EQ(ReadFile(written), "by the game");
    for (const char* flag : {"BinaryLoad", "BinaryLoadFile", "BinaryDoFile", "TextLoadFile"}) {
        bool value = false;
        EXPECT_TRUE(file.GetBoolean(flag, value) && value) << flag;
    }

    // A game file that is itself a binary chunk does not load; its .luc twin does.
    LogRecorder log;
    // A plain path to a binary file is refused with the binary-chunk error, so Loaded never
    // appears.
    LuaDataFile binaryFile(binary);
    bool loaded = false;
    EXPECT_FALSE(binaryFile.GetBoolean("Loaded", loaded));
    EXPECT_TRUE(log.Contains("attempt to load a binary chunk")) << (log.texts.empty() ? "" : log.texts[0]);
    dir.Write("Data/Twin.lua", "Twin = 'source'");
    dir.Write("Data/Twin.luc", Precompiled("Twin = 'precompiled'"));
    std::string twin;
    // Beside a game source file, the .luc twin is what runs, so Twin reads 'precompiled'.
    EXPECT_TRUE(LuaDataFile(ResolvePath("DATA:Twin.lua")).GetString("Twin", twin));
    EXPECT_EQ(twin, "precompiled");
}

TEST_F(SharedFiles, SharedFilesRunFromTheirSourceEvenBesideATwin) {
    dir.Write("Levels/Game/twin.lua", "Twin = 'source'");
    dir.Write("Levels/Game/twin.luc", Precompiled("Twin = 'precompiled'"));
    std::string twin;
    // Written in another case and through "..", it is still a shared file.
    for (const std::string& path : {ResolvePath("LEVELS:Game/twin.lua"), dir / "levels/GAME/Twin.lua",
                                    dir / "Data/../Levels/Game/twin.lua"}) {
        cache.Clear();
        EXPECT_TRUE(LuaDataFile(path).GetString("Twin", twin)) << path;
        EXPECT_EQ(twin, "source") << path;
    }
}

// Loading a shared file downgrades the calling game state: Before saw io.popen, but Part and After
// both see no io.
TEST_F(SharedFiles, AGameStateThatRunsASharedFileLosesTheFunctions) {
    dir.Write("Levels/Game/part.lua", "Part = type(io)");
    dir.Write("Data/Main.lua",
              "Before = type(io.popen)\n"
              "LoadFile(" + Quote(ResolvePath("LEVELS:Game/part.lua")) + ")\n"
              "After = type(io)\n");
    LuaDataFile file(ResolvePath("DATA:Main.lua"));
    std::string before, part, after;
    EXPECT_TRUE(file.GetString("Before", before));
    EXPECT_TRUE(file.GetString("Part", part));
    EXPECT_TRUE(file.GetString("After", after));
    EXPECT_EQ(before, "function");
    EXPECT_EQ(part, "nil");
    EXPECT_EQ(after, "nil");

    // The world's state, once it ran a win condition, keeps to the same rules.
    dir.Write("Levels/Game/level.win", "function Won() return false end");
    Run("Before = type(io.popen)");
    // Running a win condition has the same effect on the global state: io is gone afterwards.
    EXPECT_TRUE(global->RunFile("LEVELS:Game/level.win"));
    Run("After = type(io)");
    EXPECT_EQ(String("Before"), "function");
    EXPECT_EQ(String("After"), "nil");
}

}  // namespace
}  // namespace zubo
