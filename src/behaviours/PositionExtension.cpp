#include "behaviours/PositionExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void PositionExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("foreground", settings_.foreground);
    reader.GetBoolean("background", settings_.background);
}

std::unique_ptr<ObjectExtensionBase> PositionExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

// Position has no behaviour of its own: drawing and collisions read it.
void PositionExtension::Update(float) {}

void PositionExtension::Save(LuaDataFile&) {}

void PositionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
