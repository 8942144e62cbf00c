#pragma once
// What the game and its scripts ask of particle effects: start an effect by
// name at a place or on an object, and steer it through a handle that never
// dangles. The effects engine implements it; until it runs, no effect
// starts and every handle is empty.

#include <cstdint>
#include <string>

#include "core/Vector2.h"

namespace zubo {

class GraphicsEngine;
class Object;

class EffectsInterface {
public:
    virtual ~EffectsInterface() = default;

    // Starts "DATA:Effects/" + name + ".lua" at the position, or on the
    // owner when one is given; answers the effect's id, 0 when none started.
    virtual std::uint32_t Create(const std::string& name, Object* owner, const Vector2& position) = 0;
    // Alive and active.
    virtual bool IsActive(std::uint32_t effect) const = 0;
    // Gracefully: no more spawning and two seconds left; else at once.
    virtual void Stop(std::uint32_t effect, bool gracefully) = 0;
    virtual void SetFlipped(std::uint32_t effect, bool flipped) = 0;
    virtual bool GetFlipped(std::uint32_t effect) const = 0;
    // Moves an effect without owner, and its particles with it (a swallowed
    // thing drawn into the whale).
    virtual void MoveTo(std::uint32_t effect, const Vector2& position) = 0;
    // The facing the effect's particles start with (and have from now on).
    virtual void SetFacing(std::uint32_t effect, const Vector2& facing) = 0;

    // Once per simulation step; while paused only the effects that belong to
    // the interface run.
    virtual void Update(float dt, bool paused) = 0;
    // The particles of one drawing layer: 0 background, 1 middle, 2 front.
    virtual void Draw(GraphicsEngine& engine, int layer) = 0;
    // Ends every effect (a run is over).
    virtual void StopAll() = 0;
};

// The service of row "FX Engine"; none before it starts.
EffectsInterface* GetEffects();
void SetEffects(EffectsInterface* effects);

// A weak reference to an effect: when the effect has ended, operations do
// nothing and queries answer false.
class FXHandle {
public:
    FXHandle() = default;
    explicit FXHandle(std::uint32_t effect) : effect_(effect) {}

    bool IsValid() const;
    void Stop(bool gracefully);
    void SetFlipped(bool flipped);
    bool GetFlipped() const;
    void MoveTo(const Vector2& position);
    void SetFacing(const Vector2& facing);
    std::uint32_t Effect() const { return effect_; }

private:
    std::uint32_t effect_ = 0;
};

// Starts an effect through the service; an empty handle without one.
FXHandle StartEffect(const std::string& name, Object* owner, const Vector2& position);

}  // namespace zubo
