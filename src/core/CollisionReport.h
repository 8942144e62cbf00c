#pragma once
// One collision between two objects as the receiving object sees it; filled
// by the collision detection and read by scripts as "CollisionReport".

#include <cstdint>

#include "core/Vector2.h"

namespace zubo {

struct CollisionReport {
    Vector2 collisionPoint;          // world position of the contact
    Vector2 relativeVelocity;        // the other object's velocity minus the receiver's
    std::int32_t collisionCount = 0; // size of the contact
    std::int32_t id1 = 0;            // the object that receives the report
    std::int32_t id2 = 0;            // the other object

    // The same collision as the other object sees it.
    CollisionReport ForOther() const {
        CollisionReport other = *this;
        other.relativeVelocity = -relativeVelocity;
        other.id1 = id2;
        other.id2 = id1;
        return other;
    }
};

}  // namespace zubo
