/*
 * Keeps an object's pixel collision in step with what it shows: the material goes to the body, the
 * mask is built when the extension gets an owner, is reset or is loaded, and it is rebuilt on
 * staggered steps when the view changed. Picking and ContainsPoint reuse that mask through
 * PointOnObject.
 */
#include "behaviours/PhysicsExtension.h"

#include "anim/MotionModel.h"
#include "data/LuaDataFile.h"
#include "objects/Object.h"
#include "physics/Body.h"
#include "behaviours/ObjectCollisions.h"

namespace zubo {

void PhysicsExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("mass", settings_.mass);
    reader.GetNumber("restitution", settings_.restitution);
    reader.GetNumber("static_friction", settings_.staticFriction);
    reader.GetNumber("kinetic_friction", settings_.kineticFriction);
    // Settings read while the extension is already on an object take effect at once; on a
    // blueprint they wait for Instantiate.
    if (GetOwner()) Prepare(*GetOwner());
}

std::unique_ptr<ObjectExtensionBase> PhysicsExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (owner) copy->Prepare(*owner);
    return copy;
}

void PhysicsExtension::Prepare(Object& owner) {
    ApplyMaterial(owner.GetBody());
    // The motion model's frames get their collision pixels before the first build reads them.
    if (anim::MotionModel* model = owner.GetMotionModel()) model->BuildCollisionMasks();
    BuildMask(owner.GetBody(), CollisionViewOf(owner));
}

void PhysicsExtension::Reset() {
    state_ = CollisionState();
    if (GetOwner()) Prepare(*GetOwner());
}

void PhysicsExtension::Update(float) {
    if (Object* owner = GetOwner()) CheckMask(owner->GetBody(), owner->Id(), CollisionViewOf(*owner));
}

void PhysicsExtension::ApplyMaterial(Body& body) const {
    body.SetMass(settings_.mass);
    body.SetRestitution(settings_.restitution);
    body.SetStaticFriction(settings_.staticFriction);
    body.SetKineticFriction(settings_.kineticFriction);
}

void PhysicsExtension::BuildMask(Body& body, const CollisionView& view) {
    // While collisions are off the previous mask state is left untouched.
    if (collisionsEnabled_) state_.Build(body, view);
}

void PhysicsExtension::RebuildMask() {
    if (Object* owner = GetOwner()) BuildMask(owner->GetBody(), CollisionViewOf(*owner));
}

void PhysicsExtension::CheckMask(Body& body, std::int32_t id, const CollisionView& view) {
    // CheckDue, by id, is tested first, so the comparison with the last build is made only on due
    // steps.
    if (state_.CheckDue(id) && state_.Outdated(body, view)) BuildMask(body, view);
}

bool PhysicsExtension::PointIn(const Body& body, bool alternativeActive, const CollisionView& visible,
                               Vector2 point) {
    return state_.PointIn(body, collisionsEnabled_ && !alternativeActive, visible, point);
}

bool PhysicsExtension::ContainsPoint(const Vector2& point) {
    const Object* owner = GetOwner();
    return owner && PointOnObject(*owner, point);
}

void PhysicsExtension::Save(LuaDataFile&) {}

// Nothing is saved; a load only rebuilds the mask from the owner as it then stands.
void PhysicsExtension::Load(LuaDataFile&) { RebuildMask(); }

}  // namespace zubo
