#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/CursorFile.h"

namespace zubo {
namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 2 x 2, 1-bit cursor: palette black/white, hot spot (1, 0), lower-left pixel masked out.
std::vector<std::uint8_t> TinyMonochromeCursor() {
    std::vector<std::uint8_t> b = {0, 0, 2, 0, 1, 0,                 // directory: cursor, 1 image
                                   2, 2, 2, 0, 1, 0, 0, 0,           // 2x2, 2 colours, hot spot (1,0)
                                   0, 0, 0, 0, 22, 0, 0, 0};         // size (patched), offset 22
    const std::uint8_t header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0};
    b.insert(b.end(), header, header + 40);
    const std::uint8_t palette[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    b.insert(b.end(), palette, palette + 8);
    // Colour rows, bottom-up, 4 bytes each: bottom row "white black", top row "black white".
    const std::uint8_t colour[8] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
    b.insert(b.end(), colour, colour + 8);
    // AND mask, bottom-up: bottom-left transparent.
    const std::uint8_t mask[8] = {0x80, 0, 0, 0, 0x00, 0, 0, 0};
    b.insert(b.end(), mask, mask + 8);
    b[14] = static_cast<std::uint8_t>(b.size() - 22);
    return b;
}

TEST(CursorFile, ReadsAMonochromeCursorWithItsMask) {
    platform::CursorImage image;
    ASSERT_TRUE(ParseCursorFile(TinyMonochromeCursor(), image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.hotY, 0);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &image.rgba[(y * 2 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(1, 0), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(0, 1)[3], 0);
    EXPECT_EQ(pixel(1, 1), (std::vector<int>{0, 0, 0, 255}));
}

TEST(CursorFile, ReadsTheShippedWandCursor) {
    platform::CursorImage image;
    ASSERT_TRUE(ParseCursorFile(ReadAll(std::string(ZUBO_DATA_DIR) + "/Data/Images/Cursors/wand.cur"), image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.hotX, 5);
    EXPECT_EQ(image.hotY, 5);
    EXPECT_EQ(image.rgba[(5 * 32 + 5) * 4 + 3], 255);  // the star under the hot spot is opaque
    EXPECT_EQ(image.rgba[(31 * 32 + 0) * 4 + 3], 0);   // the lower-left corner is clear
}

TEST(CursorFile, RejectsBrokenFilesWithoutReadingPastTheEnd) {
    std::vector<std::uint8_t> good = TinyMonochromeCursor();
    std::vector<std::vector<std::uint8_t>> broken = {
        {},
        {0, 0, 2},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 30),   // truncated image
        std::vector<std::uint8_t>(good.begin(), good.end() - 12),     // no colour rows
    };
    auto badOffset = good;
    badOffset[18] = 0xFF;
    badOffset[19] = 0xFF;
    broken.push_back(badOffset);
    auto badType = good;
    badType[2] = 7;
    broken.push_back(badType);
    auto hugeWidth = good;
    hugeWidth[22 + 4] = 0;
    hugeWidth[22 + 5] = 0x10;
    broken.push_back(hugeWidth);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        platform::CursorImage image;
        EXPECT_FALSE(ParseCursorFile(broken[i], image)) << "case " << i;
    }
}

}  // namespace
}  // namespace zubo
