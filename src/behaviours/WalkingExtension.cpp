/*
 * Moves a walker over walkable ground as a state machine that Update drives. After min_fall_time,
 * a falling walker tries to land on walkable objects: on plain segments where its feeler crosses
 * them, on platforms through a downward ray probe. PlaceOnSurface then leaves it Rising, Standing
 * or Rolling. Walking and Thwacking run WalkingStep, which steps up onto nearby segments, handles
 * ends and steep slopes, reacts to collisions and then moves the feet. SetSurface holds the
 * current ground and watches its owner's destruction, Reset drops the walker back to Falling, and
 * router messages about broken ground and alerts feed the same state.
 */
#include "behaviours/WalkingExtension.h"

#include <algorithm>
#include <cmath>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/AlertableExtension.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EmotionExtension.h"
#include "fx/Effects.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/FlippableExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/RollingExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "behaviours/WalkableExtension.h"
#include "core/CollisionReport.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Body.h"

namespace zubo {
namespace {

// How far a walker steps back from an edge or forward after turning.
constexpr float kStepBack = 30.0f;
// Within this of a straight line the surface counts as the walker's facing.
constexpr float kStraight = 0.9995f;
// Pixel columns the tangent is measured over: walking and landing.
constexpr int kWalkColumns = 7;
constexpr int kLandColumns = 15;
// How far above or below its feet a walker steps onto other ground as it
// walks: a plank lying on the ground, or held a little above it.
constexpr float kStepHeight = 48.0f;

// Turns v as the facing turns (1, 0): the rotation by the angle whose
// facing is (cos, -sin).
Vector2 TurnBy(const Vector2& facing, const Vector2& v) {
    return Vector2(v.x * facing.x - v.y * facing.y, v.x * facing.y + v.y * facing.x);
}

// The rotation by an angle given in radians.
Vector2 TurnByAngle(float angle, const Vector2& v) {
    // A positive angle gives facing (cos, -sin), so an angle of pi/2 turns (1, 0) into (0, -1).
    return TurnBy(Vector2(std::cos(angle), -std::sin(angle)), v);
}

// The z part of the 3D cross product, e.g. Cross((1, 0), (0, 1)) is 1 and swapping the arguments
// gives -1.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Whether segment p0-p1 crosses q0-q1, and where.
bool Crossing(const Vector2& p0, const Vector2& p1, const Vector2& q0, const Vector2& q1, Vector2& at) {
    const Vector2 r = p1 - p0;
    const Vector2 s = q1 - q0;
    const float denominator = Cross(r, s);
    // Parallel segments, collinear overlapping ones included, never count as crossing.
    if (denominator == 0.0f) return false;
    const Vector2 qp = q0 - p0;
    const float t = Cross(qp, s) / denominator;
    const float u = Cross(qp, r) / denominator;
    // t runs along p0-p1 and u along q0-q1; both ends are inclusive. For p (0,0)-(2,0) and q
    // (1,-1)-(1,1): r (2,0), s (0,2), denominator 4, qp (1,-1), t 0.5, u 0.5, so at is (1,0).
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    at = p0 + r * t;
    return true;
}

// Whether the boxes around two sets of points lie more than a unit apart
// (then no segment between points of one crosses one of the other, however
// the crossing test rounds). Not a number never counts as apart.
template <std::size_t N, std::size_t M>
bool BoxesFarApart(const Vector2 (&p)[N], const Vector2 (&q)[M]) {
    bool numbers = true;
    const auto box = [&numbers](const auto& points, float& x0, float& x1, float& y0, float& y1) {
        x0 = x1 = points[0].x;
        y0 = y1 = points[0].y;
        for (const Vector2& v : points) {
            // Any NaN coordinate clears numbers, so the result is false and the caller goes on to
            // the exact tests.
            numbers = numbers && !std::isnan(v.x) && !std::isnan(v.y);
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
    };
    float px0, px1, py0, py1, qx0, qx1, qy0, qy1;
    box(p, px0, px1, py0, py1);
    box(q, qx0, qx1, qy0, qy1);
    // The one-unit margin counts touching or nearly touching boxes as close: p's box ending at x
    // 10 and q's starting at 11.5 are apart, since 11 < 11.5.
    return numbers && (px1 + 1.0f < qx0 || qx1 + 1.0f < px0 || py1 + 1.0f < qy0 || qy1 + 1.0f < py0);
}

// Farther than this from the line of its surface, the feet have lost it.
constexpr float kSurfaceSlack = 4.0f;

// Searches the level's objects in play first, then every object of the manager, and returns the
// first with a matching id, or null when neither holds one.
Object* FindObject(std::int32_t id) {
    if (LevelContext* level = CurrentLevel()) {
        for (Object* object : level->ObjectsInPlay())
            if (object && object->Id() == id) return object;
    }
    if (ObjectManager* manager = GetObjectManager()) {
        for (Object* object : manager->AllObjects())
            if (object && object->Id() == id) return object;
    }
    return nullptr;
}

bool IsMainCharacter(const Object* object) {
    LevelContext* level = CurrentLevel();
    EmotionManager* emotions = level ? level->Emotions() : nullptr;
    // True only when a level and its emotion manager exist and that manager's current object is
    // this one.
    return emotions && object && emotions->GetCurrentObject() == object;
}

}  // namespace

void WalkingExtension::ReadSettings(LuaDataFile& reader) {
    // A key that is absent leaves its field as it was. Only the six keys below that set a bit in
    // settingsRead_ are later filled in by FillMissingSettings.
    reader.GetNumber("speed", settings_.speed);
    if (reader.GetNumber("walking_offset", settings_.walkingOffset)) settingsRead_ |= kHasWalkingOffset;
    if (reader.GetNumber("collision_offet_x", settings_.collisionOffsetX)) settingsRead_ |= kHasCollisionOffsetX;
    if (reader.GetNumber("collision_offet_y", settings_.collisionOffsetY)) settingsRead_ |= kHasCollisionOffsetY;
    if (reader.GetNumber("length", settings_.length)) settingsRead_ |= kHasLength;
    reader.GetNumber("trip_force_x", settings_.tripForce.x);
    reader.GetNumber("trip_force_y", settings_.tripForce.y);
    reader.GetNumber("jump_force_x", settings_.jumpForce.x);
    reader.GetNumber("jump_force_y", settings_.jumpForce.y);
    reader.GetNumber("min_fall_time", settings_.minFallTime);
    reader.GetNumber("knockdown_velocity_threshold", settings_.knockdownVelocityThreshold);
    reader.GetNumber("knockdown_force_x", settings_.knockdownForce.x);
    reader.GetNumber("knockdown_force_y", settings_.knockdownForce.y);
    reader.GetNumber("knockdown_anger", settings_.knockdownAnger);
    reader.GetBoolean("doesJump", settings_.doesJump);
    reader.GetBoolean("turnsAround", settings_.turnsAround);
    reader.GetBoolean("useRotation", settings_.useRotation);
    if (reader.GetBoolean("isHit", settings_.isHit)) settingsRead_ |= kHasIsHit;
    float degrees = 0.0f;
    if (reader.GetNumber("max_degrees", degrees)) {
        // Stored in radians, as TooSteep and the slope tests compare against it directly.
        settings_.maxSlope = degrees * kRadiansPerDegree;
        settingsRead_ |= kHasMaxDegrees;
    }
}

WalkingExtension::WalkingExtension(const WalkingExtension& other)
    : ObjectExtension(other),
      settings_(other.settings_),
      settingsRead_(other.settingsRead_),
      state_(other.state_),
      feelerStart_(other.feelerStart_),
      feelerEnd_(other.feelerEnd_),
      jumpBeginStarted_(other.jumpBeginStarted_),
      jumpEndStarted_(other.jumpEndStarted_) {
    // SetSurface connects the copy's own Destroyed handler, capturing the copy, to the surface's
    // owner. Members not in the list above are not taken from other.
    SetSurface(other.surface_);
}

void WalkingExtension::SetSurface(WalkableExtension* surface) {
    // Only one Destroyed handler per walker: any old connection goes before a new one is made.
    if (surfaceOwner_) {
        surfaceOwner_->Destroyed().Disconnect(surfaceConnection_);
        surfaceOwner_ = nullptr;
    }
    surface_ = surface;
    platform_ = nullptr;
    if (surface_ && surface_->GetOwner()) {
        surfaceOwner_ = surface_->GetOwner();
        // platform_ stays null for plain segments; OnPlatform and the walking code use that to
        // choose between line and pixel ground.
        platform_ = surfaceOwner_->Get<PlatformExtension>();
        // The ground going away under a walker drops it.
        surfaceConnection_ = surfaceOwner_->Destroyed().Connect([this] {
            // The fields are cleared before Reset, so the SetSurface(nullptr) inside Reset finds
            // no owner to disconnect from while its signal is still running.
            surfaceOwner_ = nullptr;
            surface_ = nullptr;
            platform_ = nullptr;
            if (GetOwner()) Reset();
        });
    }
}

WalkingExtension::~WalkingExtension() {
    // The lambda in SetSurface captures this, so its connection must go before the walker does.
    SetSurface(nullptr);
    if (listening_) {
        // listening_ is only set when Instantiate registered this instance.
        if (MessageRouter* router = GetMessageRouter()) router->RemoveListener(&WalkingExtension::OnMessage, this);
    }
}

std::unique_ptr<ObjectExtensionBase> WalkingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (MessageRouter* router = GetMessageRouter()) {
        // The new copy, not this prototype, is the listener; listening_ tells its destructor to
        // remove it.
        router->AddListener(&WalkingExtension::OnMessage, copy.get());
        copy->listening_ = true;
    }
    return copy;
}

void WalkingExtension::OnMessage(const Message& message) {
    // Until it has landed a walker hears nothing.
    if (!surface_) return;
    Object* owner = GetOwner();
    if (!owner || !owner->Updating()) return;
    // Sound and Scare are heard and ignored; any type not listed only logs a warning.
    switch (message.Type()) {
        case MessageType::Sound:
        case MessageType::Scare:
            break;
        case MessageType::SurfaceChanged: {
            const auto* changed = message.As<SurfaceChangedMessage>();
            if (!changed || !changed->source) break;
            if (changed->source->Get<WalkableExtension>() != surface_) break;
            if (changed->source->Get<PlatformExtension>()) {
                // On a platform, only a change whose radius reaches the feet drops the walker;
                // elsewhere on it, the walker keeps going.
                if ((FootPoint() - changed->centre).Length() <= changed->radius) Reset();
                break;
            }
            // A plank broke: the span between the pieces is gone.
            const float x = owner->GetPosition().x;
            const float left = std::min(changed->segmentStart.x, changed->segmentEnd.x);
            const float right = std::max(changed->segmentStart.x, changed->segmentEnd.x);
            // The test uses the body's x, not the foot. For a break spanning x 100 to 140: at x
            // 120 the walker falls, at 160 it moves onto the right piece, and at exactly 100 or
            // 140 it keeps its old surface.
            if (x > left && x < right) {
                Reset();
            } else if (x > right || x < left) {
                Object* piece = x > right ? changed->rightPiece : changed->leftPiece;
                WalkableExtension* walkable = piece ? piece->Get<WalkableExtension>() : nullptr;
                if (walkable)
                    SetSurface(walkable);
                else
                    Reset();
            }
            break;
        }
        case MessageType::Alert: {
            const auto* alert = message.As<AlertMessage>();
            // Only a Standing walker with an AlertableExtension reacts, and only to alerts whose
            // radius (inclusive) reaches its position.
            if (!alert || state_ != Standing || !owner->Get<AlertableExtension>()) break;
            const Vector2 toAlert = alert->position - owner->GetPosition();
            if (toAlert.Length() > alert->radius) break;
            if (anim::MotionModel* motions = owner->GetMotionModel()) motions->PushMotion("alert", false, true);
            state_ = Alerted;
            // Facing and offset with opposite x signs mean the alert is behind it; an alert
            // straight above or below, with x of 0, turns nothing.
            if (owner->GetFacing().x * toAlert.x < 0.0f) owner->SetFlipped(!owner->GetFlipped());
            break;
        }
        default:
            Log::Warning("Unknown Message Type Sent");
            break;
    }
}

void WalkingExtension::CheckSettings() {
    settingsChecked_ = true;
    // Missing values are filled first, so the warning below compares the values the walker will
    // actually use.
    FillMissingSettings();
    // The feeler has to cross the surface the feet rest on: one above the
    // feet never does, and the walker never lands on what it stands on.
    if (settings_.collisionOffsetY < settings_.walkingOffset) {
        Log::Warning("WalkingExtension of %s: its feeler lies above its feet (collision_offet_y %g, walking_offset %g)",
                     GetOwner() ? GetOwner()->GetBlueprintName().c_str() : "?",
                     static_cast<double>(settings_.collisionOffsetY), static_cast<double>(settings_.walkingOffset));
    }
}

void WalkingExtension::FillMissingSettings() {
    // Returns at once when every bit of kAllRequired has been read. The bits are set at the end,
    // so later calls also return here.
    if ((settingsRead_ & kAllRequired) == kAllRequired) return;
    // The shipped default file gives all of these; a kind whose default file
    // and blueprint both leave one out walks with the shipped values.
    const char* blueprint = GetOwner() ? GetOwner()->GetBlueprintName().c_str() : "?";
    struct Missing {
        SettingBit bit;
        const char* key;
    };
    static const Missing kKeys[] = {{kHasWalkingOffset, "walking_offset"}, {kHasCollisionOffsetX, "collision_offet_x"},
                                    {kHasCollisionOffsetY, "collision_offet_y"}, {kHasLength, "length"},
                                    {kHasIsHit, "isHit"}, {kHasMaxDegrees, "max_degrees"}};
    for (const Missing& missing : kKeys) {
        if (settingsRead_ & missing.bit) continue;
        Log::Warning("WalkingExtension of %s has no %s; using the default", blueprint, missing.key);
        switch (missing.bit) {
            case kHasWalkingOffset: settings_.walkingOffset = kDefaultWalkingOffset; break;
            case kHasCollisionOffsetX: settings_.collisionOffsetX = 0.0f; break;
            case kHasCollisionOffsetY: settings_.collisionOffsetY = kDefaultCollisionOffsetY; break;
            case kHasLength: settings_.length = kDefaultLength; break;
            case kHasIsHit: settings_.isHit = true; break;
            case kHasMaxDegrees: settings_.maxSlope = kDefaultMaxDegrees * kRadiansPerDegree; break;
            default: break;
        }
    }
    settingsRead_ |= kAllRequired;
}

Vector2 WalkingExtension::FootPoint() const {
    const Object* owner = GetOwner();
    if (!owner) return Vector2();
    const Vector2& facing = owner->StoredFacing();
    // The offset runs along the facing's perpendicular (-y, x): facing (1, 0) with walking_offset
    // 40 puts the foot 40 along +y from the position. With no owner the result is the zero vector.
    return owner->GetPosition() + Vector2(-facing.y, facing.x) * settings_.walkingOffset;
}

void WalkingExtension::SetNoWalkFrame(std::uint32_t frame) {
    if (frame == 0) {
        Log::Warning("SetNoWalkFrame counts frames from 1; frame 0 ignored");
        return;
    }
    // Callers count from 1 but Walk compares with the animation's 0-based frame, so frame 3 is
    // stored as 2. Repeats are kept.
    noWalkFrames_.push_back(frame - 1);
}

void WalkingExtension::Reset() {
    Object* owner = GetOwner();
    // Physics goes back on and the fall timer restarts, so TryLand waits a full min_fall_time
    // again before landing.
    state_ = Falling;
    if (owner) {
        if (anim::MotionModel* motions = owner->GetMotionModel()) motions->ResetToDefault();
        owner->EnablePhysics(true);
    }
    if (owner)
        if (ThwackerExtension* thwacker = owner->Get<ThwackerExtension>()) thwacker->Reset();
    fallTimer_ = 0.0f;
    jumpCountdown_ = 0;
    // A jump cut short starts afresh next time.
    jumpBeginStarted_ = false;
    jumpEndStarted_ = false;
    // The surface goes last, after the thwacker and the jump flags are cleared.
    SetSurface(nullptr);
}

void WalkingExtension::KnockDown(const Vector2& force) {
    // Reset comes first so physics is on and the motions are back at their default before the
    // "knock" motion and the push.
    Reset();
    Object* owner = GetOwner();
    if (!owner) return;
    if (anim::MotionModel* motions = owner->GetMotionModel()) motions->PushMotion("knock", false, false);
    owner->GetBody().ApplyAcceleration(force);
}

void WalkingExtension::UpdateFeeler() {
    Object* owner = GetOwner();
    const Vector2 position = owner->GetPosition();
    // The owner is not checked here; callers reach this only after Update has found one. Without
    // rotation, position (100, 50), offset (0, 40) and length 30 give a feeler from (100, 90) to
    // (130, 90).
    const Vector2 offset(settings_.collisionOffsetX, settings_.collisionOffsetY);
    if (settings_.useRotation) {
        const Vector2& facing = owner->StoredFacing();
        feelerStart_ = position + TurnBy(facing, offset);
        feelerEnd_ = feelerStart_ + facing * settings_.length;
    } else {
        feelerStart_ = position + offset;
        feelerEnd_ = feelerStart_ + Vector2(settings_.length, 0.0f);
    }
}

void WalkingExtension::Update(float step) {
    Object* owner = GetOwner();
    if (!owner) return;
    if (!settingsChecked_) CheckSettings();
    // The feeler follows this step's pose before anything, including the landing tests, reads it.
    UpdateFeeler();
    // Ground that has moved away from under the feet (a piece broken off a
    // plank falling, say) is lost, and the walker falls.
    if (state_ != Falling && state_ != Rolling && SurfaceMovedAway()) {
        Reset();
    }
    anim::MotionModel* motions = owner->GetMotionModel();
    switch (state_) {
        case Walking:
        case Thwacking:
            WalkingStep();
            break;
        case Rising:
            // A motion model without "rise" skips straight to walking.
            if (!motions || !motions->GetMotion("rise")) {
                // A walker without a "rise" motion walks at once.
                if (motions) motions->PushMotion("walking", true, false);
                state_ = Walking;
            } else if (motions->GetCurrentMotionName() != "rise") {
                // The first pass pushes "rise"; later passes wait for it to finish, then swap it
                // for "walking".
                motions->PushMotion("rise", false, true);
            } else if (motions->AnimationFinished()) {
                motions->PopMotion();
                motions->PushMotion("walking", true, false);
                state_ = Walking;
            }
            break;
        case Falling:
            fallTimer_ += step;
            // Strictly greater, so a min_fall_time of 0 still needs one positive step before
            // landing.
            if (fallTimer_ > settings_.minFallTime) TryLand();
            break;
        case Jumping:
            JumpSequence(step);
            break;
        case Standing:
            // Pops one motion per update until "standing" is current or the stack is empty.
            if (motions && !motions->Stack().empty() && motions->GetCurrentMotionName() != "standing")
                motions->PopMotion();
            break;
        case Alerted:
            if (!motions || !motions->GetMotion("alert")) {
                if (motions) motions->PushMotion("walking", true, false);
                state_ = Walking;
            } else if (motions->AnimationFinished()) {
                motions->PopMotion();
                motions->PushMotion("walking", true, false);
                state_ = Walking;
            }
            break;
        case Rolling:
            break;
    }
}

void WalkingExtension::WalkingStep() {
    // The step-up goes first, so the edge check sees the new surface. An edge or a knockdown ends
    // the step without moving.
    StepUpOntoSegment();
    if (EdgeCheck()) return;
    if (CollisionCheck()) return;
    Walk();
}

bool WalkingExtension::TooSteep(const Vector2& tangent) const {
    // The slope's angle with the level against max_degrees, as for segments:
    // |T.y| is the sine of that angle.
    return std::fabs(tangent.y) > std::sin(settings_.maxSlope);
}

bool WalkingExtension::SurfaceMovedAway() {
    // Only plain segments are tested here; platform changes arrive through OnMessage.
    if (!surface_ || platform_) return false;
    surface_->Recompute();
    const Vector2 d = surface_->Direction();
    const Vector2 across(-d.y, d.x);
    // The feet's distance across the segment's line: with direction (1, 0), feet 10 below the
    // start give 10 > 4, so the ground is lost.
    return std::fabs((FootPoint() - surface_->Start()).Dot(across)) > kSurfaceSlack;
}

bool WalkingExtension::OnPlatform() const {
    return surface_ && platform_;
}

bool WalkingExtension::Eating() const {
    // While it bites it stands its ground.
    const EaterExtension* eater = GetOwner()->Get<EaterExtension>();
    return eater && eater->IsEating();
}

bool WalkingExtension::UnlitWithLight() const {
    const LightingExtension* lighting = GetOwner()->Get<LightingExtension>();
    // Lit by some light of the level, whatever its own light does.
    return lighting && !lighting->IsLit();
}

void WalkingExtension::Trip() {
    Object* owner = GetOwner();
    // A walker facing left gets trip_force with x mirrored.
    const bool left = owner->GetFacing().x < 0.0f;
    Reset();
    Vector2 force = settings_.tripForce;
    if (left) force.x = -force.x;
    owner->GetBody().ApplyAcceleration(force);
}

void WalkingExtension::StepOntoPlatform() {
    Object* owner = GetOwner();
    // Used after a flip: the body moves kStepBack along its new facing, and the feet are put on
    // the platform point nearest where they would then be. platform_ must be set; it is only
    // called while OnPlatform holds.
    const Vector2 moved = owner->GetPosition() + owner->GetFacing() * kStepBack;
    const Vector2& facing = owner->StoredFacing();
    Vector2 foot = moved + Vector2(-facing.y, facing.x) * settings_.walkingOffset;
    foot = platform_->NearestSurfacePoint(foot, moved);
    PutFeetAt(foot, platform_->Tangent(foot, kWalkColumns));
}

void WalkingExtension::PutFeetAt(const Vector2& foot, const Vector2& facing) {
    Object* owner = GetOwner();
    owner->SetFacing(facing);
    // The stored facing is read back rather than the argument, so the offset follows the facing
    // the owner actually keeps.
    const Vector2& now = owner->StoredFacing();
    owner->ForcePosition(foot - Vector2(-now.y, now.x) * settings_.walkingOffset);
}

bool WalkingExtension::StepUpOntoSegment() {
    if ((state_ != Walking && state_ != Thwacking) || !surface_) return false;
    LevelContext* level = CurrentLevel();
    if (!level) return false;
    Object* owner = GetOwner();
    const bool right = owner->GetFacing().x > 0.0f;
    const Vector2 foot = FootPoint();
    for (Object* object : level->ObjectsInPlayWith(ExtensionType::kWalkable)) {
        // Only plain segments other than the current one count; platforms are reached through
        // PlatformNear instead.
        if (!object || object == owner || object->Killed() || object->Get<PlatformExtension>()) continue;
        WalkableExtension* segment = object->Get<WalkableExtension>();
        if (!segment || segment == surface_) continue;
        segment->Recompute();
        const Vector2 d = segment->Direction();
        // direction always has x >= 0, so acos(d.x) is the slope's angle: d = (0.866, 0.5) is 30
        // degrees. Vertical or NaN directions are skipped.
        if (!(d.x > 0.0f) || std::acos(std::min(1.0f, d.x)) > settings_.maxSlope) continue;
        const Vector2 leftEnd = segment->Start().x <= segment->End().x ? segment->Start() : segment->End();
        const Vector2 rightEnd = segment->Start().x <= segment->End().x ? segment->End() : segment->Start();
        // Its near end just ahead of the feet, or the feet already over it.
        const bool ahead = right ? foot.x < rightEnd.x && leftEnd.x - foot.x <= settings_.length
                                 : foot.x > leftEnd.x && foot.x - rightEnd.x <= settings_.length;
        if (!ahead) continue;
        // The segment's height right at foot.x: left end (0, 100) and d (0.8, 0.6) give 130 at
        // foot.x 40.
        const float lineY = leftEnd.y + (foot.x - leftEnd.x) * d.y / d.x;
        if (std::fabs(lineY - foot.y) > kStepHeight) continue;
        // Onto the line of the segment, right above or below the feet.
        SetSurface(segment);
        PutFeetAt(Vector2(foot.x, lineY), d);
        UpdateFeeler();
        // The first segment that passes wins; later ones in the list are not looked at.
        return true;
    }
    return false;
}

WalkableExtension* WalkingExtension::PlatformNear(const Vector2& point, Vector2& hit, Vector2& tangent) const {
    LevelContext* level = CurrentLevel();
    if (!level) return nullptr;
    // A vertical ray from kStepHeight above the point to kStepHeight below it.
    const Vector2 above = point - Vector2(0.0f, kStepHeight), below = point + Vector2(0.0f, kStepHeight);
    for (Object* object : level->ObjectsInPlayWith(ExtensionType::kWalkable)) {
        if (!object || object == GetOwner() || object->Killed()) continue;
        PlatformExtension* platform = object->Get<PlatformExtension>();
        WalkableExtension* walkable = object->Get<WalkableExtension>();
        if (!platform || !walkable || !platform->RayProbe(above, below, hit)) continue;
        // hit and tangent are written even for platforms then skipped as too steep, so after a
        // null result they may hold values from one.
        tangent = platform->Tangent(hit, kWalkColumns);
        if (TooSteep(tangent)) continue;
        return walkable;
    }
    return nullptr;
}

void WalkingExtension::StepOntoPlatformAt(WalkableExtension& surface, const Vector2& hit, const Vector2& tangent) {
    SetSurface(&surface);
    PutFeetAt(hit, tangent);
    // The feeler is rebuilt at once, so the rest of this step reads the new pose.
    UpdateFeeler();
}

// Returns true when the end or slope has been handled and the step must not walk.
bool WalkingExtension::EdgeCheck() {
    // A thwacking walker walks on, and so heeds the edge too.
    if ((state_ != Walking && state_ != Thwacking) || !surface_) return false;
    Object* owner = GetOwner();
    const Vector2 scriptFacing = owner->GetFacing();
    if (OnPlatform()) {
        // On a platform the "edge" is ground too steep at the feet.
        const Vector2 tangent = platform_->Tangent(FootPoint(), kWalkColumns);
        if (!TooSteep(tangent)) return false;
        if (settings_.doesJump) {
            const bool flipped = owner->GetFlipped();
            // With the flip taken into account, this is a slope going up in the walking direction;
            // the walker turns back onto the platform instead of jumping.
            const bool rising = (!flipped && tangent.y < 0.0f) || (flipped && tangent.y > 0.0f);
            if (rising) {
                owner->SetFlipped(!flipped);
                StepOntoPlatform();
            } else if (UnlitWithLight()) {
                Trip();
                if (owner->Get<EmotionExtension>()) StartEffect("zubo/trip", owner, owner->GetPosition());
            } else {
                state_ = Jumping;
                // The countdown makes JumpSequence nudge the walker for two steps before physics
                // takes over.
                jumpCountdown_ = 2;
            }
        } else {
            // A walker that never jumps steps back kStepBack against its facing and stands.
            owner->ForcePosition(owner->GetPosition() - scriptFacing * kStepBack);
            state_ = Standing;
        }
        return true;
    }

    surface_->Recompute();
    const Vector2 d = surface_->Direction();
    const Vector2 leftEnd = surface_->Start().x <= surface_->End().x ? surface_->Start() : surface_->End();
    const Vector2 rightEnd = surface_->Start().x <= surface_->End().x ? surface_->End() : surface_->Start();
    const bool right = scriptFacing.x > 0.0f;
    const auto past = [&](const Vector2& front, const Vector2& back) {
        // Facing right, the feeler's front must be past the right end along d: right end x 200, d
        // (1, 0), feeler end x 210 gives -10, so it is past. Facing left, the feeler's back is
        // tested against the left end.
        return right ? (rightEnd - front).Dot(d) < 0.0f : (leftEnd - back).Dot(d) > 0.0f;
    };
    if (!past(feelerEnd_, feelerStart_)) return false;
    // Ground just below or above the end goes on: the walker walks off the
    // end and steps onto it once its feet are past the end.
    Vector2 hit, tangent;
    const Vector2 foot = FootPoint();
    if (PlatformNear(foot + scriptFacing * settings_.length, hit, tangent)) {
        // With ground ahead, the walker walks on until its feet pass the end, then moves onto the
        // platform under them. If none is found under the feet, it falls through to the jump or
        // stop below.
        if (!past(foot, foot)) return false;
        if (WalkableExtension* ground = PlatformNear(foot, hit, tangent)) {
            StepOntoPlatformAt(*ground, hit, tangent);
            return false;
        }
    }
    if (settings_.doesJump) {
        if (UnlitWithLight()) {
            const Vector2 position = owner->GetPosition();
            // An unlit walker trips only once its body passes the end.
            if (past(position, position)) Trip();
            // Before that it walks on to the very end.
            else return false;
        } else {
            state_ = Jumping;
        }
    } else {
        owner->ForcePosition(owner->GetPosition() - scriptFacing * kStepBack);
        state_ = Standing;
    }
    return true;
}

bool WalkingExtension::KnockedDownBy(const CollisionReport& report) {
    // Only an object with physics enabled can knock the walker down.
    Object* other = FindObject(report.id2);
    if (!other || !other->GetBody().PhysicsEnabled()) return false;
    // The threshold is compared with the squared relative speed.
    if (!(report.relativeVelocity.LengthSqr() > settings_.knockdownVelocityThreshold)) return false;
    Object* owner = GetOwner();
    Vector2 force = settings_.knockdownForce;
    // The force is mirrored so x pushes away from the other object: knockdown_force x 200 with the
    // other 50 to the right becomes -200.
    if (force.x * (other->GetPosition().x - owner->GetPosition().x) > 0.0f) force.x = -force.x;
    KnockDown(force);
    // Anger goes only to the level's main character and only for a positive knockdown_anger.
    if (IsMainCharacter(owner) && settings_.knockdownAnger > 0) {
        CurrentLevel()->Emotions()->ChangeEmotion(Emotion::kAngry,
                                                  static_cast<std::uint32_t>(settings_.knockdownAnger));
    }
    return true;
}

bool WalkingExtension::CollisionCheck() {
    Object* owner = GetOwner();
    PhysicsExtension* physics = owner->Get<PhysicsExtension>();
    if (!physics) return false;
    const CollisionReports& reports = physics->Reports();
    const Object* surfaceObject = surface_ ? surface_->GetOwner() : nullptr;
    for (std::size_t i = 0; i < reports.StepCount(); ++i) {
        const CollisionReport report = reports.StepReport(i);
        // The knockdown test runs on every report, even one with the surface itself, and a
        // knockdown ends the check.
        if (settings_.isHit && KnockedDownBy(report)) return true;
        if (surfaceObject && report.id2 == surfaceObject->Id()) continue;
        // Only reports passing this count test turn the walker, and never while it eats or
        // thwacks.
        if (report.collisionCount < 101 || Eating() || state_ == Thwacking) continue;
        const float x = owner->GetPosition().x;
        // An unflipped walker touched right of its position becomes flipped; a flipped one touched
        // left of it becomes unflipped.
        if (!owner->GetFlipped() && report.collisionPoint.x > x)
            owner->SetFlipped(true);
        else if (owner->GetFlipped() && report.collisionPoint.x < x)
            owner->SetFlipped(false);
    }
    // Turning alone never stops the walk; only a knockdown returns true.
    return false;
}

void WalkingExtension::Walk() {
    Object* owner = GetOwner();
    if (Eating()) return;
    anim::MotionModel* motions = owner->GetMotionModel();
    const anim::Motion* motion = motions ? motions->GetCurrentMotion() : nullptr;
    const anim::Animation* animation = motion ? motion->CurrentAnimation() : nullptr;
    const std::uint32_t frame = animation ? animation->CurrentFrame() : 0;
    // A no-walk frame holds the walker still for that frame.
    if (animation && std::find(noWalkFrames_.begin(), noWalkFrames_.end(), frame) != noWalkFrames_.end()) return;

    float speed = settings_.speed;
    if (!frameSpeeds_.empty()) {
        if (frame < frameSpeeds_.size()) {
            // Per-frame speeds, when any exist, replace speed; a frame beyond the table walks at
            // 0.
            speed = frameSpeeds_[frame];
        } else {
            Log::Warning("Indexing out of vector while setting walk speed. Setting current speed to 0");
            speed = 0.0f;
        }
    }
    const Vector2 scriptFacing = owner->GetFacing();
    if (!OnPlatform()) {
        // Off a platform the body moves speed along its facing, with no surface snapping.
        owner->ForcePosition(owner->GetPosition() + scriptFacing * speed);
        return;
    }

    // Feet and body move together; the platform then puts the feet on its
    // surface, seen from where the body now is.
    const Vector2 step = scriptFacing * speed;
    // The platform returns its surface point nearest the moved feet, searched from the moved body.
    const Vector2 foot = platform_->NearestSurfacePoint(FootPoint() + step, owner->GetPosition() + step);
    Vector2 tangent = platform_->Tangent(foot, kWalkColumns);
    const Vector2 facing = owner->StoredFacing();
    const float p = std::max(-1.0f, std::min(1.0f, tangent.Dot(facing)));
    float turn = 0.0f;
    if (std::fabs(p) > kStraight) {
        turn = std::acos(p);
        if (p < kStraight) turn = -turn;
    } else {
        // A tangent pointing against the facing is reversed, so the walker never turns around
        // here.
        if (p < 0.0f) tangent = -tangent;
        // Beyond kStraight the turn is capped at acos(kStraight), about 0.032 radians a step, with
        // its sign set by the side the tangent lies on. A bend of 10 degrees takes several steps.
        turn = std::acos(kStraight);
        if (facing.y * tangent.x - facing.x * tangent.y < 0.0f) turn = -turn;
    }
    // Within kStraight, the whole remaining angle, acos(p), is taken in one step.
    PutFeetAt(foot, TurnByAngle(turn, facing));
}

void WalkingExtension::JumpSequence(float step) {
    Object* owner = GetOwner();
    anim::MotionModel* motions = owner->GetMotionModel();
    // The first call only pushes "jump_begin"; each later call waits until that animation
    // finishes.
    if (!jumpBeginStarted_) {
        jumpBeginStarted_ = true;
        if (motions) motions->PushMotion("jump_begin", false, true);
        return;
    }
    if (!jumpEndStarted_) {
        if (motions && !motions->AnimationFinished()) return;
        // A walker that turns around flips and walks back instead of leaving the ground; on a
        // platform it also steps back onto the surface.
        if (settings_.turnsAround) {
            if (motions) motions->PopMotion();
            state_ = Walking;
            owner->SetFlipped(!owner->GetFlipped());
            if (OnPlatform()) StepOntoPlatform();
            jumpBeginStarted_ = false;
            return;
        }
        if (motions) {
            motions->PopMotion();
            // Two pops remove "jump_begin" and the motion under it before "jump_end".
            motions->PopMotion();
            motions->PushMotion("jump_end", false, false);
        }
        jumpEndStarted_ = true;
    }
    // Take-off.
    Vector2 force = settings_.jumpForce;
    if (owner->GetFacing().x < 0.0f) force.x = -force.x;
    if (jumpCountdown_ > 0) {
        --jumpCountdown_;
        // While counting down, the walker is nudged by force times step squared. Step 1/60 with
        // force (300, -600) moves it about (0.083, -0.167). A countdown of 2 gives two nudges, and
        // take-off happens on the second.
        owner->ForcePosition(owner->GetPosition() + force * (step * step));
        if (jumpCountdown_ > 0) return;
    }
    owner->EnablePhysics(true);
    owner->GetBody().ApplyAcceleration(force);
    // From here the walker is airborne with no surface and a fresh fall timer.
    SetSurface(nullptr);
    state_ = Falling;
    fallTimer_ = 0.0f;
    jumpBeginStarted_ = false;
    jumpEndStarted_ = false;
}

bool WalkingExtension::TryLand() {
    LevelContext* level = CurrentLevel();
    // Landing needs positive gravity; zero, negative or NaN gravity keeps the walker falling.
    if (!level || !(level->CurrentGravity() > 0.0f)) return false;
    Object* owner = GetOwner();
    for (Object* object : level->ObjectsInPlayWith(ExtensionType::kWalkable)) {
        if (!object || object == owner || object->Killed()) continue;
        WalkableExtension* walkable = object->Get<WalkableExtension>();
        if (!walkable) continue;
        PlatformExtension* platform = object->Get<PlatformExtension>();
        // The first walkable object in the level's order that accepts the walker wins.
        if (platform ? LandOnPlatform(*platform, *walkable) : LandOnSegment(*walkable)) return true;
    }
    return false;
}

bool WalkingExtension::LandOnSegment(WalkableExtension& surface) {
    surface.Recompute();
    // A falling walker passes over every surface of the level at every
    // step: the far ones go first, before the dearer slope and crossing
    // tests, which could not succeed for them.
    const Vector2 feeler[3] = {feelerStart_, feelerEnd_, feelerEnd_ + Vector2(0.0f, -kStepBack)};
    const Vector2 segment[2] = {surface.Start(), surface.End()};
    if (BoxesFarApart(feeler, segment)) return false;
    const Vector2 d = surface.Direction();
    // Segments steeper than max_degrees are never landed on.
    if (std::acos(std::max(-1.0f, std::min(1.0f, d.x))) > settings_.maxSlope) return false;
    Vector2 crossing;
    // The feeler itself is tried first, then the slanted line to the lifted point.
    if (!Crossing(feelerStart_, feelerEnd_, surface.Start(), surface.End(), crossing) &&
        !Crossing(feelerStart_, feelerEnd_ + Vector2(0.0f, -kStepBack), surface.Start(), surface.End(), crossing))
        return false;
    PlaceOnSurface(surface, crossing, d, false);
    return true;
}

bool WalkingExtension::LandOnPlatform(PlatformExtension& platform, WalkableExtension& surface) {
    Object* owner = GetOwner();
    // The probe reaches 1.5 times walking_offset below the position: 60 for an offset of 40.
    Vector2 probe(0.0f, 1.5f * settings_.walkingOffset);
    if (settings_.useRotation) {
        probe = TurnBy(owner->StoredFacing(), probe);
        // With rotation, a probe turned so that it no longer points into +y cannot land the
        // walker.
        if (!(probe.y > 0.0f)) return false;
    }
    Vector2 hit;
    const Vector2 position = owner->GetPosition();
    if (!platform.RayProbe(position, position + probe, hit)) return false;
    // The tangent is taken over kLandColumns, a wider stretch than walking uses.
    const Vector2 along = platform.Tangent(hit, kLandColumns);
    if (TooSteep(along)) return false;
    PlaceOnSurface(surface, hit, along, true);
    return true;
}

void WalkingExtension::PlaceOnSurface(WalkableExtension& surface, const Vector2& x, const Vector2& u,
                                      bool platform) {
    Object* owner = GetOwner();
    // Read before the walker is moved, for the roll below.
    const Vector2 velocity = owner->GetBody().Velocity();
    SetSurface(&surface);
    const Vector2 position = owner->GetPosition();
    const Vector2 c = x + TurnBy(u, position - x);
    const Vector2 n(-u.y, u.x);
    owner->SetFacing(u);
    const Vector2 xc = x - c;
    // x is the contact and u the surface direction. With u (1, 0): c is the position and the move
    // is along (0, 1) by |xc.y| - walking_offset. Position (100, 50), contact (100, 100) and
    // offset 40 give (100, 60), so the foot lands at 100.
    owner->ForcePosition(c + n * (std::fabs(u.x * xc.y - u.y * xc.x) - settings_.walkingOffset));
    fallTimer_ = 0.0f;

    if (settings_.isHit) {
        // A walker with isHit set rises before walking.
        owner->EnablePhysics(false);
        state_ = Rising;
    } else if (!owner->Get<RollingExtension>()) {
        owner->EnablePhysics(false);
        state_ = Standing;
    } else {
        owner->GetBody().SetRotates(false);
        // A roller keeps physics but stops rotating. On a segment it is also shifted along u by
        // its velocity's component along u.
        if (!platform) owner->SetPosition(owner->GetPosition() + u * velocity.Dot(u));
        state_ = Rolling;
    }
}

void WalkingExtension::Save(LuaDataFile&) {}

void WalkingExtension::Load(LuaDataFile&) {}

}  // namespace zubo

namespace zubo {

bool CheckWalker(Object& walker, Object& other) {
    WalkingExtension* walking = other.Get<WalkingExtension>();
    // Acts only on another walker that is Walking.
    if (!walking || walking->GetState() != WalkingExtension::Walking) return false;
    if (IsMainCharacter(&other)) {
        const Vector2 facing = walker.GetFacing();
        // The state is set directly rather than through KnockDown, so the other's surface and
        // timers stay as they were.
        walking->SetState(WalkingExtension::Falling);
        other.EnablePhysics(true);
        if (anim::MotionModel* motions = other.GetMotionModel()) motions->PushMotion("knock", false, false);
        // The impulse runs against the walker's facing: facing (1, 0) gives (-10000, 2000). The
        // main character's case still returns false.
        other.ApplyImpulse(Vector2(-10000.0f * facing.x, -10000.0f * (facing.y - 0.2f)));
        return false;
    }
    if (other.GetBlueprintName() == "puffbot") {
        // Flipping goes through the piece's flippable extension.
        if (other.Get<FlippableExtension>()) other.SetFlipped(!other.GetFlipped());
        // Returns true whether or not a flip happened.
        return true;
    }
    return false;
}

}  // namespace zubo
