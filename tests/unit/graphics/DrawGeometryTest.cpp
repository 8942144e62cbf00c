/*
 * Unit tests for the pure geometry helpers behind sprite drawing, with no device involved.
 * SpriteCorners builds four corners around a pivot and carries tiling and flipping in u.
 * SpritePlacement builds a matrix that PlaceCorners applies to those corners, and InversePlacement
 * maps placed points back. FacingAngle, CombineAlpha and the circle, square and image builders are
 * each checked against worked values. Most tests loop over a table of cases and compare every
 * field of every corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/DrawGeometry.h"

namespace zubo {
namespace {

using platform::TexturedVertex;

TEST(DrawGeometry, SpriteCornersRepeatAndFlipTheTexture) {
    struct Case {
        int tiles;
        bool flipped;
        float u0, u1;
    };
    // Tiling widens the u range to the tile count, so the texture repeats that many times across
    // the strip; flipping swaps the two u ends.
    const Case cases[] = {{1, false, 0, 1}, {1, true, 1, 0}, {3, false, 0, 3}, {3, true, 3, 0}};
    for (const Case& c : cases) {
        TexturedVertex v[4];
        SpriteCorners(64, 32, Vector2(20, 10), c.tiles, c.flipped, 0x80FF0000u, v);
        // Corners are relative to the pivot: left is -pivot.x, and right is tiles × width −
        // pivot.x, e.g. 3 × 64 − 20 = 172.
        const float right = c.tiles * 64.0f - 20.0f;
        // The order is top-left, top-right, bottom-right, bottom-left. Top is -10 and bottom is 32
        // − 10 = 22, with v running from 0 at the top to 1 at the bottom.
        const float expected[4][4] = {{-20, -10, c.u0, 0}, {right, -10, c.u1, 0},
                                      {right, 22, c.u1, 1}, {-20, 22, c.u0, 1}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "tiles " << c.tiles << " flipped " << c.flipped
                                            << " corner " << i);
            EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
            EXPECT_FLOAT_EQ(v[i].y, expected[i][1]);
            EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
            EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
            EXPECT_EQ(v[i].z, 0.0f);
            EXPECT_EQ(v[i].colour, 0x80FF0000u);
        }
    }
}

TEST(DrawGeometry, FacingGivesTheAngle) {
    struct Case {
        Vector2 facing;
        float angle;
    };
    // Each expected angle is acos(x), with its sign taken from y.
    const Case cases[] = {
        {{1, 0}, 0.0f},
        {{0, 1}, static_cast<float>(M_PI / 2)},
        {{0, -1}, static_cast<float>(-M_PI / 2)},
        {{-1, 0}, static_cast<float>(-M_PI)},  // y = 0 is not above 0: negated
        {{0.6f, 0.8f}, std::acos(0.6f)},
        {{0.6f, -0.8f}, -std::acos(0.6f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FacingAngle(c.facing), c.angle, 1e-6) << c.facing.x << "," << c.facing.y;
}

TEST(DrawGeometry, AlphaLimitsTheColoursAlphaByte) {
    EXPECT_EQ(CombineAlpha(0xFF112233u, 1.0f), 0xFF112233u);
    // Half of 255 is 127.5, which truncates to 127 (0x7F).
    EXPECT_EQ(CombineAlpha(0xFF112233u, 0.5f), 0x7F112233u);
    EXPECT_EQ(CombineAlpha(0x40112233u, 1.0f), 0x40112233u);  // AND, never raised
    EXPECT_EQ(CombineAlpha(0xFF112233u, 0.0f), 0x00112233u);
    // An alpha below zero is clamped to zero, and 7.0 on the next line to one, so the byte stays
    // within 0 to 255.
    EXPECT_EQ(CombineAlpha(0xFF112233u, -2.0f), 0x00112233u);
    EXPECT_EQ(CombineAlpha(0xFF112233u, 7.0f), 0xFF112233u);
}

TEST(DrawGeometry, PlacementTurnsAboutThePivotWithTheTopLeftAtThePosition) {
    TexturedVertex v[4];
    // With the pivot at the centre (32, 16), the corners run from (-32, -16) to (32, 16).
    SpriteCorners(64, 32, Vector2(32, 16), 1, false, 0, v);
    // Unturned and unscaled: the top-left corner lands on the position.
    Matrix4 plain = SpritePlacement(Vector2(100, 50), Vector2(32, 16), 0.0f, Vector2(1, 1));
    // The translation is position + pivot = (132, 66), so corner (-32, -16) lands on (100, 50) and
    // (32, 16) on (164, 82).
    PlaceCorners(plain, v, 4);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, 50);
    EXPECT_FLOAT_EQ(v[2].x, 164);
    EXPECT_FLOAT_EQ(v[2].y, 82);

    // A quarter turn: (x, y) about the pivot becomes (-y, x), clockwise on screen.
    SpriteCorners(64, 32, Vector2(32, 16), 1, false, 0, v);
    Matrix4 turned = SpritePlacement(Vector2(100, 50), Vector2(32, 16), static_cast<float>(M_PI / 2),
                                     Vector2(1, 1));
    PlaceCorners(turned, v, 4);
    // The sprite's centre on screen is position + pivot.
    const float centreX = 132, centreY = 66;
    // Corner 0 at (-32, -16) turns to (16, -32), giving (148, 34); corner 1 at (32, -16) turns to
    // (16, 32), giving (148, 98).
    EXPECT_NEAR(v[0].x, centreX + 16, 1e-4);
    EXPECT_NEAR(v[0].y, centreY - 32, 1e-4);
    EXPECT_NEAR(v[1].x, centreX + 16, 1e-4);
    EXPECT_NEAR(v[1].y, centreY + 32, 1e-4);

    // Scale acts about the pivot before the turn.
    SpriteCorners(64, 32, Vector2(32, 16), 1, false, 0, v);
    // Corner (-32, -16) scales to (-64, -8), so it lands at (68, 58).
    PlaceCorners(SpritePlacement(Vector2(100, 50), Vector2(32, 16), 0.0f, Vector2(2, 0.5f)), v, 4);
    EXPECT_FLOAT_EQ(v[0].x, centreX - 64);
    EXPECT_FLOAT_EQ(v[0].y, centreY - 8);
}

TEST(DrawGeometry, InversePlacementUndoesTurnAndTranslation) {
    const Vector2 position(40, 70), pivot(10, 20);
    const float angle = 0.7f;
    // The scale is one because InversePlacement takes no scale, so the two matrices only cancel
    // for unscaled placements.
    Matrix4 forward = SpritePlacement(position, pivot, angle, Vector2(1, 1));
    Matrix4 back = InversePlacement(position, pivot, angle);
    float x, y, z, bx, by, bz;
    forward.TransformPoint(-3, 5, 0, x, y, z);
    back.TransformPoint(x, y, z, bx, by, bz);
    EXPECT_NEAR(bx, -3, 1e-4);
    EXPECT_NEAR(by, 5, 1e-4);
}

TEST(DrawGeometry, CirclesHaveSegmentsPlusOnePointsClosingTheRing) {
    // Four segments put points every 90 degrees from angle 0, with angles growing towards +y; the
    // fifth point repeats the first to close the ring.
    auto points = CirclePoints(Vector2(100, 100), 10, 0xFF00FF00u, 4);
    ASSERT_EQ(points.size(), 5u);
    const float expected[5][2] = {{110, 100}, {100, 110}, {90, 100}, {100, 90}, {110, 100}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(points[i].x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(points[i].y, expected[i][1], 1e-4) << i;
        EXPECT_EQ(points[i].colour, 0xFF00FF00u);
    }
    EXPECT_EQ(CirclePoints(Vector2(0, 0), 5, 0, 1).size(), 3u);  // at least two segments
    // A count of zero is raised to the same minimum of two segments.
    EXPECT_EQ(CirclePoints(Vector2(0, 0), 5, 0, 0).size(), 3u);
}

TEST(DrawGeometry, SquaresAndImagesSpanTheirRectangles) {
    platform::ColouredVertex s[4];
    // The square is centred on the point: half of 10 gives a top-left of (45, 55) and a
    // bottom-right of (55, 65).
    SquareCorners(Vector2(50, 60), 10, 0xFFFFFFFFu, s);
    EXPECT_FLOAT_EQ(s[0].x, 45);
    EXPECT_FLOAT_EQ(s[0].y, 55);
    EXPECT_FLOAT_EQ(s[2].x, 55);
    EXPECT_FLOAT_EQ(s[2].y, 65);

    TexturedVertex v[4];
    // The rectangle starts at the top-left (10, 20) and spans 100 × 60, so its bottom is 80; the
    // larger v (1.0) goes to the bottom corners.
    ImageCorners(Vector2(10, 20), 100, 60, Vector2(0.25f, 0.5f), Vector2(0.75f, 1.0f), 0xFF0000FFu, v);
    // (left, bottom), (right, bottom), (right, top), (left, top).
    const float expected[4][4] = {{10, 80, 0.25f, 1.0f}, {110, 80, 0.75f, 1.0f},
                                  {110, 20, 0.75f, 0.5f}, {10, 20, 0.25f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]);
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
    }
}

}  // namespace
}  // namespace zubo
