#include <gtest/gtest.h>

#include "world/World.h"

namespace zubo {
namespace {

TEST(WorldTiming, SimulationTimerFollowsTheGameSpeed) {
    World world(1);
    world.Start();
    world.Update(0.11);  // a slow frame: three ticks, a fifth of a step left over
    EXPECT_EQ(world.SimulationTicks(), 3u);
    EXPECT_NEAR(world.SimulationTimer().Accumulated(), 0.11f - 3.0f / 30.0f, 1e-5f);
    world.Update(1.0);  // far too slow: the game slows down
    EXPECT_EQ(world.SimulationTicks(), 3u + World::kMostTicksPerFrame);
    EXPECT_LT(world.SimulationTimer().Accumulated(), 1.0f / 30.0f);

    World slow(1);
    slow.SetGameSpeed(2);
    slow.Update(0.02);
    EXPECT_NEAR(slow.SimulationTimer().Accumulated(), 0.01f, 1e-6f);

    World fast(1);
    fast.SetGameSpeed(1);
    fast.Update(0.02);
    EXPECT_EQ(fast.SimulationTicks(), 1u);  // 40 ms of game time
}

TEST(WorldTiming, RendersOncePerSecondUntilFramesPerSecondAreSet) {
    World world(1);
    int drawn = 0;
    world.renderFrame = [&] { ++drawn; };
    for (int i = 0; i < 100; ++i) world.Update(0.015);  // 1.5 s of frames
    EXPECT_EQ(drawn, 1);
    world.SetFPS(50.0f);
    for (int i = 0; i < 10; ++i) world.Update(0.02);
    EXPECT_GE(drawn, 10);
    EXPECT_LE(drawn, 11);
}

TEST(WorldTiming, QuitRequestPostsTheQuitMessage) {
    World world(1);
    int code = -1;
    world.postQuit = [&](int c) { code = c; };
    world.Update(0.01);
    EXPECT_EQ(code, -1);
    world.RequestQuit();
    world.Update(0.01);
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace zubo
