#pragma once
// Reacts to clicks in up to three zones of its object's current frame, each
// calling the script function "OnClick" + the zone's number.

#include <array>

#include "objects/ObjectExtension.h"

namespace zubo {

class ClickableExtension : public ObjectExtension<ExtensionType::kClickable> {
public:
    struct Zone {
        bool use = false;
        // In pixels of the current frame; all four 0: the whole object.
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
    };
    struct Settings {
        std::array<Zone, 3> zones;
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
