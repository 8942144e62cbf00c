#pragma once
// Forces act on the whole physics world at the end of every step; what they
// add becomes acceleration in the next step's integration.

#include "core/Vector2.h"

namespace zubo {

class PhysicsWorld;

class Force {
public:
    virtual ~Force() = default;
    virtual void Apply(PhysicsWorld& world) = 0;
};

// Pulls every enabled particle along +y (down the screen for positive values).
class GravityForce : public Force {
public:
    explicit GravityForce(float gravity) : acceleration_(0.0f, gravity) {}

    void Set(float gravity) { acceleration_.y = gravity; }
    float Get() const { return acceleration_.y; }

    void Apply(PhysicsWorld& world) override;

private:
    Vector2 acceleration_;
};

}  // namespace zubo
