#include "physics/Collide.h"

#include <algorithm>
#include <cmath>

#include "physics/MaskOverlap.h"

namespace zubo {

namespace {

// Bisection between the last free and the first overlapping placement.
constexpr int kBisectionSteps = 50;
constexpr float kBisectionPrecision = 0.1f;
// Contact response.
constexpr float kTurnFactor = 0.02f * 0.5f;
constexpr float kLoad = 500.0f;        // the normal load of a horizontal contact
constexpr float kStickSpeed = 0.5f;    // slower bodies may stick on a slope
constexpr float kRestSpeedSqr = 0.8f;  // slower bodies come to rest

const Bitmask& MaskOf(const Body& body, const char* name) {
    const Bitmask* mask = body.Shape().Mask();
    if (!mask) throw MissingMaskError(name);
    return *mask;
}

// The cheap test before any pixel is looked at.
bool BoxesApart(const Bitmask& a, Vector2 ca, const Bitmask& b, Vector2 cb) {
    const float halfHeights = static_cast<float>(a.Height() + b.Height()) / 2.0f;
    const float halfWidths = static_cast<float>(a.Width() + b.Width()) / 2.0f;
    return !(std::fabs(ca.y - cb.y) <= halfHeights) || !(std::fabs(ca.x - cb.x) <= halfWidths);
}

// The direction from A into B: where moving A would overlap more.
Vector2 ContactNormal(const Bitmask& a, Vector2 ca, const Bitmask& b, Vector2 cb) {
    const auto count = [&](Vector2 shift) {
        return static_cast<std::int64_t>(CountOverlap(a, ca + shift, b, cb));
    };
    const std::int64_t gx = count(Vector2(1, 0)) - count(Vector2(-1, 0));
    const std::int64_t gy = count(Vector2(0, 1)) - count(Vector2(0, -1));
    if (gx == 0 && gy == 0) return Vector2(0.0f, -1.0f);
    return Vector2(static_cast<float>(gx), static_cast<float>(gy)).Normalize();
}

struct Placement {
    Vector2 a;
    Vector2 b;
};

// Mask centres at which the two no longer overlap.
Placement Separate(const Bitmask& ma, const Bitmask& mb, Placement current, Placement previous, Vector2 n) {
    OverlapProbe probe(ma, mb);
    const auto overlap = [&](const Placement& p) { return probe.Overlap(p.a, p.b); };

    if (overlap(previous)) {
        // Already stuck together a step ago: push apart along the normal.
        // Every push parts them by one unit, so past the sum of the sizes
        // they are apart unless the positions are too large to move.
        const std::uint64_t limit = std::uint64_t{ma.Width()} + ma.Height() + mb.Width() + mb.Height() + 2;
        Placement p = current;
        std::uint64_t pushes = 0;
        do {
            p.a -= n * 0.5f;
            p.b += n * 0.5f;
        } while (overlap(p) && ++pushes < limit);
        return p;
    }

    Placement free = previous;
    Placement overlapping = current;
    for (int i = 0; i < kBisectionSteps; ++i) {
        const Placement middle{(free.a + overlapping.a) * 0.5f, (free.b + overlapping.b) * 0.5f};
        if (overlap(middle)) {
            overlapping = middle;
        } else {
            free = middle;
            if ((free.a - overlapping.a).Length() <= kBisectionPrecision) break;
        }
    }
    return free;
}

float InverseMass(const Body& body) {
    if (body.Mass() == 0.0f || !body.PhysicsEnabled()) return 0.0f;
    return 1.0f / body.Mass();
}

Vector2 ShapeVelocity(const Body& body) { return body.Shape().Position() - body.Shape().PreviousPosition(); }

// The turn a contact at r (from the body's mask centre) gives a body that
// meets the relative velocity w and leaves with speed `speed`; 0 when either
// vector has no length.
float Turn(Vector2 w, Vector2 r, float speed) {
    const float lengths = w.Length() * r.Length();
    if (!(lengths > 0.0f)) return 0.0f;
    const float angle = std::acos(std::clamp(w.Dot(r) / lengths, -1.0f, 1.0f)) * kTurnFactor * speed;
    return (w.y * r.x - w.x * r.y < 0.0f) ? -angle : angle;
}

}  // namespace

bool ResponseMoves(const Body& a, const Body& b, bool query) {
    // Mass 0 means immovable in collisions: two such bodies (fixed pieces
    // that overlap, in the first step of a run before their scripts switch
    // their physics off) are never pushed apart, or a plank resting on a
    // ledge would shove the ledge away.
    return query || InverseMass(a) > 0.0f || InverseMass(b) > 0.0f;
}

Contact FindContact(const Body& a, const Body& b, bool separation) {
    Contact contact;
    const Bitmask& ma = MaskOf(a, "object1");
    const Bitmask& mb = MaskOf(b, "object2");
    const PixelCollision& sa = a.Shape();
    const PixelCollision& sb = b.Shape();
    contact.centreA = sa.MaskCentre();
    contact.centreB = sb.MaskCentre();
    const Vector2 ca = contact.centreA;
    const Vector2 cb = contact.centreB;

    if (BoxesApart(ma, ca, mb, cb)) return contact;
    if (!MasksOverlap(ma, ca, mb, cb)) return contact;

    contact.hit = true;
    contact.separatedA = ca;
    contact.separatedB = cb;
    if (separation) {
        contact.normal = ContactNormal(ma, ca, mb, cb);
        const Placement separated = Separate(ma, mb, Placement{ca, cb},
                                             Placement{sa.PreviousMaskCentre(), sb.PreviousMaskCentre()}, contact.normal);
        contact.separatedA = separated.a;
        contact.separatedB = separated.b;
    }

    const OverlapArea area = MeasureOverlap(ma, ca, mb, cb);
    contact.count = area.count;
    contact.point = area.mean - Vector2(static_cast<float>(ma.Width()) / 2.0f, static_cast<float>(ma.Height()) / 2.0f);
    return contact;
}

CollisionResult Respond(Body& a, Body& b, const Contact& contact, bool query) {
    CollisionResult result;
    if (!contact.hit) return result;
    const Vector2 ca = contact.centreA;
    const Vector2 cb = contact.centreB;
    const Vector2 n = contact.normal;
    const Vector2 q = contact.point;
    result.hit = true;
    result.count = contact.count;
    result.point = ca + q;
    if (!ResponseMoves(a, b, query)) return result;

    // Bounce: each body takes its share of the normal approach speed.
    const float invA = InverseMass(a);
    const float invB = InverseMass(b);
    const Vector2 va = ShapeVelocity(a);
    const Vector2 vb = ShapeVelocity(b);
    const Vector2 w = va - vb;
    const Vector2 wn = w.Dot(n) * n;
    const bool movable = invA + invB > 0.0f;  // two immovable bodies keep their velocities
    Vector2 newA = va;
    Vector2 newB = vb;
    if (movable) {
        const float shareA = invA / (invA + invB);
        const float shareB = invB / (invA + invB);
        newA = va - (1.0f + a.Restitution()) * shareA * wn;
        newB = vb + (1.0f + b.Restitution()) * shareB * wn;
    }

    const Vector2 qb = ca + q - cb;
    const float turnA = Turn(w, q, newA.Length());
    const float turnB = Turn(-w, qb, newB.Length());

    // Friction pushes along the surface against the sliding.
    const Vector2 t(n.y, -n.x);
    const Vector2 directionA = t.Dot(w) > 0.0f ? -t : t;
    const Vector2 directionB = t.Dot(-w) > 0.0f ? -t : t;
    const float load = kLoad * std::fabs(n.y);
    const float kinetic = (a.KineticFriction() + b.KineticFriction()) / 2.0f;
    const float holding = load * (a.StaticFriction() + b.StaticFriction()) / 2.0f;

    if (movable) {
        // Slow bodies stick where the slope is gentle enough, and rest.
        if (va.Length() < kStickSpeed && holding > kLoad * std::fabs(directionA.y)) newA = Vector2();
        if (vb.Length() < kStickSpeed && holding > kLoad * std::fabs(directionB.y)) newB = Vector2();
        if (newA.LengthSqr() < kRestSpeedSqr) newA = Vector2();
        if (newB.LengthSqr() < kRestSpeedSqr) newB = Vector2();
    }

    // The separated centres are mask centres; the bodies sit offset from them.
    const Vector2 offsetA = a.Shape().Offset();
    const Vector2 offsetB = b.Shape().Offset();
    a.ApplyContact(ContactRecord{turnA, directionA * load * kinetic, contact.separatedA - offsetA, n, newA});
    b.ApplyContact(ContactRecord{turnB, directionB * load * kinetic, contact.separatedB - offsetB, n, newB});

    result.point = cb + qb;
    return result;
}

CollisionResult Collide(Body& a, Body& b, bool query) {
    return Respond(a, b, FindContact(a, b, ResponseMoves(a, b, query)), query);
}

bool Overlaps(const Body& a, const Body& b) {
    const Bitmask& ma = MaskOf(a, "object1");
    const Bitmask& mb = MaskOf(b, "object2");
    const Vector2 ca = a.Shape().MaskCentre();
    const Vector2 cb = b.Shape().MaskCentre();
    if (BoxesApart(ma, ca, mb, cb)) return false;
    return MasksOverlap(ma, ca, mb, cb);
}

bool PointInBody(const Body& body, Vector2 point) {
    const Bitmask* mask = body.Shape().Mask();
    return mask && PointInMask(*mask, body.Shape().MaskCentre(), point);
}

CollisionReport ReportHit(std::int32_t idI, const Body& i, std::int32_t idJ, const Body& j,
                          const CollisionResult& hit) {
    CollisionReport report;
    report.collisionPoint = hit.point;
    report.relativeVelocity = ShapeVelocity(j) - ShapeVelocity(i);
    report.collisionCount = static_cast<std::int32_t>(hit.count);
    report.id1 = idI;
    report.id2 = idJ;
    return report;
}

}  // namespace zubo
