#pragma once
// The drawing pass (background or foreground) and the collision groups of an
// object.

#include "objects/ObjectExtension.h"

namespace zubo {

class PositionExtension : public ObjectExtension<ExtensionType::kPosition> {
public:
    struct Settings {
        bool foreground = true;   // drawn in the foreground pass; collision group 1
        bool background = false;  // collision group 2
    };

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    bool InForeground() const override { return settings_.foreground; }

    const Settings& GetSettings() const { return settings_; }

private:
    Settings settings_;
};

}  // namespace zubo
