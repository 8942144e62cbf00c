/*
 * Checks the Log functions: formatted Message and Warning, where Warning adds "Warning: ", and
 * Text, which is passed on unformatted. It also covers the 1023-byte cut, delivery to each
 * registered listener, removal during delivery, the fallback to standard error with one line per
 * message, and Fatal's exit code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/Log.h"

namespace zubo {
namespace {

struct Recorder : LogListener {
    std::vector<std::string> texts;
    void Receive(const char* text) override { texts.emplace_back(text); }
};

class LogTest : public testing::Test {
protected:
    // Removed again in TearDown, so the listener list never keeps a pointer to a fixture that is
    // gone.
    void SetUp() override { Log::AddListener(&recorder); }
    void TearDown() override { Log::RemoveListener(&recorder); }
    Recorder recorder;
};

TEST_F(LogTest, LevelsAndFormatting) {
    Log::Message("plain %s", "text");
    Log::Warning("x=%d", 5);
    Log::Text("100%s sure");  // script text is never a format
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"plain text", "Warning: x=5", "100%s sure"}));
}

TEST_F(LogTest, LongMessagesAreCutAt1023Bytes) {
    std::string longText(2000, 'a');
    // Only index 1022 differs, so finding 'b' as the last kept byte shows the cut falls at exactly
    // 1023 bytes.
    longText[1022] = 'b';
    Log::Text(longText);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].size(), 1023u);
    EXPECT_EQ(recorder.texts[0].back(), 'b');
    // The "Warning: " prefix counts within the 1023 bytes: the result is still 1023 long and
    // starts with it.
    Log::Warning("%s", longText.c_str());
    EXPECT_EQ(recorder.texts[1].size(), 1023u);
    EXPECT_EQ(recorder.texts[1].rfind("Warning: ", 0), 0u);
}

TEST_F(LogTest, EveryListenerReceivesAndRemovalTakesAllEntries) {
    Recorder second;
    Log::AddListener(&second);
    // Adding the same listener twice gives two entries and two deliveries. The single
    // RemoveListener call below takes both.
    Log::AddListener(&second);
    Log::Message("twice");
    Log::RemoveListener(&second);
    Log::Message("once");
    EXPECT_EQ(second.texts, (std::vector<std::string>{"twice", "twice"}));
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"twice", "once"}));
}

TEST_F(LogTest, AListenerRemovedDuringDeliveryIsNotCalled) {
    // The first listener takes the second out (as a closing debug connection
    // might) while a message is being delivered.
    struct Remover : LogListener {
        LogListener* victim = nullptr;
        void Receive(const char*) override {
            if (victim) Log::RemoveListener(victim);
            victim = nullptr;
        }
    };
    Remover remover;
    Recorder removed;
    Log::AddListener(&remover);
    Log::AddListener(&removed);
    // recorder, remover and removed are called in that order. During "first", remover takes out
    // removed before its turn, so removed gets nothing while recorder gets both messages.
    remover.victim = &removed;
    Log::Message("first");
    Log::Message("second");
    Log::RemoveListener(&remover);
    EXPECT_TRUE(removed.texts.empty());
    EXPECT_EQ(recorder.texts, (std::vector<std::string>{"first", "second"}));
}

TEST(LogWithoutListener, GoesToStandardErrorAsOneLine) {
    testing::internal::CaptureStderr();
    Log::Message("hello %d", 7);
    Log::Warning("unknown emotion\n");  // carries its own line break: not doubled
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "hello 7\nWarning: unknown emotion\n");
}

TEST(LogDeathTest, FatalEndsTheProcessAfterTheMessageIsOut) {
    EXPECT_EXIT(Log::Fatal("Error loading %s", "default anim"),
                testing::ExitedWithCode(Log::kFatalExitCode), "Fatal: Error loading default anim");
}

}  // namespace
}  // namespace zubo
