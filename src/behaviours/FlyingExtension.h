#pragma once
// Flies at a set speed in one of four directions, optionally turning back
// when it runs into something.

#include <cstdint>

#include "objects/ObjectExtension.h"

namespace zubo {

class FlyingExtension : public ObjectExtension<ExtensionType::kFlying> {
public:
    // The script constants of the direction state.
    enum FlyingState : std::uint32_t { FS_Up = 0, FS_Down = 1, FS_Left = 2, FS_Right = 3, FS_Count = 4 };

    struct Settings {
        float speed = 0.0f;  // distance per step
        bool flipWhenCollide = false;
    };

    void ReadSettings(LuaDataFile& reader) override;
    // Every new instance starts flying left.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // With "flip_when_collide" it flies the way it faces and turns at a
    // collision ahead; then it moves "speed" units, without velocity.
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    // Script: the direction state. A value that is no direction is warned
    // about and leaves the state as it was.
    void SetState(std::uint32_t state);
    std::int32_t GetState() const { return static_cast<std::int32_t>(state_); }

private:
    Settings settings_;
    std::uint32_t state_ = FS_Left;
};

}  // namespace zubo
