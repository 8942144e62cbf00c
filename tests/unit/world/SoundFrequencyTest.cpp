// The playback frequency the world gives the sounds on every simulation
// tick, for each game speed, in a run and out of one.

#include <gtest/gtest.h>

#include "WorldTestSupport.h"

namespace zubo {
namespace {

class SoundFrequencyTest : public testing_support::WorldFixture {};

TEST_F(SoundFrequencyTest, FrequencyFollowsTheGameSpeedDuringARun) {
    WriteLevelFile("robot.lua", testing_support::RobotLevel());
    LevelEditor& editor = StartEditor();
    ASSERT_TRUE(editor.LoadLevel("robot"));
    struct Case {
        bool running;
        int speed;
        std::uint32_t hertz;
    } cases[] = {
        {false, 0, 0}, {false, 1, 0}, {false, 2, 0},  // building: each sound's own rate
        {true, 0, 0},                                  // normal speed
        {true, 1, 80000},                              // fast
        {true, 2, 30000},                              // slow
        {true, 7, 0},                                  // any other speed is normal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.running ? "running" : "building") << ", speed " << c.speed);
        if (c.running && !world->Simulating()) world->StartSimulation();
        ASSERT_EQ(world->Simulating(), c.running);
        world->SetGameSpeed(c.speed);
        sound.SetFrequency(12345);
        Tick();
        EXPECT_EQ(sound.Frequency(), c.hertz);
    }
}

}  // namespace
}  // namespace zubo
