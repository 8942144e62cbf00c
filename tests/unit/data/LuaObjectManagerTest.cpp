/*
 * Tests the file cache that runs Lua files into a given state. The fixture installs a
 * LuaObjectManager for LuaDataFile to use and removes it after each test, and ValueAfterRunning
 * loads a file into a fresh LuaDataFile and reads the global V. The tests show that a path's
 * content is read once and kept, and that slash and backslash spellings share an entry. They also
 * show that force reload rereads files while on, that a compiled .luc beside a .lua runs in its
 * place, and that bad files only produce warnings.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "DataTestSupport.h"
#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ScratchDirectory;

class LuaObjectManagerTest : public testing::Test {
protected:
    // Installed before each test so the loads made in it go through cache, and cleared in TearDown
    // so no test sees another's entries.
    void SetUp() override { SetLuaObjectManager(&cache); }
    void TearDown() override { SetLuaObjectManager(nullptr); }

    // The global V after running the file in a fresh state, or -1.
    int ValueAfterRunning(const std::string& path) {
        LuaDataFile file(path);
        int v = -1;
        // A load that fails leaves v at -1, which the tests use to detect it.
        file.GetNumber("V", v);
        return v;
    }

    LuaObjectManager cache;
    ScratchDirectory dir;
};

// A chunk of exactly `size` bytes that sets V.
std::string ChunkOfSize(std::size_t size, int value) {
    // The trailing -- starts a comment, so padding with x to the exact size does not change the
    // value set.
    std::string text = "V = " + std::to_string(value) + " --";
    text.resize(size, 'x');
    return text;
}

TEST_F(LuaObjectManagerTest, FilesOfAnySizeLoad) {
    // Sizes just below, at and far above 81920 bytes; the value set is size mod 1000, for example
    // 919 for 81919.
    for (std::size_t size : {std::size_t{81919}, std::size_t{81920}, std::size_t{500000}}) {
        const std::string name = "f" + std::to_string(size) + ".lua";
        dir.Write(name, ChunkOfSize(size, static_cast<int>(size % 1000)));
        EXPECT_EQ(ValueAfterRunning(dir / name), static_cast<int>(size % 1000)) << size;
        EXPECT_TRUE(cache.IsCached(dir / name));
    }
}

TEST_F(LuaObjectManagerTest, EachFileIsReadOnceUntilForceReload) {
    const std::string path = dir.Write("Sub/v.lua", "V = 1");
    EXPECT_EQ(ValueAfterRunning(path), 1);
    dir.Write("Sub/v.lua", "V = 2");
    // The rewritten V = 2 is not seen, because the first read is kept.
    EXPECT_EQ(ValueAfterRunning(path), 1);
    EXPECT_EQ(ValueAfterRunning(dir.Path() + "\\Sub\\v.lua"), 1);  // one entry for both spellings
    EXPECT_EQ(cache.CachedFileCount(), 1u);

    LogRecorder log;
    cache.ToggleForceReload();
    // With force reload on, each run rereads the file; after it is turned off, the last read
    // content, V = 3, is kept again.
    EXPECT_EQ(ValueAfterRunning(path), 2);
    dir.Write("Sub/v.lua", "V = 3");
    EXPECT_EQ(ValueAfterRunning(path), 3);
    cache.ToggleForceReload();
    dir.Write("Sub/v.lua", "V = 4");
    EXPECT_EQ(ValueAfterRunning(path), 3);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Force reload is on", "Force reload is off"}));
}

// Writer callback for lua_dump: appends each block of the compiled chunk to the string passed as
// out, and returning 0 lets the dump continue.
int CollectChunk(lua_State*, const void* data, std::size_t size, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return 0;
}

TEST_F(LuaObjectManagerTest, ThePrecompiledTwinIsPreferred) {
    lua_State* L = luaL_newstate();
    ASSERT_EQ(luaL_loadstring(L, "V = 42"), LUA_OK);
    std::string chunk;
    lua_dump(L, CollectChunk, &chunk);
    lua_close(L);
    dir.Write("obj.luc", chunk);
    const std::string path = dir.Write("obj.lua", "V = 1");
    // obj.luc holds V = 42 compiled while obj.lua sets V = 1. Getting 42 shows the .luc twin is
    // run, and the cache entry is kept under the .lua path only.
    EXPECT_EQ(ValueAfterRunning(path), 42);
    EXPECT_TRUE(cache.IsCached(path));
    EXPECT_FALSE(cache.IsCached(dir / "obj.luc"));

    dir.Write("cut.luc", chunk.substr(0, chunk.size() / 2));  // a truncated chunk is a load error
    dir.Write("cut.lua", "V = 1");
    LogRecorder log;
    // There is no fallback to cut.lua's own source: the load fails, V stays -1, and one warning
    // names the .lua path.
    EXPECT_EQ(ValueAfterRunning(dir / "cut.lua"), -1);
    ASSERT_EQ(log.texts.size(), 1u);
    EXPECT_EQ(log.texts[0].rfind("Warning: Error loading " + (dir / "cut.lua") + ": ", 0), 0u) << log.texts[0];
}

TEST_F(LuaObjectManagerTest, BadFilesAreWarningsAndNeverStopTheGame) {
    dir.Write("empty.lua", "");
    dir.Write("syntax.lua", "V = = 1");
    dir.Write("runtime.lua", "V = 1 error('broken on purpose')");
    dir.Write("truncated.lua", "T = { a = 1, b = ");
    dir.Write("binary.lua", std::string("\x00\x01\xff\xfe garbage", 12));
    dir.Write("errtable.lua", "error({})");
    LogRecorder log;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // An empty path fails without a warning, while an empty file runs successfully.
    EXPECT_FALSE(cache.RunFile(L, ""));
    EXPECT_TRUE(log.texts.empty());
    EXPECT_TRUE(cache.RunFile(L, dir / "empty.lua"));
    EXPECT_FALSE(cache.RunFile(L, dir.Path() + "\\missing.lua"));
    EXPECT_EQ(log.texts.back(), "Warning: Failed to open file: " + dir.Path() + "\\missing.lua");
    // Syntax, runtime, truncated, binary and non-string errors each fail with a warning starting
    // with the file's path; log entry 2 belongs to runtime.lua, after the missing file and
    // syntax.lua.
    for (const char* name : {"syntax.lua", "runtime.lua", "truncated.lua", "binary.lua", "errtable.lua"}) {
        EXPECT_FALSE(cache.RunFile(L, dir / name)) << name;
        EXPECT_EQ(log.texts.back().rfind("Warning: Error loading " + (dir / name) + ": ", 0), 0u) << log.texts.back();
    }
    EXPECT_NE(log.texts[2].find("broken on purpose"), std::string::npos) << log.texts[2];
    // No failure leaves anything on the caller's stack.
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

}  // namespace
}  // namespace zubo
