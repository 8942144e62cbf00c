#include "physics/MaskBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace zubo {

namespace {

// Maps an offset in the destination back to the source image.
struct Rotation {
    float c;
    float s;
    Vector2 operator()(float x, float y) const { return Vector2(x * c + y * s, -x * s + y * c); }
};

// Source pixels beyond these are never read (no frame or plank is that
// large); they keep every pixel coordinate exact in a float and every pixel
// index in 32 bits.
constexpr std::int64_t kMaxSide = std::int64_t{1} << 24;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

struct Limits {
    float width;
    float height;
};

// A point (px, py) reads source pixel (trunc px, trunc py) when
// 0 <= px < width and 0 <= py < height.
inline bool Readable(float px, float py, const Limits& limits) {
    return px >= 0.0f && px < limits.width && py >= 0.0f && py < limits.height;
}

struct ColumnRange {
    std::uint32_t begin;
    std::uint32_t end;
};

// Where the bits set while turning lie, gathered row by row as they are
// set, so that the turned mask knows its bounds without a search.
class TurnedBounds {
public:
    // The bits of 32 columns from column x of the current row.
    void Bits(std::uint32_t x, std::uint32_t bits) {
        if (!bits) return;
        if (!rowHasBits_) rowFirst_ = x + static_cast<std::uint32_t>(__builtin_ctz(bits));
        rowEnd_ = x + 32 - static_cast<std::uint32_t>(__builtin_clz(bits));
        rowHasBits_ = true;
    }
    void EndRow(std::uint32_t y) {
        if (!rowHasBits_) return;
        if (!any_) {
            bounds_.x0 = rowFirst_;
            bounds_.x1 = rowEnd_;
            bounds_.y0 = y;
        }
        bounds_.x0 = std::min(bounds_.x0, rowFirst_);
        bounds_.x1 = std::max(bounds_.x1, rowEnd_);
        bounds_.y1 = y + 1;
        any_ = true;
        rowHasBits_ = false;
    }
    const Bitmask::Bounds& Result() const { return bounds_; }

private:
    Bitmask::Bounds bounds_;
    std::uint32_t rowFirst_ = 0, rowEnd_ = 0;
    bool rowHasBits_ = false;
    bool any_ = false;
};

// The part of the source whose pixels are set: [x0, x1) by [y0, y1). A
// point reading outside it reads a clear pixel, as one reading nothing does.
struct SetBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool Empty() const { return !(x0 < x1 && y0 < y1); }
};

// The destination columns of a row that can read a set pixel at all, with a
// margin, so that the exact test only runs where it may succeed. A step
// close to 0 along an axis gives no usable bound on that axis. The step is
// the same for every row, so its reciprocals are worked out once (their
// rounding is far inside the margin).
class Columns {
public:
    Columns() : Columns(Vector2(1.0f, 0.0f), SetBox{}, 0) {}
    Columns(Vector2 step, const SetBox& box, std::uint32_t width)
        : step_(step), box_(box), width_(width),
          inverseX_(std::fabs(step.x) < 0.01 ? 0.0 : 1.0 / static_cast<double>(step.x)),
          inverseY_(std::fabs(step.y) < 0.01 ? 0.0 : 1.0 / static_cast<double>(step.y)) {}

    ColumnRange Of(Vector2 rowStart) const {
        double lo = 0.0;
        double hi = width_;
        const auto bound = [&](double start, double delta, double inverse, double from, double to) {
            if (std::fabs(delta) < 0.01) {
                // The row's points stay between these two; when both lie well
                // outside on one side, so does the whole row.
                const double first = start;
                const double last = start + delta * width_;
                if (std::max(first, last) < from - 2.0 || std::min(first, last) > to + 1.0) hi = lo;
                return;
            }
            double a = (from - 1.0 - start) * inverse;
            double b = (to - start) * inverse;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a - 2.0);
            hi = std::min(hi, b + 2.0);
        };
        bound(rowStart.x, step_.x, inverseX_, box_.x0, box_.x1);
        bound(rowStart.y, step_.y, inverseY_, box_.y0, box_.y1);
        if (!(lo < hi)) return ColumnRange{0, 0};
        return ColumnRange{static_cast<std::uint32_t>(std::max(lo, 0.0)),
                           static_cast<std::uint32_t>(std::min(std::ceil(hi), static_cast<double>(width_)))};
    }

private:
    Vector2 step_;
    SetBox box_;
    std::uint32_t width_;
    double inverseX_;
    double inverseY_;
};

// The destination rows that may read a set pixel: [begin, end). A point's
// row is its distance from the start along the row vector (row and column
// vectors are at right angles and of length 1, to within rounding), and
// the corners of the set box bound that distance; two rows of margin on
// either side take in every rounding. Rows outside read clear pixels only.
ColumnRange RowsOf(const SetBox& box, Vector2 start, Vector2 row, std::uint32_t height) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double x : {box.x0, box.x1})
        for (double y : {box.y0, box.y1}) {
            const double d = (x - start.x) * row.x + (y - start.y) * row.y;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    if (!std::isfinite(lo) || !std::isfinite(hi)) return ColumnRange{0, height};
    const auto clamp = [height](double r) {
        if (!(r > 0.0)) return std::uint32_t{0};
        return r >= static_cast<double>(height) ? height : static_cast<std::uint32_t>(r);
    };
    const std::uint32_t begin = clamp(std::floor(lo) - 2.0);
    return ColumnRange{begin, std::max(begin, clamp(std::ceil(hi) + 3.0))};
}

// For every column x of the range: the index into the unpacked source of
// the pixel that rowStart + x * step reads, or `none` when it reads none.
// The same float operations as written out, four columns at a time where
// the processor allows.
void SourceIndices(Vector2 rowStart, Vector2 step, const Limits& limits, std::int32_t stride, std::int32_t none,
                   ColumnRange range, std::int32_t* indices) {
    std::uint32_t x = range.begin;
#if defined(__SSE2__)
    const __m128 startX = _mm_set1_ps(rowStart.x), startY = _mm_set1_ps(rowStart.y);
    const __m128 stepX = _mm_set1_ps(step.x), stepY = _mm_set1_ps(step.y);
    const __m128 zero = _mm_setzero_ps();
    const __m128 width = _mm_set1_ps(limits.width), height = _mm_set1_ps(limits.height);
    const __m128i strides = _mm_set1_epi32(stride);
    const __m128i nothing = _mm_set1_epi32(none);
    for (; x + 4 <= range.end; x += 4) {
        const __m128 xs = _mm_cvtepi32_ps(_mm_setr_epi32(static_cast<int>(x), static_cast<int>(x + 1),
                                                         static_cast<int>(x + 2), static_cast<int>(x + 3)));
        const __m128 px = _mm_add_ps(startX, _mm_mul_ps(xs, stepX));
        const __m128 py = _mm_add_ps(startY, _mm_mul_ps(xs, stepY));
        const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(px, zero), _mm_cmplt_ps(px, width)),
                                         _mm_and_ps(_mm_cmpge_ps(py, zero), _mm_cmplt_ps(py, height)));
        const __m128i keep = _mm_castps_si128(inside);
        const __m128i sx = _mm_and_si128(keep, _mm_cvttps_epi32(px));
        const __m128i sy = _mm_and_si128(keep, _mm_cvttps_epi32(py));
        // sy * stride in each lane (the products fit in 32 bits).
        const __m128i even = _mm_mul_epu32(sy, strides);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(sy, 32), strides);
        const __m128i product = _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                                   _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
        const __m128i index = _mm_add_epi32(sx, product);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(indices + x),
                         _mm_or_si128(_mm_and_si128(keep, index), _mm_andnot_si128(keep, nothing)));
    }
#endif
    for (; x < range.end; ++x) {
        const Vector2 p = rowStart + static_cast<float>(x) * step;
        indices[x] = Readable(p.x, p.y, limits)
                         ? static_cast<std::int32_t>(p.x) + static_cast<std::int32_t>(p.y) * stride
                         : none;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUBO_TURN_AVX2 1
// One destination row at once with the processor's gathers: the same float
// operations as SourceIndices (a multiply, then an add; no fused ones), eight
// columns at a time, each reading its source byte (the clear byte when it
// reads none) and setting its bit.
__attribute__((target("avx2"))) void TurnRowAvx2(Vector2 rowStart, Vector2 step, const Limits& limits,
                                                 std::int32_t stride, std::int32_t none, ColumnRange range,
                                                 const std::uint8_t* pixels, std::uint64_t rowBit,
                                                 Bitmask& destination, TurnedBounds& bounds) {
    if (range.begin >= range.end) return;
    const __m256 startX = _mm256_set1_ps(rowStart.x), startY = _mm256_set1_ps(rowStart.y);
    const __m256 stepX = _mm256_set1_ps(step.x), stepY = _mm256_set1_ps(step.y);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 width = _mm256_set1_ps(limits.width), height = _mm256_set1_ps(limits.height);
    const __m256i strides = _mm256_set1_epi32(stride);
    const __m256i nothing = _mm256_set1_epi32(none);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i end = _mm256_set1_epi32(static_cast<int>(range.end));
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    const auto* source = reinterpret_cast<const int*>(pixels);
    for (std::uint32_t x = range.begin; x < range.end; x += 32) {
        std::uint32_t bits = 0;
        for (std::uint32_t k = 0; k < 32 && x + k < range.end; k += 8) {
            const __m256i column = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(x + k)), lanes);
            const __m256 xs = _mm256_cvtepi32_ps(column);
            const __m256 px = _mm256_add_ps(startX, _mm256_mul_ps(xs, stepX));
            const __m256 py = _mm256_add_ps(startY, _mm256_mul_ps(xs, stepY));
            const __m256 inside =
                _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(px, zero, _CMP_GE_OQ), _mm256_cmp_ps(px, width, _CMP_LT_OQ)),
                              _mm256_and_ps(_mm256_cmp_ps(py, zero, _CMP_GE_OQ), _mm256_cmp_ps(py, height, _CMP_LT_OQ)));
            const __m256i keep = _mm256_and_si256(_mm256_castps_si256(inside), _mm256_cmpgt_epi32(end, column));
            const __m256i index =
                _mm256_add_epi32(_mm256_cvttps_epi32(px), _mm256_mullo_epi32(_mm256_cvttps_epi32(py), strides));
            const __m256i read = _mm256_blendv_epi8(nothing, index, keep);
            // Four bytes from each pixel's byte on: the unpacked pixels have
            // room after the clear byte.
            const __m256i gathered = _mm256_i32gather_epi32(source, read, 1);
            const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(gathered, lowByte), _mm256_setzero_si256());
            bits |= (~static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(clear))) & 0xFFu) << k;
        }
        if (bits) {
            destination.OrBits(rowBit + x, bits);
            bounds.Bits(x, bits);
        }
    }
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Eight pixels as eight bytes of 0 or 1, for every byte of mask bits.
struct ByteExpansion {
    std::uint64_t bytes[256];
    constexpr ByteExpansion() : bytes() {
        for (int b = 0; b < 256; ++b)
            for (int k = 0; k < 8; ++k)
                if (b & (1 << k)) bytes[b] |= std::uint64_t{1} << (8 * k);
    }
};
constexpr ByteExpansion kExpansion;

// The readable width x height corner of the source, one byte per pixel, row
// by row, followed by a clear byte that points reading nothing are sent to.
void Unpack(const MaskBits& source, std::uint32_t width, std::uint32_t height, std::vector<std::uint8_t>& out) {
    const std::size_t size = static_cast<std::size_t>(width) * height;
    // Room for the last row's whole chunk of 32.
    out.resize(size + 32);
    const std::uint64_t wordCount = (static_cast<std::uint64_t>(source.width) * source.height + 31) / 32;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint64_t rowBit = static_cast<std::uint64_t>(y) * source.width;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; x += 32) {
            const std::uint64_t i = rowBit + x;
            const std::uint64_t w = i / 32;
            const unsigned shift = static_cast<unsigned>(i % 32);
            std::uint32_t bits = source.words[w] >> shift;
            if (shift && w + 1 < wordCount) bits |= source.words[w + 1] << (32 - shift);
            // Bits past the row's end land in the next row, which is written
            // over them, or in the slack after the last.
            for (unsigned k = 0; k < 4; ++k) std::memcpy(row + x + 8 * k, &kExpansion.bytes[(bits >> (8 * k)) & 0xFF], 8);
        }
    }
    out[size] = 0;
}

}  // namespace

std::size_t SourceWords(const MaskBits& source) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(source.width) * source.height + 31) / 32);
}

namespace {

// Sources larger than this are neither kept unpacked nor kept with their
// turned masks (a plank of many tiles is rebuilt seldom).
constexpr std::size_t kMaxKeptWords = std::size_t{1} << 15;

// A copy of a source, to know it again: where its words are (or were, for
// bits copied before they were turned), its size, and the words themselves
// (a source may change in place or be freed and another made at the same
// address).
struct KnownSource {
    const std::uint32_t* words = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> copy;

    bool Is(const MaskBits& source, const std::uint32_t* identity) const {
        return words == identity && width == source.width && height == source.height &&
               std::memcmp(copy.data(), source.words, copy.size() * sizeof(std::uint32_t)) == 0;
    }
    void Take(const MaskBits& source, const std::uint32_t* identity) {
        words = identity;
        width = source.width;
        height = source.height;
        copy.assign(source.words, source.words + SourceWords(source));
    }
};

// The unpacked pixels of the sources read last: the frames of a crowd of
// bodies are few, and unpacking costs as much as a small turn.
struct Unpacked {
    std::vector<std::uint8_t> pixels;
    SetBox box;
};

// Where the set pixels of the unpacked width x height corner lie. Clear
// stretches are passed eight pixels at a time.
SetBox BoxOfPixels(const std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t height) {
    const auto clear8 = [](const std::uint8_t* p) {
        std::uint64_t eight;
        std::memcpy(&eight, p, sizeof eight);
        return eight == 0;
    };
    std::uint32_t x0 = width, x1 = 0, y0 = height, y1 = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * width;
        std::uint32_t first = 0;
        while (first + 8 <= width && clear8(row + first)) first += 8;
        while (first < width && !row[first]) ++first;
        if (first == width) continue;
        std::uint32_t last = width;
        while (last >= first + 8 && clear8(row + last - 8)) last -= 8;
        while (!row[last - 1]) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y1 == 0) y0 = y;
        y1 = y + 1;
    }
    if (y1 == 0) return SetBox{};
    return SetBox{static_cast<double>(x0), static_cast<double>(x1), static_cast<double>(y0), static_cast<double>(y1)};
}

// The unpacked sources kept, the bytes they hold and where the next goes.
// A crowd of bodies shows a hundred or so frames, each turned anew as the
// bodies roll: with fewer kept, a fifth of the turns unpacked their frame.
struct UnpackedEntry {
    KnownSource source;
    std::uint32_t width = 0, height = 0;
    Unpacked unpacked;
    std::uint64_t generation = 0;  // goes up whenever the entry is taken or dropped

    std::size_t Bytes() const {
        return source.copy.capacity() * sizeof(std::uint32_t) + unpacked.pixels.capacity();
    }
    void Forget() {
        const std::uint64_t next = generation + 1;
        *this = UnpackedEntry();
        generation = next;
    }
};
constexpr std::size_t kUnpackedEntries = 256;
thread_local UnpackedEntry g_unpacked[kUnpackedEntries];
thread_local std::size_t g_nextUnpacked = 0;
thread_local std::size_t g_unpackedBytes = 0;

// The kept entry of a source small enough to be kept.
UnpackedEntry& KeptUnpacked(const MaskBits& source, const std::uint32_t* identity, std::uint32_t width,
                            std::uint32_t height) {
    // Where each entry's source lies, side by side, so that the search
    // reads a few lines of memory rather than every entry.
    thread_local const std::uint32_t* identities[kUnpackedEntries] = {};
    for (std::size_t k = 0; k < kUnpackedEntries; ++k) {
        if (identities[k] != identity) continue;
        UnpackedEntry& e = g_unpacked[k];
        if (e.width == width && e.height == height && e.source.Is(source, identity)) return e;
    }
    const std::size_t taken = g_nextUnpacked;
    identities[taken] = identity;
    g_nextUnpacked = (g_nextUnpacked + 1) % kUnpackedEntries;
    UnpackedEntry& e = g_unpacked[taken];
    g_unpackedBytes -= e.Bytes();
    ++e.generation;
    e.source.Take(source, identity);
    e.width = width;
    e.height = height;
    Unpack(source, width, height, e.unpacked.pixels);
    e.unpacked.box = BoxOfPixels(e.unpacked.pixels, width, height);
    g_unpackedBytes += e.Bytes();
    // Past the bound the oldest others go, until it holds again.
    for (std::size_t k = g_nextUnpacked; g_unpackedBytes > kMaxKeptUnpackedBytes && k != taken;
         k = (k + 1) % kUnpackedEntries) {
        g_unpackedBytes -= g_unpacked[k].Bytes();
        g_unpacked[k].Forget();
    }
    return e;
}

const Unpacked& UnpackedPixels(const MaskBits& source, const std::uint32_t* identity, std::uint32_t width,
                               std::uint32_t height) {
    thread_local Unpacked scratch;
    if (SourceWords(source) > kMaxKeptWords) {
        Unpack(source, width, height, scratch.pixels);
        scratch.box = BoxOfPixels(scratch.pixels, width, height);
        return scratch;
    }
    return KeptUnpacked(source, identity, width, height).unpacked;
}

// Truncation toward zero of an extent, kept to what a mask can hold.
std::uint32_t Extent(float length) {
    if (!(length > 0.0f)) return 0;
    if (length >= 16384.0f) return 16384;  // bad data, not a picture
    return static_cast<std::uint32_t>(length);
}

// A facing that is not a number turns nothing.
Vector2 UsableFacing(Vector2 facing) {
    if (!std::isfinite(facing.x) || !std::isfinite(facing.y)) return Vector2(1.0f, 0.0f);
    return facing;
}

// Where the middle of a row of tiles lies from the first tile's middle.
Vector2 TurnOffset(const MaskFrame& frame, Vector2 facing) {
    const int tiles = std::max(frame.numTiles, 1);
    return facing * (static_cast<float>(frame.frameWidth) * static_cast<float>(tiles - 1) / 2.0f);
}

// The rotation of a turn and the size of the row of tiles before and after.
struct TurnGeometry {
    Rotation r;
    float ws;  // the row of tiles
    float hs;
    std::uint32_t wd;  // the turned mask
    std::uint32_t hd;
};

TurnGeometry GeometryOf(const MaskFrame& frame, Vector2 usableFacing, bool flipped) {
    const int tiles = std::max(frame.numTiles, 1);
    const float ws = static_cast<float>(tiles) * static_cast<float>(frame.frameWidth);
    const float hs = static_cast<float>(frame.frameHeight);

    float angle = std::acos(std::clamp(usableFacing.x, -1.0f, 1.0f));
    if (!(usableFacing.y > 0.0f)) angle = -angle;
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
    return TurnGeometry{r, ws, hs, Extent(maxX - minX), Extent(maxY - minY)};
}

// What a turn works out before it turns any row.
struct TurnPlan {
    Vector2 offset;
    std::uint32_t wd = 0;  // the turned mask
    std::uint32_t hd = 0;
    Vector2 start;   // where the first destination pixel reads the source
    Vector2 column;  // the step from one destination column to the next
    Vector2 row;     // and from one row to the next
    std::uint32_t readableWidth = 0;
    std::uint32_t readableHeight = 0;
    Limits limits{0.0f, 0.0f};
    std::int32_t stride = 0;
    std::int32_t none = 0;  // the clear byte
    bool readsNothing = true;
    SetBox box;             // the set pixels of the source
    Columns columns;
    ColumnRange rows{0, 0};  // the rows that may read a set pixel
};

// Plans the turn; the source's unpacked pixels are those `unpacked` gives.
template <class UnpackedOf>
TurnPlan PlanTurn(const MaskFrame& frame, Vector2 facing, bool flipped, UnpackedOf unpacked) {
    TurnPlan plan;
    const int tiles = std::max(frame.numTiles, 1);
    const std::int64_t sourceWidth = static_cast<std::int64_t>(tiles) * frame.frameWidth;
    const std::int64_t sourceHeight = frame.frameHeight;

    facing = UsableFacing(facing);
    plan.offset = TurnOffset(frame, facing);
    const TurnGeometry geometry = GeometryOf(frame, facing, flipped);
    const Rotation& r = geometry.r;
    const float ws = geometry.ws;
    const float hs = geometry.hs;
    plan.wd = geometry.wd;
    plan.hd = geometry.hd;

    const float wdf = static_cast<float>(plan.wd);
    const float hdf = static_cast<float>(plan.hd);
    Vector2 start = r(-wdf / 2.0f, -hdf / 2.0f) + Vector2(ws / 2.0f, hs / 2.0f);
    Vector2 column = r(1.0f, 0.0f);
    const Vector2 row = r(0.0f, 1.0f);
    if (flipped) {
        column = r(-1.0f, 0.0f);
        start = start - wdf * column;
    }
    // Each destination pixel reads the source at its centre, so quarter and
    // half turns are exact rotations however the turn rounds.
    start = start + 0.5f * (column + row);
    plan.start = start;
    plan.column = column;
    plan.row = row;

    // The source may be smaller than the row of tiles (a frame mask given
    // to an object of several tiles); pixels outside it are clear.
    const std::int64_t readableWidth = std::min<std::int64_t>({sourceWidth, frame.source.width, kMaxSide});
    std::int64_t readableHeight = std::min<std::int64_t>(sourceHeight, frame.source.height);
    if (!frame.source.words || readableWidth <= 0 || readableHeight <= 0) return plan;
    readableHeight = std::min(readableHeight, kMaxPixels / readableWidth);
    plan.readableWidth = static_cast<std::uint32_t>(readableWidth);
    plan.readableHeight = static_cast<std::uint32_t>(readableHeight);
    plan.limits = Limits{static_cast<float>(readableWidth), static_cast<float>(readableHeight)};

    // Only rows and columns that may read a set pixel are looked at.
    plan.box = unpacked(plan.readableWidth, plan.readableHeight).box;
    if (plan.box.Empty()) return plan;
    plan.readsNothing = false;
    plan.columns = Columns(column, plan.box, plan.wd);
    plan.stride = static_cast<std::int32_t>(readableWidth);
    plan.none = static_cast<std::int32_t>(readableWidth * readableHeight);
    plan.rows = RowsOf(plan.box, start, row, plan.hd);
    return plan;
}

// Turns destination row y of a planned turn.
void TurnRow(const TurnPlan& plan, const std::vector<std::uint8_t>& pixels, std::uint32_t y, Bitmask& destination,
             TurnedBounds& bounds) {
    const Vector2 rowStart = plan.start + static_cast<float>(y) * plan.row;
    const ColumnRange range = plan.columns.Of(rowStart);
    const std::uint64_t rowBit = static_cast<std::uint64_t>(y) * plan.wd;
#if defined(ZUBO_TURN_AVX2)
    if (HasAvx2()) {
        TurnRowAvx2(rowStart, plan.column, plan.limits, plan.stride, plan.none, range, pixels.data(), rowBit,
                    destination, bounds);
        bounds.EndRow(y);
        return;
    }
#endif
    thread_local std::vector<std::int32_t> indices;
    if (indices.size() < plan.wd) indices.resize(plan.wd);
    SourceIndices(rowStart, plan.column, plan.limits, plan.stride, plan.none, range, indices.data());
    for (std::uint32_t x = range.begin; x < range.end; x += 32) {
        const std::uint32_t n = std::min<std::uint32_t>(32, range.end - x);
        std::uint32_t bits = 0;
        for (std::uint32_t k = 0; k < n; ++k) bits |= static_cast<std::uint32_t>(pixels[indices[x + k]]) << k;
        destination.OrBits(rowBit + x, bits);
        bounds.Bits(x, bits);
    }
    bounds.EndRow(y);
}

Vector2 Turn(const MaskFrame& frame, const std::uint32_t* identity, Vector2 facing, bool flipped,
             Bitmask& destination) {
    const Unpacked* unpacked = nullptr;
    const TurnPlan plan = PlanTurn(frame, facing, flipped, [&](std::uint32_t width, std::uint32_t height) -> const Unpacked& {
        unpacked = &UnpackedPixels(frame.source, identity, width, height);
        return *unpacked;
    });
    destination.Resize(plan.wd, plan.hd);
    // Until a bit is set the mask is clear, and says so.
    destination.KnowBounds(Bitmask::Bounds{});
    if (plan.readsNothing) return plan.offset;
    TurnedBounds bounds;
    for (std::uint32_t y = plan.rows.begin; y < plan.rows.end; ++y) TurnRow(plan, unpacked->pixels, y, destination, bounds);
    destination.KnowBounds(bounds.Result());
    return plan.offset;
}

std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The masks turned last, each with all it was turned from: objects of one
// blueprint show the same frames at the same facings over and over. The
// turn reads of the facing only its x, clamped, and whether y is above
// zero, so a body lying all but level (its y a hair above or below zero,
// different at every step) turns to the same few masks.
struct TurnedMask {
    KnownSource source;
    std::uint32_t frameWidth = 0, frameHeight = 0;
    int numTiles = 0;
    std::uint32_t facingX = 0;  // the bits of the clamped x
    bool facingUp = false;      // y > 0
    bool flipped = false;
    bool used = false;
    std::uint64_t lastUse = 0;  // when it was last made or asked for; 0: never
    Bitmask mask;

    // The room the kept copies hold, used or not.
    std::size_t Bytes() const { return (source.copy.capacity() + mask.WordCapacity()) * sizeof(std::uint32_t); }
    // Lets go of the copies.
    void Forget() {
        used = false;
        source = KnownSource();
        mask = Bitmask();
    }

    bool Matches(const MaskFrame& frame, const std::uint32_t* identity, std::uint32_t x, bool up, bool flip) const {
        return used && frameWidth == frame.frameWidth && frameHeight == frame.frameHeight &&
               numTiles == frame.numTiles && facingX == x && facingUp == up && flipped == flip &&
               source.Is(frame.source, identity);
    }
};

// The kept masks of this thread and what they hold in all.
constexpr std::size_t kSets = 128;
constexpr std::size_t kWays = 4;
thread_local TurnedMask g_slots[kSets][kWays];
thread_local std::size_t g_keptBytes = 0;

}  // namespace

std::size_t KeptTurnedMaskBytes() { return g_keptBytes; }

std::size_t KeptUnpackedBytes() { return g_unpackedBytes; }

bool KeepsTurnsOf(const MaskBits& source) { return source.words && SourceWords(source) <= kMaxKeptWords; }

TurnedShape TurnedShapeOf(const MaskFrame& frame, Vector2 facing, bool flipped) {
    facing = UsableFacing(facing);
    const TurnGeometry geometry = GeometryOf(frame, facing, flipped);
    return TurnedShape{geometry.wd, geometry.hd, TurnOffset(frame, facing)};
}

Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination) {
    return BuildMask(frame, facing, flipped, destination, frame.source.words);
}

struct RowTurn::State {
    TurnPlan plan;
    MaskFrame frame;
    const std::uint32_t* identity = nullptr;
    // The kept unpacked pixels, as long as the entry still holds them.
    UnpackedEntry* entry = nullptr;
    std::uint64_t generation = 0;
    TurnedBounds unused;  // the rows' bounds are not gathered
};

RowTurn::RowTurn() = default;
RowTurn::~RowTurn() = default;

Vector2 RowTurn::Begin(const MaskFrame& frame, const std::uint32_t* identity, Vector2 facing, bool flipped,
                       Bitmask& destination) {
    if (!state_) state_ = std::make_unique<State>();
    State& st = *state_;
    st.frame = frame;
    st.identity = identity;
    st.plan = PlanTurn(frame, facing, flipped, [&](std::uint32_t width, std::uint32_t height) -> const Unpacked& {
        st.entry = &KeptUnpacked(frame.source, identity, width, height);
        st.generation = st.entry->generation;
        return st.entry->unpacked;
    });
    const TurnPlan& plan = st.plan;
    destination.Resize(plan.wd, plan.hd);
    destination.KnowBounds(Bitmask::Bounds{});
    if (plan.readsNothing || plan.rows.begin >= plan.rows.end) return plan.offset;
    // Columns bound as rows do: by the distance along the column vector.
    const ColumnRange columns = RowsOf(plan.box, plan.start, plan.column, plan.wd);
    if (columns.begin >= columns.end) return plan.offset;
    destination.FillRowsFrom(this, Bitmask::Bounds{columns.begin, columns.end, plan.rows.begin, plan.rows.end});
    return plan.offset;
}

void RowTurn::FillRow(Bitmask& mask, std::uint32_t y) {
    State& st = *state_;
    if (y < st.plan.rows.begin || y >= st.plan.rows.end) return;
    if (st.entry->generation != st.generation) {
        // Its unpacked pixels went meanwhile: unpack them again.
        st.entry = &KeptUnpacked(st.frame.source, st.identity, st.plan.readableWidth, st.plan.readableHeight);
        st.generation = st.entry->generation;
    }
    TurnRow(st.plan, st.entry->unpacked.pixels, y, mask, st.unused);
}

namespace {

// Whether a turn missing from the kept masks has been asked for often
// lately: a few thousand of the last turns are remembered by their hash
// with how often each was asked for. A walker on a straight slope asks for
// the same few turns for a while and is worth keeping; a tumbling body
// seldom asks for one more than once or twice.
bool AskedOftenLately(std::uint64_t hash) {
    constexpr std::size_t kRemembered = 4096;
    constexpr std::uint8_t kOften = 4;
    thread_local std::uint64_t asked[kRemembered] = {};
    thread_local std::uint8_t times[kRemembered] = {};
    const std::size_t k = hash % kRemembered;
    if (asked[k] != hash) {
        asked[k] = hash;
        times[k] = 0;
    }
    if (times[k] < kOften) ++times[k];
    return times[k] >= kOften;
}

Vector2 BuildMaskIn(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination,
                    const std::uint32_t* identity, RowTurn* rows) {
    if (!KeepsTurnsOf(frame.source)) return Turn(frame, identity, facing, flipped, destination);
    // A crowd of walkers shows a few frames at a few facings each: the kept
    // masks are grouped in sets of a few by what they were turned from, and
    // a set makes room by dropping the mask asked for least recently.
    thread_local std::uint64_t uses = 0;
    facing = UsableFacing(facing);
    const std::uint32_t x = FloatBits(std::clamp(facing.x, -1.0f, 1.0f));
    const bool up = facing.y > 0.0f;
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(identity);
    for (std::uint64_t part : {std::uint64_t{frame.frameWidth} << 32 | frame.frameHeight,
                               std::uint64_t{static_cast<std::uint32_t>(frame.numTiles)} << 1 | flipped,
                               std::uint64_t{x} << 1 | up}) {
        h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    h *= 0xFF51AFD7ED558CCDull;
    TurnedMask* set = g_slots[(h >> 32) % kSets];
    ++uses;
    TurnedMask* oldest = &set[0];
    for (std::size_t way = 0; way < kWays; ++way) {
        TurnedMask& slot = set[way];
        if (slot.Matches(frame, identity, x, up, flipped)) {
            slot.lastUse = uses;
            destination = slot.mask;
            return TurnOffset(frame, facing);
        }
        if (slot.lastUse < oldest->lastUse) oldest = &slot;
    }
    if (rows && !AskedOftenLately(h)) return rows->Begin(frame, identity, facing, flipped, destination);
    TurnedMask& slot = *oldest;
    const Vector2 offset = Turn(frame, identity, facing, flipped, destination);
    // A long game meets ever new facings of ever more pieces: what is kept
    // stays within a bound, and a mask that would pass it is only turned.
    // The dropped slot's copies go first, so none keeps room it no longer needs.
    // The dropped slot keeps its room for the next mask of about its size
    // (a crowd's frames are alike), but room far beyond it goes back.
    g_keptBytes -= slot.Bytes();
    slot.used = false;
    const std::size_t bytes = (SourceWords(frame.source) + destination.WordCapacity()) * sizeof(std::uint32_t);
    if (slot.Bytes() > 2 * bytes) slot.Forget();
    if (g_keptBytes + std::max(bytes, slot.Bytes()) > kMaxKeptTurnedMaskBytes) {
        slot.Forget();
        return offset;
    }
    slot.source.Take(frame.source, identity);
    slot.frameWidth = frame.frameWidth;
    slot.frameHeight = frame.frameHeight;
    slot.numTiles = frame.numTiles;
    slot.facingX = x;
    slot.facingUp = up;
    slot.flipped = flipped;
    slot.mask = destination;
    slot.used = true;
    slot.lastUse = uses;
    g_keptBytes += slot.Bytes();
    return offset;
}

}  // namespace

Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination,
                  const std::uint32_t* identity) {
    return BuildMaskIn(frame, facing, flipped, destination, identity, nullptr);
}

Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination,
                  const std::uint32_t* identity, RowTurn& rows) {
    return BuildMaskIn(frame, facing, flipped, destination, identity, &rows);
}

}  // namespace zubo
