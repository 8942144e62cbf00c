#pragma once
// A pointer image in memory: RGBA pixels, top row first, with its hot spot.

#include <cstdint>
#include <vector>

namespace zubo::platform {

struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace zubo::platform
