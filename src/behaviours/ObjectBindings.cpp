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
#include "fx/Effects.h"
#include "objects/LiveReferences.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// Class names in the errors of calls on deleted objects.
constexpr char kObject[] = "Object";
// Each name is a template argument of Checked in RegisterObjectBindings or of the Require calls
// here, and is the class that the error of a call on a deleted object names.
constexpr char kWalking[] = "WalkingExtension";
constexpr char kThwacker[] = "ThwackerExtension";
constexpr char kEdible[] = "EdibleExtension";
constexpr char kLighting[] = "LightingExtension";
constexpr char kSuckable[] = "SuckableExtension";
constexpr char kRolling[] = "RollingExtension";
constexpr char kHolding[] = "HoldingExtension";
constexpr char kFlying[] = "FlyingExtension";
constexpr char kTeleporter[] = "TeleporterExtension";

// A script asked an object for what only an extension kind gives: the call
// fails with a Lua error naming the object and the kind (luabind turns the
// exception into that error at the boundary).
[[noreturn]] void MissingExtension(const char* call, const Object& object, const char* kind) {
    // For example, IsRolling on an object of blueprint "crate" without the extension fails with
    // "Error calling Object:IsRolling: Object crate has no RollingExtension".
    throw std::runtime_error(std::string("Error calling Object:") + call + ": Object " +
                             object.GetBlueprintName() + " has no " + kind);
}

// Bound with a plain def rather than ZUBO_OBJECT because it needs the lua_State, so it checks that
// the object still exists itself, before anything else.
luabind::object GetCollisionReports(Object& object, lua_State* L) {
    live_references::Require(object, kObject, L);
    PhysicsExtension* physics = object.Get<PhysicsExtension>();
    // Unlike EnableCollisions, a missing physics extension is an error here: it is logged and then
    // raised into the script.
    if (!physics) {
        Log::Message("Object %s has no physics extension", object.GetBlueprintName().c_str());
        MissingExtension("GetCollisionReports", object, "PhysicsExtension");
    }
    // The reports go into a fresh table at keys 1, 2, 3 and so on, in the order ReadHistory gives
    // them; an empty history gives an empty table.
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (const CollisionReport& report : physics->Reports().ReadHistory()) list[index++] = report;
    // MakeIterableList works on the value at the top of the stack, so the table is pushed for it
    // and popped afterwards, leaving the stack as it was; the returned object still refers to the
    // same table.
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

// Raises a script error without a RollingExtension, where the extension getters below answer nil.
bool IsRolling(Object& object) {
    RollingExtension* rolling = object.Get<RollingExtension>();
    if (!rolling) MissingExtension("IsRolling", object, "RollingExtension");
    return rolling->IsRolling();
}

// Only asks whether a WalkingExtension is present; nothing is raised for objects without one.
bool IsWalker(const Object& object) { return object.Get<WalkingExtension>() != nullptr; }

// Without a physics extension the call does nothing and tells the script nothing.
void EnableCollisions(Object& object, bool on) {
    if (PhysicsExtension* physics = object.Get<PhysicsExtension>()) physics->EnableCollisions(on);
}

// Does nothing for an object without an AltCollisionExtension; otherwise the motion name goes to
// Select as given.
void SetAltCollision(Object& object, const std::string& motion) {
    if (AltCollisionExtension* alt = object.Get<AltCollisionExtension>()) alt->Select(motion);
}

// The holding calls on Object itself log and do nothing without a holding
// extension, as they always have.
HoldingExtension* HoldingOf(Object& object) {
    HoldingExtension* holding = object.Get<HoldingExtension>();
    if (!holding)
        Log::Message("This object (%s) does not have a holding extension!", object.GetBlueprintName().c_str());
    // Callers go on only when the result is non-null, so the log line is the only trace of a
    // missing extension.
    return holding;
}

// Both the object and the argument are checked as live before the holding extension is looked up,
// so a stale argument fails even on an object that cannot hold.
void HoldObject(Object& object, Object* other, lua_State* L) {
    live_references::Require(object, kObject, L);
    live_references::RequireArgument(other, kObject, L);
    if (HoldingExtension* holding = HoldingOf(object)) holding->HoldObject(other);
}

bool IsHolding(Object& object, Object* other, lua_State* L) {
    live_references::Require(object, kObject, L);
    live_references::RequireArgument(other, kObject, L);
    // Without a holding extension the answer is false, after the log line from HoldingOf.
    HoldingExtension* holding = HoldingOf(object);
    return holding && holding->IsHolding(other);
}

// The same two calls as on Object, reached through the extension itself, so the liveness check
// names HoldingExtension instead of Object and no extension lookup is needed.
void HolderHolds(HoldingExtension& holding, Object* other, lua_State* L) {
    live_references::Require(holding, kHolding, L);
    live_references::RequireArgument(other, kObject, L);
    holding.HoldObject(other);
}

bool HolderIsHolding(HoldingExtension& holding, Object* other, lua_State* L) {
    live_references::Require(holding, kHolding, L);
    live_references::RequireArgument(other, kObject, L);
    return holding.IsHolding(other);
}

// The extension getters answer nil for a kind the object lacks.
template <class Kind>
Kind* ExtensionOf(Object& object) {
    return object.Get<Kind>();
}

void ReleaseAll(Object& object) {
    if (HoldingExtension* holding = HoldingOf(object)) holding->ReleaseAll();
}

std::uint32_t GetID(const Object& object) { return object.GetID(); }
// The effect starts at the object's position at the time of the call, with the object itself
// passed along to StartEffect.
FXHandle CreateEffect(Object& object, const std::string& effect) {
    return StartEffect(effect, &object, object.GetPosition());
}
bool GetVisibility(const Object& object) { return object.GetVisibility(); }
void KillMe(Object& object) { object.KillMe(); }

// CheckWalker with references the script may have kept too long.
bool ScriptCheckWalker(Object* walker, Object* other, lua_State* L) {
    // Both arguments are checked before CheckWalker is reached; the null test afterwards makes a
    // nil argument answer false instead of being dereferenced.
    live_references::RequireArgument(walker, kObject, L);
    live_references::RequireArgument(other, kObject, L);
    return walker && other && CheckWalker(*walker, *other);
}

}  // namespace

// Registers Object, the free function CheckWalker and the extension classes in L's global scope;
// scripts call them by the names given here, so renaming one changes what scripts can call.
void RegisterObjectBindings(lua_State* L) {
    using namespace luabind;
    // Every call checks that its object still exists (LiveReferences.h).
#define ZUBO_OBJECT(name, function) .def(name, &Checked<kObject, function>::Call)
// Both macros wrap the function in Checked, parameterised by the class name used in its error;
// calls that need the lua_State themselves are added with a plain def instead.
#define ZUBO_EXTENSION(kind, name, function) .def(name, &Checked<kind, function>::Call)
    // All entries sit in one module block, separated by commas; the FlyingStates enum gives
    // scripts the numbers 0 to 4 as FS_Up through FS_Count, and GetCollisionReports, HoldObject
    // and IsHolding on Object, and both holding calls on HoldingExtension, bypass the macros
    // because they do their own checks.
    module(L)[
        class_<Object>("Object")
            ZUBO_OBJECT("GetPosition", &Object::GetPosition)
            ZUBO_OBJECT("GetVelocity", &Object::GetVelocity)
            ZUBO_OBJECT("GetFacing", &Object::GetFacing)
            ZUBO_OBJECT("SetPosition", &Object::SetPosition)
            ZUBO_OBJECT("ForcePosition", &Object::ForcePosition)
            ZUBO_OBJECT("SetFacing", &Object::SetFacing)
            ZUBO_OBJECT("SetScale", &Object::SetScale)
            ZUBO_OBJECT("ApplyImpulse", &Object::ApplyImpulse)
            ZUBO_OBJECT("GetFlipped", &Object::GetFlipped)
            ZUBO_OBJECT("GetVisibility", &GetVisibility)
            ZUBO_OBJECT("IsVisibile", &GetVisibility)
            ZUBO_OBJECT("IsWalker", &IsWalker)
            ZUBO_OBJECT("SetFlipped", &Object::SetFlipped)
            ZUBO_OBJECT("SetVisibility", &Object::SetVisibility)
            ZUBO_OBJECT("SetUpdate", &Object::SetUpdate)
            ZUBO_OBJECT("EnablePhysics", &Object::EnablePhysics)
            ZUBO_OBJECT("EnableCollisions", &EnableCollisions)
            ZUBO_OBJECT("GetBlueprintName", &Object::GetBlueprintName)
            ZUBO_OBJECT("GetID", &GetID)
            ZUBO_OBJECT("SetMotion", &Object::SetMotion)
            ZUBO_OBJECT("SetAltCollision", &SetAltCollision)
            ZUBO_OBJECT("CreateEffect", &CreateEffect)
            ZUBO_OBJECT("KillMe", &KillMe)
            ZUBO_OBJECT("GetMotionModel", &Object::GetMotionModel)
            .def("GetCollisionReports", &GetCollisionReports)
            ZUBO_OBJECT("GetWalkingExtension", &ExtensionOf<WalkingExtension>)
            ZUBO_OBJECT("GetThwackerExtension", &ExtensionOf<ThwackerExtension>)
            ZUBO_OBJECT("GetEdibleExtension", &ExtensionOf<EdibleExtension>)
            ZUBO_OBJECT("GetSuckableExtension", &ExtensionOf<SuckableExtension>)
            ZUBO_OBJECT("GetFlyingExtension", &ExtensionOf<FlyingExtension>)
            ZUBO_OBJECT("GetLightingExtension", &ExtensionOf<LightingExtension>)
            ZUBO_OBJECT("GetTeleporterExtension", &ExtensionOf<TeleporterExtension>)
            ZUBO_OBJECT("GetHoldingExtension", &ExtensionOf<HoldingExtension>)
            ZUBO_OBJECT("GetRollingExtension", &ExtensionOf<RollingExtension>)
            .def("HoldObject", &HoldObject)
            .def("IsHolding", &IsHolding)
            ZUBO_OBJECT("ReleaseAll", &ReleaseAll)
            ZUBO_OBJECT("IsRolling", &IsRolling),

        def("CheckWalker", &ScriptCheckWalker),

        class_<WalkingExtension>("WalkingExtension")
            ZUBO_EXTENSION(kWalking, "KnockDown", &WalkingExtension::KnockDown)
            ZUBO_EXTENSION(kWalking, "Reset", &WalkingExtension::Reset)
            ZUBO_EXTENSION(kWalking, "SetWalkSpeed", &WalkingExtension::SetWalkSpeed)
            ZUBO_EXTENSION(kWalking, "SetNoWalkFrame", &WalkingExtension::SetNoWalkFrame),
        class_<ThwackerExtension>("ThwackerExtension")
            ZUBO_EXTENSION(kThwacker, "SetThwackSpeed", &ThwackerExtension::SetThwackSpeed),
        class_<EdibleExtension>("EdibleExtension")
            ZUBO_EXTENSION(kEdible, "GetEaten", &EdibleExtension::GetEaten),
        class_<LightingExtension>("LightingExtension")
            ZUBO_EXTENSION(kLighting, "IsLit", &LightingExtension::IsLit),
        class_<SuckableExtension>("SuckableExtension")
            ZUBO_EXTENSION(kSuckable, "WasRecentlySucked", &SuckableExtension::WasRecentlySucked)
            ZUBO_EXTENSION(kSuckable, "SetSucked", &SuckableExtension::SetSucked),
        class_<RollingExtension>("RollingExtension")
            ZUBO_EXTENSION(kRolling, "IsRolling", &RollingExtension::IsRolling),
        class_<HoldingExtension>("HoldingExtension")
            .def("IsHolding", &HolderIsHolding)
            .def("HoldObject", &HolderHolds)
            ZUBO_EXTENSION(kHolding, "ReleaseAll", &HoldingExtension::ReleaseAll),
        class_<FlyingExtension>("FlyingExtension")
            ZUBO_EXTENSION(kFlying, "SetState", &FlyingExtension::SetState)
            ZUBO_EXTENSION(kFlying, "GetState", &FlyingExtension::GetState)
            .enum_("FlyingStates")[
                value("FS_Up", 0),
                value("FS_Down", 1),
                value("FS_Left", 2),
                value("FS_Right", 3),
                value("FS_Count", 4)
            ],
        class_<TeleporterExtension>("TeleporterExtension")
            ZUBO_EXTENSION(kTeleporter, "ReleaseObject", &TeleporterExtension::ReleaseObject)
    ];
#undef ZUBO_OBJECT
#undef ZUBO_EXTENSION
}

}  // namespace zubo
