/*
 * Keeps the main character's three mood bodies, one slot per kind, and switches between them as
 * mood counters rise. ChangeEmotion adds to a kind's counter and calls Activate once the counter
 * passes threshold_. Activate hands position, facing and mirroring from the old body to the new
 * one, swaps which body updates and is in play, and clears all counters. Each slot watches its
 * body's Destroyed signal, so a body deleted elsewhere leaves the slot empty. Load and CopyFrom
 * fill the slots from a level file or from another manager, and Save writes them back with the
 * current kind.
 */
#include "behaviours/EmotionManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "objects/ObjectExtension.h"
#include "objects/ObjectManager.h"

namespace zubo {
namespace {

// The entries of the level file's "EmotionManager" "Objects" table, by kind.
constexpr const char* kEntryNames[3] = {"HappyZubo", "ScaredZubo", "AngryZubo"};
// The names a mood object's "emotion" setting may give, by kind.
constexpr const char* kMoodNames[3] = {"happy", "scared", "angry"};

constexpr const char* kUnknownEmotion = "unknown emotion\n";

// Stands the object at the point, at rest.
void PlaceAtRest(Object& object, const Vector2& point) { object.PlaceAtRest(point); }

}  // namespace

int EmotionKindFromName(const std::string& name) {
    // Case is ignored, and any name other than angry, happy or scared gives happy.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "angry") return Emotion::kAngry;
    if (lower == "happy") return Emotion::kHappy;
    if (lower == "scared") return Emotion::kScared;
    return Emotion::kHappy;
}

EmotionManager::EmotionManager(ObjectManager& objects, LevelContext* level) : objects_(objects), level_(level) {}

EmotionManager::~EmotionManager() { DeleteBodies(); }

void EmotionManager::DeleteBodies() {
    // Each slot is emptied, and its Destroyed connection dropped, before its body is deleted, so
    // the manager keeps no pointer to a deleted body.
    for (int kind = 0; kind < 3; ++kind) {
        Object* body = bodies_[kind];
        Store(kind, nullptr);
        if (body) objects_.DeleteObject(body);
    }
}

void EmotionManager::Store(int kind, Object* object) {
    // A connection of 0 means none. The old body's listener is dropped before the slot changes.
    if (bodies_[kind] && connections_[kind]) bodies_[kind]->Destroyed().Disconnect(connections_[kind]);
    bodies_[kind] = object;
    connections_[kind] = 0;
    if (object) {
        // The lambda captures the body and checks that it still fills the slot, so a signal from a
        // body already replaced leaves the new one alone.
        connections_[kind] = object->Destroyed().Connect([this, kind, object] {
            if (bodies_[kind] == object) {
                bodies_[kind] = nullptr;
                connections_[kind] = 0;
            }
        });
    }
}

int EmotionManager::SlotOf(Object& object) const {
    const EmotionExtension* emotion = object.Get<EmotionExtension>();
    if (!emotion) {
        Log::Message("%s has no EmotionExtension and cannot be one of Zubo's moods",
                     object.GetBlueprintName().c_str());
        return -1;
    }
    const std::string& name = emotion->GetSettings().emotion;
    // The match is exact and case-sensitive, unlike EmotionKindFromName. The index found becomes
    // the kind used for bodies_ and connections_.
    for (int kind = 0; kind < 3; ++kind)
        if (name == kMoodNames[kind]) return kind;
    Log::Message("unknown emotion name: %s", name.c_str());
    return -1;
}

void EmotionManager::RegisterEmotionObject(Object* object) {
    if (!object) return;
    const int kind = SlotOf(*object);
    // A second body of the same kind replaces the first in the slot; the first body is not deleted
    // here.
    if (kind >= 0) Store(kind, object);
}

Object* EmotionManager::GetCurrentObject() { return GetEmotionObject(current_); }

Object* EmotionManager::GetEmotionObject(int kind) {
    if (!ValidKind(kind)) {
        Log::Message("%s", kUnknownEmotion);
        return bodies_[Emotion::kHappy];
    }
    return bodies_[kind];
}

float EmotionManager::GetEmotionLevel(int kind) const {
    // With threshold_ 60 and a counter of 30 the level is 0.5. A zero threshold gives 0 rather
    // than dividing by zero.
    if (!ValidKind(kind) || threshold_ == 0) return 0.0f;
    return static_cast<float>(counters_[kind]) / static_cast<float>(threshold_);
}

std::uint32_t EmotionManager::GetCounter(int kind) const { return ValidKind(kind) ? counters_[kind] : 0; }

void EmotionManager::ChangeEmotion(int kind, std::uint32_t amount) {
    if (!ValidKind(kind)) return;
    // The mood effect, unless the last one is still playing.
    static const char* const kMoodEffects[3] = {"Zubo/emotion_happy", "Zubo/emotion_scared", "Zubo/emotion_angry"};
    // The effect plays at the current body even when another kind is pushed.
    if (!moodEffect_.IsValid())
        if (Object* current = GetCurrentObject())
            moodEffect_ = StartEffect(kMoodEffects[kind], current, current->GetPosition());
    if (kind == current_) {
        // Pushing the current mood pulls the other two counters down by the amount, stopping at 0:
        // counters of 5 and 12 pushed by 8 become 0 and 4.
        for (int other = 0; other < 3; ++other) {
            if (other == kind) continue;
            counters_[other] = counters_[other] > amount ? counters_[other] - amount : 0;
        }
        return;
    }
    // A huge push stops at the top instead of wrapping round to a small count.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - counters_[kind];
    counters_[kind] += std::min(amount, room);
    // Only a counter above threshold_ switches: with threshold_ 10, 8 + 2 stays put while 8 + 3
    // activates.
    if (static_cast<std::int64_t>(counters_[kind]) <= threshold_) return;
    Activate(kind);
}

void EmotionManager::Activate(int kind) {
    // With no body for the kind, the raised counter is kept and the next push tries again.
    Object* next = bodies_[kind];
    if (!next) return;  // a level without that mood object keeps its mood
    Object* old = GetCurrentObject();
    if (old && old != next) {
        // Facing first: turning moves the body's front, and placing it then
        // leaves it at rest.
        next->SetFacing(old->StoredFacing());
        next->SetFlipped(old->GetFlipped());
        PlaceAtRest(*next, old->GetPosition());
        // The collision mask follows the facing and the mirroring it took.
        if (ObjectExtensionBase* physics = next->GetExtension(ExtensionType::kPhysics)) physics->OwnerReshaped();
        old->SetUpdate(false);
    }
    // The new body updates, while the old one was stopped just above.
    next->SetUpdate(true);
    if (WalkingExtension* walker = next->Get<WalkingExtension>()) walker->Reset();  // falls and lands afresh
    current_ = kind;
    // All three counters restart at 0 after a switch.
    std::fill(std::begin(counters_), std::end(counters_), 0u);
    if (EmotionExtension* emotion = next->Get<EmotionExtension>()) emotion->SetChanged(true);
    // The play list is swapped only while the level simulates and the body has really changed.
    if (level_ && level_->IsSimulating() && old != next) {
        if (old) level_->RemoveFromPlay(old);
        level_->AddToPlay(next);
    }
}

void EmotionManager::SetEmotion(int kind) {
    if (!ValidKind(kind)) {
        Log::Message("%s", kUnknownEmotion);
        kind = Emotion::kHappy;
    }
    // Unlike Activate, this only moves the new body to the old one's place with its stored facing
    // and sets current_. Updating, counters, mirroring and the play list stay as they are.
    Object* next = bodies_[kind];
    Object* old = GetCurrentObject();
    if (next && old) {
        next->SetFacing(old->StoredFacing());
        PlaceAtRest(*next, old->GetPosition());
    }
    current_ = kind;
}

void EmotionManager::PlaceAll(const Vector2& point) {
    for (Object* body : bodies_)
        if (body) PlaceAtRest(*body, point);
}

void EmotionManager::Save(LuaDataFile& writer) {
    writer.NewTable("EmotionManager");
    // If the outer table cannot be entered, nothing more is written. An entry whose table cannot
    // be entered is skipped, and an empty slot writes no entry.
    if (!writer.PushTable("EmotionManager")) return;
    writer.NewTable("Objects");
    if (writer.PushTable("Objects")) {
        for (int kind = 0; kind < 3; ++kind) {
            Object* body = bodies_[kind];
            if (!body) continue;
            writer.NewTable(kEntryNames[kind]);
            if (!writer.PushTable(kEntryNames[kind])) continue;
            writer.SetString("blueprint", body->GetBlueprintName());
            body->Save(writer);
            writer.PopTable();
        }
        writer.PopTable();
    }
    // The kind is written as a number; Load accepts only whole values in the kind range.
    writer.SetNumber("emotionenum", current_);
    writer.PopTable();
}

bool EmotionManager::Load(LuaDataFile& reader) {
    if (!reader.PushTable("EmotionManager")) {
        Log::Message("the level has no EmotionManager: Zubo is missing");
        return false;
    }
    // Objects made here that end in no slot (a failed record, an unknown
    // mood, a second entry for the same mood) are deleted again.
    std::vector<Object*> made;
    if (reader.PushTable("Objects")) {
        if (reader.FirstElement()) {
            // continue inside this do-while jumps to NextElement, so a bad entry moves on to the
            // next one rather than ending the loop.
            do {
                std::string blueprint;
                if (!reader.GetString("blueprint", blueprint)) {
                    Log::Message("an EmotionManager entry names no blueprint");
                    continue;
                }
                Object* object = objects_.CreateObject(blueprint);
                if (!object) continue;
                // The object is recorded before loading so that one whose Load fails is still
                // deleted below.
                made.push_back(object);
                if (!object->Load(reader)) continue;
                // As every other object of a level: a place that is not a
                // number would poison the physics.
                const Vector2 position = object->GetPosition(), facing = object->GetFacing();
                if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(facing.x) ||
                    !std::isfinite(facing.y)) {
                    Log::Warning("mood object %s has a position or facing that is not a number; it is left out",
                                 blueprint.c_str());
                    continue;
                }
                RegisterEmotionObject(object);
            } while (reader.NextElement());
        }
        reader.EndElements();
        reader.PopTable();
    }
    // Anything made above that no slot holds is deleted, including a body replaced by a later
    // entry of its kind.
    for (Object* object : made)
        if (std::find(std::begin(bodies_), std::end(bodies_), object) == std::end(bodies_))
            objects_.DeleteObject(object);

    // A missing, fractional or out-of-range kind is happy.
    int kind = Emotion::kHappy;
    double value = -1;
    if (reader.GetNumber("emotionenum", value) && value >= Emotion::kHappy && value <= Emotion::kAngry &&
        value == static_cast<int>(value)) {
        kind = static_cast<int>(value);
    } else {
        Log::Message("%s", kUnknownEmotion);
    }
    reader.PopTable();

    // The loaded mood object stands where it was saved and keeps its facing;
    // the other two wait at its place.
    current_ = kind;
    if (Object* body = GetCurrentObject()) PlaceAll(body->GetPosition());
    SetEmotion(kind);
    return true;
}

void EmotionManager::CopyFrom(const EmotionManager& source) {
    // The manager's own bodies go first. Each source body is then copied and given the original's
    // id, and a slot whose copy fails stays empty.
    DeleteBodies();
    current_ = source.current_;
    threshold_ = source.threshold_;
    std::copy(std::begin(source.counters_), std::end(source.counters_), std::begin(counters_));
    for (int kind = 0; kind < 3; ++kind) {
        const Object* original = source.bodies_[kind];
        if (!original) continue;
        Object* copy = objects_.CopyObject(*original);
        if (!copy) continue;
        copy->SetId(original->Id());
        Store(kind, copy);
    }
}

}  // namespace zubo
