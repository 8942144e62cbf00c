// A script that never ends is stopped once it has run longer than the run
// limit, with a warning naming its file and function, and the state it ran
// in goes on working. (Finalizers cannot be stopped: Lua runs them with the
// hooks off; shared files may not set them, see SharedFilesTest.)

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"
#include "data/LuaSandbox.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ScratchDirectory;

class LuaRunaway : public testing::Test {
protected:
    void SetUp() override {
        saved = LuaRunLimit();
        SetLuaRunLimit(0.2);  // short, so that the tests do not wait long
        SetLuaObjectManager(&cache);
    }
    void TearDown() override {
        SetLuaObjectManager(nullptr);
        SetLuaRunLimit(saved);
    }

    // The one warning of the guard, or "".
    static std::string StopWarning(const LogRecorder& log) {
        std::string found;
        for (const std::string& text : log.texts)
            if (text.rfind("Warning: Stopped the script ", 0) == 0) {
                EXPECT_TRUE(found.empty()) << "a second warning: " << text;
                found = text;
            }
        return found;
    }

    double saved = 2.0;
    LuaObjectManager cache;
    ScratchDirectory dir;
};

TEST_F(LuaRunaway, EndlessDataFilesAreStoppedWithTheirFileAndFunction) {
    struct Case {
        const char* name;
        const char* code;
        const char* function;
    } cases[] = {
        {"loop.lua", "Before = 1\nwhile true do end\n", "main chunk"},
        {"function.lua", "function Spin()\n  while true do end\nend\nSpin()\n", "Spin (line 1)"},
        // Catching the error does not keep a script alive.
        {"caught.lua", "function Spin() while true do end end\nwhile true do pcall(Spin) end\n", "Spin (line 1)"},
        {"coroutine.lua",
         "while true do coroutine.resume(coroutine.create(function() while true do end end)) end\n",
         "defined at line 1"},
        {"recursion.lua", "function F(n) return pcall(F, n + 1) or F(n) end\nF(1)\n", nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write(c.name, c.code);
        LogRecorder log;
        LuaDataFile file(path);
        const std::string warning = StopWarning(log);
        EXPECT_EQ(warning.rfind("Warning: Stopped the script " + path + " in function ", 0), 0u)
            << c.name << ": " << warning;
        if (c.function) {
            EXPECT_NE(warning.find(std::string(" in function ") + c.function + ": it ran longer than 0.2 seconds"),
                      std::string::npos)
                << c.name << ": " << warning;
        }
        EXPECT_TRUE(log.Contains("Error loading " + path + ": ")) << c.name;
        // The state is usable again, with the full limit for its next run.
        EXPECT_TRUE(file.RunString("local n = 0 for i = 1, 200000 do n = n + i end Sum = n")) << c.name;
        double sum = 0;
        EXPECT_TRUE(file.GetNumber("Sum", sum));
        EXPECT_EQ(sum, 200000.0 * 200001.0 / 2);
    }
}

TEST_F(LuaRunaway, CallsStringsAndTableReadsAreGuardedToo) {
    LuaDataFile file(dir.Write("functions.lua",
                               "function Update() while true do end end\n"
                               "T = setmetatable({}, { __index = function() while true do end end,"
                               "                      __newindex = function() while true do end end })\n"));
    {
        LogRecorder log;
        EXPECT_FALSE(file.CallFunction("Update"));
        EXPECT_NE(StopWarning(log).find(" in function Update (line 1)"), std::string::npos);
        EXPECT_TRUE(log.Contains("error calling function Update: "));
    }
    {
        LogRecorder log;
        EXPECT_FALSE(file.RunString("repeat until false"));
        EXPECT_FALSE(StopWarning(log).empty());
    }
    {
        LogRecorder log;
        ASSERT_TRUE(file.PushTable("T"));
        double value = 0;
        EXPECT_FALSE(file.GetNumber("missing", value));
        file.SetNumber("other", 1);
        file.PopTable();
        EXPECT_EQ(log.texts.size(), 2u);  // one warning for each
    }
}

}  // namespace
}  // namespace zubo
