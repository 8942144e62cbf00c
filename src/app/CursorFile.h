#pragma once
// Reader for Windows cursor (.cur) and icon (.ico) files: the first image of
// the file, as 32-bit RGBA with its hot spot.

#include <cstdint>
#include <vector>

#include "platform/CursorImage.h"

namespace zubo {

// False when the bytes are not a cursor or icon this reader understands.
bool ParseCursorFile(const std::vector<std::uint8_t>& bytes, platform::CursorImage& out);

}  // namespace zubo
