/*
 * Tests MasksOverlap, CountOverlap, MeasureOverlap and PointInMask by checking random and
 * hand-picked cases against Slow, a pixel-by-pixel reference. Slow places each mask by centre and
 * size, aligns the two corners with truncation, and counts the shared set pixels. It also sums
 * their coordinates in A's frame, which gives the mean that MeasureOverlap must match. The
 * hand-picked cases cover the rounding at corner boundaries and positions that are non-finite or
 * far apart.
 */
#include <gtest/gtest.h>

#include <random>

#include "physics/MaskOverlap.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

using test::MaskFromArt;

// The overlap as defined, one pixel at a time.
struct Reference {
    // Coordinate sums are kept as doubles, so the mean is divided only once at the end.
    std::uint32_t count = 0;
    double sumX = 0, sumY = 0;
};

Reference Slow(const Bitmask& a, Vector2 ca, const Bitmask& b, Vector2 cb) {
    // Corner offset from A to B, truncated toward zero. For a 4-wide A centred at x 8.5 and B's
    // corner at 8: 6.5 - 8 = -1.5, which truncates to -1. At 9.5: -0.5 truncates to 0.
    const int dy = static_cast<int>((ca.y - a.Height() / 2.0f) - (cb.y - b.Height() / 2.0f));
    const int dx = static_cast<int>((ca.x - a.Width() / 2.0f) - (cb.x - b.Width() / 2.0f));
    Reference r;
    for (int y = 0; y < static_cast<int>(a.Height()); ++y) {
        for (int x = 0; x < static_cast<int>(a.Width()); ++x) {
            const int bx = x + dx, by = y + dy;
            // A pixels that land outside B cannot overlap and are skipped.
            if (bx < 0 || by < 0 || bx >= static_cast<int>(b.Width()) || by >= static_cast<int>(b.Height())) continue;
            if (a.Get(x, y) && b.Get(bx, by)) {
                ++r.count;
                // Sums use A's pixel coordinates, so the means checked below are in A's frame.
                r.sumX += x;
                r.sumY += y;
            }
        }
    }
    return r;
}

Bitmask RandomMask(std::mt19937& random, std::uint32_t width, std::uint32_t height, double density) {
    std::bernoulli_distribution solid(density);
    Bitmask mask(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            if (solid(random)) mask.Set(x, y);
    return mask;
}

TEST(MaskOverlap, AgreesWithThePixelByPixelDefinition) {
    std::mt19937 random(12345);
    // Widths include 1 and values on either side of 32 and 64.
    const std::uint32_t widths[] = {1, 7, 31, 32, 57, 58, 64, 65, 70, 130};
    std::uniform_real_distribution<float> shift(-40.0f, 40.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<std::uint32_t> height(1, 70);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Every fourth case is sparse at 2% density, so many pairs miss and the false answer is
        // tested too.
        const double density = (i % 4 == 0) ? 0.02 : 0.3;
        const Bitmask a = RandomMask(random, widths[pick(random)], height(random), density);
        const Bitmask b = RandomMask(random, widths[pick(random)], height(random), density);
        const Vector2 ca(500.0f + shift(random), 300.0f + shift(random));
        // B's centre moves a quarter as far as A's, which keeps the pair close enough to meet
        // often.
        const Vector2 cb(500.0f + shift(random) * 0.25f, 300.0f + shift(random) * 0.25f);
        const Reference expected = Slow(a, ca, b, cb);
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(MasksOverlap(a, ca, b, cb), expected.count > 0);
        EXPECT_EQ(CountOverlap(a, ca, b, cb), expected.count);
        const OverlapArea area = MeasureOverlap(a, ca, b, cb);
        ASSERT_EQ(area.count, expected.count);
        if (expected.count > 0) {
            ++hits;
            // The double mean is compared as a float within a few ULPs, not exactly.
            EXPECT_FLOAT_EQ(area.mean.x, static_cast<float>(expected.sumX / expected.count));
            EXPECT_FLOAT_EQ(area.mean.y, static_cast<float>(expected.sumY / expected.count));
        }
    }
    EXPECT_GT(hits, 100);  // the cases meet often enough to mean something
}

TEST(MaskOverlap, AlignsCornersTruncatedTowardZero) {
    const Bitmask a = MaskFromArt({"...#", "....", "....", "...."});
    const Bitmask b = MaskFromArt({"..#.", "....", "....", "...."});
    struct Case {
        Vector2 centreA;
        bool overlap;
    };
    // B is centred at (10, 10), its corner at (8, 8). A's set pixel is one
    // column right of B's, so they meet when A's corner is 1 to 2 left of
    // B's in x (dx = -1) and less than 1 away in y (dy = 0).
    for (const Case& c : {Case{Vector2(9.0f, 10.0f), true}, Case{Vector2(8.5f, 10.0f), true},
                          Case{Vector2(9.5f, 10.0f), false}, Case{Vector2(8.0f, 10.0f), false},
                          Case{Vector2(9.0f, 10.9f), true}, Case{Vector2(9.0f, 9.1f), true},
                          Case{Vector2(9.0f, 11.0f), false}, Case{Vector2(9.0f, 9.0f), false}}) {
        SCOPED_TRACE(testing::Message() << c.centreA.x << "," << c.centreA.y);
        EXPECT_EQ(MasksOverlap(a, c.centreA, b, Vector2(10, 10)), c.overlap);
    }
}

TEST(MaskOverlap, FarApartOrNotFiniteNeverOverlaps) {
    const Bitmask a = test::SolidMask(8, 8);
    // A centre 1e20 away and a NaN centre must both report no overlap.
    EXPECT_FALSE(MasksOverlap(a, Vector2(1e20f, 0), a, Vector2(0, 0)));
    EXPECT_FALSE(MasksOverlap(a, Vector2(NAN, 0), a, Vector2(0, 0)));
    EXPECT_EQ(CountOverlap(a, Vector2(0, 0), a, Vector2(0, INFINITY)), 0u);
    // The control case: two identical solid 8 by 8 masks on the same centre share all 64 pixels.
    EXPECT_EQ(CountOverlap(a, Vector2(0, 0), a, Vector2(0, 0)), 64u);
}

TEST(PointInMask, TestsTheBitUnderThePoint) {
    // 4 by 2 centred at (10, 10): covers x in [8, 12), y in [9, 11).
    const Bitmask mask = MaskFromArt({"#...", "..##"});
    struct Case {
        Vector2 point;
        bool inside;
    };
    // (8, 9) maps to pixel (0, 0), which is set; (9, 9) maps to pixel (1, 0), which is clear;
    // (11.5, 10.5) maps to pixel (3, 1), which is set. The bounds are half-open, so 12.0 and 11.0
    // fall outside.
    for (const Case& c : {Case{Vector2(8.0f, 9.0f), true}, Case{Vector2(8.99f, 9.99f), true},
                          Case{Vector2(9.0f, 9.0f), false}, Case{Vector2(11.5f, 10.5f), true},
                          Case{Vector2(12.0f, 10.5f), false}, Case{Vector2(11.5f, 11.0f), false},
                          Case{Vector2(7.99f, 9.0f), false}, Case{Vector2(8.0f, 8.99f), false},
                          Case{Vector2(NAN, 9.0f), false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(PointInMask(mask, Vector2(10, 10), c.point), c.inside);
    }
}

}  // namespace
}  // namespace zubo
