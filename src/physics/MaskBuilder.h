#pragma once
// Turning an animation frame's pixels into a body's collision mask: the row
// of num_tiles frames is rotated by the facing and mirrored when flipped.

#include <cstdint>
#include <memory>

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

// A turn made row by row, as a reader first needs each row (see
// Bitmask::FillRowsFrom): a body turned to a facing it never had before
// mostly meets other bodies with a few of its rows.
class RowTurn : public Bitmask::RowSource {
public:
    RowTurn();
    ~RowTurn();
    RowTurn(const RowTurn&) = delete;
    RowTurn& operator=(const RowTurn&) = delete;

    // Sets the destination up as BuildMask turns it, with its rows to be
    // turned when first read, and returns the offset. The frame's bits must
    // stay as they are until the destination is whole or set up anew.
    Vector2 Begin(const MaskFrame& frame, const std::uint32_t* identity, Vector2 facing, bool flipped,
                  Bitmask& destination);
    void FillRow(Bitmask& mask, std::uint32_t y) override;

private:
    struct State;
    std::unique_ptr<State> state_;  // made at the first turn, then reused
};

// As BuildMask, but a turn that is neither kept nor was asked for often
// lately (a tumbling body's new facing) is left to `rows`, row by row, and
// not kept; one asked for often is turned whole and kept.
Vector2 BuildMask(const MaskFrame& frame, Vector2 facing, bool flipped, Bitmask& destination,
                  const std::uint32_t* identity, RowTurn& rows);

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
