#pragma once
// Eats edible objects in front of its mouth by playing its "eat" motion.

#include <cstdint>
#include <vector>

#include "objects/ObjectExtension.h"
#include "core/Vector2.h"

namespace zubo {

class EaterExtension : public ObjectExtension<ExtensionType::kEater> {
public:
    struct Settings {
        std::int32_t excessFrames = 0;  // frames after frames_to_eat still eating
        std::int32_t framesToEat = 0;   // frame after which a touching edible is caught
        float lengthForward = 0.0f;     // mouth point ahead of the position
        float radius = 0.0f;            // reach around the mouth point
    };

    // Reading the settings also makes the eater ready again.
    void ReadSettings(LuaDataFile& reader) override;
    // A copy keeps settings and readiness; swallowed edibles stay behind.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    bool IsReady() const { return ready_; }
    bool HasFound() const { return found_; }
    std::int32_t Countdown() const { return countdown_; }

private:
    Settings settings_;
    bool ready_ = true;
    bool found_ = false;
    std::int32_t countdown_ = 0;
    // Edibles being swallowed: where each one is on its way in.
    std::vector<Vector2> swallowedPositions_;
};

}  // namespace zubo
