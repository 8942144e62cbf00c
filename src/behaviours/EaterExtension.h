#pragma once
// Eats edible objects in front of its mouth by playing its "eat" motion.

#include <cstdint>
#include <vector>

#include "objects/ObjectExtension.h"
#include "core/Vector2.h"
#include "fx/Effects.h"

namespace zubo {

class GraphicsEngine;
class Object;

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

    // The owner's position + length_forward along the facing scripts see.
    Vector2 Mouth() const;
    // The frame of the motion playing now (counted from 0), 0 without one.
    std::uint32_t CurrentFrame() const;
    // "eat" plays and its frame is below frames_to_eat + excess_frames.
    bool IsEating() const;
    // An edible in reach: bite at the next step the walker walks.
    void Found() {
        ready_ = true;
        found_ = true;
    }
    // The whale draws the edible in with a spiral and holds it.
    void Swallow(Object& edible);
    std::size_t Swallowing() const { return swallowedPositions_.size(); }
    const std::vector<Vector2>& SwallowedPositions() const { return swallowedPositions_; }

    // Debug_DrawEatingArea: the mouth and its reach for every eater.
    static void DrawEatingAreas(GraphicsEngine& engine, const std::vector<Object*>& objects);

private:
    Settings settings_;
    bool ready_ = true;
    bool found_ = false;
    std::int32_t countdown_ = 0;
    // Edibles being swallowed: where each one is on its way in.
    std::vector<Vector2> swallowedPositions_;
    std::vector<FXHandle> swallowEffects_;  // side by side with the positions
};

// Whether the eater reaches the edible now. A mood object of the main
// character that reaches it gets ready to bite; the whale swallows it at
// once. Any other eater reaches nothing.
bool CanReach(Object& eater, Object& edible);

}  // namespace zubo
