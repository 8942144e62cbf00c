/*
 * Marks an object that the robot's thwacks may knock out, provided its flag is set; the extension
 * keeps no state while playing.
 */
#include "behaviours/ThwackableExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void ThwackableExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("thwacked_by_puffbot", settings_.thwackedByPuffbot);
}

std::unique_ptr<ObjectExtensionBase> ThwackableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

// Thwacks are dealt by the thwacker, so there is nothing to do per step.
void ThwackableExtension::Update(float) {}

void ThwackableExtension::Save(LuaDataFile&) {}

void ThwackableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
