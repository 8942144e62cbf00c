#pragma once
// A collision mask: one bit per pixel, row by row (bit x + y * width), least
// significant bit first within 32-bit words. Bodies collide where the set
// bits of their masks meet.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zubo {

// The bits of a mask owned by someone else (a sprite's frame, a plank's
// composite), read by the mask builder.
struct MaskBits {
    const std::uint32_t* words = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool Bit(std::uint32_t x, std::uint32_t y) const {
        const std::uint64_t i = x + static_cast<std::uint64_t>(y) * width;
        return (words[i / 32] >> (i % 32)) & 1u;
    }
};

class Bitmask {
public:
    Bitmask() { words_.assign(kPadWords, 0u); }
    Bitmask(std::uint32_t width, std::uint32_t height) { Resize(width, height); }

    // Every bit clear afterwards; the storage is reused when the bit count
    // stays the same.
    void Resize(std::uint32_t width, std::uint32_t height);
    void Clear();

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t LargerSide() const { return width_ > height_ ? width_ : height_; }
    std::uint64_t BitCount() const { return static_cast<std::uint64_t>(width_) * height_; }

    bool Get(std::uint32_t x, std::uint32_t y) const { return Bit(x + static_cast<std::uint64_t>(y) * width_); }
    void Set(std::uint32_t x, std::uint32_t y) { SetBit(x + static_cast<std::uint64_t>(y) * width_); }
    bool Bit(std::uint64_t i) const { return (words_[i / 32] >> (i % 32)) & 1u; }
    void SetBit(std::uint64_t i) { words_[i / 32] |= 1u << (i % 32); }

    // Number of set bits.
    std::uint32_t CountSet() const;

    // Up to 57 bits starting at bit index i, in the low bits of the result.
    // Bits past the end of the mask read as clear.
    std::uint64_t Window(std::uint64_t i) const;
    static constexpr unsigned kWindowBits = 57;

    // The words of the bit array (without the padding kept after them).
    const std::uint32_t* Words() const { return words_.data(); }
    std::size_t WordCount() const { return words_.size() - kPadWords; }
    MaskBits Bits() const { return MaskBits{words_.data(), width_, height_}; }

private:
    // Zero words after the bits, so that a window read at the last bit
    // stays inside the storage.
    static constexpr std::size_t kPadWords = 2;

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint32_t> words_;
};

}  // namespace zubo
