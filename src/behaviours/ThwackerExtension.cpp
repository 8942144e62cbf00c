/*
 * Drives a thwacking robot through three states on each Update. It waits until its walker starts
 * walking, looks for a thwackable target near the striking point ahead, and strikes while the
 * "thwack" motion plays. When a target is found, the walker's per-frame speeds are swapped for the
 * thwack speeds given by scripts. The walker's own speeds are kept and put back when the thwack
 * ends or the walker stops. During the danger frames, each object reported colliding with the
 * robot in the current physics step is passed to Thwacked at most once per step.
 */
#include "behaviours/ThwackerExtension.h"

#include <algorithm>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/LineOfSight.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/ThwackableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "fx/Effects.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// One name serves both for pushing the motion and for comparing against the current and previous
// motion names.
const char kThwack[] = "thwack";

// Having the extension is not enough: its thwacked_by_puffbot flag must be set too.
bool Thwackable(const Object& object) {
    const ThwackableExtension* thwackable = object.Get<ThwackableExtension>();
    return thwackable && thwackable->GetSettings().thwackedByPuffbot;
}

// A linear search over the given list; it returns null when no object has the id.
Object* FindById(const std::vector<Object*>& objects, std::int32_t id) {
    for (Object* object : objects)
        if (object->Id() == id) return object;
    return nullptr;
}

}  // namespace

void ThwackerExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("length_forward", settings_.lengthForward);
    reader.GetNumber("radius", settings_.radius);
    reader.GetNumber("danger_frames_start", settings_.dangerFramesStart);
    reader.GetNumber("danger_frames_end", settings_.dangerFramesEnd);
    state_ = Waiting;
}

// The saved speeds belong to the original's walker, so the copy starts unswapped with none saved.
std::unique_ptr<ObjectExtensionBase> ThwackerExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->ownSpeeds_.clear();
    copy->swapped_ = false;
    return copy;
}

// Example: at (100, 50) facing (2, 0) with lengthForward 30, the point is (130, 50). With a zero
// facing the point is the position itself.
Vector2 ThwackerExtension::StrikingPoint() const {
    const Object* owner = GetOwner();
    if (!owner) return Vector2();
    Vector2 facing = owner->GetFacing();
    if (facing.Length() > 0.0f) facing.Normalize();
    return owner->GetPosition() + facing * settings_.lengthForward;
}

// Each link in the chain may be missing; if any is, the result is 0.
std::uint32_t ThwackerExtension::CurrentFrame() const {
    const Object* owner = GetOwner();
    const anim::MotionModel* motions = owner ? owner->GetMotionModel() : nullptr;
    const anim::Motion* motion = motions ? motions->GetCurrentMotion() : nullptr;
    const anim::Animation* animation = motion ? motion->CurrentAnimation() : nullptr;
    return animation ? animation->CurrentFrame() : 0;
}

// Does nothing unless speeds were swapped, so a walker that never thwacked keeps its own speeds.
void ThwackerExtension::RestoreWalkSpeeds() {
    if (!swapped_) return;
    if (WalkingExtension* walking = GetOwner() ? GetOwner()->Get<WalkingExtension>() : nullptr)
        walking->SetFrameSpeeds(ownSpeeds_);
    ownSpeeds_.clear();
    swapped_ = false;
}

void ThwackerExtension::Reset() {
    RestoreWalkSpeeds();
    state_ = Waiting;
}

// Waiting only ends when the walker is walking.
void ThwackerExtension::Update(float) {
    Object* owner = GetOwner();
    if (!owner) return;
    WalkingExtension* walking = owner->Get<WalkingExtension>();
    switch (state_) {
        case Waiting:
            if (walking && walking->GetState() == WalkingExtension::Walking) state_ = Looking;
            break;
        case Looking:
            Look();
            break;
        case Striking:
            Strike();
            break;
    }
}

void ThwackerExtension::Look() {
    Object* owner = GetOwner();
    WalkingExtension* walking = owner->Get<WalkingExtension>();
    LevelContext* level = CurrentLevel();
    if (!walking || !level) return;
    // An alerted walker does not look for targets in that step.
    if (walking->GetState() == WalkingExtension::Alerted) return;
    const Vector2 point = StrikingPoint();
    anim::MotionModel* motions = owner->GetMotionModel();
    for (Object* other : level->ObjectsInPlayWith(ExtensionType::kThwackable)) {
        // Once one target has started a thwack, the rest of the list is skipped.
        if (state_ == Striking) break;
        if (other == owner || other->Killed() || !other->GetVisibility() || !Thwackable(*other)) continue;
        // The distance is measured from the striking point, not from the robot's position.
        if ((other->GetPosition() - point).Length() > settings_.radius) continue;
        if (!ClearLineOfSight(*owner, *other, level->ObjectsInPlay())) continue;
        if (motions) {
            motions->PopMotion();
            motions->PushMotion(kThwack, false, true);
        }
        // The guard stops a second swap from saving the thwack speeds as the walker's own.
        if (!swapped_) {
            ownSpeeds_ = walking->FrameSpeeds();
            swapped_ = true;
        }
        walking->SetFrameSpeeds(thwackSpeeds_);
        walking->SetState(WalkingExtension::Thwacking);
        state_ = Striking;
    }
    // Whether or not a target was found, a walker that has stopped ends the look and gets its own
    // speeds back.
    if (walking->GetState() == WalkingExtension::Standing) {
        RestoreWalkSpeeds();
        state_ = Waiting;
    }
}

void ThwackerExtension::Strike() {
    Object* owner = GetOwner();
    WalkingExtension* walking = owner->Get<WalkingExtension>();
    anim::MotionModel* motions = owner->GetMotionModel();
    const std::string current = motions ? motions->GetCurrentMotionName() : std::string();

    // The thwack played to its end, so the robot goes back to walking and looking.
    if (motions && current == kThwack && motions->AnimationFinished()) {
        RestoreWalkSpeeds();
        motions->ResetToDefault();
        motions->PushMotion("walking", true, false);
        if (walking) walking->SetState(WalkingExtension::Walking);
        state_ = Looking;
        return;
    }
    // The thwack was cut short by the standing motion, so the robot goes back to waiting.
    if (motions && motions->PreviousMotionName() == kThwack && current == "standing") {
        RestoreWalkSpeeds();
        if (walking) walking->SetState(WalkingExtension::Standing);
        state_ = Waiting;
        return;
    }
    // The danger range is inclusive: with start 3 and end 5, frames 3, 4 and 5 strike. The signed
    // 64-bit frame compares correctly with the int32 settings.
    const std::int64_t frame = CurrentFrame();
    if (frame < settings_.dangerFramesStart || frame > settings_.dangerFramesEnd) return;
    PhysicsExtension* physics = owner->Get<PhysicsExtension>();
    LevelContext* level = CurrentLevel();
    if (!physics || !level) return;
    const CollisionReports& reports = physics->Reports();
    std::vector<Object*> struck;
    // Only the collision reports of the current step are examined.
    for (std::size_t i = 0; i < reports.StepCount(); ++i) {
        const CollisionReport report = reports.StepReport(i);
        Object* other = FindById(level->ObjectsInPlay(), report.id2);
        // A second report of the same victim in this step strikes no more.
        if (!other || other == owner || !Thwackable(*other)) continue;
        if (std::find(struck.begin(), struck.end(), other) != struck.end()) continue;
        struck.push_back(other);
        StartEffect("puffbot/pow", nullptr, report.collisionPoint);
        Thwacked(*other);
    }
}

void ThwackerExtension::Save(LuaDataFile&) {}

void ThwackerExtension::Load(LuaDataFile&) {}

// The victim is hidden and frozen even when it is not killed, so a mood object leaves play without
// being removed.
void Thwacked(Object& victim) {
    StartEffect("Thwack/" + victim.GetBlueprintName(), nullptr, victim.GetPosition());
    if (!victim.Get<EmotionExtension>()) victim.KillMe();
    victim.SetVisibility(false);
    if (PhysicsExtension* physics = victim.Get<PhysicsExtension>()) physics->EnableCollisions(false);
    victim.SetUpdate(false);
}

}  // namespace zubo
