#include "behaviours/RollingExtension.h"

namespace zubo {

void RollingExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> RollingExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void RollingExtension::Update(float) {}

void RollingExtension::Save(LuaDataFile&) {}

void RollingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
