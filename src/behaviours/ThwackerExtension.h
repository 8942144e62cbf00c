#pragma once
// The robot's side of thwacking: it aims at thwackable objects ahead and
// strikes them during the dangerous frames of its "thwack" motion.

#include <cstdint>
#include <vector>

#include "objects/ObjectExtension.h"
#include "core/Vector2.h"

namespace zubo {

class Object;

class ThwackerExtension : public ObjectExtension<ExtensionType::kThwacker> {
public:
    enum State : int { Striking = 0, Looking = 1, Waiting = 2 };

    struct Settings {
        float lengthForward = 0.0f;  // striking point ahead of the position
        float radius = 0.0f;
        std::int32_t dangerFramesStart = 0;
        std::int32_t dangerFramesEnd = 0;  // inclusive
    };

    // Reading the settings also sends the thwacker back to waiting.
    void ReadSettings(LuaDataFile& reader) override;
    // A copy keeps the settings, state and thwack speed list.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    State GetState() const { return state_; }
    // Script: appends a per-frame walking speed used while a thwack plays.
    void SetThwackSpeed(float speed) { thwackSpeeds_.push_back(speed); }
    const std::vector<float>& ThwackSpeeds() const { return thwackSpeeds_; }
    // The walker was reset or knocked down: back to waiting, with the
    // walker's own speeds back if a thwack was playing.
    void Reset();
    // The striking point: the position + length_forward along the facing
    // scripts see.
    Vector2 StrikingPoint() const;
    // The frame of the motion playing now (counted from 0), 0 without one.
    std::uint32_t CurrentFrame() const;

private:
    void Look();
    void Strike();
    // Puts the walker's own per-frame speeds back after a thwack.
    void RestoreWalkSpeeds();

    Settings settings_;
    State state_ = Waiting;
    std::vector<float> thwackSpeeds_;
    std::vector<float> ownSpeeds_;  // the walker's, kept while a thwack plays
    bool swapped_ = false;
};

// The victim's side: the "Thwack/<blueprint>" effect at its position; it is
// killed unless it is one of the main character's mood objects; it is
// hidden, leaves collisions and stops updating.
void Thwacked(Object& victim);

}  // namespace zubo
