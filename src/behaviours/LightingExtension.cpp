#include "behaviours/LightingExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void LightingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("light_enabled", settings_.lightEnabled);
    reader.GetNumber("red", settings_.red);
    reader.GetNumber("green", settings_.green);
    reader.GetNumber("blue", settings_.blue);
    reader.GetNumber("outer_radius", settings_.outerRadius);
    reader.GetNumber("inner_radius", settings_.innerRadius);
}

std::unique_ptr<ObjectExtensionBase> LightingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->light_ = kNoLight;
    return copy;
}

void LightingExtension::Update(float) {}

void LightingExtension::Save(LuaDataFile&) {}

void LightingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
