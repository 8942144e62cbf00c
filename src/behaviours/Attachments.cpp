/*
 * Places pieces on hosts and keeps both sides of the link in step. AttachPoint projects a position
 * onto the host's line or enlarged ellipse, and AttachmentTest adds the snap distance and the
 * host's extent to that. Attach and Detach update the piece's CanBeAttached state together with
 * the host's id list. FindObjectById resolves stored ids, and MarkerPoint maps the host's marker
 * parameter back onto the same shape for drawing.
 */
#include "behaviours/Attachments.h"

#include <algorithm>
#include <cmath>

#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/StretchingExtension.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

namespace zubo {
namespace {

constexpr float kPi = 3.14159265358979f;

// The unit vector from the host's centre to the point; straight up when
// the point is the centre itself.
Vector2 Direction(const Vector2& from, const Vector2& to) {
    Vector2 u = to - from;
    // A zero vector cannot be normalised; (0, -1) means up because y grows downwards, which
    // UpwardAngle's negated y also assumes.
    if (u.LengthSqr() == 0.0f) return Vector2(0.0f, -1.0f);
    return u.Normalize();
}

// The angle of the direction, upwards from +x, in [0, 2 pi).
float UpwardAngle(const Vector2& u) {
    // For example, u = (0, -1) gives atan2(1, 0) = pi/2, and u = (0, 1) gives -pi/2, which the
    // next line moves to 3 pi/2.
    float angle = std::atan2(-u.y, u.x);
    if (angle < 0.0f) angle += 2.0f * kPi;
    return angle;
}

}  // namespace

bool AttachPoint(const Object& host, const Vector2& position, Vector2& point, Vector2& facing) {
    const auto* extension = host.Get<CanHaveThingsAttachedExtension>();
    const Vector2 c = host.GetPosition();
    if (!extension) {
        point = c;
        facing = Vector2(1.0f, 0.0f);
        return false;
    }
    const auto& settings = extension->GetSettings();
    if (settings.shape == "arc") {
        const Vector2 u = Direction(c, position);
        const float a = settings.xRadius + kArcMargin;
        const float b = settings.yRadius + kArcMargin;
        // This is the distance from the centre to the ellipse x²/a² + y²/b² = 1 along u. With a =
        // 40, b = 25 and u = (1, 0), it is 40*25/sqrt(625) = 40.
        const float r = a * b / std::sqrt(b * b * u.x * u.x + a * a * u.y * u.y);
        point = c + u * r;
        // atan of a division by zero is plus or minus a right angle, as it should be.
        float theta = std::atan(-u.y / u.x);
        // Folding theta into [0, pi] keeps sin non-negative, so the facing never points left. At
        // the top of the arc, u = (0, -1), theta is pi/2 and the facing is (1, 0).
        if (theta < 0.0f) theta += kPi;
        facing = Vector2(std::sin(theta), std::cos(theta));
        return true;
    }
    if (settings.shape == "line") {
        const Vector2 f = host.StoredFacing();
        // foot is the position projected onto the line through the host's centre along its facing.
        // The point then sits yRadius off that line along (f.y, -f.x), which for f = (1, 0) is (0,
        // -1), upwards.
        const Vector2 foot = c + f * (position - c).Dot(f);
        point = foot + Vector2(f.y, -f.x) * settings.yRadius;
        facing = f;
        return true;
    }
    Log::Message("incorrect shape for attaching extension");
    point = c;
    facing = Vector2(1.0f, 0.0f);
    return false;
}

bool AttachmentTest(const Object& host, const Vector2& position, Vector2& point, Vector2& facing) {
    if (!AttachPoint(host, position, point, facing)) return false;
    // Compared squared to avoid a square root; a place 50 units away fails against a snap distance
    // of 48.
    if ((point - position).LengthSqr() > kAttachSnapDistance * kAttachSnapDistance) return false;
    // AttachPoint answered true, so the host has the extension at this point.
    const auto& settings = host.Get<CanHaveThingsAttachedExtension>()->GetSettings();
    const Vector2 c = host.GetPosition();
    if (settings.shape == "line") {
        // Along the host's tiles, half a tile beyond the first and last.
        const float w = host.Width();
        const float along = (point - c).Dot(host.StoredFacing());
        // For example, three tiles of width 32 accept along-values from -16 to (3 - 0.5) * 32 =
        // 80.
        return along >= -w / 2.0f && along <= (static_cast<float>(host.NumTiles()) - 0.5f) * w;
    }
    const float angle = UpwardAngle(Direction(c, position));
    const float low = std::min(settings.startAngle, settings.endAngle);
    const float high = std::max(settings.startAngle, settings.endAngle);
    // The second test lets a range that runs past 2 pi match: with angles 5.5 to 6.8, a direction
    // at 0.2 is checked as 6.48 and accepted.
    return (angle >= low && angle <= high) || (angle + 2.0f * kPi >= low && angle + 2.0f * kPi <= high);
}

bool HasRoomFor(const Object& host, const Object& piece) {
    const auto* extension = host.Get<CanHaveThingsAttachedExtension>();
    if (!extension) return false;
    if (extension->AttachedIds().empty() || extension->GetSettings().multiple) return true;
    const auto* attachable = piece.Get<CanBeAttachedExtension>();
    return attachable && attachable->IsAttached() && attachable->AttachedTo() == host.Id();
}

void Attach(Object& piece, Object& host) {
    auto* attachable = piece.Get<CanBeAttachedExtension>();
    auto* offers = host.Get<CanHaveThingsAttachedExtension>();
    if (!attachable || !offers) return;
    // SetAttachment forgets the stored place; KeepPlaceOn below records it again, in the host's
    // frame, from the position just forced.
    attachable->SetAttachment(true, host.Id());
    Vector2 point, facing;
    AttachPoint(host, piece.GetPosition(), point, facing);
    // Turned first: placing last leaves it without velocity.
    if (attachable->GetSettings().forceFacing) piece.SetFacing(facing);
    piece.ForcePosition(point);
    attachable->KeepPlaceOn(host);
    if (auto* stretching = piece.Get<StretchingExtension>()) stretching->BuildComposite();
    else BuildObjectMask(piece);
    std::vector<std::int32_t>& ids = offers->AttachedIds();
    // The id is added only once, so attaching a piece to the same host again does not list it
    // twice.
    if (std::find(ids.begin(), ids.end(), piece.Id()) == ids.end()) ids.push_back(piece.Id());
}

void Detach(Object& piece) {
    const auto* attachable = piece.Get<CanBeAttachedExtension>();
    if (!attachable) return;
    // A piece that is not attached passes a null host, so no host list is touched but the facing
    // reset still runs.
    Detach(piece, attachable->IsAttached() ? FindObjectById(attachable->AttachedTo()) : nullptr);
}

void Detach(Object& piece, Object* host) {
    auto* attachable = piece.Get<CanBeAttachedExtension>();
    if (!attachable) return;
    if (host) {
        if (auto* offers = host->Get<CanHaveThingsAttachedExtension>()) {
            std::vector<std::int32_t>& ids = offers->AttachedIds();
            // The erase-remove drops every copy of the id.
            ids.erase(std::remove(ids.begin(), ids.end(), piece.Id()), ids.end());
        }
    }
    // Read before SetAttachment clears it, so the composite is rebuilt only for a piece that
    // really came off.
    const bool wasAttached = attachable->IsAttached();
    attachable->SetAttachment(false, 0);
    if (attachable->GetSettings().forceFacing) {
        // Turned in place, not set moving.
        const Vector2 position = piece.GetPosition();
        piece.SetFacing(Vector2(1.0f, 0.0f));
        piece.ForcePosition(position);
    }
    if (wasAttached)
        if (auto* stretching = piece.Get<StretchingExtension>()) stretching->BuildComposite();
}

Object* FindObjectById(std::int32_t id) {
    // While a level exists only its objects in play are searched, and a miss there returns null
    // without trying the object manager.
    if (LevelContext* level = CurrentLevel()) {
        for (Object* object : level->ObjectsInPlay())
            if (object && object->Id() == id) return object;
        return nullptr;
    }
    if (ObjectManager* manager = GetObjectManager()) {
        for (Object* object : manager->AllObjects())
            if (object && object->Id() == id) return object;
    }
    return nullptr;
}

Vector2 MarkerPoint(const Object& host) {
    const auto* extension = host.Get<CanHaveThingsAttachedExtension>();
    const Vector2 c = host.GetPosition();
    if (!extension) return c;
    const auto& settings = extension->GetSettings();
    const float p = extension->MarkerParameter();
    if (settings.shape == "arc") {
        const float a = settings.xRadius + kArcMargin;
        const float b = settings.yRadius + kArcMargin;
        // p is an angle on the same enlarged ellipse, with y negated so that p = pi/2 is the top:
        // with b = 25 that point is c + (0, -25).
        return c + Vector2(a * std::cos(p), -b * std::sin(p));
    }
    const Vector2 f = host.StoredFacing();
    // On a line p counts tile widths along the facing: p = 1.5 with width 32 lies 48 along from
    // the centre, lifted by yRadius like AttachPoint's line place.
    return c + f * (p * host.Width()) + Vector2(f.y, -f.x) * settings.yRadius;
}

}  // namespace zubo
