#pragma once
// Carries a dynamic light that follows its object in the building modes.

#include <cstdint>

#include "objects/ObjectExtension.h"

namespace zubo {

class LightingExtension : public ObjectExtension<ExtensionType::kLighting> {
public:
    static constexpr int kNoLight = -1;

    struct Settings {
        bool lightEnabled = false;
        std::int32_t red = 255;  // 0 to 255; alpha is always 255
        std::int32_t green = 255;
        std::int32_t blue = 255;
        float outerRadius = 0.0f;
        float innerRadius = 0.0f;
    };

    void ReadSettings(LuaDataFile& reader) override;
    LightingExtension() = default;
    LightingExtension(const LightingExtension&) = default;
    // The light goes with the extension.
    ~LightingExtension() override;

    // A copy starts without a light of its own.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // Nothing in a simulation: the light stays as it was when the run began.
    void Update(float step) override;
    // In the building modes the light follows its object, vanishes while the
    // object is invisible and comes back when it shows again.
    void IdleUpdate(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    int LightHandle() const { return light_; }
    bool Suppressed() const { return suppressed_; }
    void SetSuppressed(bool suppressed) { suppressed_ = suppressed; }

    // Whether some light of the light table reaches the object: closer than
    // the light's a0 in x and in y (its own light counts too).
    bool IsLit() const;

private:
    Settings settings_;
    int light_ = kNoLight;
    bool suppressed_ = false;
};

}  // namespace zubo
