#include "behaviours/PlatformExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void PlatformExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> PlatformExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void PlatformExtension::Update(float) {}

void PlatformExtension::Save(LuaDataFile& writer) {
    writer.NewTable("PlatformExtension");
    if (!writer.PushTable("PlatformExtension")) return;
    writer.SetString("base_image", baseImage_);
    writer.PopTable();
}

void PlatformExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable("PlatformExtension")) return;
    std::string path;
    bool found = reader.GetString("base_image", path);
    reader.PopTable();
    if (found) SetBaseImage(path);
}

void PlatformExtension::SetBaseImage(const std::string& path) {
    baseImage_ = path;
    Reload();
}

void PlatformExtension::CopyBaseImage(const PlatformExtension& other) {
    baseImage_ = other.baseImage_;
    Reload();
}

// Putting the image in place of the object's frame comes with the platform
// rules; here the path is only kept.
void PlatformExtension::Reload() {}

}  // namespace zubo
