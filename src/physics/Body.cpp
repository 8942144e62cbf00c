/*
 * Keeps a body's two particles and stick registered in the physics world and moves them together
 * with the owned pixel shape. Position setters differ only in what they do to previous positions,
 * since velocity is position minus previous position. ApplyContact takes one collision outcome: it
 * shifts both particles, sets their velocity through their previous positions, adds the friction
 * push and turns the front.
 */
#include "physics/Body.h"

#include <cmath>

#include "physics/PhysicsWorld.h"

namespace zubo {

// The front starts kLength to the right, so the stick begins at its rest length and the body faces
// (1, 0). The stick needs both particles, which are declared and so initialised before it.
Body::Body(PhysicsWorld& world, Vector2 position)
    : world_(world),
      front_(world.AddParticle(std::make_unique<Particle>(position + Vector2(kLength, 0.0f)))),
      rear_(world.AddParticle(std::make_unique<Particle>(position))),
      stick_(static_cast<StickConstraint*>(
          world.AddConstraint(std::make_unique<StickConstraint>(front_, rear_, kLength)))),
      shape_(std::make_unique<PixelCollision>(position)) {}

Body::~Body() {
    // The stick goes first, while both particles it joins are still registered.
    world_.RemoveConstraint(stick_);
    world_.RemoveParticle(front_);
    world_.RemoveParticle(rear_);
}

Vector2 Body::Facing() const {
    Vector2 d = front_->position - rear_->position;
    if (d.x == 0.0f && d.y == 0.0f) return Vector2(1.0f, 0.0f);
    return d.Normalize();
}

void Body::SetPosition(Vector2 position) {
    const Vector2 shift = position - shape_->Position();
    front_->position += shift;
    rear_->position += shift;
    shape_->SetPosition(position);
}

void Body::ForcePosition(Vector2 position) {
    const Vector2 offset = front_->position - rear_->position;
    // Making previous equal to current gives zero velocity; the kept offset preserves facing and
    // length.
    rear_->position = rear_->previousPosition = position;
    front_->position = front_->previousPosition = position + offset;
    shape_->SetPosition(position);
    shape_->ClearContacts();
}

void Body::PlaceAtRest(Vector2 position) {
    ForcePosition(position);
    shape_->SetPreviousPosition(position);
}

void Body::Translate(Vector2 offset) {
    for (Particle* p : {front_, rear_}) {
        p->position += offset;
        p->previousPosition += offset;
    }
}

void Body::SetFacing(Vector2 direction) {
    float distance = (front_->position - rear_->position).Length();
    // Coincident particles are parted by one unit.
    if (distance == 0.0f) distance = 1.0f;
    front_->position = rear_->position + direction * distance;
}

void Body::EnablePhysics(bool on) {
    enabled_ = on;
    stick_->enabled = on;
    front_->enabled = on;
    rear_->enabled = on;
}

void Body::ApplyAcceleration(Vector2 acceleration) {
    for (Particle* p : {front_, rear_}) {
        if (world_.Refuses(*p, acceleration)) continue;
        if (p->enabled) p->acceleration += acceleration;
    }
}

void Body::RefreshShape() {
    shape_->ClearContacts();
    shape_->SetPosition(rear_->position);
}

void Body::ApplyContact(const ContactRecord& contact) {
    if (!enabled_) return;
    shape_->AddContact(contact);

    // Both particles move by the same shift, so facing and length stay as they were.
    const Vector2 shift = contact.separatedPosition - shape_->Position();
    front_->position += shift;
    rear_->position += shift;
    shape_->SetPosition(rear_->position);
    shape_->SetPreviousPosition(rear_->position - contact.velocity);

    for (Particle* p : {front_, rear_}) {
        // For example, velocity (2, 0) at (10, 5) gives a previous position of (8, 5), so
        // Velocity() returns (2, 0).
        p->previousPosition = p->position - contact.velocity;
        if (p->enabled) p->acceleration += contact.acceleration;
    }

    if (rotates_ && std::fabs(contact.turnAngle) > 0.001f) {
        const Vector2 f = Facing();
        const float c = std::cos(contact.turnAngle);
        const float s = std::sin(contact.turnAngle);
        SetFacing(Vector2(f.x * c - f.y * s, f.x * s + f.y * c));
        turned_ += contact.turnAngle;
    }
}

}  // namespace zubo
