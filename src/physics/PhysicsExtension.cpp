#include "physics/PhysicsExtension.h"

#include "data/LuaDataFile.h"
#include "physics/Body.h"

namespace zubo {

void PhysicsExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("mass", settings_.mass);
    reader.GetNumber("restitution", settings_.restitution);
    reader.GetNumber("static_friction", settings_.staticFriction);
    reader.GetNumber("kinetic_friction", settings_.kineticFriction);
}

std::unique_ptr<ObjectExtensionBase> PhysicsExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void PhysicsExtension::Update(float) {}

void PhysicsExtension::ApplyMaterial(Body& body) const {
    body.SetMass(settings_.mass);
    body.SetRestitution(settings_.restitution);
    body.SetStaticFriction(settings_.staticFriction);
    body.SetKineticFriction(settings_.kineticFriction);
}

void PhysicsExtension::BuildMask(Body& body, const CollisionView& view) {
    if (collisionsEnabled_) state_.Build(body, view);
}

void PhysicsExtension::CheckMask(Body& body, std::int32_t id, const CollisionView& view) {
    if (state_.CheckDue(id) && state_.Outdated(body, view)) BuildMask(body, view);
}

bool PhysicsExtension::PointIn(const Body& body, bool alternativeActive, const CollisionView& visible,
                               Vector2 point) {
    return state_.PointIn(body, collisionsEnabled_ && !alternativeActive, visible, point);
}

void PhysicsExtension::Save(LuaDataFile&) {}

void PhysicsExtension::Load(LuaDataFile&) {}

}  // namespace zubo
