/*
 * Carries no settings, state or per-step work: each hook is empty, and Instantiate only copies the
 * extension onto the new owner.
 */
#include "behaviours/AlertableExtension.h"

namespace zubo {

void AlertableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> AlertableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void AlertableExtension::Update(float) {}

void AlertableExtension::Save(LuaDataFile&) {}

void AlertableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
