#pragma once
// Where two masks meet. A mask lies with its centre at a point; its pixel
// (x, y) covers the world square whose corner is centre - (w/2, h/2) + (x, y).
// Two masks are aligned on whole pixels: pixel (x, y) of A lies on pixel
// (x + dx, y + dy) of B, dx and dy being the corner difference truncated.

#include <array>
#include <cstddef>
#include <cstdint>

#include "physics/Bitmask.h"
#include "core/Vector2.h"

namespace zubo {

// True at the first pair of set pixels that lie on each other.
bool MasksOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB);

// Overlap tests of one pair of masks at many placements, as the separation
// makes them. Whether the masks overlap depends only on how their pixels
// align, so placements that align them alike are answered from memory.
class OverlapProbe {
public:
    OverlapProbe(const Bitmask& a, const Bitmask& b) : a_(a), b_(b) {}
    bool Overlap(Vector2 centreA, Vector2 centreB);

private:
    struct Answer {
        std::int64_t dx, dy;
        bool overlap;
    };
    const Bitmask& a_;
    const Bitmask& b_;
    std::array<Answer, 8> answers_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
};

// Number of pairs of set pixels that lie on each other.
std::uint32_t CountOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB);

struct OverlapArea {
    std::uint32_t count = 0;
    Vector2 mean;  // mean position of the overlapping pixels in A's pixel coordinates
};
OverlapArea MeasureOverlap(const Bitmask& a, Vector2 centreA, const Bitmask& b, Vector2 centreB);

// Whether the point lies on a set pixel of the mask centred at the centre.
bool PointInMask(const Bitmask& mask, Vector2 centre, Vector2 point);

}  // namespace zubo
