#pragma once
// Offers attachment places along a line or an elliptic arc; attachable
// objects snap onto them in the building mode and stay with the host.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/ObjectExtension.h"

namespace zubo {

class CanHaveThingsAttachedExtension : public ObjectExtension<ExtensionType::kCanHaveThingsAttached> {
public:
    // The highlight marker crosses an arc in 108 steps, a line in quarters.
    static constexpr float kArcMarkerStep = 0.009259259f;
    static constexpr float kLineMarkerStep = 0.25f;

    struct Settings {
        std::string attacheableType;  // read and copied; the editors match blueprint names
        std::string shape = "line";   // "line" or "arc"
        float xRadius = 0.0f;
        float yRadius = 0.0f;
        float startAngle = 0.0f;
        float endAngle = 0.0f;
        bool multiple = false;  // may carry more than one attachable
    };

    // Reading the settings also restarts the highlight marker for the shape.
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    // In the building modes: forgets pieces that no longer exist and moves
    // the highlight marker along the shape, back and forth.
    void IdleUpdate(float step) override;
    // The table "CanHaveThingsAttachedExtension" with "object%d" = the id of
    // the i-th attached object, i from 0.
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    const std::vector<std::int32_t>& AttachedIds() const { return attached_; }
    std::vector<std::int32_t>& AttachedIds() { return attached_; }
    float MarkerParameter() const { return markerParameter_; }
    float MarkerStep() const { return markerStep_; }
    // While a piece that could hang here is moved, the building mode shows
    // the marker.
    bool Highlighted() const { return highlighted_; }
    void SetHighlighted(bool on) { highlighted_ = on; }

private:
    void RestartMarker();

    Settings settings_;
    std::vector<std::int32_t> attached_;  // in attaching order
    float markerParameter_ = 0.0f;
    float markerStep_ = kLineMarkerStep;
    bool highlighted_ = false;
};

}  // namespace zubo
