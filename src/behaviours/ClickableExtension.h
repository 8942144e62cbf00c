#pragma once
// Reacts to clicks in up to three zones of its object's current frame, each
// calling the script function "OnClick" + the zone's number.

#include <array>
#include <vector>

#include "core/Vector2.h"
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

    // The pointer (world coordinates) in the frame's own pixels: turned
    // back by the object's angle, mirrored when the object is a flipped
    // flippable piece.
    Vector2 LocalPoint(const Vector2& pointer) const;
    // The first zone in use (1 to 3) that holds the pointer, or 0.
    int ZoneAt(const Vector2& pointer) const;
    // A button press at the pointer: a hit on zone i calls the object's
    // script function "OnClick" followed by i. True on a hit.
    bool Click(const Vector2& pointer);

private:
    Settings settings_;
};

// A button press during a run: every object that is not killed, has a
// clickable and a physics extension and whose collision mask holds the
// pointer takes the click.
void PassClick(const std::vector<Object*>& objects, const Vector2& pointer);

}  // namespace zubo
