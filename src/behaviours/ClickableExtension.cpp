#include "behaviours/ClickableExtension.h"

#include <string>

#include "data/LuaDataFile.h"

namespace zubo {

void ClickableExtension::ReadSettings(LuaDataFile& reader) {
    static const char* const kNumbers[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < settings_.zones.size(); ++i) {
        Zone& zone = settings_.zones[i];
        const std::string number = kNumbers[i];
        reader.GetBoolean("use_zone_" + number, zone.use);
        reader.GetNumber("zone_" + number + "_left", zone.left);
        reader.GetNumber("zone_" + number + "_top", zone.top);
        reader.GetNumber("zone_" + number + "_right", zone.right);
        reader.GetNumber("zone_" + number + "_bottom", zone.bottom);
    }
}

std::unique_ptr<ObjectExtensionBase> ClickableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void ClickableExtension::Update(float) {}

void ClickableExtension::Save(LuaDataFile&) {}

void ClickableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
