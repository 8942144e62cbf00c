#pragma once
// A bit per pixel: set where an image is solid. Bits run row by row (bit
// x + y * width), least significant bit first within 32-bit words.

#include <cstdint>
#include <vector>

#include "graphics/Image.h"

namespace zubo {

class CollisionMask {
public:
    CollisionMask() = default;
    CollisionMask(std::uint32_t width, std::uint32_t height) { Resize(width, height); }

    // Resizes to width x height with every bit clear.
    void Resize(std::uint32_t width, std::uint32_t height);
    void ClearAll();

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t LargerSide() const { return width_ > height_ ? width_ : height_; }

    bool Get(std::uint32_t x, std::uint32_t y) const { return Bit(x + y * width_); }
    void Set(std::uint32_t x, std::uint32_t y) { SetBit(x + y * width_); }
    bool Bit(std::uint32_t index) const { return (words_[index / 32] >> (index % 32)) & 1u; }
    void SetBit(std::uint32_t index) { words_[index / 32] |= 1u << (index % 32); }

    const std::vector<std::uint32_t>& Words() const { return words_; }
    std::uint32_t SetCount() const;

    // Solid where the ARGB pixel's alpha byte is at least the threshold.
    static constexpr std::uint32_t kSolidAlpha = 112;
    void BuildFromPixels(const std::uint32_t* argb, std::uint32_t width, std::uint32_t height);
    // The same from a decoded RGBA picture, its alpha taken in the 4-bit
    // steps DXT3 keeps, into a mask of width x height (at least the
    // picture's size) with the picture in the top-left corner.
    void BuildFromImage(const RgbaImage& image, std::uint32_t width, std::uint32_t height);

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint32_t> words_;
};

}  // namespace zubo
