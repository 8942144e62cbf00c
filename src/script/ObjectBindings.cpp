// Object and the extension classes, as scripts see them. Scripts hold plain
// references to objects, valid while the object lives.

#include <luabind/luabind.hpp>

#include <stdexcept>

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
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "physics/PhysicsExtension.h"
#include "script/ScriptLibraries.h"
#include "script/ScriptList.h"

namespace zubo {
namespace {

// Copies the physics extension's report history into a new table at indices 1, 2, 3 and so on. For
// example, three reports fill list[1] to list[3]. An object without physics has its blueprint name
// logged, and then the call throws, which luabind turns into a script error.
luabind::object GetCollisionReports(Object& object, lua_State* L) {
    PhysicsExtension* physics = object.Get<PhysicsExtension>();
    if (!physics) {
        Log::Message("Object %s has no physics extension", object.GetBlueprintName().c_str());
        throw std::runtime_error("Error calling Object:GetCollisionReports");
    }
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (const CollisionReport& report : physics->Reports().ReadHistory()) list[index++] = report;
    // The table is pushed so that MakeIterableList receives it on top of the stack. The pop
    // restores the stack, and the returned object keeps its own reference to the table.
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

// The same check as above: an object without a rolling extension logs and throws, and does not
// return false.
bool IsRolling(Object& object) {
    if (!object.GetRollingExtension()) {
        Log::Message("Object %s has no rolling extension", object.GetBlueprintName().c_str());
        throw std::runtime_error("Error calling Object:IsRolling");
    }
    // By this point the extension has been checked to exist, so the second lookup returns
    // non-null.
    return object.GetRollingExtension()->IsRolling();
}

// These are free-function wrappers that take the object as their first argument, so luabind binds
// them as methods of Object.
void HoldObject(Object& object, Object* other) { object.HoldObject(other); }
bool IsHolding(Object& object, Object* other) { return object.IsHolding(other); }
void ReleaseAll(Object& object) { object.ReleaseAll(); }
std::uint32_t GetID(const Object& object) { return object.GetID(); }
bool GetVisibility(const Object& object) { return object.GetVisibility(); }
void KillMe(Object& object) { object.KillMe(); }

}  // namespace

// The extension classes are registered in the same module call as Object, so the typed pointers
// returned by the Get…Extension methods reach scripts as these classes.
void RegisterObjectClasses(LuaDataFile& file) {
    using namespace luabind;
    // Object:IsRolling throws when the object has no rolling extension, while
    // RollingExtension:IsRolling is called on an extension that scripts already hold. Object's
    // HoldObject, IsHolding and ReleaseAll forward to Object itself.
    module(file.State())[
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
            .def("IsWalker", &Object::IsWalker)
            .def("SetFlipped", &Object::SetFlipped)
            .def("SetVisibility", &Object::SetVisibility)
            .def("SetUpdate", &Object::SetUpdate)
            .def("EnablePhysics", &Object::EnablePhysics)
            .def("EnableCollisions", &Object::EnableCollisions)
            .def("GetBlueprintName", &Object::GetBlueprintName)
            .def("GetID", &GetID)
            .def("SetMotion", &Object::SetMotion)
            .def("SetAltCollision", &Object::SetAltCollision)
            .def("KillMe", &KillMe)
            .def("GetMotionModel", &Object::GetMotionModel)
            .def("GetCollisionReports", &GetCollisionReports)
            .def("GetWalkingExtension", &Object::GetWalkingExtension)
            .def("GetThwackerExtension", &Object::GetThwackerExtension)
            .def("GetEdibleExtension", &Object::GetEdibleExtension)
            .def("GetSuckableExtension", &Object::GetSuckableExtension)
            .def("GetFlyingExtension", &Object::GetFlyingExtension)
            .def("GetLightingExtension", &Object::GetLightingExtension)
            .def("GetTeleporterExtension", &Object::GetTeleporterExtension)
            .def("GetHoldingExtension", &Object::GetHoldingExtension)
            .def("GetRollingExtension", &Object::GetRollingExtension)
            .def("HoldObject", &HoldObject)
            .def("IsHolding", &IsHolding)
            .def("ReleaseAll", &ReleaseAll)
            .def("IsRolling", &IsRolling),

        // Extension classes; their behaviours add their methods.
        class_<WalkingExtension>("WalkingExtension"),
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
