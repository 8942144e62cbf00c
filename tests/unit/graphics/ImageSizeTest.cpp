// A picture's size is read from its header and a picture of too many pixels
// is refused before decoding: a small run-length file can claim gigabytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/Image.h"

namespace zubo {
namespace {

// A grey run-length TGA of one shade: 128 pixels a packet.
std::vector<std::uint8_t> GreyRleTga(int width, int height) {
    std::vector<std::uint8_t> tga(18, 0);
    tga[2] = 11;  // run-length grey
    tga[12] = static_cast<std::uint8_t>(width & 0xFF);
    tga[13] = static_cast<std::uint8_t>(width >> 8);
    tga[14] = static_cast<std::uint8_t>(height & 0xFF);
    tga[15] = static_cast<std::uint8_t>(height >> 8);
    tga[16] = 8;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    for (std::uint64_t done = 0; done < pixels; done += 128) {
        tga.push_back(0x80 | 127);
        tga.push_back(0x40);
    }
    return tga;
}

TEST(ImageSize, PicturesOfTooManyPixelsAreRefusedFromTheirHeader) {
    struct Case {
        int width, height;
        ImageError probed;
    };
    const Case cases[] = {
        {64, 64, ImageError::None},
        {4096, 4096, ImageError::None},
        {4097, 4096, ImageError::TooLarge},
        {16384, 16384, ImageError::TooLarge},
        {65535, 1, ImageError::None},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> tga = GreyRleTga(c.width, c.height);
        ImageInfo info;
        EXPECT_EQ(ProbeImage(tga.data(), tga.size(), info), c.probed) << c.width << " x " << c.height;
        if (c.probed == ImageError::TooLarge) {
            RgbaImage image;
            EXPECT_EQ(DecodeImage(tga.data(), tga.size(), image, info), ImageError::TooLarge);
            EXPECT_TRUE(image.pixels.empty());
        }
    }
}

}  // namespace
}  // namespace zubo
