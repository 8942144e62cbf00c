// PNG files are checked chunk by chunk before stb_image sees them: it sets
// aside the memory a chunk claims before reading the chunk, so 70 bytes
// claiming an IDAT chunk of 273 MB took that much memory for nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/Image.h"

namespace zubo {
namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the big-endian length field of the chunk starting at `at`.
void SetLength(std::vector<std::uint8_t>& png, std::size_t at, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
}

TEST(PngChunks, ChunksClaimingMoreThanTheFileHoldsAreRefused) {
    const std::vector<std::uint8_t> sound = ReadAll(std::string(ZUBO_FIXTURES_DIR) + "/graphics/rect100x60.png");
    ASSERT_GT(sound.size(), 33u + 12u);
    const std::size_t idat = 33;  // signature (8) and IHDR (12 + 13)
    ASSERT_EQ(std::string(sound.begin() + idat + 4, sound.begin() + idat + 8), "IDAT");
    const std::uint32_t idatLength = sound[idat] << 24 | sound[idat + 1] << 16 | sound[idat + 2] << 8 | sound[idat + 3];

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t length;
        std::size_t cut;  // bytes cut off the end
        bool accepted;
    } cases[] = {
        {"the file as it is", idat, idatLength, 0, true},
        {"IDAT claiming 273 MB", idat, 0x10494441u, 0, false},
        {"IDAT claiming 4 GB", idat, 0xFFFFFFFFu, 0, false},
        {"IDAT one byte longer than the file", idat, idatLength + 1, 0, false},
        {"IHDR claiming 2 GB", 8, 0x7FFFFFFFu, 0, false},
        {"cut inside the last chunk", idat, idatLength, 5, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> png = sound;
        SetLength(png, c.at, c.length);
        png.resize(png.size() - c.cut);
        EXPECT_EQ(PngChunksComplete(png.data(), png.size()), c.accepted) << c.what;
        RgbaImage image;
        ImageInfo info;
        const ImageError decoded = DecodeImage(png.data(), png.size(), image, info);
        EXPECT_EQ(decoded, c.accepted ? ImageError::None : ImageError::InvalidData) << c.what;
        if (c.accepted) {
            EXPECT_EQ(image.width, 100) << c.what;
            EXPECT_EQ(image.height, 60) << c.what;
        }
    }
}

}  // namespace
}  // namespace zubo
