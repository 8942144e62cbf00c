/*
 * Implements the lazy parts of the bit mask: copying, row filling, resizing, the search for the
 * bounding rectangle and the bit count. FillRowsFrom marks every row unfilled and keeps the
 * source. Each reader then goes through ReadyRows, which fills only the rows it needs, and the
 * source is dropped once the last row is filled. Bounds are searched for only when SetBounds finds
 * them unknown.
 */
#include "physics/Bitmask.h"

#include <algorithm>

namespace zubo {


Bitmask::Bitmask(const Bitmask& other) { *this = other; }

Bitmask& Bitmask::operator=(const Bitmask& other) {
    if (this == &other) return *this;
    // The copy takes words with every row already filled, so it needs no source and never reads
    // its own filled_ flags.
    other.ReadyRows(0, other.height_);
    width_ = other.width_;
    height_ = other.height_;
    words_ = other.words_;
    bounds_ = other.bounds_;
    boundsKnown_ = other.boundsKnown_;
    source_ = nullptr;
    return *this;
}

void Bitmask::FillRowsFrom(RowSource* source, const Bounds& bounds) {
    // A zero-height mask keeps no source, so FillsRows stays false for it.
    if (height_ == 0) return;
    source_ = source;
    filled_.assign(height_, 0);
    rowsLeft_ = height_;
    bounds_ = bounds;
    boundsKnown_ = true;
}

void Bitmask::FillRows(std::uint32_t begin, std::uint32_t end) const {
    end = std::min(end, height_);
    // Filling only completes what the mask already stands for, so a reader
    // holding it as const may do it.
    auto& self = const_cast<Bitmask&>(*this);
    for (std::uint32_t y = begin; y < end; ++y) {
        if (filled_[y]) continue;
        filled_[y] = 1;
        source_->FillRow(self, y);
        // For example, with height 3 the third newly filled row drops the source, and later reads
        // skip filled_ entirely.
        if (--rowsLeft_ == 0) {
            source_ = nullptr;
            break;
        }
    }
    // The rows set bits as they are filled; the source's rectangle holds them.
    boundsKnown_ = true;
}

void Bitmask::Resize(std::uint32_t width, std::uint32_t height) {
    source_ = nullptr;
    const std::uint64_t bits = static_cast<std::uint64_t>(width) * height;
    const std::size_t words = static_cast<std::size_t>((bits + 31) / 32) + kPadWords;
    width_ = width;
    height_ = height;
    // For example, 10 by 10 is 100 bits, which is 4 words plus 2 padding words, 6 in all; any size
    // needing 6 words reuses the storage.
    if (words_.size() == words) {
        Clear();
    } else {
        words_.assign(words, 0u);
        boundsKnown_ = false;
    }
}

void Bitmask::Clear() {
    source_ = nullptr;
    std::fill(words_.begin(), words_.end(), 0u);
    boundsKnown_ = false;
}

void Bitmask::FindBounds() const {
    Bounds b;
    b.x0 = width_;
    b.y0 = height_;
    for (std::uint32_t y = 0; y < height_; ++y) {
        const std::uint64_t row = static_cast<std::uint64_t>(y) * width_;
        for (std::uint32_t x = 0; x < width_; x += kWindowBits) {
            std::uint64_t bits = Window(row + x);
            // The last window of a row runs into the next row, so only its width_ - x bits are
            // kept. For a width of 100 at x = 64, that is 36 bits.
            if (width_ - x < kWindowBits) bits &= (std::uint64_t{1} << (width_ - x)) - 1;
            if (!bits) continue;
            const std::uint32_t first = x + static_cast<std::uint32_t>(__builtin_ctzll(bits));
            const std::uint32_t last = x + 63 - static_cast<std::uint32_t>(__builtin_clzll(bits));
            b.x0 = std::min(b.x0, first);
            b.x1 = std::max(b.x1, last + 1);
            // Rows are scanned in order, so the first row with a set bit fixes y0 and the last one
            // leaves y1.
            if (b.y1 == 0) b.y0 = y;
            b.y1 = y + 1;
        }
    }
    // With no bit found, x0 still holds width_, so the whole rectangle is reset to zeros.
    if (b.y1 == 0) b = Bounds{};
    bounds_ = b;
    boundsKnown_ = true;
}

std::uint32_t Bitmask::CountSet() const {
    ReadyRows(0, height_);
    std::uint32_t n = 0;
    // Whole words are counted, which relies on bits past the end of the mask staying clear.
    for (std::size_t i = 0; i < WordCount(); ++i) n += static_cast<std::uint32_t>(PopCount(words_[i]));
    return n;
}

}  // namespace zubo
