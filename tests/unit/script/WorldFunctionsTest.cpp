#include <gtest/gtest.h>

#include "unit/script/ScriptTestSupport.h"
#include "world/World.h"

namespace zubo {
namespace {

using WorldFunctions = testing_support::ScriptEnvironment;

TEST_F(WorldFunctions, SetFPSChangesTheRenderPeriod) {
    World world(1);
    SetWorld(&world);
    int drawn = 0;
    world.renderFrame = [&] { ++drawn; };
    Run("World_SetFPS(50)");
    EXPECT_FLOAT_EQ(world.RenderTimer().Period(), 1.0f / 50);
    for (int i = 0; i < 10; ++i) world.Update(0.02);
    EXPECT_GE(drawn, 9);
    Run("World_SetFPS(0)");  // no frames at all, and no hang
    drawn = 0;
    for (int i = 0; i < 10; ++i) world.Update(0.02);
    EXPECT_EQ(drawn, 0);
    SetWorld(nullptr);
    Run("World_SetFPS(30)");  // without a world: nothing happens
}

}  // namespace
}  // namespace zubo
