/*
 * Lets an edible pick an eater and be eaten by it. On each animation frame change, Update takes
 * the first object in play whose blueprint the settings allow and whose CanReach succeeds, keeps
 * it in eater_, and waits one step for the bite to begin. Once the eater's frame passes
 * frames_to_eat while the bodies touch, the edible is caught. When the eat window closes, a caught
 * edible pushes its mood and kills itself, and an uncaught one lets the eater go. eater_ is used
 * only after LiveEater finds it still in play.
 */
#include "behaviours/EdibleExtension.h"

#include <algorithm>
#include <limits>

#include "anim/MotionModel.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "behaviours/PhysicsExtension.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "physics/Collide.h"

namespace zubo {
namespace {

bool KnownMood(const std::string& name) {
    // The name is compared in lower case, so "Happy" and "HAPPY" count as known too.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "happy" || lower == "scared" || lower == "angry";
}

// Whether the two bodies touch where they are; a body without a mask
// touches nothing.
bool Touching(const Object& a, const Object& b) {
    try {
        return Overlaps(a.GetBody(), b.GetBody());
    } catch (const MissingMaskError&) {
        return false;
    }
}

}  // namespace

void EdibleExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("eaten_by_whale", settings_.eatenByWhale);
    reader.GetBoolean("eaten_by_happy", settings_.eatenByHappy);
    reader.GetBoolean("eaten_by_scared", settings_.eatenByScared);
    reader.GetBoolean("eaten_by_angry", settings_.eatenByAngry);
    // The buffer holds kMaxEmotionName characters plus one for the terminator. emotionName changes
    // only when GetString reports success.
    char name[kMaxEmotionName + 1];
    if (reader.GetString("emotion_name", name, sizeof name)) {
        settings_.emotionName = name;
        // Eating it still pushes a mood: happy, as for any unknown name.
        if (!settings_.emotionName.empty() && !KnownMood(settings_.emotionName))
            Log::Warning("edible: unknown emotion_name \"%s\", eating it makes Zubo happy", name);
    }
    reader.GetNumber("emotion_value", settings_.emotionValue);
    // Clamping here means the later cast to an unsigned amount in Update cannot turn a negative
    // value into a huge push.
    if (settings_.emotionValue < 0) {
        Log::Warning("edible: emotion_value %d is below 0, using 0", static_cast<int>(settings_.emotionValue));
        settings_.emotionValue = 0;
    }
    inReach_ = false;
    targeted_ = false;
    eater_ = nullptr;
    caught_ = false;
    eaten_ = false;
}

std::unique_ptr<ObjectExtensionBase> EdibleExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

bool EdibleExtension::AllowsEater(const std::string& blueprint) const {
    return (settings_.eatenByWhale && blueprint == "whale") ||
           (settings_.eatenByHappy && blueprint == "zubo_happy") ||
           (settings_.eatenByScared && blueprint == "zubo_scared") ||
           (settings_.eatenByAngry && blueprint == "zubo_angry");
}

Object* EdibleExtension::LiveEater() const {
    LevelContext* level = CurrentLevel();
    if (!eater_ || !level) return nullptr;
    const std::vector<Object*>& objects = level->ObjectsInPlay();
    // The eater is found by pointer among the objects in play, so one that has been removed is
    // only compared and never dereferenced.
    return std::find(objects.begin(), objects.end(), eater_) != objects.end() ? eater_ : nullptr;
}

void EdibleExtension::DropTarget() {
    inReach_ = false;
    targeted_ = false;
    eaten_ = false;
    eater_ = nullptr;
}

void EdibleExtension::Update(float) {
    Object* owner = GetOwner();
    LevelContext* level = CurrentLevel();
    if (!owner || !level) return;
    const anim::MotionModel* motions = owner->GetMotionModel();
    // Work happens only on steps where the animation frame changed; an owner without a motion
    // model runs on every step.
    if (motions && !motions->FrameChanged()) return;

    bool justTargeted = false;
    // A hidden edible, such as one already caught, is not offered to new eaters.
    if (!targeted_ && owner->GetVisibility()) {
        for (Object* other : level->ObjectsInPlay()) {
            if (other == owner || other->Killed() || !AllowsEater(other->GetBlueprintName())) continue;
            // CanReach has side effects: a mood eater becomes found and this edible in reach,
            // while a whale swallows the edible on the spot. That is why the loop stops at the
            // first match.
            if (!other->Get<EaterExtension>() || !CanReach(*other, *owner)) continue;
            targeted_ = true;
            eater_ = other;
            justTargeted = true;
            break;
        }
    }
    if (!targeted_) return;

    Object* eater = LiveEater();
    if (!eater) {
        // The eater left the level: whatever it had caught comes back.
        if (caught_) {
            owner->SetVisibility(true);
            if (PhysicsExtension* physics = owner->Get<PhysicsExtension>()) physics->EnableCollisions(true);
            caught_ = false;
        }
        DropTarget();
        return;
    }
    EaterExtension* mouth = eater->Get<EaterExtension>();
    // The bite starts at the eater's next step; until then it waits.
    if (justTargeted) return;

    // Once the eater's eat window has closed, a caught edible pushes its mood (an unknown name
    // counts as happy), marks itself eaten and is killed. An uncaught edible drops its target so
    // that a later frame may pick an eater again.
    if (!mouth->IsEating()) {
        if (caught_) {
            if (EmotionManager* emotions = level->Emotions())
                emotions->ChangeEmotion(EmotionKindFromName(settings_.emotionName),
                                        static_cast<std::uint32_t>(settings_.emotionValue));
            caught_ = false;
            eaten_ = true;
            owner->KillMe();
        } else {
            DropTarget();
        }
        return;
    }

    // The frame must pass frames_to_eat strictly: with frames_to_eat 5 the earliest catch is frame
    // 6. IsEating above also caps it below frames_to_eat + excess_frames, and the bodies must
    // overlap.
    if (inReach_ && !caught_ &&
        static_cast<std::int64_t>(mouth->CurrentFrame()) > mouth->GetSettings().framesToEat &&
        Touching(*owner, *eater)) {
        owner->SetVisibility(false);
        if (PhysicsExtension* physics = owner->Get<PhysicsExtension>()) physics->EnableCollisions(false);
        caught_ = true;
    }
}

void EdibleExtension::Save(LuaDataFile&) {}

void EdibleExtension::Load(LuaDataFile&) {}

}  // namespace zubo
