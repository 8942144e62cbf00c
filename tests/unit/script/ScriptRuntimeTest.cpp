/*
 * Checks how script states are built and run: each new state first gets the data environment and
 * luabind, and then every library of the installed LuaLibManager, called in the order it was
 * added. The global script state runs files named through path aliases, as well as strings and
 * named functions, and reports each failure as a warning in the log. Managers, aliases and the
 * global state are process-wide settings. Each test installs them before the state or file that
 * reads them and clears them afterwards, so no later test sees a manager that holds local data.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "../data/DataTestSupport.h"
#include "ScriptTestSupport.h"
#include "app/ScriptBindings.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"

namespace zubo {
namespace {

using testing_support::ScratchDirectory;
using testing_support::ScriptLog;
using ScriptRuntime = testing_support::ScriptEnvironment;

// Keeps a shared call list. At Register time it appends its name and which of LoadFile, class and
// Vector2 already exist, so the output shows what was in place when each library ran.
struct RecordingLib : LuaLib {
    RecordingLib(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void Register(LuaDataFile& file) override {
        // Everything before the libraries is already there.
        lua_State* L = file.State();
        lua_getglobal(L, "LoadFile");
        lua_getglobal(L, "class");  // luabind's own
        lua_getglobal(L, "Vector2");
        // The three globals were pushed in order, so they sit at -3, -2 and -1. For example, a
        // state with LoadFile and class but no Vector2 gives "first LoadFile luabind".
        calls_.push_back(name_ + (lua_isfunction(L, -3) ? " LoadFile" : "") + (lua_isnil(L, -2) ? "" : " luabind") +
                         (lua_isnil(L, -1) ? "" : " Vector2"));
        // Pops the three probes so the stack is as Register found it.
        lua_pop(L, 3);
    }
    std::vector<std::string>& calls_;
    std::string name_;
};

// The game library sits between the two recorders, so only the third one can see Vector2.
TEST(LuaLibManager, OpensEveryStateWithTheWholeEnvironmentInOrder) {
    std::vector<std::string> calls;
    LuaLibManager manager;
    manager.Add(std::make_unique<RecordingLib>(calls, "first"));
    manager.Add(MakeGameLibrary());
    manager.Add(std::make_unique<RecordingLib>(calls, "third"));
    // Installed only around NewState: the recorders hold a reference to the local calls vector,
    // which must not outlive this test.
    SetLuaLibManager(&manager);
    LuaDataFile file;
    file.NewState();
    SetLuaLibManager(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first LoadFile luabind", "third LoadFile luabind Vector2"}));
    ASSERT_TRUE(file.RunString(
        "libs = type(string) .. type(table) .. type(math) .. type(io) .. type(debug) .. type(coroutine)"
        " .. type(os) .. type(package)"));
    std::string libs;
    EXPECT_TRUE(file.GetString("libs", libs));
    // The six opened libraries read "table", while os and package are nil.
    EXPECT_EQ(libs, "tabletabletabletabletabletablenilnil");

    // Without the manager a state has the data environment only.
    LuaDataFile bare;
    bare.NewState();
    // Without a manager, LoadFile comes from the data environment and Vector2 is missing.
    EXPECT_TRUE(bare.RunString("has = (Vector2 == nil and LoadFile ~= nil)"));
    bool has = false;
    EXPECT_TRUE(bare.GetBoolean("has", has));
    EXPECT_TRUE(has);
}

// Print logs its argument as it is, so "%s" is not formatted. Vector2 works while the file is
// still being read.
TEST_F(ScriptRuntime, DataFilesMayCallGameFunctionsWhileBeingRead) {
    ScratchDirectory dir;
    dir.Write("Data/thing.lua", "Print('reading %s') Thing = { pos = { Vector2(1, 2).x, 5 } }");
    PathAliases aliases;
    aliases.AddRealDirectory("DATA", dir.Path() + "/Data/");
    SetPathAliases(&aliases);
    ScriptLog log;
    // The path is resolved before the aliases are cleared, and the file is opened in the
    // constructor.
    LuaDataFile file(ResolvePath("DATA:thing.lua"));
    SetPathAliases(nullptr);
    EXPECT_EQ(log.texts, std::vector<std::string>{"reading %s"});
    ASSERT_TRUE(file.PushTable("Thing"));
    float x = 0, y = 0;
    EXPECT_TRUE(file.GetPair("pos", x, y));
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 5.0f);
}

TEST_F(ScriptRuntime, GlobalStateRunsFilesStringsAndFunctions) {
    ScratchDirectory dir;
    dir.Write("Data/World.lua", "Count = 0 function Update() Count = Count + 1 end");
    PathAliases aliases;
    aliases.AddRealDirectory("DATA", dir.Path() + "/Data/");
    SetPathAliases(&aliases);
    ScriptLog log;
    // The lowercase name still finds World.lua.
    EXPECT_TRUE(global->RunFile("DATA:world.lua"));
    EXPECT_TRUE(global->RunFile(dir / "Data/World.lua"));  // a plain path is used as it is
    // A failed open gives false and one warning naming the resolved path. Successful runs log
    // nothing, hence the single entry.
    EXPECT_FALSE(global->RunFile("DATA:missing.lua"));
    SetPathAliases(nullptr);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0], "Warning: Failed to open file: " + dir.Path() + "/Data/missing.lua");

    // Each call runs the global Update, so Count goes from 0 to 2. The second RunFile had reset it
    // to 0.
    global->CollectAndUpdate();
    global->CollectAndUpdate();
    EXPECT_EQ(Number("Count"), 2);
    // With true, the function name is echoed to the log.
    EXPECT_TRUE(global->CallFunction("Update", true));
    EXPECT_EQ(Number("Count"), 3);
    EXPECT_EQ(log.texts.back(), "Update");

    // With true the text itself is logged. With false only a failure logs, as a warning carrying
    // Lua's chunk name.
    EXPECT_TRUE(global->RunString("Count = 10", true));
    EXPECT_EQ(log.texts.back(), "Count = 10");
    EXPECT_FALSE(global->RunString("Count = = 1", false));
    EXPECT_EQ(log.texts.back().rfind("Warning: [string \"Count = = 1\"]:1:", 0), 0u) << log.texts.back();
    // The syntax error ran nothing, so Count stays 10.
    EXPECT_EQ(Number("Count"), 10);

    Run("Update = nil");
    const std::size_t before = log.texts.size();
    global->CollectAndUpdate();
    ASSERT_EQ(log.texts.size(), before + 1);
    EXPECT_EQ(log.texts.back().rfind("Warning: error calling function Update: ", 0), 0u) << log.texts.back();
    // A failed call still leaves the Lua stack empty.
    EXPECT_EQ(lua_gettop(global->State()), 0);
}

TEST_F(ScriptRuntime, GameFunctionsPrintDoStringAndForceReload) {
    ScriptLog log;
    Run("Print('100%s sure') World_DoString('Done = 1') World_DoString('broken(')");
    // Four lines: the Print, the two echoed World_DoString texts, and the warning for the broken
    // one.
    ASSERT_EQ(log.texts.size(), 4u);
    EXPECT_EQ(log.texts[0], "100%s sure");
    EXPECT_EQ(log.texts[1], "Done = 1");
    EXPECT_EQ(log.texts[2], "broken(");
    EXPECT_EQ(log.texts[3].rfind("Warning: [string \"broken(\"]:1:", 0), 0u) << log.texts[3];
    EXPECT_EQ(Number("Done"), 1);

    // From a private state, World_DoString still runs in the global one.
    LuaDataFile data("Global = 1", 10);
    // World_DoString always targets the global state, so FromData appears there and not in data.
    EXPECT_TRUE(data.RunString("World_DoString('FromData = 2')"));
    EXPECT_EQ(Number("FromData"), 2);

    log.texts.clear();
    Run("ToggleForceReload() ToggleForceReload() ToggleForceReload()");
    // Three toggles go on, off, on, and the cache ends with ForceReload set.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Force reload is on", "Force reload is off", "Force reload is on"}));
    EXPECT_TRUE(cache.ForceReload());
    EXPECT_FALSE(global->RunString("Print(5, 6)", false));  // wrong arguments: a script error
}

}  // namespace
}  // namespace zubo
