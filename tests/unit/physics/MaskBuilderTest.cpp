#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "physics/MaskBuilder.h"
#include "physics/MaskOverlap.h"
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

// The mask as the rotation gives it, one pixel at a time, in the same
// 32-bit arithmetic.
Bitmask ReferenceMask(const Bitmask& source, std::uint32_t frameWidth, int tiles, Vector2 facing, bool flipped) {
    const float ws = static_cast<float>(tiles) * static_cast<float>(frameWidth);
    const float hs = static_cast<float>(source.Height());
    float angle = std::acos(facing.x);
    if (!(facing.y > 0.0f)) angle = -angle;
    if (flipped) angle = -angle;
    const float c = std::cos(angle), s = std::sin(angle);
    const auto r = [&](float x, float y) { return Vector2(x * c + y * s, -x * s + y * c); };
    const Vector2 corners[4] = {r(0, 0), r(ws, 0), r(0, hs), r(ws, hs)};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Vector2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const auto wd = static_cast<std::uint32_t>(maxX - minX);
    const auto hd = static_cast<std::uint32_t>(maxY - minY);
    Bitmask mask(wd, hd);
    Vector2 start = r(-static_cast<float>(wd) / 2.0f, -static_cast<float>(hd) / 2.0f) + Vector2(ws / 2.0f, hs / 2.0f);
    Vector2 u = r(1, 0);
    const Vector2 v = r(0, 1);
    if (flipped) {
        u = r(-1, 0);
        start = start - static_cast<float>(wd) * u;
    }
    start = start + 0.5f * (u + v);  // pixel centres
    for (std::uint32_t y = 0; y < hd; ++y) {
        for (std::uint32_t x = 0; x < wd; ++x) {
            const Vector2 p = start + static_cast<float>(y) * v + static_cast<float>(x) * u;
            if (!(p.x >= 0.0f && p.y >= 0.0f)) continue;
            const auto sx = static_cast<std::int64_t>(p.x);
            const auto sy = static_cast<std::int64_t>(p.y);
            if (sx < ws && sy < hs && source.Get(static_cast<std::uint32_t>(sx), static_cast<std::uint32_t>(sy)))
                mask.Set(x, y);
        }
    }
    return mask;
}

TEST(BuildMask, MatchesThePixelByPixelRotationAtAnyFacing) {
    std::mt19937 random(777);
    std::bernoulli_distribution solid(0.6);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    for (int i = 0; i < 300; ++i) {
        const std::uint32_t frameWidth = 8 + static_cast<std::uint32_t>(i % 23) * 3;
        const int tiles = 1 + i % 3;
        const std::uint32_t height = 5 + static_cast<std::uint32_t>(i % 17) * 4;
        Bitmask source(frameWidth * static_cast<std::uint32_t>(tiles), height);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < source.Width(); ++x)
                if (solid(random)) source.Set(x, y);
        // Every eighth case lies on an axis, where rounding is closest.
        const float angle = (i % 8 == 0) ? static_cast<float>(i % 32 / 8) * 1.5707964f : turn(random);
        const Vector2 facing(std::cos(angle), std::sin(angle));
        const bool flipped = i % 2 == 1;
        SCOPED_TRACE(testing::Message() << "case " << i << " angle " << angle);

        Bitmask mask;
        BuildMask(MaskFrame{source.Bits(), frameWidth, height, tiles}, facing, flipped, mask);
        const Bitmask expected = ReferenceMask(source, frameWidth, tiles, facing, flipped);
        ASSERT_EQ(mask.Width(), expected.Width());
        ASSERT_EQ(mask.Height(), expected.Height());
        EXPECT_EQ(ArtFromMask(mask), ArtFromMask(expected));
    }
}

bool SameBounds(const Bitmask::Bounds& a, const Bitmask::Bounds& b) {
    return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1;
}

std::string BoundsText(const Bitmask::Bounds& b) {
    return "[" + std::to_string(b.x0) + "," + std::to_string(b.x1) + ") x [" + std::to_string(b.y0) + "," +
           std::to_string(b.y1) + ")";
}

TEST(BuildMask, ATurnedMaskKnowsTheBoundsOfItsSetPixels) {
    // Sparse frames put the set pixels anywhere: in a corner, a single
    // column, a single row, nowhere at all. The bounds the turned mask gives
    // must be those a search of its bits finds, turned anew or kept.
    std::mt19937 random(4242);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t frameWidth = 5 + static_cast<std::uint32_t>(i % 29) * 3;
        const int tiles = 1 + i % 2;
        const std::uint32_t height = 3 + static_cast<std::uint32_t>(i % 13) * 5;
        Bitmask source(frameWidth * static_cast<std::uint32_t>(tiles), height);
        std::uniform_int_distribution<std::uint32_t> column(0, source.Width() - 1), row(0, height - 1);
        const int pixels = i % 5 == 0 ? 0 : (i % 7) + 1;  // every fifth frame is empty
        for (int k = 0; k < pixels; ++k) {
            const std::uint32_t x = i % 3 == 1 ? source.Width() - 1 : column(random);
            const std::uint32_t y = i % 3 == 2 ? height - 1 : row(random);
            source.Set(x, y);
        }
        const float angle = (i % 6 == 0) ? static_cast<float>(i % 24 / 6) * 1.5707964f : turn(random);
        const Vector2 facing(std::cos(angle), std::sin(angle));
        const bool flipped = i % 4 >= 2;
        SCOPED_TRACE(testing::Message() << "case " << i << " angle " << angle << " pixels " << pixels);

        for (int again = 0; again < 2; ++again) {
            Bitmask mask;
            BuildMask(MaskFrame{source.Bits(), frameWidth, height, tiles}, facing, flipped, mask);
            // A copy of the bits alone, whose bounds are searched for.
            Bitmask searched(mask.Width(), mask.Height());
            for (std::uint32_t y = 0; y < mask.Height(); ++y)
                for (std::uint32_t x = 0; x < mask.Width(); ++x)
                    if (mask.Get(x, y)) searched.Set(x, y);
            EXPECT_TRUE(SameBounds(mask.SetBounds(), searched.SetBounds()))
                << "turn " << again << ": " << BoundsText(mask.SetBounds()) << " against "
                << BoundsText(searched.SetBounds());
            EXPECT_EQ(ArtFromMask(mask), ArtFromMask(ReferenceMask(source, frameWidth, tiles, facing, flipped)));
        }
    }
}

TEST(BuildMask, LongPlanksTurnedALittleMatchThePixelByPixelRotation) {
    // Along a long row a small turn adds up to several rows of drift.
    std::mt19937 random(99);
    std::bernoulli_distribution solid(0.7);
    Bitmask plank(1500, 6);
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 1500; ++x)
            if (solid(random)) plank.Set(x, y);
    for (float angle : {0.004f, -0.004f, 0.009f, 3.1376f}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        const Vector2 facing(std::cos(angle), std::sin(angle));
        Bitmask mask;
        BuildMask(MaskFrame{plank.Bits(), 100, 6, 15}, facing, false, mask);
        const Bitmask expected = ReferenceMask(plank, 100, 15, facing, false);
        ASSERT_EQ(mask.Height(), expected.Height());
        EXPECT_EQ(ArtFromMask(mask), ArtFromMask(expected));
    }
}

TEST(BuildMask, FacingRightCopiesTheFrame) {
    const Bitmask frame = MaskFromArt(kFrameArt);
    Bitmask mask;
    const Vector2 offset = BuildMask(MaskFrame{frame.Bits(), 10, 6, 1}, Vector2(1, 0), false, mask);
    EXPECT_EQ(ArtFromMask(mask), kFrameArt);
    EXPECT_EQ(offset, Vector2(0, 0));
}

// Quarter and half turns are exact: every pixel of the frame lands on one
// pixel of the mask, whatever the rounding of the turn.
TEST(BuildMask, QuarterAndHalfTurnsAreExactRotations) {
    const Bitmask frame = MaskFromArt(kFrameArt);
    const std::size_t w = kFrameArt[0].size(), h = kFrameArt.size();
    auto turned = [&](int quarters) {
        std::vector<std::string> out;
        const bool swap = quarters % 2 == 1;
        for (std::size_t y = 0; y < (swap ? w : h); ++y) {
            std::string row;
            for (std::size_t x = 0; x < (swap ? h : w); ++x) {
                switch (quarters) {
                case 1: row += kFrameArt[h - 1 - x][y]; break;          // facing down the screen
                case 2: row += kFrameArt[h - 1 - y][w - 1 - x]; break;  // facing left
                default: row += kFrameArt[x][w - 1 - y]; break;         // facing up
                }
            }
            out.push_back(row);
        }
        return out;
    };
    const struct {
        Vector2 facing;
        int quarters;
    } cases[] = {{Vector2(0, 1), 1}, {Vector2(-1, 0), 2}, {Vector2(0, -1), 3},
                 {Vector2(std::cos(1.5707964f), std::sin(1.5707964f)), 1},
                 {Vector2(std::cos(3.1415927f), std::sin(3.1415927f)), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing.x << ", " << c.facing.y);
        Bitmask mask;
        BuildMask(MaskFrame{frame.Bits(), 10, 6, 1}, c.facing, false, mask);
        EXPECT_EQ(ArtFromMask(mask), turned(c.quarters));
    }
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

// Masks asked for again come from what the builder keeps; they must be what
// a fresh turn gives, and a source changed in place (same words, same size,
// other bits) must be turned anew, for every facing and mirroring.
TEST(BuildMask, AMaskAskedForAgainIsTheTurnOfTheSourceAsItIsNow) {
    Bitmask frame = MaskFromArt(kFrameArt);
    const std::vector<Vector2> facings = {Vector2(1, 0), Vector2(0.6f, 0.8f), Vector2(0.6f, -0.8f), Vector2(-1, 0)};
    for (int change = 0; change < 3; ++change) {
        for (const Vector2& facing : facings) {
            for (bool flipped : {false, true}) {
                const Bitmask expected = ReferenceMask(frame, 10, 1, facing, flipped);
                for (int ask = 0; ask < 2; ++ask) {
                    Bitmask mask;
                    BuildMask(MaskFrame{frame.Bits(), 10, 6, 1}, facing, flipped, mask);
                    ASSERT_EQ(ArtFromMask(mask), ArtFromMask(expected))
                        << "change " << change << " facing " << facing.x << "," << facing.y << " flipped "
                        << flipped << " ask " << ask;
                }
            }
        }
        // The same storage, other pixels.
        for (std::uint32_t y = 0; y < frame.Height(); ++y)
            for (std::uint32_t x = 0; x < frame.Width(); ++x)
                if ((x * 7 + y * 3 + static_cast<std::uint32_t>(change)) % 5 == 0) frame.Set(x, y);
    }
}

// A body lying all but level faces (1, y) with y a hair above or below
// zero, different at every step: the kept mask serves them all, and each
// gets the offset of its own facing.
TEST(BuildMask, FacingsAllButLevelShareTheirMaskButNotTheirOffset) {
    const Bitmask plank = test::SolidMask(30, 4);  // three tiles of 10 by 4
    const MaskFrame frame{plank.Bits(), 10, 4, 3};
    for (const float y : {1e-4f, 3e-4f, -2e-4f, -5e-4f}) {
        const Vector2 facing(1.0f, y);
        SCOPED_TRACE(testing::Message() << "y " << y);
        Bitmask mask;
        const Vector2 offset = BuildMask(frame, facing, false, mask);
        EXPECT_EQ(ArtFromMask(mask), ArtFromMask(ReferenceMask(plank, 10, 3, facing, false)));
        EXPECT_EQ(offset, facing * 10.0f);
    }
}

// A long game turns ever new pieces to ever new facings: what the builder
// keeps stays within its bound, and masks turned past it are still right.
TEST(BuildMask, WhatIsKeptStaysWithinItsBound) {
    // Sources of 64 KB: each mask kept with its source holds about 200 KB,
    // and each source kept unpacked 576 KB.
    std::vector<Bitmask> sources;
    for (int i = 0; i < 20; ++i) {
        Bitmask source(1024, 512);
        for (std::uint32_t y = 0; y < 512; y += 3)
            for (std::uint32_t x = static_cast<std::uint32_t>(i); x < 1024; x += 5) source.Set(x, y);
        sources.push_back(source);
    }
    std::size_t most = 0, mostUnpacked = 0;
    for (int turn = 0; turn < 160; ++turn) {
        const float angle = 0.01f * static_cast<float>(turn + 1);
        Bitmask mask;
        BuildMask(MaskFrame{sources[turn % sources.size()].Bits(), 1024, 512, 1},
                  Vector2(std::cos(angle), std::sin(angle)), false, mask);
        most = std::max(most, KeptTurnedMaskBytes());
        mostUnpacked = std::max(mostUnpacked, KeptUnpackedBytes());
        ASSERT_LE(KeptTurnedMaskBytes(), kMaxKeptTurnedMaskBytes) << "turn " << turn;
        ASSERT_LE(KeptUnpackedBytes(), kMaxKeptUnpackedBytes) << "turn " << turn;
    }
    // The bounds were reached, not avoided.
    EXPECT_GT(most, kMaxKeptTurnedMaskBytes / 2);
    EXPECT_GT(mostUnpacked, kMaxKeptUnpackedBytes * 3 / 4);
    // Past the bound a mask asked for again is still the turn of its source.
    const Bitmask small = MaskFromArt(kFrameArt);
    for (int ask = 0; ask < 2; ++ask) {
        Bitmask mask;
        BuildMask(MaskFrame{small.Bits(), 10, 6, 1}, Vector2(0.6f, 0.8f), true, mask);
        EXPECT_EQ(ArtFromMask(mask), ArtFromMask(ReferenceMask(small, 10, 1, Vector2(0.6f, 0.8f), true)));
    }
    ASSERT_LE(KeptTurnedMaskBytes(), kMaxKeptTurnedMaskBytes);
    ASSERT_LE(KeptUnpackedBytes(), kMaxKeptUnpackedBytes);
}

// A blob with holes, as a body's frame is: set pixels inside a ring.
Bitmask Blob(std::uint32_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution hole(0.1);
    Bitmask blob(size, size);
    const float middle = static_cast<float>(size) / 2.0f;
    for (std::uint32_t y = 0; y < size; ++y)
        for (std::uint32_t x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - middle, dy = static_cast<float>(y) - middle;
            if (dx * dx + dy * dy < middle * middle * 0.8f && !hole(random)) blob.Set(x, y);
        }
    return blob;
}

Bitmask::Bounds SearchedBounds(const Bitmask& mask) {
    Bitmask copy(mask.Width(), mask.Height());
    for (std::uint32_t y = 0; y < mask.Height(); ++y)
        for (std::uint32_t x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) copy.Set(x, y);
    return copy.SetBounds();
}

bool Holds(const Bitmask::Bounds& outer, const Bitmask::Bounds& inner) {
    if (inner.x0 == inner.x1) return true;
    return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 && inner.y1 <= outer.y1;
}

// A turn new to the builder is made row by row as its rows are read: every
// way of reading it gives the whole turn's pixels, its bounds hold every set
// pixel, and a turn asked for often is made whole and kept.
TEST(BuildMask, ATurnMadeRowByRowReadsAsTheWholeTurn) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    for (int i = 0; i < 40; ++i) {
        const Bitmask source = Blob(24 + static_cast<std::uint32_t>(i % 5) * 9, static_cast<std::uint32_t>(i));
        const MaskFrame frame{source.Bits(), source.Width(), source.Height(), 1};
        const float angle = turn(random);
        const Vector2 facing(std::cos(angle), std::sin(angle));
        const bool flipped = i % 3 == 0;
        SCOPED_TRACE(testing::Message() << "case " << i << " angle " << angle);
        const Bitmask expected = ReferenceMask(source, source.Width(), 1, facing, flipped);

        RowTurn rows;
        Bitmask byRows, whole;
        const Vector2 offset = BuildMask(frame, facing, flipped, byRows, source.Words(), rows);
        ASSERT_TRUE(byRows.FillsRows());
        EXPECT_EQ(offset.x, BuildMask(frame, facing, flipped, whole, source.Words()).x);
        EXPECT_FALSE(whole.FillsRows()) << "without a row turn the turn is made whole";
        ASSERT_EQ(byRows.Width(), expected.Width());
        ASSERT_EQ(byRows.Height(), expected.Height());
        const Bitmask::Bounds given = byRows.SetBounds();
        switch (i % 3) {
            case 0:  // pixel by pixel, from the bottom row up
                for (std::uint32_t y = byRows.Height(); y-- > 0;)
                    for (std::uint32_t x = 0; x < byRows.Width(); ++x)
                        ASSERT_EQ(byRows.Get(x, y), expected.Get(x, y)) << x << "," << y;
                break;
            case 1:  // counted whole
                EXPECT_EQ(byRows.CountSet(), expected.CountSet());
                break;
            default:  // copied
                break;
        }
        const Bitmask copy = byRows;
        EXPECT_FALSE(byRows.FillsRows());
        EXPECT_FALSE(copy.FillsRows());
        EXPECT_EQ(ArtFromMask(copy), ArtFromMask(expected));
        EXPECT_EQ(ArtFromMask(whole), ArtFromMask(expected));
        EXPECT_TRUE(Holds(given, SearchedBounds(expected)))
            << BoundsText(given) << " against " << BoundsText(SearchedBounds(expected));
        if (i % 10 == 0) {
            // A turn asked for again and again is made whole at last, and kept.
            const Vector2 another(std::cos(angle + 0.5f), std::sin(angle + 0.5f));
            const Bitmask turned = ReferenceMask(source, source.Width(), 1, another, flipped);
            std::vector<bool> byRowsAtAsk;
            for (int ask = 0; ask < 10; ++ask) {
                Bitmask mask;
                BuildMask(frame, another, flipped, mask, source.Words(), rows);
                byRowsAtAsk.push_back(mask.FillsRows());
                EXPECT_EQ(ArtFromMask(mask), ArtFromMask(turned)) << "ask " << ask;
            }
            EXPECT_TRUE(byRowsAtAsk.front());
            EXPECT_FALSE(byRowsAtAsk.back());
        }
    }
}

// The unpacked frame a row turn reads may be dropped before its last row
// is read (other turns fill what is kept); the rows still come out right.
TEST(BuildMask, ARowTurnOutlivesTheUnpackedFrameItBeganWith) {
    const Bitmask source = Blob(50, 3);
    const MaskFrame frame{source.Bits(), 50, 50, 1};
    const Vector2 facing(std::cos(0.7f), std::sin(0.7f));
    RowTurn rows;
    Bitmask mask;
    BuildMask(frame, facing, false, mask, source.Words(), rows);
    ASSERT_TRUE(mask.FillsRows());
    const Bitmask expected = ReferenceMask(source, 50, 1, facing, false);
    const std::uint32_t half = mask.Height() / 2;
    for (std::uint32_t x = 0; x < mask.Width(); ++x) ASSERT_EQ(mask.Get(x, half), expected.Get(x, half));
    // Sixteen large frames unpacked pass the bound of what is kept unpacked.
    for (std::uint32_t i = 0; i < 16; ++i) {
        Bitmask large(1024, 512);
        for (std::uint32_t x = i; x < 1024; x += 7) large.Set(x, 100);
        Bitmask turned;
        BuildMask(MaskFrame{large.Bits(), 1024, 512, 1}, Vector2(0.8f, 0.6f), false, turned);
    }
    ASSERT_TRUE(mask.FillsRows());
    EXPECT_EQ(ArtFromMask(Bitmask(mask)), ArtFromMask(expected));
}

// Overlap tests read only the rows where both masks may meet, and answer as
// they do on whole masks, with either mask or both turned row by row.
TEST(BuildMask, OverlapTestsOnRowTurnsAnswerAsOnWholeTurns) {
    const Bitmask body = Blob(64, 7);
    Bitmask ground(200, 40);
    for (std::uint32_t y = 0; y < 40; ++y)
        for (std::uint32_t x = 0; x < 200; ++x)
            if (y >= 20 + x / 20) ground.Set(x, y);  // a slope, clear above it
    const MaskFrame frame{body.Bits(), 64, 64, 1};
    const Vector2 groundCentre(100.0f, 20.0f);
    std::mt19937 random(31);
    std::uniform_real_distribution<float> turn(-3.0f, 3.0f), across(20.0f, 180.0f), down(-40.0f, 30.0f);
    bool leftRowsUnread = false;
    for (int i = 0; i < 60; ++i) {
        const float angleA = turn(random), angleB = turn(random);
        const Vector2 facingA(std::cos(angleA), std::sin(angleA)), facingB(std::cos(angleB), std::sin(angleB));
        const Vector2 centreA(across(random), down(random)), centreB(across(random), down(random));
        SCOPED_TRACE(testing::Message() << "case " << i);
        // New facings are turned row by row; without a row turn, whole.
        RowTurn rowsA, rowsB;
        Bitmask a, b;
        BuildMask(frame, facingA, false, a, body.Words(), rowsA);
        BuildMask(frame, facingB, true, b, body.Words(), rowsB);
        ASSERT_TRUE(a.FillsRows());
        ASSERT_TRUE(b.FillsRows());
        Bitmask wholeA, wholeB;
        BuildMask(frame, facingA, false, wholeA);
        BuildMask(frame, facingB, true, wholeB);
        // Either the body against the ground, or two bodies.
        const bool twoBodies = i % 2 == 1;
        const Bitmask& other = twoBodies ? b : ground;
        const Bitmask& wholeOther = twoBodies ? wholeB : ground;
        const Vector2 otherCentre = twoBodies ? centreB : groundCentre;

        EXPECT_EQ(MasksOverlap(a, centreA, other, otherCentre), MasksOverlap(wholeA, centreA, wholeOther, otherCentre));
        EXPECT_EQ(MasksOverlap(other, otherCentre, a, centreA), MasksOverlap(wholeOther, otherCentre, wholeA, centreA));
        EXPECT_EQ(CountOverlap(a, centreA, other, otherCentre), CountOverlap(wholeA, centreA, wholeOther, otherCentre));
        const OverlapArea got = MeasureOverlap(a, centreA, other, otherCentre);
        const OverlapArea want = MeasureOverlap(wholeA, centreA, wholeOther, otherCentre);
        EXPECT_EQ(got.count, want.count);
        EXPECT_EQ(got.mean.x, want.mean.x);
        EXPECT_EQ(got.mean.y, want.mean.y);
        if (a.FillsRows()) leftRowsUnread = true;
        EXPECT_EQ(ArtFromMask(a), ArtFromMask(wholeA));
    }
    EXPECT_TRUE(leftRowsUnread) << "some tests never needed every row";
}

}  // namespace
}  // namespace zubo
