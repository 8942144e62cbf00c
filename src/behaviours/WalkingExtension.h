#pragma once
// Makes an object a walker: it falls until it lands on a walkable surface,
// walks along it, turns, trips, jumps and can be knocked down.

#include <cstdint>
#include <vector>

#include "objects/ObjectExtension.h"
#include "core/Vector2.h"

namespace zubo {
class Message;
class Object;
class PlatformExtension;
class WalkableExtension;
struct CollisionReport;

class WalkingExtension : public ObjectExtension<ExtensionType::kWalking> {
public:
    static constexpr float kRadiansPerDegree = 0.017453292f;
    // What a walker kind gets when neither its default file nor its
    // blueprint names these (the shipped default file's values).
    static constexpr float kDefaultWalkingOffset = 24.0f;
    static constexpr float kDefaultCollisionOffsetY = 32.0f;  // 8 below the feet
    static constexpr float kDefaultLength = 30.0f;
    static constexpr float kDefaultMaxDegrees = 45.0f;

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
    // The thwacker and the rolling extension move walkers in and out of
    // their states.
    void SetState(State state) { state_ = state; }
    WalkableExtension* GetSurface() const { return surface_; }
    bool IsListening() const { return listening_; }
    const Vector2& FeelerStart() const { return feelerStart_; }
    const Vector2& FeelerEnd() const { return feelerEnd_; }
    float FallTimer() const { return fallTimer_; }
    std::int32_t JumpCountdown() const { return jumpCountdown_; }
    // position + walking_offset x (-facing.y, facing.x), stored facing.
    Vector2 FootPoint() const;

    // Script methods.
    // Falls under physics with the push, playing "knock".
    void KnockDown(const Vector2& force);
    // Falls under physics from where it is, with no push.
    void Reset();
    // Appends the speed used while the next frame index shows.
    void SetWalkSpeed(float speed) { frameSpeeds_.push_back(speed); }
    // Frame numbers count from 1.
    void SetNoWalkFrame(std::uint32_t frame);
    // The per-frame speed list; the thwacker swaps in its own while a
    // thwack plays.
    const std::vector<float>& FrameSpeeds() const { return frameSpeeds_; }
    void SetFrameSpeeds(const std::vector<float>& speeds) { frameSpeeds_ = speeds; }

    // Surface changes and alerts reach walkers through the message router.
    void OnMessage(const Message& message);

private:
    // Follows the surface's object: its destruction drops the walker. A
    // surface whose object is a platform is walked on the platform's pixels.
    void SetSurface(WalkableExtension* surface);
    void UpdateFeeler();
    void WalkingStep();
    bool EdgeCheck();
    bool CollisionCheck();
    // Knocks the walker down when the report is hard enough.
    bool KnockedDownBy(const CollisionReport& report);
    void Walk();
    void JumpSequence(float step);
    bool TryLand();
    bool LandOnSegment(WalkableExtension& surface);
    bool LandOnPlatform(PlatformExtension& platform, WalkableExtension& surface);
    void PlaceOnSurface(WalkableExtension& surface, const Vector2& crossing, const Vector2& along,
                        bool platform);
    // Trips: Reset, then the trip force mirrored to the way it walks.
    void Trip();
    // On a platform: steps 30 units along the script facing, puts the foot
    // on the surface and takes the surface's direction there.
    void StepOntoPlatform();
    // Turns the walker to the facing and stands it with its feet at the point.
    void PutFeetAt(const Vector2& foot, const Vector2& facing);
    // Ground that goes on at about the height of the feet, as a plank lying
    // on a ledge: the walker steps onto it as it walks over a bump of a
    // platform, instead of bumping into it or leaping off.
    bool StepUpOntoSegment();
    // A platform with walkable ground within a step of the point: where and
    // along what tangent it is met.
    WalkableExtension* PlatformNear(const Vector2& point, Vector2& hit, Vector2& tangent) const;
    void StepOntoPlatformAt(WalkableExtension& surface, const Vector2& hit, const Vector2& tangent);
    bool OnPlatform() const;
    // Whether a surface with this tangent is steeper than max_degrees.
    bool TooSteep(const Vector2& tangent) const;
    // Whether the feet lie off the line of the segment surface.
    bool SurfaceMovedAway();
    bool Eating() const;
    // A walker with a light that is not lit trips in the dark.
    bool UnlitWithLight() const;
    // Fills in the settings neither the default file nor the blueprint
    // gave, with a warning, and warns about a feeler above the feet; once
    // per instance.
    void CheckSettings();
    void FillMissingSettings();

    enum SettingBit : std::uint32_t {
        kHasWalkingOffset = 1u << 0,
        kHasCollisionOffsetX = 1u << 1,
        kHasCollisionOffsetY = 1u << 2,
        kHasLength = 1u << 3,
        kHasIsHit = 1u << 4,
        kHasMaxDegrees = 1u << 5,
        kAllRequired = (1u << 6) - 1u,
    };

    Settings settings_;
    std::uint32_t settingsRead_ = 0;
    bool settingsChecked_ = false;
    State state_ = Falling;
    WalkableExtension* surface_ = nullptr;
    PlatformExtension* platform_ = nullptr;  // the surface's platform, if it is one
    Object* surfaceOwner_ = nullptr;
    int surfaceConnection_ = 0;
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

// Script CheckWalker (walker, other): false when other is no walker or not
// walking. The main character, walking, is knocked back by the walker and
// the answer is false; a walking "puffbot" is turned around and the answer
// is true; any other walker gives false.
bool CheckWalker(Object& walker, Object& other);

}  // namespace zubo
