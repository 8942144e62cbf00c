#pragma once
// A collision mask: one bit per pixel, row by row (bit x + y * width), least
// significant bit first within 32-bit words. Bodies collide where the set
// bits of their masks meet.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zubo {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "mask windows read the 32-bit words as bytes");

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
    struct Bounds {
        std::uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };

    // Where the rows of a mask made a row at a time come from: a body's
    // mask turned anew is mostly read only where another body's mask lies.
    class RowSource {
    public:
        // Sets the bits of row y (the mask's other rows are left alone).
        virtual void FillRow(Bitmask& mask, std::uint32_t y) = 0;

    protected:
        ~RowSource() = default;
    };

    Bitmask() { words_.assign(kPadWords, 0u); }
    Bitmask(std::uint32_t width, std::uint32_t height) { Resize(width, height); }
    // A copy is whole: the rows still to fill are filled first. (Moves
    // copy too, so that no mask is left filling rows into another's words.)
    Bitmask(const Bitmask& other);
    Bitmask& operator=(const Bitmask& other);

    // Every bit clear afterwards; the storage is reused when the bit count
    // stays the same.
    void Resize(std::uint32_t width, std::uint32_t height);
    void Clear();

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    std::uint32_t LargerSide() const { return width_ > height_ ? width_ : height_; }
    std::uint64_t BitCount() const { return static_cast<std::uint64_t>(width_) * height_; }

    // The mask, which must be sized and clear, fills each row from
    // `source` when it is first read, until a writer sizes or clears it. `bounds` must hold
    // every bit that the rows will set. The source must outlive the filling.
    void FillRowsFrom(RowSource* source, const Bounds& bounds);
    // Whether some rows are still to be filled from a row source.
    bool FillsRows() const { return source_ != nullptr; }
    // Whether row y may be read as it is.
    bool RowReady(std::uint32_t y) const { return !source_ || filled_[y]; }
    // Fills rows [begin, end) that are still to be filled. Readers of
    // Window call it for the rows they read; every other reader below
    // fills what it reads itself.
    void ReadyRows(std::uint32_t begin, std::uint32_t end) const {
        if (source_) FillRows(begin, end);
    }

    bool Get(std::uint32_t x, std::uint32_t y) const {
        ReadyRows(y, y + 1);
        const std::uint64_t i = x + static_cast<std::uint64_t>(y) * width_;
        return (words_[i / 32] >> (i % 32)) & 1u;
    }
    void Set(std::uint32_t x, std::uint32_t y) { SetBit(x + static_cast<std::uint64_t>(y) * width_); }
    bool Bit(std::uint64_t i) const {
        ReadyRows(0, height_);
        return (words_[i / 32] >> (i % 32)) & 1u;
    }
    void SetBit(std::uint64_t i) {
        words_[i / 32] |= 1u << (i % 32);
        boundsKnown_ = false;
    }

    // Sets the bits that are set in `bits` (bit k for bit index i + k);
    // bits beyond the end of the mask must be clear.
    void OrBits(std::uint64_t i, std::uint32_t bits) {
        const std::size_t w = static_cast<std::size_t>(i / 32);
        const unsigned shift = static_cast<unsigned>(i % 32);
        words_[w] |= bits << shift;
        if (shift) words_[w + 1] |= bits >> (32 - shift);
        boundsKnown_ = false;
    }

    // A rectangle holding every set bit: columns [x0, x1), rows [y0, y1);
    // empty (all 0) when no bit is set. It is the smallest one, but for a
    // mask filled from a row source, which keeps the rectangle given with
    // the source. Overlap tests look only inside it.
    const Bounds& SetBounds() const {
        if (!boundsKnown_) FindBounds();
        return bounds_;
    }
    // For whoever just set the bits and saw where: the rectangle SetBounds
    // would find, given instead of searched for.
    void KnowBounds(const Bounds& bounds) {
        bounds_ = bounds;
        boundsKnown_ = true;
    }

    // Number of set bits.
    std::uint32_t CountSet() const;

    // The 64 bits starting at bit index i, bit i lowest. Bits past the end
    // of the mask read as clear. The rows read must be ready (ReadyRows).
    std::uint64_t Window(std::uint64_t i) const {
        // The words are little-endian, so byte order is bit order: eight
        // bytes from the byte holding bit i, and the ninth for the bits that
        // the shift took out.
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(words_.data()) + i / 8;
        const unsigned shift = static_cast<unsigned>(i % 8);
        std::uint64_t bits;
        std::memcpy(&bits, bytes, sizeof bits);
        if (shift == 0) return bits;
        return (bits >> shift) | (static_cast<std::uint64_t>(bytes[8]) << (64 - shift));
    }
    static constexpr unsigned kWindowBits = 64;

    // The words of the bit array (without the padding kept after them).
    const std::uint32_t* Words() const {
        ReadyRows(0, height_);
        return words_.data();
    }
    std::size_t WordCount() const { return words_.size() - kPadWords; }
    // The words the storage has room for, padding included.
    std::size_t WordCapacity() const { return words_.capacity(); }
    MaskBits Bits() const { return MaskBits{Words(), width_, height_}; }

private:
    // Zero words after the bits, so that a window read at the last bit
    // (nine bytes) stays inside the storage.
    static constexpr std::size_t kPadWords = 2;

    void FindBounds() const;
    void FillRows(std::uint32_t begin, std::uint32_t end) const;

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint32_t> words_;
    // Worked out when first asked for after a change.
    mutable Bounds bounds_;
    mutable bool boundsKnown_ = false;
    // Filling from a row source: which rows are filled (kept between
    // fills, so that none allocates) and how many are left.
    mutable RowSource* source_ = nullptr;
    mutable std::vector<std::uint8_t> filled_;
    mutable std::uint32_t rowsLeft_ = 0;
};

// Number of set bits of a 64-bit word.
inline int PopCount(std::uint64_t bits) {
#if defined(__POPCNT__)
    return __builtin_popcountll(bits);
#else
    // Without the processor's instruction the compiler calls a library
    // routine; counting in place is quicker.
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
#endif
}

}  // namespace zubo
