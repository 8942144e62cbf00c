/*
 * Computes where the 1024 × 768 virtual screen sits inside an output rectangle, and converts
 * output positions into virtual units.
 */
#include "graphics/VirtualScreen.h"

#include <algorithm>

namespace zubo {

platform::Rect VirtualViewport(const platform::Rect& output, bool keepAspect) {
    // Without aspect keeping, or for an empty output, the virtual screen stretches over the whole
    // output.
    if (!keepAspect || output.width <= 0 || output.height <= 0) return output;
    // Fit 4:3 inside the output; the rest becomes bars.
    long long w = output.width, h = output.height;
    platform::Rect r;
    // The aspect ratios are cross-multiplied in long long, so no division or overflow is needed.
    // For 1920 × 1080, 1920 × 768 exceeds 1080 × 1024, so the height stays 1080, the width becomes
    // 1440 and x moves 240 right.
    if (w * kVirtualHeight > h * kVirtualWidth) {
        r.height = output.height;
        r.width = static_cast<int>(h * kVirtualWidth / kVirtualHeight);
    } else {
        r.width = output.width;
        r.height = static_cast<int>(w * kVirtualHeight / kVirtualWidth);
    }
    r.x = output.x + (output.width - r.width) / 2;
    r.y = output.y + (output.height - r.height) / 2;
    return r;
}

void MapToVirtual(const platform::Rect& viewport, int x, int y, int& vx, int& vy) {
    if (viewport.width <= 0 || viewport.height <= 0) {
        vx = x;
        vy = y;
        return;
    }
    // Positions are scaled from the viewport's corner. With that viewport, pointer x 960 gives 720
    // × 1024 / 1440 = 512; points outside the viewport map outside 0..1024.
    vx = static_cast<int>(static_cast<long long>(x - viewport.x) * kVirtualWidth / viewport.width);
    vy = static_cast<int>(static_cast<long long>(y - viewport.y) * kVirtualHeight / viewport.height);
}

}  // namespace zubo
