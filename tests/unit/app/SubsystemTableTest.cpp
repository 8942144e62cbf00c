/*
 * Checks the ordered table of engine subsystems. The game table has eighteen rows, each with start
 * and stop steps. StartAll runs starts from top to bottom until it meets a row with an empty name.
 * StopAll undoes only what started, in reverse, and skips rows with no stop step. A failing step
 * ends the process through the fatal log, with the row's name in the message.
 */
#include <gtest/gtest.h>

#include "app/SubsystemTable.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

TEST(SubsystemTable, GameTableHasEighteenRowsInOrder) {
    const char* names[] = {"Profiler", "Lua Object Manager", "Lua Lib Manager",
                           "Filepath Aliases", "Filedump", "Messaging System",
                           "Debug Connection", "Lua Game Lib", "Graphics Engine",
                           "Window Manager", "Input Manager", "Object Extension Manager",
                           "Register Extensions", "Physics", "Object Manager",
                           "Sound Interpreter", "FX Engine", "World"};
    // Names are compared by position, so the start order itself is part of what is checked.
    std::vector<SubsystemRow> rows = GameSubsystemRows();
    ASSERT_EQ(rows.size(), 18u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, names[i]);
        EXPECT_TRUE(static_cast<bool>(rows[i].start)) << names[i];
        EXPECT_EQ(static_cast<bool>(rows[i].stop), i != 12) << names[i];  // registration has no stop step
    }
}

TEST(SubsystemTable, StartsInOrderAndStopsInReverseSkippingRowsWithoutStop) {
    std::vector<std::string> calls;
    // Builds a row whose steps log each call into calls. With hasStop false, stop stays empty, and
    // StopAll must skip it.
    auto row = [&](const std::string& name, bool hasStop) {
        SubsystemRow r;
        r.name = name;
        r.start = [&calls, name] { calls.push_back("start " + name); return true; };
        if (hasStop) r.stop = [&calls, name] { calls.push_back("stop " + name); return true; };
        return r;
    };
    // The fourth row's empty name halts StartAll there, so D is neither started nor stopped.
    SubsystemTable table({row("A", true), row("B", false), row("C", true), {"", {}, {}}, row("D", true)});
    table.StartAll();
    EXPECT_EQ(table.StartedCount(), 3);  // the empty name ends the table
    table.StopAll();
    EXPECT_EQ(table.StartedCount(), 0);
    // Stopping runs C, then A, because B started but has no stop step. StartedCount still returns
    // to 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"start A", "start B", "start C", "stop C", "stop A"}));
}

TEST(SubsystemTableDeathTest, FailingStartIsFatalAndStopsThere) {
    auto failing = [] {
        bool laterStarted = false;
        // Fine starts first. Then the false start of Graphics Engine ends the process with the
        // fatal exit code, and the expected output names that row.
        SubsystemTable table({{"Fine", [] { return true; }, [] { return true; }},
                              {"Graphics Engine", [] { return false; }, [] { return true; }},
                              {"Later", [&] { laterStarted = true; return true; }, {}}});
        table.StartAll();
    };
    EXPECT_EXIT(failing(), testing::ExitedWithCode(Log::kFatalExitCode),
                "Fatal: Error Initializing Graphics Engine");
}

TEST(SubsystemTableDeathTest, FailingStopIsFatal) {
    auto failing = [] {
        // The start succeeds, so StopAll reaches the stop step, and its false return is fatal in
        // the same way.
        SubsystemTable table({{"Physics", [] { return true; }, [] { return false; }}});
        table.StartAll();
        table.StopAll();
    };
    EXPECT_EXIT(failing(), testing::ExitedWithCode(Log::kFatalExitCode),
                "Fatal: Error Shutting down Physics");
}

}  // namespace
}  // namespace zubo
