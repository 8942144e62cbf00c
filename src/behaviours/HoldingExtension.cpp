#include "behaviours/HoldingExtension.h"

#include <algorithm>

#include "behaviours/PhysicsExtension.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

HoldingExtension::~HoldingExtension() { ReleaseAll(); }

void HoldingExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> HoldingExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void HoldingExtension::Update(float) {
    Object* owner = GetOwner();
    if (!owner) return;
    for (const HeldObject& held : held_) held.object->ForcePosition(owner->GetPosition());
}

void HoldingExtension::Save(LuaDataFile&) {}
void HoldingExtension::Load(LuaDataFile&) {}

void HoldingExtension::HoldObject(Object* object) {
    if (!object) return;
    if (IsHolding(object)) {
        Log::Message("Already holding this object!");
        return;
    }
    // A held object that is destroyed simply leaves the list.
    const int connection = object->Destroyed().Connect([this, object] {
        held_.erase(std::remove_if(held_.begin(), held_.end(),
                                   [object](const HeldObject& h) { return h.object == object; }),
                    held_.end());
    });
    if (PhysicsExtension* physics = object->Get<PhysicsExtension>()) physics->EnableCollisions(false);
    object->EnablePhysics(false);
    object->SetVisibility(false);
    held_.push_back({object, connection});
}

void HoldingExtension::ReleaseAll() {
    std::vector<HeldObject> held;
    held.swap(held_);
    for (const HeldObject& h : held) {
        h.object->Destroyed().Disconnect(h.connection);
        if (PhysicsExtension* physics = h.object->Get<PhysicsExtension>()) physics->EnableCollisions(true);
        h.object->EnablePhysics(true);
        h.object->SetVisibility(true);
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
