/*
 * A marker extension with no settings, no saved state and no work per step. A copy keeps nothing
 * beyond the base, and IsFlipped reads the owner's flag, giving false without an owner.
 */
#include "behaviours/FlippableExtension.h"

#include "objects/Object.h"

namespace zubo {

void FlippableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> FlippableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void FlippableExtension::Update(float) {}

void FlippableExtension::Save(LuaDataFile&) {}

void FlippableExtension::Load(LuaDataFile&) {}

bool FlippableExtension::IsFlipped() const { return GetOwner() && GetOwner()->GetFlipped(); }

}  // namespace zubo
