#include "physics/MaskBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zubo {

namespace {

// Maps an offset in the destination back to the source image.
struct Rotation {
    float c;
    float s;
    Vector2 operator()(float x, float y) const { return Vector2(x * c + y * s, -x * s + y * c); }
};

// Source pixels beyond this are never read (no frame is that large); it keeps
// every pixel coordinate exact in a float and in 32 bits.
constexpr std::int64_t kMaxSide = std::int64_t{1} << 24;

struct Limits {
    float width;
    float height;
};

// A point (px, py) reads source pixel (trunc px, trunc py) when
// -1 < px < width and -1 < py < height: truncation toward zero takes
// anything above -1 to column or row 0.
inline bool Readable(float px, float py, const Limits& limits) {
    return px > -1.0f && px < limits.width && py > -1.0f && py < limits.height;
}

struct ColumnRange {
    std::uint32_t begin;
    std::uint32_t end;
};

// The destination columns of a row that can read the source at all, with a
// margin, so that the exact test only runs where it may succeed. A step
// close to 0 along an axis gives no usable bound on that axis.
ColumnRange Columns(Vector2 rowStart, Vector2 step, const Limits& limits, std::uint32_t width) {
    double lo = 0.0;
    double hi = width;
    const auto bound = [&](double start, double delta, double limit) {
        if (std::fabs(delta) < 0.01) {
            if (start < -2.0 || start > limit + 1.0) hi = lo;  // the whole row is out
            return;
        }
        double a = (-1.0 - start) / delta;
        double b = (limit - start) / delta;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a - 2.0);
        hi = std::min(hi, b + 2.0);
    };
    bound(rowStart.x, step.x, limits.width);
    bound(rowStart.y, step.y, limits.height);
    if (!(lo < hi)) return ColumnRange{0, 0};
    return ColumnRange{static_cast<std::uint32_t>(std::max(lo, 0.0)),
                       static_cast<std::uint32_t>(std::min(std::ceil(hi), static_cast<double>(width)))};
}

// For every column x of the range: the source pixel that rowStart + x * step
// reads, or column -1 when it reads none. The same float operations as
// written out, four columns at a time where the processor allows.
void SourcePixels(Vector2 rowStart, Vector2 step, const Limits& limits, ColumnRange range,
                  std::int32_t* columns, std::int32_t* rows) {
    std::uint32_t x = range.begin;
#if defined(__SSE2__)
    const __m128 startX = _mm_set1_ps(rowStart.x), startY = _mm_set1_ps(rowStart.y);
    const __m128 stepX = _mm_set1_ps(step.x), stepY = _mm_set1_ps(step.y);
    const __m128 minusOne = _mm_set1_ps(-1.0f);
    const __m128 width = _mm_set1_ps(limits.width), height = _mm_set1_ps(limits.height);
    const __m128i none = _mm_set1_epi32(-1);
    for (; x + 4 <= range.end; x += 4) {
        const __m128 xs = _mm_cvtepi32_ps(_mm_setr_epi32(static_cast<int>(x), static_cast<int>(x + 1),
                                                         static_cast<int>(x + 2), static_cast<int>(x + 3)));
        const __m128 px = _mm_add_ps(startX, _mm_mul_ps(xs, stepX));
        const __m128 py = _mm_add_ps(startY, _mm_mul_ps(xs, stepY));
        const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(px, minusOne), _mm_cmplt_ps(px, width)),
                                         _mm_and_ps(_mm_cmpgt_ps(py, minusOne), _mm_cmplt_ps(py, height)));
        const __m128i keep = _mm_castps_si128(inside);
        const __m128i sx = _mm_or_si128(_mm_and_si128(keep, _mm_cvttps_epi32(px)), _mm_andnot_si128(keep, none));
        const __m128i sy = _mm_and_si128(keep, _mm_cvttps_epi32(py));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(columns + x), sx);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + x), sy);
    }
#endif
    for (; x < range.end; ++x) {
        const Vector2 p = rowStart + static_cast<float>(x) * step;
        if (Readable(p.x, p.y, limits)) {
            columns[x] = static_cast<std::int32_t>(p.x);
            rows[x] = static_cast<std::int32_t>(p.y);
        } else {
            columns[x] = -1;
        }
    }
}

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
    const std::int64_t readableWidth = std::min<std::int64_t>({sourceWidth, frame.source.width, kMaxSide});
    const std::int64_t readableHeight = std::min<std::int64_t>({sourceHeight, frame.source.height, kMaxSide});
    if (!frame.source.words || readableWidth <= 0 || readableHeight <= 0) return offset;
    const Limits limits{static_cast<float>(readableWidth), static_cast<float>(readableHeight)};
    const std::uint64_t sourceStride = frame.source.width;

    std::vector<std::int32_t> columns(wd), rows(wd);
    for (std::uint32_t y = 0; y < hd; ++y) {
        const Vector2 rowStart = start + static_cast<float>(y) * row;
        const ColumnRange range = Columns(rowStart, column, limits, wd);
        SourcePixels(rowStart, column, limits, range, columns.data(), rows.data());
        // Gathered 32 destination pixels at a time, without branches.
        const std::uint64_t rowBit = static_cast<std::uint64_t>(y) * wd;
        for (std::uint32_t x = range.begin; x < range.end; x += 32) {
            const std::uint32_t n = std::min<std::uint32_t>(32, range.end - x);
            std::uint32_t bits = 0;
            for (std::uint32_t k = 0; k < n; ++k) {
                const std::int32_t sx = columns[x + k];
                const std::uint32_t readable = sx >= 0 ? 1u : 0u;
                const std::uint64_t i =
                    readable ? static_cast<std::uint64_t>(sx) + static_cast<std::uint64_t>(rows[x + k]) * sourceStride : 0;
                bits |= ((frame.source.words[i / 32] >> (i % 32)) & readable) << k;
            }
            destination.OrBits(rowBit + x, bits);
        }
    }
    return offset;
}

}  // namespace zubo
