#pragma once
// The shape of a body that collides by its pixels: a mask whose centre lies
// at the body position plus an offset (tiled pieces have their centre in the
// middle of the row of tiles).

#include <memory>

#include <cstdint>
#include <vector>

#include "physics/Bitmask.h"
#include "physics/Collision.h"
#include "physics/MaskBuilder.h"

namespace zubo {

class PixelCollision : public Collision {
public:
    static constexpr int kKind = 1;

    explicit PixelCollision(Vector2 position) : Collision(position) {}

    int Kind() const override { return kKind; }

    // Null until a mask is built. A mask asked to be turned when read is
    // turned here, at its first reader.
    const Bitmask* Mask() const {
        if (pending_.due) TurnPending();
        return mask_.get();
    }
    Bitmask* Mask() {
        if (pending_.due) TurnPending();
        return mask_.get();
    }
    // The mask, made empty first when there is none yet, for whoever writes
    // it whole (a turn still waiting is dropped).
    Bitmask& EnsureMask() {
        pending_.due = false;
        if (!mask_) mask_ = std::make_unique<Bitmask>();
        return *mask_;
    }
    void DropMask() {
        pending_.due = false;
        mask_.reset();
    }

    // Builds the mask from the frame as BuildMask does, but turns it only
    // when something first reads it: its size and offset are known at once.
    // A tumbling body turns to a new angle at every rebuild, and most of
    // those masks are replaced before any other body comes near. The frame's
    // bits are copied, so that the frame may change or go meanwhile.
    void BuildMaskWhenRead(const MaskFrame& frame, Vector2 facing, bool flipped);

    // The mask's width and height, turned or not; false when there is none.
    bool MaskSize(std::uint32_t& width, std::uint32_t& height) const;

    const Vector2& Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    Vector2 MaskCentre() const { return Position() + offset_; }
    Vector2 PreviousMaskCentre() const { return PreviousPosition() + offset_; }

private:
    // A turn asked for and not made yet.
    struct PendingTurn {
        bool due = false;
        MaskFrame frame;                        // its source is `words`
        const std::uint32_t* identity = nullptr;  // where the frame's bits lay
        std::vector<std::uint32_t> words;       // kept from turn to turn, so none allocates
        Vector2 facing;
        bool flipped = false;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    void TurnPending() const;

    // Built on first read, from a const reader as well.
    mutable std::unique_ptr<Bitmask> mask_;
    mutable PendingTurn pending_;
    // Turns the mask row by row for its readers when the turn is new
    // (its frame is pending_'s copy of the bits).
    mutable RowTurn rows_;
    Vector2 offset_;
};

}  // namespace zubo
