#pragma once
// The main character's three moods: one object per mood, counters that
// events push, and the mood shown now. Each game mode with a level owns one.

#include <cstdint>
#include <string>

#include "core/Vector2.h"
#include "fx/Effects.h"

namespace zubo {

class LuaDataFile;
class Object;
class ObjectManager;
class LevelContext;

namespace Emotion {
constexpr int kHappy = 0;
constexpr int kScared = 1;
constexpr int kAngry = 2;
}  // namespace Emotion

// "angry" -> 2, "happy" -> 0, "scared" -> 1, ignoring case; anything else 0.
int EmotionKindFromName(const std::string& name);

class EmotionManager {
public:
    EmotionManager(ObjectManager& objects, LevelContext* level);
    // Deletes the three mood objects through the object manager.
    ~EmotionManager();
    EmotionManager(const EmotionManager&) = delete;
    EmotionManager& operator=(const EmotionManager&) = delete;

    void RegisterEmotionObject(Object* object);
    Object* GetCurrentObject();
    Object* GetEmotionObject(int kind);
    int GetCurrentKind() const { return current_; }
    float GetEmotionLevel(int kind) const;
    void ChangeEmotion(int kind, std::uint32_t amount);
    void SetEmotion(int kind);
    void PlaceAll(const Vector2& point);

    // The "EmotionManager" table of a level file (reader/writer positioned
    // on the level table).
    void Save(LuaDataFile& writer);
    bool Load(LuaDataFile& reader);
    // Copies counters and kind, and the three objects through the object
    // manager (each copy keeps its source's id), into a simulation.
    void CopyFrom(const EmotionManager& source);

    // The pushes gathered towards a kind (0 for an invalid kind).
    std::uint32_t GetCounter(int kind) const;
    int GetThreshold() const { return threshold_; }

private:
    static bool ValidKind(int kind) { return kind >= Emotion::kHappy && kind <= Emotion::kAngry; }
    // Puts the object in a slot (or empties it); a mood object that is
    // destroyed elsewhere leaves its slot empty rather than dangling.
    void Store(int kind, Object* object);
    // The slot the object's "emotion" setting names, or -1 (logged).
    int SlotOf(Object& object) const;
    // Swaps the current mood object for the one of the kind.
    void Activate(int kind);
    // The three mood objects, through the object manager.
    void DeleteBodies();

    ObjectManager& objects_;
    LevelContext* level_;
    int current_ = Emotion::kHappy;
    int threshold_ = 1000;
    std::uint32_t counters_[3] = {0, 0, 0};
    Object* bodies_[3] = {nullptr, nullptr, nullptr};
    int connections_[3] = {0, 0, 0};  // on each mood object's destruction signal
    FXHandle moodEffect_;               // the last mood effect started
};

}  // namespace zubo
