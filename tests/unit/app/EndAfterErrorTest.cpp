// An error that escapes the game ends it in order: the text is logged as a
// fatal error, the started rows stop in reverse order, and the exit status
// says it failed (while the process lives on to do all that).

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/SubsystemTable.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;

struct RecordingRows {
    std::vector<std::string> events;
    LogRecorder* log = nullptr;

    SubsystemRow Row(const std::string& name, bool hasStop) {
        SubsystemRow row;
        row.name = name;
        row.start = [this, name] { events.push_back("start " + name); return true; };
        if (hasStop) row.stop = [this, name] {
            // What the log held when the row stopped: the fatal text came first.
            events.push_back("stop " + name + (log && log->Contains("Fatal: ") ? " after the report" : ""));
            return true;
        };
        return row;
    }
};

TEST(EndAfterError, EscapedErrorsAreLoggedAndTheStartedRowsStopInReverse) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"src/graphics/GraphicsEngine.cpp(170): device_->Clear(kClearColour) failed with 0x8876086C",
         [] {
             throw DeviceError(platform::kDeviceInvalidCall,
                               "src/graphics/GraphicsEngine.cpp(170): device_->Clear(kClearColour) failed "
                               "with 0x8876086C");
         }},
        {"vector::_M_range_check", [] { throw std::out_of_range("vector::_M_range_check"); }},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        RecordingRows rows;
        rows.log = &log;
        StartGameSubsystems({rows.Row("Profiler", true), rows.Row("Register Extensions", false),
                             rows.Row("Graphics Engine", true)});
        int status = 0;
        try {
            c.raise();
        } catch (const std::exception& error) {
            status = EndAfterError(error.what());
        }
        EXPECT_NE(status, 0) << c.what;
        EXPECT_EQ(rows.events,
                  (std::vector<std::string>{"start Profiler", "start Register Extensions",
                                            "start Graphics Engine", "stop Graphics Engine after the report",
                                            "stop Profiler after the report"}))
            << c.what;
        EXPECT_TRUE(log.Has(std::string("Fatal: ") + c.what)) << c.what;
        EXPECT_TRUE(log.Has("Shut down Profiler")) << c.what;
        // Nothing is left to stop a second time.
        ShutDownGame();
        EXPECT_EQ(rows.events.size(), 5u) << c.what;
    }
}

TEST(EndAfterError, AnErrorBeforeTheGameStartedStillFails) {
    LogRecorder log;
    EXPECT_NE(EndAfterError("no window"), 0);
    EXPECT_TRUE(log.Has("Fatal: no window"));
}

}  // namespace
}  // namespace zubo
