/*
 * Moves its owner by a fixed distance in one of four directions at each update, setting the
 * position directly rather than a velocity. With flip_when_collide, the direction follows the way
 * the owner faces, and this step's collision reports turn it around when one of them lies ahead.
 */
#include "behaviours/FlyingExtension.h"

#include "behaviours/PhysicsExtension.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

void FlyingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("speed", settings_.speed);
    reader.GetBoolean("flip_when_collide", settings_.flipWhenCollide);
}

std::unique_ptr<ObjectExtensionBase> FlyingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->state_ = FS_Left;
    return copy;
}

void FlyingExtension::SetState(std::uint32_t state) {
    // Values of 4 and above would index past the direction table in Update.
    if (state >= FS_Count) {
        Log::Warning("FlyingExtension: state %u is not a flying direction (0 to %u); it stays %u", state,
                     static_cast<unsigned>(FS_Count) - 1u, state_);
        return;
    }
    state_ = state;
}

void FlyingExtension::Update(float) {
    Object* owner = GetOwner();
    if (!owner) return;
    if (settings_.flipWhenCollide) {
        const bool flipped = owner->GetFlipped();
        state_ = flipped ? FS_Right : FS_Left;
        // Turns at the first thing ahead of it.
        if (PhysicsExtension* physics = owner->Get<PhysicsExtension>()) {
            const CollisionReports& reports = physics->Reports();
            const float x = owner->GetPosition().x;
            for (std::size_t i = 0; i < reports.StepCount(); ++i) {
                const float at = reports.StepReport(i).collisionPoint.x;
                // A flipped owner flies right, so a contact with a greater x is ahead; e.g. owner
                // at x 5, contact at x 7, flipped: it turns.
                if (flipped ? at > x : at < x) {
                    owner->SetFlipped(!flipped);
                    break;
                }
            }
        }
    }
    // Indexed by the state in the order of the enum, so up is the negative y direction.
    static const Vector2 kDirections[FS_Count] = {Vector2(0.0f, -1.0f), Vector2(0.0f, 1.0f), Vector2(-1.0f, 0.0f),
                                                  Vector2(1.0f, 0.0f)};
    owner->ForcePosition(owner->GetPosition() + kDirections[state_] * settings_.speed);
}

void FlyingExtension::Save(LuaDataFile&) {}

void FlyingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
