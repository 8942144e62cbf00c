// The pointer file reader (.cur and .ico): the input is the file.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zubo::platform::CursorImage image;
    if (zubo::ParseCursorFile(std::vector<std::uint8_t>(data, data + size), image)) {
        // The pointer is made from exactly width * height pixels.
        if (image.width <= 0 || image.height <= 0 ||
            image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
            __builtin_trap();
    }
    return 0;
}
