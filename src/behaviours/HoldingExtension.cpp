/*
 * Lets an object carry others. Each held object has its collisions, physics and visibility
 * switched off, and is moved to the holder's position at every update until it is released. A
 * static map shared by all holders records who holds what, so an object has one holder and loops
 * of holders are refused. Each hold connects to the held object's destruction signal, so a
 * destroyed object drops out of both lists; ReleaseAll undoes all of this, and the destructor runs
 * it.
 */
#include "behaviours/HoldingExtension.h"

#include <algorithm>
#include <unordered_map>

#include "behaviours/PhysicsExtension.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// Who holds what, over every holder: an object is held by one holder at a
// time.
std::unordered_map<const Object*, HoldingExtension*>& Holders() {
    // Keyed by the held object; an entry is erased only by the holder it names.
    static std::unordered_map<const Object*, HoldingExtension*> holders;
    return holders;
}

}  // namespace

HoldingExtension::~HoldingExtension() { ReleaseAll(); }

void HoldingExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> HoldingExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void HoldingExtension::Update(float) {
    Object* owner = GetOwner();
    if (!owner) return;
    // Held objects get the position, not a velocity; without an owner they are not moved.
    for (const HeldObject& held : held_) held.object->ForcePosition(owner->GetPosition());
}

void HoldingExtension::Save(LuaDataFile&) {}
void HoldingExtension::Load(LuaDataFile&) {}

HoldingExtension* HoldingExtension::HolderOf(const Object* object) {
    const auto found = Holders().find(object);
    return found == Holders().end() ? nullptr : found->second;
}

void HoldingExtension::HoldObject(Object* object) {
    if (!object) return;
    if (IsHolding(object)) {
        Log::Message("Already holding this object!");
        return;
    }
    Object* owner = GetOwner();
    if (!owner) return;  // a blueprint's holder holds nothing
    if (object == owner) {
        Log::Warning("%s cannot hold itself", owner->GetBlueprintName().c_str());
        return;
    }
    if (HoldingExtension* other = HolderOf(object)) {
        Log::Warning("%s is already held by %s", object->GetBlueprintName().c_str(),
                     other->GetOwner() ? other->GetOwner()->GetBlueprintName().c_str() : "another holder");
        return;
    }
    // Holding one's own holder (or its holder's holder) would hide both
    // for good.
    for (HoldingExtension* up = HolderOf(owner); up; up = HolderOf(up->GetOwner())) {
        if (up->GetOwner() == object) {
            Log::Warning("%s cannot hold %s, which holds it", owner->GetBlueprintName().c_str(),
                         object->GetBlueprintName().c_str());
            return;
        }
    }
    // A held object that is destroyed simply leaves the list.
    const int connection = object->Destroyed().Connect([this, object] { Forget(object); });
    if (PhysicsExtension* physics = object->Get<PhysicsExtension>()) physics->EnableCollisions(false);
    object->EnablePhysics(false);
    object->SetVisibility(false);
    held_.push_back({object, connection, object->Updating()});
    Holders()[object] = this;
}

void HoldingExtension::Forget(Object* object) {
    held_.erase(std::remove_if(held_.begin(), held_.end(), [object](const HeldObject& h) { return h.object == object; }),
                held_.end());
    const auto found = Holders().find(object);
    // Checks who the entry names, so another holder's record is never removed.
    if (found != Holders().end() && found->second == this) Holders().erase(found);
}

void HoldingExtension::ReleaseAll() {
    std::vector<HeldObject> held;
    // held_ is emptied before the loop, so IsHolding and Held already report nothing while the
    // objects are restored.
    held.swap(held_);
    for (const HeldObject& h : held) {
        // Disconnecting first keeps a later destruction of the released object from calling Forget
        // on this holder.
        h.object->Destroyed().Disconnect(h.connection);
        const auto found = Holders().find(h.object);
        if (found != Holders().end() && found->second == this) Holders().erase(found);
        if (PhysicsExtension* physics = h.object->Get<PhysicsExtension>()) physics->EnableCollisions(true);
        h.object->EnablePhysics(true);
        h.object->SetVisibility(true);
        // Something stopped while held (the whale's swallow) goes on again.
        if (h.updating) h.object->SetUpdate(true);
    }
}

bool HoldingExtension::IsHolding(Object* object) const {
    return std::any_of(held_.begin(), held_.end(), [object](const HeldObject& h) { return h.object == object; });
}

std::vector<Object*> HoldingExtension::Held() const {
    std::vector<Object*> objects;
    for (const HeldObject& h : held_) objects.push_back(h.object);
    return objects;
}

}  // namespace zubo
