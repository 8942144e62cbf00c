#pragma once
// The geometry of the engine's drawing operations: corners, texture
// coordinates and placement matrices, kept apart from the device so that
// they can be checked on their own.

#include <cstdint>
#include <vector>

#include "graphics/Matrix.h"
#include "platform/GraphicsDevice.h"
#include "core/Vector2.h"

namespace zubo {

// The colour with its alpha byte limited by alpha (0..1).
std::uint32_t CombineAlpha(std::uint32_t colour, float alpha);

// acos(facing.x), negated unless facing.y > 0.
float FacingAngle(const Vector2& facing);

// The four corners of a sprite fan before placement: the texture of w x h
// repeats tiles times along x; flipped runs u backwards.
void SpriteCorners(float w, float h, const Vector2& pivot, int tiles, bool flipped,
                   std::uint32_t colour, platform::TexturedVertex out[4]);

// A sprite's quad of one tile cut down from the texture's layout size
// (w x h) to the picture the device holds (imageW x imageH, its top-left
// part): the same pixels as the whole layout, whose rest is transparent.
void TrimCornersToImage(float w, float h, float imageW, float imageH, bool flipped,
                        platform::TexturedVertex out[4]);

// Scaling, then rotation about z, then translation to position + pivot.
Matrix4 SpritePlacement(const Vector2& position, const Vector2& pivot, float angle,
                        const Vector2& scale);
// Translation by -(position + pivot), then rotation by -angle.
Matrix4 InversePlacement(const Vector2& position, const Vector2& pivot, float angle);

// The fan's corners moved by the matrix (for drawing with an identity world).
void PlaceCorners(const Matrix4& world, platform::TexturedVertex* vertices, int count);

void SquareCorners(const Vector2& centre, float side, std::uint32_t colour,
                   platform::ColouredVertex out[4]);

// segments + 1 points round the centre (segments at least 2), the last
// closing the ring.
std::vector<platform::ColouredVertex> CirclePoints(const Vector2& centre, float radius,
                                                   std::uint32_t colour, int segments);

// The fan of DrawImage over position .. position + (w, h).
void ImageCorners(const Vector2& position, float w, float h, const Vector2& textureStart,
                  const Vector2& textureEnd, std::uint32_t colour, platform::TexturedVertex out[4]);

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

void ScreenRectCorners(const ScreenRect& rect, platform::TexturedVertex out[4]);

}  // namespace zubo
