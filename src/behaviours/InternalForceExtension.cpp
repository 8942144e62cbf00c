/*
 * Pushes its owner at each update with an acceleration along y of the level's current gravity
 * times the stored negated factor. With a factor of 1 and gravity 10 it adds (0, -10), cancelling
 * the pull. Nothing happens outside a level or without an owner.
 */
#include "behaviours/InternalForceExtension.h"

#include "behaviours/LevelContext.h"
#include "data/LuaDataFile.h"
#include "objects/Object.h"
#include "physics/Body.h"

namespace zubo {

void InternalForceExtension::ReadSettings(LuaDataFile& reader) {
    float factor = 0.0f;
    if (reader.GetNumber("counteractGravityPercent", factor)) counteraction_ = -factor;
}

std::unique_ptr<ObjectExtensionBase> InternalForceExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void InternalForceExtension::Update(float) {
    Object* owner = GetOwner();
    LevelContext* level = CurrentLevel();
    if (!owner || !level) return;
    owner->GetBody().ApplyAcceleration(Vector2(0.0f, level->CurrentGravity() * counteraction_));
}

void InternalForceExtension::Save(LuaDataFile&) {}

void InternalForceExtension::Load(LuaDataFile&) {}

}  // namespace zubo
