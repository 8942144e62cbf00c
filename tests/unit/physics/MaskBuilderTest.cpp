#include <gtest/gtest.h>

#include <cmath>

#include "physics/MaskBuilder.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

using test::ArtFromMask;
using test::MaskFromArt;

const std::vector<std::string> kFrameArt = {
    "##########",
    "##........",
    "##........",
    "##.......#",
    "##......##",
    "##.....###",
};

TEST(BuildMask, FacingRightCopiesTheFrame) {
    const Bitmask frame = MaskFromArt(kFrameArt);
    Bitmask mask;
    const Vector2 offset = BuildMask(MaskFrame{frame.Bits(), 10, 6, 1}, Vector2(1, 0), false, mask);
    EXPECT_EQ(ArtFromMask(mask), kFrameArt);
    EXPECT_EQ(offset, Vector2(0, 0));
}

TEST(BuildMask, FlippedIsTheMirrorImage) {
    const Bitmask frame = MaskFromArt(kFrameArt);
    Bitmask mask;
    BuildMask(MaskFrame{frame.Bits(), 10, 6, 1}, Vector2(1, 0), true, mask);
    std::vector<std::string> mirrored = kFrameArt;
    for (std::string& row : mirrored) row.assign(row.rbegin(), row.rend());
    EXPECT_EQ(ArtFromMask(mask), mirrored);
}

// A 12 by 8 frame with a solid block in its top-left corner, turned a
// quarter each way: the mask becomes 8 by 12, and the block goes to the
// top-right corner (clockwise, facing down the screen) or the bottom-left
// (anticlockwise, facing up).
TEST(BuildMask, QuarterTurnGivesHeightByWidth) {
    Bitmask frame(12, 8);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 0; x < 5; ++x) frame.Set(x, y);

    struct Case {
        Vector2 facing;
        std::uint32_t blockX, blockY;  // a pixel well inside the turned block
    };
    for (const Case& c : {Case{Vector2(0, 1), 6, 2}, Case{Vector2(0, -1), 1, 9}}) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing.x << "," << c.facing.y);
        Bitmask mask;
        BuildMask(MaskFrame{frame.Bits(), 12, 8, 1}, c.facing, false, mask);
        ASSERT_EQ(mask.Width(), 8u);
        ASSERT_EQ(mask.Height(), 12u);
        EXPECT_TRUE(mask.Get(c.blockX, c.blockY));
        // The other three corners stay clear.
        EXPECT_FALSE(mask.Get(7 - c.blockX, c.blockY));
        EXPECT_FALSE(mask.Get(c.blockX, 11 - c.blockY));
        EXPECT_FALSE(mask.Get(7 - c.blockX, 11 - c.blockY));
        // Corner sampling may lose the block's pixels along one mask edge,
        // never more than one row or column of it.
        EXPECT_GE(mask.CountSet(), 20u - 5u);
        EXPECT_LE(mask.CountSet(), 20u);
    }
}

TEST(BuildMask, DiagonalFacingGrowsTheMaskToTheTurnedRectangle) {
    const Bitmask frame = test::SolidMask(20, 10);
    Bitmask mask;
    const float r = std::sqrt(0.5f);
    BuildMask(MaskFrame{frame.Bits(), 20, 10, 1}, Vector2(r, r), false, mask);
    // 30 / sqrt(2) = 21.2 each way.
    EXPECT_EQ(mask.Width(), 21u);
    EXPECT_EQ(mask.Height(), 21u);
    // The turned 20 by 10 rectangle: 200 pixels and part of a rim, since
    // truncation toward zero lets column and row 0 take the pixels on
    // either side of them.
    EXPECT_GE(mask.CountSet(), 200u);
    EXPECT_LE(mask.CountSet(), 260u);
    EXPECT_TRUE(mask.Get(10, 10));
    EXPECT_FALSE(mask.Get(0, 0));
    EXPECT_FALSE(mask.Get(20, 0));
}

TEST(BuildMask, TiledRowIsCentredAlongTheFacing) {
    const Bitmask plank = test::SolidMask(30, 4);  // three tiles of 10 by 4
    Bitmask mask;
    const Vector2 offset = BuildMask(MaskFrame{plank.Bits(), 10, 4, 3}, Vector2(0, 1), false, mask);
    EXPECT_EQ(offset, Vector2(0, 10));
    EXPECT_EQ(mask.Width(), 4u);
    EXPECT_EQ(mask.Height(), 30u);
}

TEST(BuildMask, SourceSmallerThanTheTilesLeavesTheRestClear) {
    // A single frame's mask given to an object of three tiles.
    const Bitmask frame = test::SolidMask(10, 4);
    Bitmask mask;
    BuildMask(MaskFrame{frame.Bits(), 10, 4, 3}, Vector2(1, 0), false, mask);
    ASSERT_EQ(mask.Width(), 30u);
    EXPECT_EQ(mask.CountSet(), 40u);
    EXPECT_TRUE(mask.Get(9, 3));
    EXPECT_FALSE(mask.Get(10, 0));
}

TEST(BuildMask, RebuildingReusesTheMaskAndForgetsTheOldBits) {
    const Bitmask frame = MaskFromArt({"#...", "...."});
    Bitmask mask = test::SolidMask(4, 2);
    BuildMask(MaskFrame{frame.Bits(), 4, 2, 1}, Vector2(1, 0), false, mask);
    EXPECT_EQ(ArtFromMask(mask), (std::vector<std::string>{"#...", "...."}));
}

}  // namespace
}  // namespace zubo
