/*
 * Tests Bitmask's layout, in which pixel (x, y) is bit y times width plus x, packed into 32-bit
 * words from the least significant bit up. They also cover Resize clearing the bits, the 64-bit
 * Window reads, the half-open bounds of the set pixels, and PopCount.
 */
#include <gtest/gtest.h>

#include "physics/Bitmask.h"

namespace zubo {
namespace {

TEST(Bitmask, BitsRunRowByRowLeastSignificantFirstIn32BitWords) {
    // 33 by 3 gives 99 bits; (1, 1) is bit 1 * 33 + 1 = 34.
    Bitmask mask(33, 3);
    mask.Set(0, 0);
    mask.Set(31, 0);
    mask.Set(32, 0);   // bit 32: word 1, bit 0
    mask.Set(1, 1);    // bit 34: word 1, bit 2
    mask.Set(32, 2);   // bit 98: word 3, bit 2
    ASSERT_EQ(mask.WordCount(), 4u);  // 99 bits
    EXPECT_EQ(mask.Words()[0], 0x80000001u);
    EXPECT_EQ(mask.Words()[1], 0x00000005u);
    EXPECT_EQ(mask.Words()[2], 0u);
    EXPECT_EQ(mask.Words()[3], 0x00000004u);
    EXPECT_TRUE(mask.Get(1, 1));
    EXPECT_FALSE(mask.Get(2, 1));
    // Five Set calls on distinct pixels; LargerSide is max(33, 3).
    EXPECT_EQ(mask.CountSet(), 5u);
    EXPECT_EQ(mask.LargerSide(), 33u);
    EXPECT_EQ(mask.Bits().Bit(32, 2), true);
    EXPECT_EQ(mask.Bits().Bit(31, 2), false);
}

// 8 by 4 and 4 by 8 both need one word, so Resize keeps the storage and only clears it and changes
// the shape.
TEST(Bitmask, ResizeClearsAndKeepsTheNewShapeWhenTheBitCountStays) {
    Bitmask mask(8, 4);
    mask.Set(7, 3);
    const std::uint32_t* storage = mask.Words();
    mask.Resize(4, 8);
    EXPECT_EQ(mask.Words(), storage);
    EXPECT_EQ(mask.Width(), 4u);
    EXPECT_EQ(mask.Height(), 8u);
    EXPECT_EQ(mask.LargerSide(), 8u);
    EXPECT_EQ(mask.CountSet(), 0u);

    mask.Set(3, 7);
    mask.Resize(100, 100);
    EXPECT_EQ(mask.CountSet(), 0u);
    // 100 * 100 = 10000 bits, and 10000 / 32 = 312.5, rounded up to 313 words.
    EXPECT_EQ(mask.WordCount(), 313u);
}

TEST(Bitmask, WindowReadsBitsAcrossWordsAndNothingPastTheEnd) {
    Bitmask mask(70, 2);  // 140 bits
    for (std::uint32_t x = 28; x < 40; ++x) mask.Set(x, 0);
    mask.Set(69, 1);  // the last bit, 139
    // Window(i) returns 64 bits starting at bit i, with bit i landing in bit 0: bits 28 to 39 give
    // twelve ones, and starting at 30 leaves ten.
    EXPECT_EQ(mask.Window(28), 0xFFFu);
    EXPECT_EQ(mask.Window(30), 0x3FFu);
    EXPECT_EQ(mask.Window(139), 1u);
    // Bit 139 lies 39 bits after 100; bits past 139 read as zero.
    EXPECT_EQ(mask.Window(100), std::uint64_t{1} << 39);

    // A full 64 bits from an odd bit: 5 to 68, one row.
    Bitmask wide(70, 1);
    for (std::uint32_t x = 5; x < 69; ++x) wide.Set(x, 0);
    EXPECT_EQ(wide.Window(5), ~std::uint64_t{0});
    // From 6, bits 6 to 68 give 63 ones, and bit 69 is clear.
    EXPECT_EQ(wide.Window(6), ~std::uint64_t{0} >> 1);
    // Bit 4 is clear, so bits 5 to 67 fill positions 1 to 63.
    EXPECT_EQ(wide.Window(4), ~std::uint64_t{0} << 1);
}

TEST(Bitmask, SetBoundsFollowChanges) {
    Bitmask mask(100, 10);
    // The bounds are half-open, and an empty mask reports x1 0.
    EXPECT_EQ(mask.SetBounds().x1, 0u);  // empty
    mask.Set(70, 3);
    mask.Set(5, 6);
    const Bitmask::Bounds& b = mask.SetBounds();
    EXPECT_EQ(b.x0, 5u);
    // x1 and y1 are one past the largest set coordinate: 70 + 1 and 6 + 1.
    EXPECT_EQ(b.x1, 71u);
    EXPECT_EQ(b.y0, 3u);
    EXPECT_EQ(b.y1, 7u);
    // Bit index 999 is pixel (99, 9), the last of the 1000 bits.
    mask.OrBits(99 + 9 * 100, 1u);  // the last pixel
    EXPECT_EQ(mask.SetBounds().x1, 100u);
    EXPECT_EQ(mask.SetBounds().y1, 10u);
    // Resize clears the bits, so the bounds fall back to empty.
    mask.Resize(10, 100);
    EXPECT_EQ(mask.SetBounds().y1, 0u);
}

TEST(Bitmask, PopCountCountsEveryBit) {
    EXPECT_EQ(PopCount(0), 0);
    EXPECT_EQ(PopCount(~std::uint64_t{0}), 64);
    EXPECT_EQ(PopCount(0x8000000000000001ull), 2);
    EXPECT_EQ(PopCount(0x0123456789ABCDEFull), 32);
}

}  // namespace
}  // namespace zubo
