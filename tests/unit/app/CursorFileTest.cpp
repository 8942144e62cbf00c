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

// One cursor holding a bare DIB, its header fields given as they stand in the
// file, followed by `tail` (palette, colour rows and mask as the test wants).
struct DibFields {
    std::uint32_t headerSize = 40;
    std::uint32_t width = 1;
    std::uint32_t doubledHeight = 2;
    std::uint32_t bpp = 8;
    std::uint32_t paletteCount = 0;
    std::vector<std::uint8_t> tail;
    std::uint32_t entryOffset = 22;  // where the directory says the image starts
};

std::vector<std::uint8_t> CursorWithDib(const DibFields& f) {
    std::vector<std::uint8_t> b = {0, 0, 2, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    u32(static_cast<std::uint32_t>(40 + f.tail.size()));  // size of the image
    u32(f.entryOffset);
    u32(f.headerSize);
    u32(f.width);
    u32(f.doubledHeight);
    b.push_back(1);  // planes
    b.push_back(0);
    b.push_back(static_cast<std::uint8_t>(f.bpp));
    b.push_back(static_cast<std::uint8_t>(f.bpp >> 8));
    for (int i = 0; i < 4; ++i) u32(0);  // compression, image size, resolution
    u32(f.paletteCount);
    u32(0);  // important colours
    b.insert(b.end(), f.tail.begin(), f.tail.end());
    return b;
}

TEST(CursorFile, HostileHeadersAreRejectedWithinTheBuffer) {
    // Palette of 4 bytes, one 8-bit pixel of index 255, its row padded to 4 bytes.
    const std::vector<std::uint8_t> onePixel = {10, 20, 30, 0, 255, 0, 0, 0};
    struct Case {
        const char* what;
        DibFields fields;
        bool accepted;
    } cases[] = {
        // The yardstick: one palette entry, so index 255 takes the last one.
        {"a sound one-colour cursor", {40, 1, 2, 8, 1, onePixel}, true},
        // 0x40000001 * 4 is 4 in 32 bits: the 70-byte file that read 1 KB past its end.
        {"palette count 0x40000001", {40, 1, 2, 8, 0x40000001u, onePixel}, false},
        {"palette count 0x40000000", {40, 1, 2, 8, 0x40000000u, onePixel}, false},
        {"palette count 0xFFFFFFFF", {40, 1, 2, 8, 0xFFFFFFFFu, onePixel}, false},
        {"palette count 0xC0000001 at 4 bits", {40, 1, 2, 4, 0xC0000001u, onePixel}, false},
        {"header size 0xFFFFFFFC", {0xFFFFFFFCu, 1, 2, 8, 1, onePixel}, false},
        {"header size smaller than its fields", {12, 1, 2, 8, 1, onePixel}, false},
        {"negative width", {40, 0x80000000u, 2, 8, 1, onePixel}, false},
        {"negative height", {40, 1, 0xFFFFFFFEu, 8, 1, onePixel}, false},
        {"largest size, rows missing", {40, 256, 512, 32, 0, onePixel}, false},
        {"image past the end", {40, 1, 2, 8, 1, onePixel, 0xFFFFFFF0u}, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = CursorWithDib(c.fields);
        // Copied into a buffer of exactly its size, so that a read past the end
        // is a read past the allocation (the sanitizer build catches it).
        const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
        platform::CursorImage image;
        EXPECT_EQ(ParseCursorFile(exact, image), c.accepted) << c.what;
        if (c.accepted) {
            ASSERT_EQ(image.rgba.size(), 4u) << c.what;
            EXPECT_EQ(image.rgba[0], 30) << c.what;  // red of the only palette entry (stored B, G, R)
            EXPECT_EQ(image.rgba[2], 10) << c.what;
        }
    }
    EXPECT_EQ(CursorWithDib(cases[1].fields).size(), 70u);
}

}  // namespace
}  // namespace zubo
