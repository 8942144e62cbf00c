#include "physics/MaskOverlap.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// Further apart than any mask is wide: no overlap, and no integer overflow.
constexpr float kFarApart = 1.0e9f;

float Half(std::uint32_t size) { return static_cast<float>(size) / 2.0f; }

// The rectangle of A's pixels that lie on B, and where they lie on B.
struct Alignment {
    std::int64_t dx = 0, dy = 0;
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

bool Align(const Bitmask& a, Vector2 ca, const Bitmask& b, Vector2 cb, Alignment& out) {
    const float fy = (ca.y - Half(a.Height())) - (cb.y - Half(b.Height()));
    const float fx = (ca.x - Half(a.Width())) - (cb.x - Half(b.Width()));
    if (!(std::fabs(fx) < kFarApart && std::fabs(fy) < kFarApart)) return false;
    out.dx = static_cast<std::int64_t>(fx);
    out.dy = static_cast<std::int64_t>(fy);
    // Only where both masks have set pixels at all.
    const Bitmask::Bounds& ba = a.SetBounds();
    const Bitmask::Bounds& bb = b.SetBounds();
    out.x0 = std::max<std::int64_t>(ba.x0, static_cast<std::int64_t>(bb.x0) - out.dx);
    out.x1 = std::min<std::int64_t>(ba.x1, static_cast<std::int64_t>(bb.x1) - out.dx);
    out.y0 = std::max<std::int64_t>(ba.y0, static_cast<std::int64_t>(bb.y0) - out.dy);
    out.y1 = std::min<std::int64_t>(ba.y1, static_cast<std::int64_t>(bb.y1) - out.dy);
    return out.x0 < out.x1 && out.y0 < out.y1;
}

// Whether a mask's row is clear over the span from bit index i.
bool SpanClear(const Bitmask& mask, std::uint64_t i, std::int64_t span) {
    for (std::int64_t k = 0; k < span; k += Bitmask::kWindowBits) {
        std::uint64_t bits = mask.Window(i + k);
        const std::int64_t left = span - k;
        if (left < static_cast<std::int64_t>(Bitmask::kWindowBits)) bits &= (std::uint64_t{1} << left) - 1;
        if (bits) return false;
    }
    return true;
}

// Readies row y of A and its row on B, unless one of them is clear over
// the span, in which case the rows share nothing and the one still to be
// filled is left so. Answers whether the rows may share bits.
bool ReadySharedRows(const Bitmask& a, std::uint64_t rowA, std::int64_t y, const Bitmask& b, std::uint64_t rowB,
                     std::int64_t yb, std::int64_t span) {
    const auto ready = [](const Bitmask& m, std::int64_t row) {
        m.ReadyRows(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(row + 1));
    };
    // Rows filled by an earlier test (a separation tries many placements).
    if (a.RowReady(static_cast<std::uint32_t>(y)) && b.RowReady(static_cast<std::uint32_t>(yb))) return true;
    if (!a.FillsRows()) {
        if (SpanClear(a, rowA, span)) return false;
        ready(b, yb);
        return true;
    }
    ready(b, yb);
    if (SpanClear(b, rowB, span)) return false;
    ready(a, y);
    return true;
}

// Calls visit(y, x, bits) for every run of up to 64 columns of A's row y
// starting at column x, bits holding the pixels set in both masks (bit k
// for column x + k). Stops early when visit answers true; answers whether
// it was stopped.
// Always inlined, so that the counting routines' processor-specific builds
// below reach into it.
template <class Visit>
__attribute__((always_inline)) inline bool ForEachShared(const Bitmask& a, const Bitmask& b, const Alignment& al, Visit visit) {
    const std::int64_t span = al.x1 - al.x0;
    std::uint64_t rowA = static_cast<std::uint64_t>(al.y0) * a.Width() + al.x0;
    std::uint64_t rowB = static_cast<std::uint64_t>(al.y0 + al.dy) * b.Width() + (al.x0 + al.dx);
    // A mask turned row by row has only the rows that were read.
    const bool filling = a.FillsRows() || b.FillsRows();
    for (std::int64_t y = al.y0; y < al.y1; ++y, rowA += a.Width(), rowB += b.Width()) {
        if (filling && !ReadySharedRows(a, rowA, y, b, rowB, y + al.dy, span)) continue;
        for (std::int64_t k = 0; k < span; k += Bitmask::kWindowBits) {
            std::uint64_t bits = a.Window(rowA + k) & b.Window(rowB + k);
            const std::int64_t left = span - k;
            if (left < static_cast<std::int64_t>(Bitmask::kWindowBits)) bits &= (std::uint64_t{1} << left) - 1;
            if (bits && visit(y, al.x0 + k, bits)) return true;
        }
    }
    return false;
}

}  // namespace

bool MasksOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB) {
    Alignment al;
    if (!Align(a, centreA, b, centreB, al)) return false;
    return ForEachShared(a, b, al, [](std::int64_t, std::int64_t, std::uint64_t) { return true; });
}

bool OverlapProbe::Overlap(Vector2 centreA, Vector2 centreB) {
    Alignment al;
    if (!Align(a_, centreA, b_, centreB, al)) return false;
    for (std::size_t i = 0; i < count_; ++i)
        if (answers_[i].dx == al.dx && answers_[i].dy == al.dy) return answers_[i].overlap;
    const bool overlap = ForEachShared(a_, b_, al, [](std::int64_t, std::int64_t, std::uint64_t) { return true; });
    answers_[next_] = Answer{al.dx, al.dy, overlap};
    next_ = (next_ + 1) % answers_.size();
    if (count_ < answers_.size()) ++count_;
    return overlap;
}

// The counting routines come in two builds: one for processors with a
// population-count instruction, picked when the program starts, and one for
// any other.
#if defined(__x86_64__) && !defined(__POPCNT__)
#define ZUBO_COUNTING __attribute__((target_clones("popcnt", "default")))
#else
#define ZUBO_COUNTING
#endif

ZUBO_COUNTING
std::uint32_t CountOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB) {
    Alignment al;
    if (!Align(a, centreA, b, centreB, al)) return 0;
    std::uint32_t count = 0;
    ForEachShared(a, b, al, [&count](std::int64_t, std::int64_t, std::uint64_t bits) {
        count += static_cast<std::uint32_t>(__builtin_popcountll(bits));
        return false;
    });
    return count;
}

ZUBO_COUNTING
OverlapArea MeasureOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB) {
    OverlapArea area;
    Alignment al;
    if (!Align(a, centreA, b, centreB, al)) return area;
    std::int64_t sumX = 0;
    std::int64_t sumY = 0;
    ForEachShared(a, b, al, [&](std::int64_t y, std::int64_t x, std::uint64_t bits) {
        const int n = __builtin_popcountll(bits);
        area.count += static_cast<std::uint32_t>(n);
        sumY += y * n;
        sumX += x * n;
        for (; bits; bits &= bits - 1) sumX += __builtin_ctzll(bits);
        return false;
    });
    if (area.count > 0) {
        area.mean = Vector2(static_cast<float>(static_cast<double>(sumX) / area.count),
                            static_cast<float>(static_cast<double>(sumY) / area.count));
    }
    return area;
}

bool PointInMask(const Bitmask& mask, Vector2 centre, Vector2 point) {
    const float top = centre.y - Half(mask.Height());
    const float left = centre.x - Half(mask.Width());
    if (!(point.y >= top && point.y < centre.y + Half(mask.Height()))) return false;
    if (!(point.x >= left && point.x < centre.x + Half(mask.Width()))) return false;
    const auto row = static_cast<std::int64_t>(point.y - top);
    const auto column = static_cast<std::int64_t>(point.x - left);
    // Rounding at the far edge can land one past the last pixel.
    if (row < 0 || column < 0 || row >= mask.Height() || column >= mask.Width()) return false;
    return mask.Get(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
}

}  // namespace zubo
