#pragma once
// Makes an object a walker: it falls until it lands on a walkable surface,
// walks along it, turns, trips, jumps and can be knocked down.

#include <cstdint>
#include <vector>

#include "objects/ObjectExtension.h"
#include "core/Vector2.h"

namespace zubo {
class Message;
class WalkableExtension;

class WalkingExtension : public ObjectExtension<ExtensionType::kWalking> {
public:
    static constexpr float kRadiansPerDegree = 0.017453292f;

    enum State : int {
        Walking = 0,
        Rising = 1,
        Falling = 2,
        Jumping = 3,
        Standing = 4,
        Rolling = 5,
        Thwacking = 6,
        Alerted = 7,
    };

    struct Settings {
        float speed = 0.0f;          // distance per step while walking
        float walkingOffset = 0.0f;  // position to foot point, across the facing
        float collisionOffsetX = 0.0f;
        float collisionOffsetY = 0.0f;
        float length = 0.0f;  // of the feeler
        Vector2 tripForce;
        Vector2 jumpForce;
        float minFallTime = 0.5f;
        float knockdownVelocityThreshold = 0.0f;  // against the squared speed
        Vector2 knockdownForce;
        std::int32_t knockdownAnger = 0;
        bool doesJump = false;
        bool turnsAround = false;
        bool useRotation = false;
        bool isHit = false;
        float maxSlope = 0.0f;  // "max_degrees", kept in radians
    };

    WalkingExtension() = default;
    WalkingExtension(const WalkingExtension& other);
    WalkingExtension& operator=(const WalkingExtension&) = delete;
    // Instances on objects stop listening to the message router.
    ~WalkingExtension() override;

    void ReadSettings(LuaDataFile& reader) override;
    // A copy keeps the settings, state, surface, feeler and jump phase; its
    // speed and no-walk lists start empty and its timers at zero. The copy
    // listens to the message router (prototypes never do).
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    State GetState() const { return state_; }
    WalkableExtension* GetSurface() const { return surface_; }
    bool IsListening() const { return listening_; }

    // Surface changes and alerts reach walkers through the message router.
    void OnMessage(const Message& message);

private:
    Settings settings_;
    State state_ = Falling;
    WalkableExtension* surface_ = nullptr;
    Vector2 feelerStart_;
    Vector2 feelerEnd_;
    float fallTimer_ = 0.0f;
    std::int32_t jumpCountdown_ = 0;
    bool jumpBeginStarted_ = false;
    bool jumpEndStarted_ = false;
    std::vector<float> frameSpeeds_;            // SetWalkSpeed, one per frame
    std::vector<std::uint32_t> noWalkFrames_;   // SetNoWalkFrame
    bool listening_ = false;
};

}  // namespace zubo
