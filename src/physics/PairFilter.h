#pragma once
// Which pairs of objects may collide at all. The filter answers from a few
// facts about each object, gathered from its extensions once per collision
// pass (ObjectCollisions.h gathers them from an object).

#include <cstdint>
#include <string_view>

namespace zubo {

struct PairFacts {
    const void* object = nullptr;    // who it is (the object itself)
    std::int32_t id = 0;
    std::string_view blueprint;      // the blueprint name, for messages and two special kinds

    bool collisionsOff = false;      // has a PhysicsExtension whose collisions are off
    bool platform = false;           // has a PlatformExtension

    bool hasPosition = false;        // has a PositionExtension; without one: foreground only
    bool foreground = true;          // collision group 1
    bool background = false;         // collision group 2

    bool walker = false;                   // has a WalkingExtension
    const void* surfaceOwner = nullptr;    // the object whose surface the walker walks on
    bool standing = false;                 // the walker is in state Standing

    bool attached = false;           // attached through its CanBeAttachedExtension
    std::int32_t attachedTo = 0;     // the id of the object it is attached to
};

// The seven rules in order; any "no" ends it. An object without a
// PositionExtension that reaches the group rule is warned about every time.
bool PairAllowed(const PairFacts& a, const PairFacts& b);

}  // namespace zubo
