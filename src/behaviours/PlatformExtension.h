#pragma once
// A platform drawn from an image of its own, which explosions can crater.

#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {

class PlatformExtension : public ObjectExtension<ExtensionType::kPlatform> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    // The table "PlatformExtension" with "base_image", the logical path.
    void Save(LuaDataFile& writer) override;
    // Reads "base_image" back and reloads the image.
    void Load(LuaDataFile& reader) override;

    // The three operations platforms add: set the base image (a logical path)
    // and reload, take another platform's base image and reload, reload.
    virtual void SetBaseImage(const std::string& path);
    virtual void CopyBaseImage(const PlatformExtension& other);
    virtual void Reload();

    const std::string& GetBaseImage() const { return baseImage_; }

private:
    std::string baseImage_;
};

}  // namespace zubo
