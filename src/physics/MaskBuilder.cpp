#include "physics/MaskBuilder.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// Maps an offset in the destination back to the source image.
struct Rotation {
    float c;
    float s;
    Vector2 operator()(float x, float y) const { return Vector2(x * c + y * s, -x * s + y * c); }
};

// Truncation toward zero of an extent, kept to what a mask can hold.
std::uint32_t Extent(float length) {
    if (!(length > 0.0f)) return 0;
    if (length >= 16384.0f) return 16384;  // bad data, not a picture
    return static_cast<std::uint32_t>(length);
}

}  // namespace

Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination) {
    const int tiles = std::max(frame.numTiles, 1);
    const float ws = static_cast<float>(tiles) * static_cast<float>(frame.frameWidth);
    const float hs = static_cast<float>(frame.frameHeight);
    const std::int64_t sourceWidth = static_cast<std::int64_t>(tiles) * frame.frameWidth;
    const std::int64_t sourceHeight = frame.frameHeight;

    if (!std::isfinite(facing.x) || !std::isfinite(facing.y)) facing = Vector2(1.0f, 0.0f);
    const Vector2 offset = facing * (static_cast<float>(frame.frameWidth) * static_cast<float>(tiles - 1) / 2.0f);

    float angle = std::acos(std::clamp(facing.x, -1.0f, 1.0f));
    if (!(facing.y > 0.0f)) angle = -angle;
    if (flipped) angle = -angle;
    const Rotation r{std::cos(angle), std::sin(angle)};

    const Vector2 corners[4] = {r(0.0f, 0.0f), r(ws, 0.0f), r(0.0f, hs), r(ws, hs)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const std::uint32_t wd = Extent(maxX - minX);
    const std::uint32_t hd = Extent(maxY - minY);
    destination.Resize(wd, hd);

    const float wdf = static_cast<float>(wd);
    const float hdf = static_cast<float>(hd);
    Vector2 start = r(-wdf / 2.0f, -hdf / 2.0f) + Vector2(ws / 2.0f, hs / 2.0f);
    Vector2 column = r(1.0f, 0.0f);
    const Vector2 row = r(0.0f, 1.0f);
    if (flipped) {
        column = r(-1.0f, 0.0f);
        start = start - (wdf - 1.0f) * column;
    }

    // The source may be smaller than the row of tiles (a frame mask given
    // to an object of several tiles); pixels outside it are clear.
    const std::int64_t readableWidth = std::min<std::int64_t>(sourceWidth, frame.source.width);
    const std::int64_t readableHeight = std::min<std::int64_t>(sourceHeight, frame.source.height);
    if (!frame.source.words || readableWidth <= 0 || readableHeight <= 0) return offset;
    const float limitX = static_cast<float>(readableWidth);
    const float limitY = static_cast<float>(readableHeight);

    for (std::uint32_t y = 0; y < hd; ++y) {
        const Vector2 rowStart = start + static_cast<float>(y) * row;
        for (std::uint32_t x = 0; x < wd; ++x) {
            const Vector2 p = rowStart + static_cast<float>(x) * column;
            // Truncation toward zero: anything above -1 lands on column 0.
            if (!(p.x > -1.0f && p.x < limitX && p.y > -1.0f && p.y < limitY)) continue;
            const auto sx = static_cast<std::uint32_t>(p.x);
            const auto sy = static_cast<std::uint32_t>(p.y);
            if (frame.source.Bit(sx, sy)) destination.Set(x, y);
        }
    }
    return offset;
}

}  // namespace zubo
