#include <gtest/gtest.h>

#include "core/PeriodicTimer.h"

namespace zubo {
namespace {

TEST(PeriodicTimer, FiresAtMostOncePerAdvanceAndDropsSurplus) {
    int fired = 0;
    PeriodicTimer timer(1.0f / 30.0f, [&](PeriodicTimer&) { ++fired; });

    timer.Advance(0.1f);  // three periods' worth: one firing, one period kept
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(timer.Accumulated(), 1.0f / 30.0f, 1e-5f);
    EXPECT_EQ(timer.FrameCount(), 0);
    EXPECT_EQ(timer.Longest(), 0.0f);
}

TEST(PeriodicTimer, CatchesUpToItsBoundAndDropsTheRest) {
    struct Case {
        float advance;
        int fired;
        float left;
    };
    const float period = 0.25f;  // exact in binary
    const Case cases[] = {
        {0.25f, 1, 0.0f},    // one period: one firing, nothing kept
        {0.625f, 2, 0.125f}, // two and a half: two firings, the half kept
        {1.0f, 4, 0.0f},     // four: the bound
        {2.125f, 4, 0.125f}, // beyond the bound: the surplus dropped
    };
    for (const Case& c : cases) {
        int fired = 0;
        PeriodicTimer timer(period, [&](PeriodicTimer&) { ++fired; });
        timer.SetMostFiringsPerAdvance(4);
        timer.Advance(c.advance);
        EXPECT_EQ(fired, c.fired) << c.advance;
        EXPECT_FLOAT_EQ(timer.Accumulated(), c.left) << c.advance;
        EXPECT_FLOAT_EQ(timer.Remaining(), period - c.left) << c.advance;
    }
}

TEST(PeriodicTimer, CountsFramesAndLongestUntilItFires) {
    int fired = 0;
    PeriodicTimer timer(1.0f, [&](PeriodicTimer& t) {
        ++fired;
        EXPECT_EQ(t.FrameCount(), 3);
        EXPECT_FLOAT_EQ(t.Longest(), 0.5f);
    });
    timer.Advance(0.25f);
    timer.Advance(0.5f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer.FrameCount(), 2);
    timer.Advance(0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(timer.Accumulated(), 1.0f);  // equal to the period: not reduced
}

TEST(PeriodicTimer, BrokenPeriodsNeverHang) {
    for (float period : {0.0f, -1.0f, 1.0f / 0.0f - 1.0f / 0.0f}) {
        int fired = 0;
        PeriodicTimer timer(period, [&](PeriodicTimer&) { ++fired; });
        timer.Advance(0.5f);
        timer.Advance(0.5f);
        EXPECT_GE(fired, 1) << period;
    }
    // A period far below the float resolution of the sum still drains.
    int tinyFired = 0;
    PeriodicTimer tiny(1e-9f, [&](PeriodicTimer&) { ++tinyFired; });
    tiny.Advance(0.016f);
    EXPECT_EQ(tinyFired, 1);
    EXPECT_LT(tiny.Accumulated(), 1e-9f);

    int fired = 0;
    PeriodicTimer timer(1.0f / 30.0f, [&](PeriodicTimer&) { ++fired; });
    timer.Advance(1.0f / 0.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Accumulated(), 0.0f);
}

}  // namespace
}  // namespace zubo
