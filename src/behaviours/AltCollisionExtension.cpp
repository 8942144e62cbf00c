#include "behaviours/AltCollisionExtension.h"

namespace zubo {

void AltCollisionExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> AltCollisionExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->selected_ = nullptr;  // the animation belongs to the source's motion model
    return copy;
}

void AltCollisionExtension::Update(float) {}

void AltCollisionExtension::Save(LuaDataFile&) {}

void AltCollisionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
