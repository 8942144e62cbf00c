/*
 * Reads a wall's posx and posy from its data file; an instance is a copy of its prototype, and a
 * wall keeps no state to update, save or load.
 */
#include "behaviours/WallExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void WallExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("posx", settings_.posx);
    reader.GetNumber("posy", settings_.posy);
}

std::unique_ptr<ObjectExtensionBase> WallExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void WallExtension::Update(float) {}

void WallExtension::Save(LuaDataFile&) {}

void WallExtension::Load(LuaDataFile&) {}

}  // namespace zubo
