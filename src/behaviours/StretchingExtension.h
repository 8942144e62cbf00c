#pragma once
// A plank of several tiles that the editors can stretch and that explosions
// can break apart.

#include <cstdint>
#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {

class StretchingExtension : public ObjectExtension<ExtensionType::kStretching> {
public:
    struct Settings {
        std::int32_t maxTiles = 1;    // the most tiles the editor allows
        bool explodable = false;
        std::string edgeAnim = "none";  // animation for the ends, or "none"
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
