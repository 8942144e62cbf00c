/*
 * Drives an eater's bite. CanReach, called by an edible's Update, checks the mouth point and
 * reach: a mood object is marked found and a whale swallows at once. Update then pushes the "eat"
 * motion once the walker walks, counts down while eating, draws swallowed edibles in along their
 * spiral effects, and makes the eater ready again once "eat" has finished. ready_, found_ and
 * countdown_ are shared by CanReach, Found and Update. swallowedPositions_ and swallowEffects_
 * grow and shrink together, index for index.
 */
#include "behaviours/EaterExtension.h"

#include <algorithm>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/HoldingExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/LineOfSight.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "graphics/GraphicsEngine.h"
#include "objects/Object.h"

namespace zubo {
namespace {

const char kEat[] = "eat";

bool IsMoodObject(const std::string& blueprint) {
    return blueprint == "zubo_happy" || blueprint == "zubo_scared" || blueprint == "zubo_angry";
}

// Walkers reach only while they walk; anything else always may.
bool WalkingOrNoWalker(const Object& object) {
    const WalkingExtension* walking = object.Get<WalkingExtension>();
    return !walking || walking->GetState() == WalkingExtension::Walking;
}

}  // namespace

void EaterExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("excess_frames", settings_.excessFrames);
    reader.GetNumber("frames_to_eat", settings_.framesToEat);
    reader.GetNumber("length_forward", settings_.lengthForward);
    reader.GetNumber("radius", settings_.radius);
    // The countdown restarts at frames_to_eat on each settings read, just as Update restores it at
    // the end of every bite.
    countdown_ = settings_.framesToEat;
    ready_ = true;
    found_ = false;
}

std::unique_ptr<ObjectExtensionBase> EaterExtension::Instantiate(Object* owner) const {
    // CopyExtension keeps settings, ready_, found_ and countdown_. The swallow lists are emptied
    // so that the new owner starts with nothing on its way in.
    auto copy = CopyExtension(*this, owner);
    copy->swallowedPositions_.clear();
    copy->swallowEffects_.clear();
    return copy;
}

Vector2 EaterExtension::Mouth() const {
    const Object* owner = GetOwner();
    if (!owner) return Vector2();
    Vector2 facing = owner->GetFacing();
    // A zero facing is left as it is, so the mouth then sits at the owner's position. Otherwise,
    // with facing (3, 4) and length_forward 10, the mouth lies 6 across and 8 up from the
    // position.
    if (facing.Length() > 0.0f) facing.Normalize();
    return owner->GetPosition() + facing * settings_.lengthForward;
}

std::uint32_t EaterExtension::CurrentFrame() const {
    const Object* owner = GetOwner();
    // Each link of the chain may be missing, and any gap gives frame 0.
    const anim::MotionModel* motions = owner ? owner->GetMotionModel() : nullptr;
    const anim::Motion* motion = motions ? motions->GetCurrentMotion() : nullptr;
    const anim::Animation* animation = motion ? motion->CurrentAnimation() : nullptr;
    return animation ? animation->CurrentFrame() : 0;
}

bool EaterExtension::IsEating() const {
    const Object* owner = GetOwner();
    const anim::MotionModel* motions = owner ? owner->GetMotionModel() : nullptr;
    if (!motions || motions->GetCurrentMotionName() != kEat) return false;
    // The sum is taken in 64 bits so that two large int32 settings cannot overflow. With
    // frames_to_eat 5 and excess_frames 3, frames 0 to 7 count as eating.
    const std::int64_t limit =
        static_cast<std::int64_t>(settings_.framesToEat) + static_cast<std::int64_t>(settings_.excessFrames);
    return static_cast<std::int64_t>(CurrentFrame()) < limit;
}

void EaterExtension::Update(float) {
    Object* owner = GetOwner();
    if (!owner) return;
    anim::MotionModel* motions = owner->GetMotionModel();

    // A bite starts once the walker walks (an eater that does not walk
    // bites at once); "eat" plays once over the walk.
    if (ready_ && found_ && WalkingOrNoWalker(*owner) && motions &&
        motions->GetCurrentMotionName() != kEat) {
        // ready_ stays false until the bite has ended below, so another find during this bite
        // cannot push a second "eat".
        ready_ = false;
        motions->PushMotion(kEat, false, false);
    }

    if (IsEating()) {
        // The countdown falls by one for each Update that sees the eater eating.
        --countdown_;
        // Swallowed edibles spiral in towards the middle of the eater.
        for (std::size_t i = swallowEffects_.size(); i-- > 0;) {
            if (!swallowEffects_[i].IsValid()) {
                swallowEffects_.erase(swallowEffects_.begin() + static_cast<std::ptrdiff_t>(i));
                swallowedPositions_.erase(swallowedPositions_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const Vector2 centre = owner->GetPosition();
            // Each step closes a fifth of the gap: an edible 100 units out is 80, then 64, then
            // about 51 units away.
            swallowedPositions_[i] = centre + (swallowedPositions_[i] - centre) * 0.8f;
            swallowEffects_[i].MoveTo(swallowedPositions_[i]);
        }
    }

    // The bite has just ended: ready for the next one.
    if (motions && motions->PreviousMotionName() == kEat && motions->AnimationFinished()) {
        ready_ = true;
        found_ = false;
        countdown_ = settings_.framesToEat;
    }
}

void EaterExtension::Swallow(Object& edible) {
    // Held first, so that the holder knows it was updating and lets it go
    // on when it lets it out.
    if (HoldingExtension* holding = GetOwner()->Get<HoldingExtension>()) holding->HoldObject(&edible);
    // Hidden, without collisions and not updated, the edible stays in the level while only its
    // spiral effect is seen moving in.
    edible.SetVisibility(false);
    if (PhysicsExtension* physics = edible.Get<PhysicsExtension>()) physics->EnableCollisions(false);
    edible.SetUpdate(false);
    // The effect name is built from the edible's blueprint. The effect copies the edible's
    // mirroring and facing so it starts as the edible looked.
    const std::string effect = "Spiral/" + edible.GetBlueprintName();
    FXHandle handle = StartEffect(effect, nullptr, edible.GetPosition());
    handle.SetFlipped(edible.GetFlipped());
    handle.SetFacing(edible.GetFacing());
    swallowEffects_.push_back(handle);
    swallowedPositions_.push_back(edible.GetPosition());
}

void EaterExtension::Save(LuaDataFile&) {}

void EaterExtension::Load(LuaDataFile&) {}

void EaterExtension::DrawEatingAreas(GraphicsEngine& engine, const std::vector<Object*>& objects) {
    for (const Object* object : objects) {
        const EaterExtension* eater = object->Get<EaterExtension>();
        // Invisible eaters draw nothing.
        if (!eater || !object->GetVisibility()) continue;
        const Vector2 mouth = eater->Mouth();
        // One colour is used while IsEating holds and another otherwise. The circle around the
        // mouth shows the radius.
        const std::uint32_t colour = eater->IsEating() ? 0xFFFF4040u : 0xFF40FF40u;
        engine.DrawLine(object->GetPosition(), mouth, colour, 1.0f);
        engine.DrawCircle(mouth, eater->GetSettings().radius, colour, 24, false);
    }
}

bool CanReach(Object& eater, Object& edible) {
    EaterExtension* mouth = eater.Get<EaterExtension>();
    // A walker in any state other than Walking reaches nothing.
    if (!mouth || !WalkingOrNoWalker(eater)) return false;
    const EaterExtension::Settings& settings = mouth->GetSettings();
    const float distance = (mouth->Mouth() - edible.GetPosition()).Length();

    if (!IsMoodObject(eater.GetBlueprintName())) {
        // Among non-mood eaters only the "whale" blueprint reaches anything, and only while it
        // plays "eat" before frame frames_to_eat, holds nothing, and has the edible within radius.
        // It then swallows the edible at once.
        if (eater.GetBlueprintName() != "whale" || !mouth->IsEating()) return false;
        HoldingExtension* holding = eater.Get<HoldingExtension>();
        // A whale without a stomach swallows nothing.
        if (!holding || !holding->Held().empty() || holding->IsHolding(&edible)) return false;
        if (distance > settings.radius) return false;
        if (static_cast<std::int64_t>(mouth->CurrentFrame()) >= settings.framesToEat) return false;
        mouth->Swallow(edible);
        return true;
    }

    // A mood object already mid-bite takes no new target. Line of sight is checked only when a
    // level is current; without one, reach rests on distance alone.
    if (mouth->IsEating() || distance > settings.radius) return false;
    LevelContext* level = CurrentLevel();
    if (level && !ClearLineOfSight(eater, edible, level->ObjectsInPlay())) return false;
    // Found readies the bite, and the edible is marked in reach so its own Update can catch it
    // during the bite.
    mouth->Found();
    if (EdibleExtension* food = edible.Get<EdibleExtension>()) food->SetInReach();
    return true;
}

}  // namespace zubo
