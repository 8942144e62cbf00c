#include "behaviours/InternalForceExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void InternalForceExtension::ReadSettings(LuaDataFile& reader) {
    float factor = 0.0f;
    if (reader.GetNumber("counteractGravityPercent", factor)) counteraction_ = -factor;
}

std::unique_ptr<ObjectExtensionBase> InternalForceExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void InternalForceExtension::Update(float) {}

void InternalForceExtension::Save(LuaDataFile&) {}

void InternalForceExtension::Load(LuaDataFile&) {}

}  // namespace zubo
