/*
 * Cuts filled discs into an ARGB pixel buffer in place, one horizontal span per step of a midpoint
 * circle walk.
 */
#include "graphics/PixelEdit.h"

#include <algorithm>

namespace zubo {
namespace {

constexpr std::uint32_t kRim = 0xFF000000u;

class DiscFiller {
public:
    DiscFiller(std::vector<std::uint32_t>& argb, int width, int height, std::uint32_t value)
        : p_(argb), w_(width), h_(height), value_(value) {}

    void Span(int start, int row, int length) {
        // Rows outside the buffer and spans starting past the right edge are skipped; the rest is
        // clipped to the row.
        if (row < 0 || row >= h_ || start >= w_) return;
        std::uint32_t* line = &p_[static_cast<std::size_t>(row) * w_];
        // A nonzero alpha byte counts as visible; a span of positive length refills this start
        // pixel below, so only zero-length spans keep it dark.
        if (start >= 0 && (line[start] >> 24) != 0) line[start] = kRim;
        const int from = std::max(start, 0), to = std::min(start + length, w_);
        for (int x = from; x < to; ++x) line[x] = value_;
        const int after = start + length;
        if (after >= 0 && after < w_ && (line[after] >> 24) != 0) line[after] = kRim;
    }

private:
    std::vector<std::uint32_t>& p_;
    int w_, h_;
    std::uint32_t value_;
};

}  // namespace

void ClearDiscPixels(std::vector<std::uint32_t>& argb, int width, int height, float x, float y,
                     float r, std::uint32_t value) {
    if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height) return;
    DiscFiller fill(argb, width, height, value);
    const int cx = static_cast<int>(x), cy = static_cast<int>(y), radius = static_cast<int>(r);
    // For radius 2 the first step fills row cy from cx-2 for 4 pixels, the second rows cy-1 and
    // cy+1 likewise and rows cy-2 and cy+2 from cx-1 for 2, then dy 1 falls below dx 2 and the
    // walk stops.
    int dx = 0, dy = radius, d = 3 - 2 * radius;
    while (dy >= dx) {
        fill.Span(cx - dx, cy + dy, 2 * dx);
        fill.Span(cx - dx, cy - dy, 2 * dx);
        fill.Span(cx - dy, cy + dx, 2 * dy);
        fill.Span(cx - dy, cy - dx, 2 * dy);
        if (d < 0) {
            d += 4 * dx + 6;
        } else {
            d += 4 * (dx - dy) + 10;
            dy -= 1;
        }
        dx += 1;
    }
}

}  // namespace zubo
