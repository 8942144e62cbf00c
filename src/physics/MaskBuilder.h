#pragma once
// Turning an animation frame's pixels into a body's collision mask: the row
// of num_tiles frames is rotated by the facing and mirrored when flipped.

#include <cstdint>

#include "physics/Bitmask.h"
#include "core/Vector2.h"

namespace zubo {

struct MaskFrame {
    MaskBits source;              // num_tiles x frame width by frame height, row by row
    std::uint32_t frameWidth = 0;
    std::uint32_t frameHeight = 0;
    int numTiles = 1;             // fewer than 1 counts as 1
};

// Fills the destination with the frame seen along the facing and returns the
// offset from the body position to the centre of the mask. The masks turned
// last are kept with everything they were turned from (the source's bits
// included), and one asked for again is copied instead of turned anew.
// Each thread keeps its own, at most kMaxKeptTurnedMaskBytes in all.
Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination);
// The same for a copy of a frame's bits: identity is where the frame's own
// bits lie (or lay), by which the kept masks know the frame again.
Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination,
                  const std::uint32_t* identity);

// What BuildMask will make, without turning: the mask's size and the offset
// it returns.
struct TurnedShape {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Vector2 offset;
};
TurnedShape TurnedShapeOf(const MaskFrame& frame, Vector2 facing, bool flipped);

// The number of 32-bit words that hold a source's bits.
std::size_t SourceWords(const MaskBits& source);

// Whether the turns of this source are kept (sources too large are turned
// every time and never copied).
bool KeepsTurnsOf(const MaskBits& source);

constexpr std::size_t kMaxKeptTurnedMaskBytes = std::size_t{8} << 20;
// The bytes the masks this thread keeps hold now.
std::size_t KeptTurnedMaskBytes();
// The frames last turned are also kept unpacked, a byte per pixel, within
// a bound of their own.
constexpr std::size_t kMaxKeptUnpackedBytes = std::size_t{8} << 20;
std::size_t KeptUnpackedBytes();

}  // namespace zubo
