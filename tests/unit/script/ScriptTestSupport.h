#pragma once
// The script environment as row "Lua Game Lib" builds it: the file cache,
// the library list with the four libraries and the global script state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LuaObjectManager.h"
#include "diagnostics/Log.h"
#include "script/GlobalScriptState.h"
#include "script/LuaLibManager.h"
#include "app/ScriptBindings.h"
#include "support/LogRecorder.h"

namespace zubo::testing_support {

using ScriptLog = LogRecorder;

class ScriptEnvironment : public testing::Test {
protected:
    void SetUp() override {
        SetLuaObjectManager(&cache);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        global = std::make_unique<GlobalScriptState>();
        SetGlobalScriptState(global.get());
    }
    void TearDown() override {
        SetGlobalScriptState(nullptr);
        global.reset();
        SetLuaLibManager(nullptr);
        SetLuaObjectManager(nullptr);
    }

    // Runs the text in the global state; the test fails on a script error.
    void Run(const std::string& text) { ASSERT_TRUE(global->RunString(text, false)) << text; }
    double Number(const std::string& name) {
        double value = -12345;
        global->File().GetNumber(name, value);
        return value;
    }
    std::string String(const std::string& name) {
        std::string value = "<none>";
        global->File().GetString(name, value);
        return value;
    }

    LuaObjectManager cache;
    LuaLibManager libraries;
    std::unique_ptr<GlobalScriptState> global;
};

}  // namespace zubo::testing_support
