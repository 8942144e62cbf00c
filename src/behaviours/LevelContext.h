#pragma once
// What a behaviour may ask of the level it runs in: the objects in play, the
// main character's moods and whether a simulation is running. The game mode
// that owns the level provides it and makes it current while its objects
// update; tests provide their own.

#include <vector>

namespace zubo {

class EmotionManager;
class Object;

class LevelContext {
public:
    virtual ~LevelContext() = default;

    // Every object of the level, in drawing order.
    virtual const std::vector<Object*>& ObjectsInPlay() const = 0;
    // Those of them that may carry an extension of the kind (all of them, or
    // fewer), in the same order: behaviours that look through the level at
    // every step for a kind of object start from these.
    virtual const std::vector<Object*>& ObjectsInPlayWith(int /*extensionType*/) const { return ObjectsInPlay(); }
    // The main character's moods; null when the level has none.
    virtual EmotionManager* Emotions() = 0;
    // True while a simulation runs (not in the building modes).
    virtual bool IsSimulating() const = 0;
    // Queue changes of the list of objects in play (taken at the next flush).
    virtual void AddToPlay(Object* object) = 0;
    virtual void RemoveFromPlay(Object* object) = 0;
    // The simulation's gravity now, a script's temporary value included;
    // walkers land only while it is above 0.
    virtual float CurrentGravity() const { return 1.0f; }
};

// The level of the current game mode, or null outside any level.
LevelContext* CurrentLevel();
void SetCurrentLevel(LevelContext* level);

}  // namespace zubo
