#include "behaviours/StretchingExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void StretchingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("max_tiles", settings_.maxTiles);
    reader.GetBoolean("explodable", settings_.explodable);
    reader.GetString("edge_anim", settings_.edgeAnim);
}

std::unique_ptr<ObjectExtensionBase> StretchingExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void StretchingExtension::Update(float) {}

void StretchingExtension::Save(LuaDataFile&) {}

void StretchingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
