#include "behaviours/WalkableExtension.h"

namespace zubo {

void WalkableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> WalkableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void WalkableExtension::Update(float) {}

void WalkableExtension::Save(LuaDataFile&) {}

void WalkableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
