#include "behaviours/FlyingExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void FlyingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("speed", settings_.speed);
    reader.GetBoolean("flip_when_collide", settings_.flipWhenCollide);
}

std::unique_ptr<ObjectExtensionBase> FlyingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->state_ = FS_Left;
    return copy;
}

void FlyingExtension::Update(float) {}

void FlyingExtension::Save(LuaDataFile&) {}

void FlyingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
