/*
 * Tests conversion between level gravity and acceleration, and gravity as a world force that
 * scripts can override for a set number of ticks. An acceleration is ten times the level value,
 * and reading back truncates toward zero. SimulationGravity adds a force to the world for its own
 * lifetime. SetScriptGravity checks the range and that a simulation is running, and logs a warning
 * on failure. Otherwise it sets an override that Tick counts down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogRecorder.h"
#include "diagnostics/Log.h"
#include "physics/Gravity.h"
#include "physics/PhysicsWorld.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;

TEST(Gravity, LevelGravityIsTenthOfTheAccelerationBothWays) {
    EXPECT_EQ(GravityAcceleration(50), 500.0f);
    EXPECT_EQ(GravityAcceleration(-10), -100.0f);
    // Every level value in range round-trips exactly.
    for (int g = -kMaxLevelGravity; g <= kMaxLevelGravity; ++g)
        EXPECT_EQ(LevelGravity(GravityAcceleration(g)), g);
    // Reading back truncates toward zero.
    EXPECT_EQ(LevelGravity(-99.9f), -9);
    EXPECT_EQ(LevelGravity(99.9f), 9);
    // 5.0 / 10 is 0.5, which truncates to 0.
    EXPECT_EQ(LevelGravity(5.0f), 0);
}

TEST(Gravity, SimulationGravityIsAForceForTheRunsLifetime) {
    PhysicsWorld world;
    Particle* p = world.AddParticle(std::make_unique<Particle>(Vector2()));
    {
        SimulationGravity gravity(world, 500.0f);
        EXPECT_EQ(world.ForceCount(), 1u);
        EXPECT_EQ(gravity.Current(), 500.0f);
        world.Step(1.0f / 30.0f);
        // The force pushes along +y, so a particle's acceleration equals the gravity value on y.
        EXPECT_EQ(p->acceleration, Vector2(0, 500));
    }
    // Destroying the gravity removes its force, so the next step applies none.
    EXPECT_EQ(world.ForceCount(), 0u);
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(p->acceleration, Vector2(0, 0));
}

TEST(Gravity, ScriptGravityIsCheckedThenSetForSomeTicks) {
    struct Case {
        int gravity, ticks;
        bool simulating;
        bool changed;
        const char* logged;  // null: nothing
    };
    const Case cases[] = {
        {150, 10, true, false, "Warning: invalid gravity 150. [-100,100]"},
        {-101, 0, true, false, "Warning: invalid gravity -101. [-100,100]"},
        {150, 10, false, false, "Warning: invalid gravity 150. [-100,100]"},
        {20, 10, false, false, "Warning: can only set gravity during simulation"},
        {100, 3, true, true, nullptr},
        {-100, 0, true, true, nullptr},
        {0, -5, true, true, nullptr},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        SimulationGravity gravity(world, 500.0f);
        LogRecorder log;
        EXPECT_EQ(SetScriptGravity(c.simulating ? &gravity : nullptr, c.gravity, c.ticks), c.changed)
            << c.gravity;
        // An accepted level value g becomes an acceleration of g times ten.
        EXPECT_EQ(gravity.Current(), c.changed ? c.gravity * 10.0f : 500.0f) << c.gravity;
        if (c.logged) EXPECT_EQ(log.texts, std::vector<std::string>{c.logged});
        else EXPECT_TRUE(log.texts.empty());
    }
}

TEST(Gravity, OverrideLastsItsTicksAndZeroNeverExpires) {
    PhysicsWorld world;
    SimulationGravity gravity(world, 500.0f);
    // Two ticks: the override holds after the first and gives way to the base 500 after the
    // second.
    ASSERT_TRUE(SetScriptGravity(&gravity, -50, 2));
    EXPECT_EQ(gravity.Current(), -500.0f);
    gravity.Tick();
    EXPECT_EQ(gravity.Current(), -500.0f);
    gravity.Tick();
    EXPECT_EQ(gravity.Current(), 500.0f);
    EXPECT_EQ(gravity.RemainingTicks(), 0);

    // A tick count of 0 means the override never runs out.
    ASSERT_TRUE(SetScriptGravity(&gravity, -50, 0));
    for (int i = 0; i < 100; ++i) gravity.Tick();
    EXPECT_EQ(gravity.Current(), -500.0f);

    // A new override replaces the running one, count and all.
    ASSERT_TRUE(SetScriptGravity(&gravity, 30, 1));
    gravity.Tick();
    EXPECT_EQ(gravity.Current(), 500.0f);
}

}  // namespace
}  // namespace zubo
