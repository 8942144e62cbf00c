/*
 * Vertex and matrix arithmetic for drawing, with no device calls: corner fans for sprites, images,
 * squares, circles and screen rectangles, and the matrices that place sprite corners.
 * SpriteCorners builds corners relative to the pivot, TrimCornersToImage can cut them to the held
 * picture, SpritePlacement gives the matrix for such pivot-relative corners, and PlaceCorners
 * applies a matrix to vertices in place.
 */
#include "graphics/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace zubo {

std::uint32_t CombineAlpha(std::uint32_t colour, float alpha) {
    // Alpha outside 0..1 is held to it rather than wrapping round.
    const float scaled = std::clamp(alpha, 0.0f, 1.0f) * 255.0f;
    // Truncates: alpha 0.5 gives 127, so 0xFFFFFFFF becomes 0x7FFFFFFF; the other three bytes of
    // the colour pass unchanged.
    const std::uint32_t a = static_cast<std::uint32_t>(scaled);
    return colour & ((a << 24) | 0x00FFFFFFu);
}

float FacingAngle(const Vector2& facing) {
    // The clamp keeps acos in its domain when a facing that is nearly unit length has |x| slightly
    // over 1. Examples: (0, -1) gives -pi/2, and (-1, 0) gives -pi because y is not above 0.
    const float angle = std::acos(std::clamp(facing.x, -1.0f, 1.0f));
    return facing.y > 0.0f ? angle : -angle;
}

void SpriteCorners(float w, float h, const Vector2& pivot, int tiles, bool flipped,
                   std::uint32_t colour, platform::TexturedVertex out[4]) {
    const float n = static_cast<float>(tiles);
    // Flipping swaps the u ends; with n tiles the u range is 0..n across a quad n * w wide, so
    // each w of width shows the texture once.
    const float u0 = flipped ? n : 0.0f;
    const float u1 = flipped ? 0.0f : n;
    // Before the pivot offset the corners run (0,0), (n*w,0), (n*w,h), (0,h).
    out[0] = {-pivot.x, -pivot.y, 0.0f, colour, u0, 0.0f};
    out[1] = {n * w - pivot.x, -pivot.y, 0.0f, colour, u1, 0.0f};
    out[2] = {n * w - pivot.x, h - pivot.y, 0.0f, colour, u1, 1.0f};
    out[3] = {-pivot.x, h - pivot.y, 0.0f, colour, u0, 1.0f};
}

void TrimCornersToImage(float w, float h, float imageW, float imageH, bool flipped,
                        platform::TexturedVertex out[4]) {
    // Nothing to cut when the picture covers the whole layout.
    if (imageW >= w && imageH >= h) return;
    // Unflipped the picture lies at the layout's left edge; mirrored, at its
    // right edge. Texture coordinates already run 0 to 1 across the quad.
    if (flipped) {
        // Example, w 64 and imageW 40: unflipped, the right corners move to out[0].x + 40;
        // flipped, the left corners move to out[1].x - 40.
        out[0].x = out[3].x = out[1].x - imageW;
    } else {
        out[1].x = out[2].x = out[0].x + imageW;
    }
    out[2].y = out[3].y = out[0].y + imageH;
}

Matrix4 SpritePlacement(const Vector2& position, const Vector2& pivot, float angle,
                        const Vector2& scale) {
    // Because the corners are relative to the pivot, scaling and rotation turn about it. With
    // pivot (8, 8) and position (100, 50), an unrotated unit-scale corner at (-8, -8) lands on
    // (100, 50).
    return Matrix4::Scaling(scale.x, scale.y, 1.0f) * Matrix4::RotationZ(angle) *
           Matrix4::Translation(position.x + pivot.x, position.y + pivot.y, 0.0f);
}

Matrix4 InversePlacement(const Vector2& position, const Vector2& pivot, float angle) {
    // Only position and angle are undone, not scale.
    return Matrix4::Translation(-(position.x + pivot.x), -(position.y + pivot.y), 0.0f) *
           Matrix4::RotationZ(-angle);
}

void PlaceCorners(const Matrix4& world, platform::TexturedVertex* vertices, int count) {
    for (int i = 0; i < count; ++i) {
        platform::TexturedVertex& v = vertices[i];
        // Each vertex is rewritten in place; colour and texture coordinates are untouched.
        world.TransformPoint(v.x, v.y, v.z, v.x, v.y, v.z);
    }
}

void SquareCorners(const Vector2& centre, float side, std::uint32_t colour,
                   platform::ColouredVertex out[4]) {
    const float h = side / 2.0f;
    out[0] = {centre.x - h, centre.y - h, 0.0f, colour};
    out[1] = {centre.x + h, centre.y - h, 0.0f, colour};
    out[2] = {centre.x + h, centre.y + h, 0.0f, colour};
    out[3] = {centre.x - h, centre.y + h, 0.0f, colour};
}

std::vector<platform::ColouredVertex> CirclePoints(const Vector2& centre, float radius,
                                                   std::uint32_t colour, int segments) {
    // Fewer than 2 segments is raised to 2.
    segments = std::max(segments, 2);
    std::vector<platform::ColouredVertex> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    const double step = 2.0 * M_PI / segments;
    for (int i = 0; i <= segments; ++i) {
        // i % segments gives the last point angle 0 again, so the ring closes on exactly the first
        // point; 4 segments give angles 0, pi/2, pi, 3pi/2, 0.
        const double a = step * (i % segments);
        points.push_back({centre.x + static_cast<float>(radius * std::cos(a)),
                          centre.y + static_cast<float>(radius * std::sin(a)), 0.0f, colour});
    }
    return points;
}

void ImageCorners(const Vector2& position, float w, float h, const Vector2& start,
                  const Vector2& end, std::uint32_t colour, platform::TexturedVertex out[4]) {
    const float left = position.x, top = position.y, right = position.x + w, bottom = position.y + h;
    // Starts at the bottom-left corner; textureStart maps to the corner at position and textureEnd
    // to position + (w, h).
    out[0] = {left, bottom, 0.0f, colour, start.x, end.y};
    out[1] = {right, bottom, 0.0f, colour, end.x, end.y};
    out[2] = {right, top, 0.0f, colour, end.x, start.y};
    out[3] = {left, top, 0.0f, colour, start.x, start.y};
}

void ScreenRectCorners(const ScreenRect& r, platform::TexturedVertex out[4]) {
    const float l = static_cast<float>(r.left), t = static_cast<float>(r.top);
    const float rt = static_cast<float>(r.right), b = static_cast<float>(r.bottom);
    // Opaque white over the whole texture, 0..1 in u and v, at the rectangle's integer edges.
    out[0] = {l, t, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    out[1] = {rt, t, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
    out[2] = {rt, b, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
    out[3] = {l, b, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
}

}  // namespace zubo
