#pragma once
// The collision shape every body owns, and the contact records that the
// collision response hands to a body.

#include <vector>

#include "core/Vector2.h"

namespace zubo {

// The outcome of one collision for one body.
struct ContactRecord {
    float turnAngle = 0.0f;     // radians
    Vector2 acceleration;       // friction push for the next step
    Vector2 separatedPosition;  // where the body no longer overlaps
    Vector2 normal;             // unit normal from the first body into the second
    Vector2 velocity;           // velocity after the collision, per step
};

class Collision {
public:
    explicit Collision(Vector2 position) : position_(position), previousPosition_(position) {}
    virtual ~Collision() = default;
    Collision(const Collision&) = delete;
    Collision& operator=(const Collision&) = delete;

    // What kind of shape this is; pixel shapes answer 1.
    virtual int Kind() const = 0;

    const Vector2& Position() const { return position_; }
    const Vector2& PreviousPosition() const { return previousPosition_; }
    // The old position becomes the previous one.
    void SetPosition(Vector2 position) {
        previousPosition_ = position_;
        position_ = position;
    }
    void SetPreviousPosition(Vector2 position) { previousPosition_ = position; }

    // The contacts applied to the body since the shape was last refreshed.
    const std::vector<ContactRecord>& Contacts() const { return contacts_; }
    void AddContact(const ContactRecord& contact) { contacts_.push_back(contact); }
    void ClearContacts() { contacts_.clear(); }

private:
    std::vector<ContactRecord> contacts_;
    Vector2 position_;
    Vector2 previousPosition_;
};

}  // namespace zubo
