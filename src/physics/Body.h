#pragma once
// The body of one object: two particles joined by a stick of length 10. The
// rear particle is the object's position; the front one gives its facing.
// The body's particles and stick live in the physics world, which must
// outlive the body.

#include <memory>

#include "physics/Collision.h"
#include "physics/PixelCollision.h"
#include "physics/Constraint.h"
#include "physics/Particle.h"

namespace zubo {

class PhysicsWorld;

class Body {
public:
    static constexpr float kLength = 10.0f;

    Body(PhysicsWorld& world, Vector2 position);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    Vector2 Position() const { return rear_->position; }
    // Units per step.
    Vector2 Velocity() const { return front_->position - front_->previousPosition; }
    // Unit vector from rear to front; (1, 0) when the two coincide.
    Vector2 Facing() const;

    // Moves the body; the jump becomes velocity at the next step.
    void SetPosition(Vector2 position);
    // Places the body without giving it any velocity.
    void ForcePosition(Vector2 position);
    // ForcePosition for a body that arrives from elsewhere (a copy, a new
    // object, a mood body): its collision shape is put at rest as well, so
    // the first collision does not answer the jump as if it were speed.
    void PlaceAtRest(Vector2 position);
    // Moves the body, keeping its velocity.
    void Translate(Vector2 offset);
    // Turns the front around the rear; the direction is used as given.
    void SetFacing(Vector2 direction);
    void EnablePhysics(bool on);
    bool PhysicsEnabled() const { return enabled_; }
    // Adds to both particles' accelerations, as far as the world's filters allow.
    void ApplyAcceleration(Vector2 acceleration);
    // Empties the contacts and puts the shape on the body's position.
    void RefreshShape();
    // Takes the outcome of a collision: position, velocity, push and turn.
    void ApplyContact(const ContactRecord& contact);

    bool Rotates() const { return rotates_; }
    void SetRotates(bool rotates) { rotates_ = rotates; }
    float Mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass; }
    // Sum of all contact turns, radians.
    float Turned() const { return turned_; }
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution) { restitution_ = restitution; }
    float StaticFriction() const { return staticFriction_; }
    void SetStaticFriction(float friction) { staticFriction_ = friction; }
    float KineticFriction() const { return kineticFriction_; }
    void SetKineticFriction(float friction) { kineticFriction_ = friction; }

    // The world the particles live in.
    PhysicsWorld& World() const { return world_; }
    Particle& Front() { return *front_; }
    Particle& Rear() { return *rear_; }
    const Particle& Front() const { return *front_; }
    const Particle& Rear() const { return *rear_; }
    StickConstraint& Stick() { return *stick_; }
    PixelCollision& Shape() { return *shape_; }
    const PixelCollision& Shape() const { return *shape_; }

private:
    PhysicsWorld& world_;
    Particle* front_;
    Particle* rear_;
    StickConstraint* stick_;
    std::unique_ptr<PixelCollision> shape_;
    bool rotates_ = true;
    bool enabled_ = true;
    float mass_ = 10.0f;
    float turned_ = 0.0f;
    float restitution_ = 0.0f;
    float staticFriction_ = 0.0f;
    float kineticFriction_ = 0.0f;
};

}  // namespace zubo
