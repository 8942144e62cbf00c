#pragma once
// Can be knocked out of the level by the robot's thwacks.

#include "objects/ObjectExtension.h"

namespace zubo {

class ThwackableExtension : public ObjectExtension<ExtensionType::kThwackable> {
public:
    struct Settings {
        bool thwackedByPuffbot = false;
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
