#pragma once
// The game draws on a virtual screen of 1024 x 768 units. Windowed, it fills
// the window; full screen, it keeps its aspect ratio with black bars.

#include "platform/Window.h"

namespace zubo {

constexpr int kVirtualWidth = 1024;
constexpr int kVirtualHeight = 768;

// Where the virtual screen lands inside an output area.
platform::Rect VirtualViewport(const platform::Rect& output, bool keepAspect);

// Maps a position inside the output area to virtual screen units
// (truncating, as pointer positions always were).
void MapToVirtual(const platform::Rect& viewport, int x, int y, int& vx, int& vy);

}  // namespace zubo
