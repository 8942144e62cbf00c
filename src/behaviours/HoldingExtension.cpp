#include "behaviours/HoldingExtension.h"

namespace zubo {

void HoldingExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> HoldingExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void HoldingExtension::Update(float) {}

void HoldingExtension::Save(LuaDataFile&) {}

void HoldingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
