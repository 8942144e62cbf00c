#pragma once
// The shape of a body that collides by its pixels: a mask whose centre lies
// at the body position plus an offset (tiled pieces have their centre in the
// middle of the row of tiles).

#include <memory>

#include "physics/Bitmask.h"
#include "physics/Collision.h"

namespace zubo {

class PixelCollision : public Collision {
public:
    static constexpr int kKind = 1;

    explicit PixelCollision(Vector2 position) : Collision(position) {}

    int Kind() const override { return kKind; }

    // Null until a mask is built.
    const Bitmask* Mask() const { return mask_.get(); }
    Bitmask* Mask() { return mask_.get(); }
    // The mask, made empty first when there is none yet.
    Bitmask& EnsureMask() {
        if (!mask_) mask_ = std::make_unique<Bitmask>();
        return *mask_;
    }
    void DropMask() { mask_.reset(); }

    const Vector2& Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    Vector2 MaskCentre() const { return Position() + offset_; }
    Vector2 PreviousMaskCentre() const { return PreviousPosition() + offset_; }

private:
    std::unique_ptr<Bitmask> mask_;
    Vector2 offset_;
};

}  // namespace zubo
