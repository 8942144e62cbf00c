/*
 * Declares the wall extension, which holds only a position read from data as posx and posy, both
 * zero when the file leaves them out; the other calls an extension must answer either copy the
 * prototype or do nothing.
 */
#pragma once
// A fixed wall piece.

#include "objects/ObjectExtension.h"

namespace zubo {

class WallExtension : public ObjectExtension<ExtensionType::kWall> {
public:
    struct Settings {
        float posx = 0.0f;
        float posy = 0.0f;
    };

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }

private:
    Settings settings_;
};

}  // namespace zubo
