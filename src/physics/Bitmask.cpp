#include "physics/Bitmask.h"

#include <algorithm>
#include <cstring>

namespace zubo {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "mask windows read the 32-bit words as bytes");

void Bitmask::Resize(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * height;
    const std::size_t words = static_cast<std::size_t>((bits + 31) / 32) + kPadWords;
    width_ = width;
    height_ = height;
    if (words_.size() == words) {
        Clear();
    } else {
        words_.assign(words, 0u);
    }
}

void Bitmask::Clear() { std::fill(words_.begin(), words_.end(), 0u); }

std::uint32_t Bitmask::CountSet() const {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < WordCount(); ++i) n += static_cast<std::uint32_t>(__builtin_popcount(words_[i]));
    return n;
}

std::uint64_t Bitmask::Window(std::uint64_t i) const {
    // Eight bytes from the byte holding bit i; the words are little-endian,
    // so byte order is bit order.
    std::uint64_t bits;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(words_.data()) + i / 8, sizeof bits);
    return (bits >> (i % 8)) & ((std::uint64_t{1} << kWindowBits) - 1);
}

}  // namespace zubo
