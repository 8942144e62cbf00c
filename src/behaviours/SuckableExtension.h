#pragma once
// Can be pulled in by suction devices, which wait "tolerance" seconds before
// pulling the same object again.

#include "objects/ObjectExtension.h"

namespace zubo {

class SuckableExtension : public ObjectExtension<ExtensionType::kSuckable> {
public:
    struct Settings {
        float tolerance = 0.0f;  // seconds
    };

    void ReadSettings(LuaDataFile& reader) override;
    // A copy starts with its suck timer run out.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    float SuckTimer() const { return suckTimer_; }
    // Scripts of suction devices: the timer starts at "tolerance"; the object
    // counts as recently sucked while it runs.
    void SetSucked() { suckTimer_ = settings_.tolerance; }
    bool WasRecentlySucked() const { return suckTimer_ > 0.0f; }

private:
    Settings settings_;
    float suckTimer_ = 0.0f;
};

}  // namespace zubo
