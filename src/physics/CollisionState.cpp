/*
 * Tracks what a body's collision mask was built from and decides when to rebuild it. CheckDue
 * staggers the checks across bodies, Outdated compares the current view with the one remembered,
 * and Check joins the two and calls Build. PointIn answers picking from the body's mask or from a
 * separate shape it makes on first use.
 */
#include "physics/CollisionState.h"

#include "physics/Collide.h"
#include "physics/MaskOverlap.h"

namespace zubo {

// A unique_ptr cannot be copied, so picking_ and reports_ are left out of the list and start
// empty.
CollisionState::CollisionState(const CollisionState& other)
    : builtFrame_(other.builtFrame_),
      builtFacing_(other.builtFacing_),
      builtFlipped_(other.builtFlipped_),
      builtTiles_(other.builtTiles_),
      stepsSinceCheck_(other.stepsSinceCheck_),
      checkedOnce_(other.checkedOnce_),
      forceCheck_(other.forceCheck_) {}

void CollisionState::Build(Body& body, const CollisionView& view) {
    if (!view.frame) return;
    PixelCollision& shape = body.Shape();
    shape.BuildMaskWhenRead(view.pixels, body.Facing(), view.flipped);
    // These are remembered only after a real build, so a view without a frame leaves Outdated
    // comparing against the last built frame.
    builtFrame_ = view.frame;
    builtFacing_ = body.Facing();
    builtFlipped_ = view.flipped;
    builtTiles_ = view.pixels.numTiles;
}

bool CollisionState::CheckDue(std::int32_t id) {
    if (!forceCheck_) {
        ++stepsSinceCheck_;
        // The first check falls on the step the id gives, so that bodies
        // take turns; from then on every third step.
        const bool due = checkedOnce_ ? stepsSinceCheck_ >= 3
                                      : (static_cast<std::int64_t>(id) + stepsSinceCheck_) % 3 == 0;
        // For example, id 4 is not due at count 1 (5 % 3) but is due at count 2 (6 % 3), and id 5
        // is due at once.
        if (!due) return false;
    }
    // A forced check also restarts the count, so once forcing stops, the next check comes three
    // steps later.
    stepsSinceCheck_ = 0;
    checkedOnce_ = true;
    return true;
}

bool CollisionState::Outdated(const Body& body, const CollisionView& view) const {
    return view.frame != builtFrame_ || body.Facing() != builtFacing_ || view.flipped != builtFlipped_ ||
           view.pixels.numTiles != builtTiles_;
}

bool CollisionState::Check(Body& body, std::int32_t id, const CollisionView& view) {
    // Outdated is compared only on due steps; steps that are not due still count toward the next
    // check.
    if (!CheckDue(id) || !Outdated(body, view)) return false;
    Build(body, view);
    return true;
}

bool CollisionState::PointIn(const Body& body, bool bodyMaskServes, const CollisionView& visible, Vector2 point) {
    if (bodyMaskServes) return PointInBody(body, point);
    if (!visible.frame) return false;
    // Made once at the body's position and reused for later picks.
    if (!picking_) picking_ = std::make_unique<PixelCollision>(body.Position());
    const Vector2 offset = BuildMask(visible.pixels, body.Facing(), visible.flipped, picking_->EnsureMask());
    return PointInMask(*picking_->Mask(), body.Position() + offset, point);
}

}  // namespace zubo
