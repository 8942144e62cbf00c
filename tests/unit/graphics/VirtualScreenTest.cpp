/*
 * Tests how a 1024×768 virtual screen sits in an output rectangle and how pointer positions map
 * back into it. VirtualViewport either stretches over the whole output or, with keepAspect,
 * centres a 4:3 area with bars. MapToVirtual then scales a position inside that viewport into
 * virtual pixels.
 */
#include <gtest/gtest.h>

#include "graphics/VirtualScreen.h"

namespace zubo {
namespace {

TEST(VirtualScreen, PointerPositionsScaleToTheVirtualScreen) {
    struct Case {
        platform::Rect output;
        bool keepAspect;
        int x, y, vx, vy;
    };
    // Scaling truncates. For 1000×700, x 999 gives 999 × 1024 / 1000 = 1022.976, so 1022, and y
    // 699 gives 766.9, so 766. At 1920×1080 the viewport starts at x 240, so x 1679 gives (1679 −
    // 240) × 1024 / 1440 ≈ 1023.3, so 1023.
    const Case cases[] = {
        {{0, 0, 1024, 768}, false, 100, 200, 100, 200},
        {{0, 0, 512, 384}, false, 100, 200, 200, 400},      // a small window doubles
        {{0, 0, 1000, 700}, false, 999, 699, 1022, 766},    // truncated, not rounded
        {{0, 0, 1920, 1080}, true, 240, 0, 0, 0},            // full screen: bars left and right
        {{0, 0, 1920, 1080}, true, 1680 - 1, 1079, 1023, 767},
        {{0, 0, 1280, 1024}, true, 0, 32, 0, 0},             // bars top and bottom
    };
    for (const Case& c : cases) {
        platform::Rect viewport = VirtualViewport(c.output, c.keepAspect);
        int vx = -1, vy = -1;
        MapToVirtual(viewport, c.x, c.y, vx, vy);
        EXPECT_EQ(vx, c.vx) << c.output.width << "x" << c.output.height << " at " << c.x;
        EXPECT_EQ(vy, c.vy) << c.output.width << "x" << c.output.height << " at " << c.y;
    }
}

TEST(VirtualScreen, FullScreenViewportIsCentredFourByThree) {
    // The height 1080 is kept, and the width is 1080 × 4 / 3 = 1440. That leaves 480 pixels, split
    // into bars of 240 on each side.
    platform::Rect v = VirtualViewport({0, 0, 1920, 1080}, true);
    EXPECT_EQ(v.x, 240);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.width, 1440);
    EXPECT_EQ(v.height, 1080);
}

}  // namespace
}  // namespace zubo
