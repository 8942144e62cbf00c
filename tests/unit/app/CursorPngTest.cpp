// Pointers stored as PNG inside a cursor or icon file: read when whole and
// at most 256 pixels on a side; refused before decoding otherwise (stb_image
// sets aside what the header and the chunks claim before it reads them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/CursorFile.h"

namespace zubo {
namespace {

// Writes value most significant byte first, as PNG stores its lengths and sizes; bytes must
// already reach at+4.
void SetBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    SetBigEndian(bytes, bytes.size() - 4, value);
}

// The bitwise CRC-32 each PNG chunk carries: it starts from all ones, folds in one byte per outer
// step with eight shifts per byte, and returns the complement.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    // The checksum covers the four type bytes and the data but not the length in front, which is
    // why start is taken after the length is appended.
    AppendBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// A whole RGBA PNG of the size, opaque red, its pixels in stored (not
// compressed) deflate blocks.
std::vector<std::uint8_t> RedPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each scanline opens with its filter byte, so a w x h image has h*(4w+1) raw bytes; 2 x 3
        // gives 27.
        raw.push_back(0);  // no filter
        for (std::uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), {255, 0, 0, 255});
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Stored deflate blocks hold at most 65535 bytes each; the header byte is 1 only on the last
    // block, followed by the length and its ones' complement, low byte first.
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    // Adler-32 of the uncompressed bytes, which the zlib stream carries big-endian after the
    // deflate data.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    AppendBigEndian(z, b << 16 | a);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace all 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", z);
    AppendChunk(png, "IEND", {});
    return png;
}

// An icon file holding the PNG as its one image.
std::vector<std::uint8_t> IconWith(const std::vector<std::uint8_t>& png) {
    const std::uint32_t size = static_cast<std::uint32_t>(png.size());
    // The PNG's size is split into four bytes, low byte first, and the image offset is 22, right
    // after the 6-byte directory and its single 16-byte entry.
    std::vector<std::uint8_t> b = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0,
                                   static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                                   static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24),
                                   22, 0, 0, 0};
    b.insert(b.end(), png.begin(), png.end());
    return b;
}

TEST(CursorPng, OnlyWholePngPointersOfAtMost256PixelsAreRead) {
    struct Case {
        const char* what;
        std::uint32_t width, height;
        bool accepted;
    } cases[] = {
        {"2 x 3", 2, 3, true},
        {"256 x 1", 256, 1, true},
        {"1 x 256", 1, 256, true},
        {"257 x 1", 257, 1, false},
        {"1 x 257", 1, 257, false},
    };
    // Accepted cases also check that the first pixel comes out red, so the image was decoded and
    // not merely sized.
    for (const Case& c : cases) {
        platform::CursorImage image;
        EXPECT_EQ(ParseCursorFile(IconWith(RedPng(c.width, c.height)), image), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(image.width, static_cast<int>(c.width)) << c.what;
            EXPECT_EQ(image.height, static_cast<int>(c.height)) << c.what;
            ASSERT_EQ(image.rgba.size(), std::size_t{c.width} * c.height * 4) << c.what;
            EXPECT_EQ(image.rgba[0], 255) << c.what;
            EXPECT_EQ(image.rgba[1], 0) << c.what;
        }
    }
}

TEST(CursorPng, ChunksClaimingMoreThanTheFileHoldsAreRefused) {
    std::vector<std::uint8_t> png = RedPng(2, 2);
    platform::CursorImage image;
    ASSERT_TRUE(ParseCursorFile(IconWith(png), image));
    // Offset 33 is the IDAT length field: 8 signature bytes plus IHDR's 4-byte length, 4-byte
    // type, 13 data bytes and 4-byte CRC. The chunk's CRC is left as it was.
    SetBigEndian(png, 33, 0x49444154u);  // the IDAT chunk's length: 1.2 GB
    EXPECT_FALSE(ParseCursorFile(IconWith(png), image));
}

}  // namespace
}  // namespace zubo
