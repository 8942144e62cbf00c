// Object and the extension classes, as scripts see them. Scripts hold plain
// references to objects, valid while the object lives.

#include "behaviours/ObjectBindings.h"

#include <luabind/class.hpp>
#include <luabind/object.hpp>

#include <stdexcept>
#include <string>

#include "anim/MotionModel.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/FlyingExtension.h"
#include "behaviours/HoldingExtension.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/RollingExtension.h"
#include "behaviours/SuckableExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "behaviours/WalkingExtension.h"
#include "behaviours/AltCollisionExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "data/ScriptList.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// A script asked an object for what only an extension kind gives: the call
// fails with a Lua error naming the object and the kind (luabind turns the
// exception into that error at the boundary).
[[noreturn]] void MissingExtension(const char* call, const Object& object, const char* kind) {
    throw std::runtime_error(std::string("Error calling Object:") + call + ": Object " +
                             object.GetBlueprintName() + " has no " + kind);
}

luabind::object GetCollisionReports(Object& object, lua_State* L) {
    PhysicsExtension* physics = object.Get<PhysicsExtension>();
    if (!physics) {
        Log::Message("Object %s has no physics extension", object.GetBlueprintName().c_str());
        MissingExtension("GetCollisionReports", object, "PhysicsExtension");
    }
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (const CollisionReport& report : physics->Reports().ReadHistory()) list[index++] = report;
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

bool IsRolling(Object& object) {
    RollingExtension* rolling = object.Get<RollingExtension>();
    if (!rolling) MissingExtension("IsRolling", object, "RollingExtension");
    return rolling->IsRolling();
}

bool IsWalker(const Object& object) { return object.Get<WalkingExtension>() != nullptr; }

void EnableCollisions(Object& object, bool on) {
    if (PhysicsExtension* physics = object.Get<PhysicsExtension>()) physics->EnableCollisions(on);
}

void SetAltCollision(Object& object, const std::string& motion) {
    if (AltCollisionExtension* alt = object.Get<AltCollisionExtension>()) alt->Select(motion);
}

// The holding calls on Object itself log and do nothing without a holding
// extension, as they always have.
HoldingExtension* HoldingOf(Object& object) {
    HoldingExtension* holding = object.Get<HoldingExtension>();
    if (!holding)
        Log::Message("This object (%s) does not have a holding extension!", object.GetBlueprintName().c_str());
    return holding;
}

void HoldObject(Object& object, Object* other) {
    if (HoldingExtension* holding = HoldingOf(object)) holding->HoldObject(other);
}

bool IsHolding(Object& object, Object* other) {
    HoldingExtension* holding = HoldingOf(object);
    return holding && holding->IsHolding(other);
}

void ReleaseAll(Object& object) {
    if (HoldingExtension* holding = HoldingOf(object)) holding->ReleaseAll();
}

std::uint32_t GetID(const Object& object) { return object.GetID(); }
bool GetVisibility(const Object& object) { return object.GetVisibility(); }
void KillMe(Object& object) { object.KillMe(); }

}  // namespace

void RegisterObjectBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        class_<Object>("Object")
            .def("GetPosition", &Object::GetPosition)
            .def("GetVelocity", &Object::GetVelocity)
            .def("GetFacing", &Object::GetFacing)
            .def("SetPosition", &Object::SetPosition)
            .def("ForcePosition", &Object::ForcePosition)
            .def("SetFacing", &Object::SetFacing)
            .def("SetScale", &Object::SetScale)
            .def("ApplyImpulse", &Object::ApplyImpulse)
            .def("GetFlipped", &Object::GetFlipped)
            .def("GetVisibility", &GetVisibility)
            .def("IsVisibile", &GetVisibility)
            .def("IsWalker", &IsWalker)
            .def("SetFlipped", &Object::SetFlipped)
            .def("SetVisibility", &Object::SetVisibility)
            .def("SetUpdate", &Object::SetUpdate)
            .def("EnablePhysics", &Object::EnablePhysics)
            .def("EnableCollisions", &EnableCollisions)
            .def("GetBlueprintName", &Object::GetBlueprintName)
            .def("GetID", &GetID)
            .def("SetMotion", &Object::SetMotion)
            .def("SetAltCollision", &SetAltCollision)
            .def("KillMe", &KillMe)
            .def("GetMotionModel", &Object::GetMotionModel)
            .def("GetCollisionReports", &GetCollisionReports)
            .def("GetWalkingExtension", &Object::Get<WalkingExtension>)
            .def("GetThwackerExtension", &Object::Get<ThwackerExtension>)
            .def("GetEdibleExtension", &Object::Get<EdibleExtension>)
            .def("GetSuckableExtension", &Object::Get<SuckableExtension>)
            .def("GetFlyingExtension", &Object::Get<FlyingExtension>)
            .def("GetLightingExtension", &Object::Get<LightingExtension>)
            .def("GetTeleporterExtension", &Object::Get<TeleporterExtension>)
            .def("GetHoldingExtension", &Object::Get<HoldingExtension>)
            .def("GetRollingExtension", &Object::Get<RollingExtension>)
            .def("HoldObject", &HoldObject)
            .def("IsHolding", &IsHolding)
            .def("ReleaseAll", &ReleaseAll)
            .def("IsRolling", &IsRolling),

        // Extension classes; their behaviours add their methods.
        class_<WalkingExtension>("WalkingExtension")
            .def("KnockDown", &WalkingExtension::KnockDown)
            .def("Reset", &WalkingExtension::Reset)
            .def("SetWalkSpeed", &WalkingExtension::SetWalkSpeed)
            .def("SetNoWalkFrame", &WalkingExtension::SetNoWalkFrame),
        class_<ThwackerExtension>("ThwackerExtension"),
        class_<EdibleExtension>("EdibleExtension"),
        class_<LightingExtension>("LightingExtension"),
        class_<SuckableExtension>("SuckableExtension"),
        class_<RollingExtension>("RollingExtension")
            .def("IsRolling", &RollingExtension::IsRolling),
        class_<HoldingExtension>("HoldingExtension")
            .def("IsHolding", &HoldingExtension::IsHolding)
            .def("HoldObject", &HoldingExtension::HoldObject)
            .def("ReleaseAll", &HoldingExtension::ReleaseAll),
        class_<FlyingExtension>("FlyingExtension"),
        class_<TeleporterExtension>("TeleporterExtension")
    ];
}

}  // namespace zubo
