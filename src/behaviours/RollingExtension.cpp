/*
 * Keeps a walker whose walking state is Rolling pressed to the surface it is on. Instantiate hooks
 * a filter into the owner's physics world that lets the body's front and rear particles take only
 * the part of each acceleration along the stored facing, and the destructor removes it by key.
 * Each Update picks one of two paths by whether the surface's owner is a platform: platforms are
 * probed pixel by pixel and the facing eased towards their tangent, while plain segments are found
 * along their normal. When neither finds ground, Drop lets the body rotate again and resets the
 * walker.
 */
#include "behaviours/RollingExtension.h"

#include <algorithm>
#include <cmath>

#include "behaviours/PlatformExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "core/Vector2.h"
#include "objects/Object.h"
#include "physics/Body.h"
#include "physics/PhysicsWorld.h"

namespace zubo {
namespace {

// Within this of a straight line the surface counts as the facing (as for
// walkers on platforms).
constexpr float kStraight = 0.9995f;
// Seven columns, so three on each side of the centre column at the foot point.
constexpr int kColumns = 7;
// How far the segment is looked for across it.
constexpr float kReach = 100.0f;

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Where the segment p0-p1 crosses the line piece q0-q1, if it does.
bool Crossing(const Vector2& p0, const Vector2& p1, const Vector2& q0, const Vector2& q1, Vector2& at) {
    const Vector2 r = p1 - p0;
    const Vector2 s = q1 - q0;
    const float denominator = Cross(r, s);
    // Parallel lines, collinear ones included, give no crossing. Example: p0 (0,0), p1 (0,10), q0
    // (-5,4) and q1 (5,4) give a denominator of -100, t 0.4 and u 0.5, so at is (0,4).
    if (denominator == 0.0f) return false;
    const Vector2 qp = q0 - p0;
    const float t = Cross(qp, s) / denominator;
    const float u = Cross(qp, r) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    at = p0 + r * t;
    return true;
}

// The facing turned by the angle (rotation whose facing is (cos, -sin)).
Vector2 TurnByAngle(float angle, const Vector2& v) {
    const Vector2 f(std::cos(angle), -std::sin(angle));
    return Vector2(v.x * f.x - v.y * f.y, v.x * f.y + v.y * f.x);
}

}  // namespace

RollingExtension::~RollingExtension() {
    if (filterKey_ != 0)
        if (Object* owner = GetOwner()) owner->GetBody().World().RemoveFilter(filterKey_);
}

void RollingExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> RollingExtension::Instantiate(Object* owner) const {
    // The copy constructor leaves filterKey_ at 0, so a copy never removes its source's filter,
    // and a copy with a null owner registers none. The lambda holds a raw pointer to the copy,
    // which the destructor unhooks when the owner is still set.
    auto copy = CopyExtension(*this, owner);
    if (owner) {
        RollingExtension* self = copy.get();
        copy->filterKey_ = owner->GetBody().World().AddFilter(
            [self](Particle& particle, const Vector2& acceleration) { return self->Filter(particle, acceleration); });
    }
    return copy;
}

bool RollingExtension::IsRolling() const {
    const Object* owner = GetOwner();
    const WalkingExtension* walking = owner ? owner->Get<WalkingExtension>() : nullptr;
    return walking && walking->GetState() == WalkingExtension::Rolling;
}

// Returns false for any particle other than the body's front and rear, or when not rolling.
// Otherwise it returns true, and a disabled particle is given nothing. With facing (1,0) and
// acceleration (3,5), the particle gains (3,0).
bool RollingExtension::Filter(Particle& particle, const Vector2& acceleration) {
    Object* owner = GetOwner();
    if (!owner) return false;
    Body& body = owner->GetBody();
    if (&particle != &body.Front() && &particle != &body.Rear()) return false;
    if (!IsRolling()) return false;
    const Vector2 f = owner->StoredFacing();
    if (particle.enabled) particle.acceleration += f * acceleration.Dot(f);
    return true;
}

void RollingExtension::Update(float) {
    if (!IsRolling()) return;
    WalkingExtension* walking = GetOwner()->Get<WalkingExtension>();
    WalkableExtension* surface = walking->GetSurface();
    if (!surface || !surface->GetOwner()) {
        Drop();
        return;
    }
    if (surface->GetOwner()->Get<PlatformExtension>())
        RollOnPlatform();
    else
        RollOnSegment();
}

void RollingExtension::Drop() {
    Object* owner = GetOwner();
    owner->GetBody().SetRotates(true);
    owner->Get<WalkingExtension>()->Reset();
}

void RollingExtension::RollOnPlatform() {
    Object* owner = GetOwner();
    WalkingExtension* walking = owner->Get<WalkingExtension>();
    const PlatformExtension& platform = *walking->GetSurface()->GetOwner()->Get<PlatformExtension>();
    const float wo = walking->GetSettings().walkingOffset;
    const Vector2 position = owner->GetPosition();
    Vector2 hit;
    // Any of three probes keeps the roll: one straight down for 1.5 walking offsets, one left and
    // one right for a single offset each. With a walkingOffset of 20 they reach 30 below and 20 to
    // each side.
    if (!platform.RayProbe(position, position + Vector2(0.0f, 1.5f * wo), hit) &&
        !platform.RayProbe(position, position + Vector2(-wo, 0.0f), hit) &&
        !platform.RayProbe(position, position + Vector2(wo, 0.0f), hit)) {
        Drop();
        return;
    }
    const Vector2 f0 = walking->FootPoint();
    const Vector2 f1 = platform.NearestSurfacePoint(f0, position);
    Vector2 tangent = platform.Tangent(f1, kColumns);
    const Vector2 facing = owner->StoredFacing();
    // Clamped so that rounding in the dot product cannot take acos outside -1 to 1.
    const float p = std::max(-1.0f, std::min(1.0f, tangent.Dot(facing)));
    float turn;
    // Within about 1.8 degrees of straight (acos 0.9995 is roughly 0.0316 radians) the facing
    // turns by the whole angle, negated when p is near -1. Otherwise the tangent is first made to
    // point the facing's way, and the facing turns by just 0.0316 radians, with the sign from the
    // cross term: facing (1,0) and tangent (0.99, 0.14) give -0.14, a negative turn, and a new
    // facing of (0.9995, 0.0316).
    if (std::fabs(p) > kStraight) {
        turn = std::acos(p);
        if (p < kStraight) turn = -turn;
    } else {
        if (p < 0.0f) tangent = -tangent;
        turn = std::acos(kStraight);
        if (facing.y * tangent.x - facing.x * tangent.y < 0.0f) turn = -turn;
    }
    owner->SetFacing(TurnByAngle(turn, facing));
    // Moving the body by f1 - f0 puts the foot point on the nearest surface pixel.
    owner->GetBody().Translate(f1 - f0);
}

void RollingExtension::RollOnSegment() {
    Object* owner = GetOwner();
    WalkingExtension* walking = owner->Get<WalkingExtension>();
    WalkableExtension& surface = *walking->GetSurface();
    surface.Recompute();
    const Vector2 d = surface.Direction();
    // n is d turned a quarter turn; only the side n points to is searched, up to kReach times the
    // length of Direction().
    const Vector2 n(-d.y, d.x);
    const Vector2 position = owner->GetPosition();
    const Vector2 f = owner->StoredFacing();
    const float half = walking->GetSettings().length / 2.0f;
    Vector2 x;
    const Vector2 starts[3] = {position, position + f * half, position - f * half};
    bool found = false;
    for (const Vector2& start : starts) {
        if (Crossing(start, start + n * kReach, surface.Start(), surface.End(), x)) {
            found = true;
            break;
        }
    }
    if (!found) {
        Drop();
        return;
    }
    // With n of unit length, this leaves the walker walkingOffset short of the crossing along n: a
    // crossing 30 away with walkingOffset 12 moves it 18.
    owner->SetPosition(position + n * (std::fabs((x - position).Dot(n)) - walking->GetSettings().walkingOffset));
}

void RollingExtension::Save(LuaDataFile&) {}

void RollingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
