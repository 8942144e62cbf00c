#include "behaviours/FlippableExtension.h"

namespace zubo {

void FlippableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> FlippableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void FlippableExtension::Update(float) {}

void FlippableExtension::Save(LuaDataFile&) {}

void FlippableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
