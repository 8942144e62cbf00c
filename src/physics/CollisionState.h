#pragma once
// What an object's physics extension keeps about its collisions besides its
// material: the frame and facing its mask was built from, the staggered
// rebuild check, the shape used for picking, and the collision reports.

#include <cstdint>
#include <memory>

#include "physics/Body.h"
#include "physics/CollisionReports.h"
#include "physics/MaskBuilder.h"

namespace zubo {

// The picture a mask is built from, as the object shows it at the moment:
// the frame (the alternative collision motion's when one is active, else the
// motion model's), its collision pixels or a plank's composite of them, and
// whether the object is mirrored. The facing is the body's.
struct CollisionView {
    const void* frame = nullptr;  // which frame it is; none: nothing to build from
    MaskFrame pixels;
    bool flipped = false;
};

class CollisionState {
public:
    CollisionState() = default;
    // Copies keep what the mask was last built from and the counters; the
    // picking shape and the reports start afresh.
    CollisionState(const CollisionState& other);
    CollisionState& operator=(const CollisionState&) = delete;
    CollisionState& operator=(CollisionState&&) = default;

    // Builds the body's mask from the view and remembers frame, facing,
    // mirroring and tile count.
    // Without a frame the body keeps the mask it has.
    void Build(Body& body, const CollisionView& view);

    // Once per simulation step: counts the step and answers whether the
    // rebuild check runs now: every third step, the first time when the
    // object id plus the steps counted is a multiple of 3 (so bodies take
    // turns), and at every step while the check is forced; a check restarts
    // the count.
    bool CheckDue(std::int32_t id);
    // Whether the frame to use, the body's facing, the mirroring or the tile
    // count differ from the last build.
    bool Outdated(const Body& body, const CollisionView& view) const;
    // Both of the above, and the rebuild when outdated. Answers whether it
    // rebuilt.
    bool Check(Body& body, std::int32_t id, const CollisionView& view);

    bool ForceCheck() const { return forceCheck_; }
    void SetForceCheck(bool on) { forceCheck_ = on; }

    // Picking: the body's own mask serves when it shows what the object
    // shows (collisions on, no alternative collision active); otherwise a
    // mask of the visible frame is built into a shape of its own.
    bool PointIn(const Body& body, bool bodyMaskServes, const CollisionView& visible, Vector2 point);

    CollisionReports& Reports() { return reports_; }
    const CollisionReports& Reports() const { return reports_; }

    const void* BuiltFrame() const { return builtFrame_; }
    Vector2 BuiltFacing() const { return builtFacing_; }
    bool BuiltFlipped() const { return builtFlipped_; }
    int BuiltTiles() const { return builtTiles_; }

private:
    const void* builtFrame_ = nullptr;
    Vector2 builtFacing_;
    bool builtFlipped_ = false;
    int builtTiles_ = 1;
    int stepsSinceCheck_ = 0;
    bool checkedOnce_ = false;
    bool forceCheck_ = false;
    std::unique_ptr<PixelCollision> picking_;  // made on demand
    CollisionReports reports_;
};

}  // namespace zubo
