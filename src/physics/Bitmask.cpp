#include "physics/Bitmask.h"

#include <algorithm>

namespace zubo {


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
    for (std::size_t i = 0; i < WordCount(); ++i) n += static_cast<std::uint32_t>(PopCount(words_[i]));
    return n;
}

}  // namespace zubo
