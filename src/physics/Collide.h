#pragma once
// Collisions between two bodies by the pixels of their masks: separation,
// the contact normal and point, and the response (bounce, friction,
// sticking, resting and turning) handed to each body as a contact record.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "physics/Body.h"
#include "physics/CollisionReports.h"

namespace zubo {

// A body in a collision test has no mask; what() names "object1" (the
// first body) or "object2" (the second).
class MissingMaskError : public std::runtime_error {
public:
    explicit MissingMaskError(const std::string& which) : std::runtime_error(which) {}
    bool FirstBody() const { return std::string(what()) == "object1"; }
};

struct CollisionResult {
    bool hit = false;
    std::uint32_t count = 0;  // overlapping pixels
    Vector2 point;            // world position of their mean
};

// Where two bodies meet: what the narrow phase finds before any response.
struct Contact {
    bool hit = false;
    std::uint32_t count = 0;  // overlapping pixels at the current centres
    Vector2 centreA, centreB;         // current mask centres
    Vector2 separatedA, separatedB;   // mask centres at which they no longer overlap
    Vector2 normal;                   // unit normal from A into B
    Vector2 point;                    // mean overlapping pixel, from A's mask centre
};

// The narrow phase: tests the masks at the current shape positions and, on a
// hit, finds the normal, the separated centres and the overlap. Nothing is
// moved. Throws MissingMaskError.
// Without `separation` the normal and the separated centres are left out:
// the response never reads them for two bodies whose physics is off, and
// finding them is the dearest part (two fixed pieces that overlap, like a
// plank lying on a platform, would be pushed apart on paper every step).
Contact FindContact(const Body& a, const Body& b, bool separation = true);

// Whether the response to a hit between a and b moves anything, that is
// whether it needs the separation of FindContact: not for two bodies that
// are both immovable (mass 0 or physics off) outside a placement query.
bool ResponseMoves(const Body& a, const Body& b, bool query);

// The response to a hit: moves both bodies to their separated centres and
// gives them new velocities and turns. The query flag is set by the
// placement check of the building mode, clear in the simulation.
CollisionResult Respond(Body& a, Body& b, const Contact& contact, bool query);

// FindContact, then Respond on a hit.
CollisionResult Collide(Body& a, Body& b, bool query);

// Whether the masks overlap where the bodies are; nothing is moved.
// Throws MissingMaskError.
bool Overlaps(const Body& a, const Body& b);

// Whether the point lies on a set pixel of the body's mask (false without one).
bool PointInBody(const Body& body, Vector2 point);

// The report of a hit between objects i and j as i holds it; the relative
// velocity is taken from the shapes after the response.
CollisionReport ReportHit(std::int32_t idI, const Body& i, std::int32_t idJ, const Body& j,
                          const CollisionResult& hit);

}  // namespace zubo
