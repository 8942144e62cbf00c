/*
 * Builds and queries the bit mask. Resize sizes the word vector and clears it, and both builders
 * call it before setting one bit for each solid pixel, so a rebuilt mask keeps nothing of its
 * previous contents.
 */
#include "graphics/CollisionMask.h"

#include <algorithm>
#include <array>

#include "graphics/Texture.h"

namespace zubo {

void CollisionMask::Resize(std::uint32_t width, std::uint32_t height) {
    width_ = width;
    height_ = height;
    // 64-bit so width * height cannot overflow; words round up, e.g. 10 x 5 = 50 bits needs (50 +
    // 31) / 32 = 2 words.
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * height;
    words_.assign(static_cast<std::size_t>((bits + 31) / 32), 0u);
}

void CollisionMask::ClearAll() {
    std::fill(words_.begin(), words_.end(), 0u);
}

std::uint32_t CollisionMask::SetCount() const {
    std::uint32_t n = 0;
    // Counts word by word; the builders never set the bits past width * height in the last word.
    for (std::uint32_t w : words_) n += static_cast<std::uint32_t>(__builtin_popcount(w));
    return n;
}

void CollisionMask::BuildFromPixels(const std::uint32_t* argb, std::uint32_t width,
                                    std::uint32_t height) {
    Resize(width, height);
    // argb must hold width * height pixels row by row; the alpha is the top byte.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            if ((argb[y * width + x] >> 24) >= kSolidAlpha) Set(x, y);
}

void CollisionMask::BuildFromImage(const RgbaImage& image, std::uint32_t width, std::uint32_t height) {
    Resize(std::max(width, static_cast<std::uint32_t>(image.width)),
           std::max(height, static_cast<std::uint32_t>(image.height)));
    // Built once on first use: for each 8-bit alpha, whether its DXT3-step value reaches
    // kSolidAlpha, so the pixel loop needs one lookup per pixel.
    static const std::array<bool, 256> solid = [] {
        std::array<bool, 256> table{};
        for (int a = 0; a < 256; ++a) table[static_cast<std::size_t>(a)] = Dxt3Alpha(static_cast<std::uint8_t>(a)) >= kSolidAlpha;
        return table;
    }();
    // Only the picture's own pixels are visited; the rest of a larger mask stays clear.
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.At(0, y);
        for (int x = 0; x < image.width; ++x)
            if (solid[row[x * 4 + 3]]) Set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    }
}

}  // namespace zubo
