#pragma once
// Gravity as levels and scripts see it: an integer G from -100 to 100, which
// the physics uses as G x 10 units per second squared along +y.

#include "physics/Force.h"

namespace zubo {

class PhysicsWorld;

constexpr int kMaxLevelGravity = 100;

// The physics acceleration for a level or script gravity.
float GravityAcceleration(int levelGravity);
// The level or script gravity for a physics acceleration (truncated).
int LevelGravity(float acceleration);

// The gravity of one simulation run: a force registered with the physics
// world for the run's lifetime, set to the level's gravity except while a
// script override lasts.
class SimulationGravity {
public:
    SimulationGravity(PhysicsWorld& world, float levelAcceleration);
    SimulationGravity(const SimulationGravity&) = delete;
    SimulationGravity& operator=(const SimulationGravity&) = delete;
    ~SimulationGravity();

    // Sets the acceleration for this many ticks; 0 or less never expires.
    void Override(float acceleration, int ticks);
    // Once per simulation tick: counts an override down, and gives the level
    // gravity back when it runs out.
    void Tick();

    float LevelAcceleration() const { return levelAcceleration_; }
    float Current() const { return force_->Get(); }
    int RemainingTicks() const { return remainingTicks_; }

private:
    PhysicsWorld& world_;
    GravityForce* force_;
    float levelAcceleration_;
    int remainingTicks_ = 0;
};

// World_SetGravity (G, ticks): refuses |G| > 100 ("invalid gravity %d.
// [-100,100]"), and without a running simulation (null) only logs "can only
// set gravity during simulation". Returns true when the gravity changed; the
// caller then resets every walker that has not been killed.
bool SetScriptGravity(SimulationGravity* simulation, int gravity, int ticks);

}  // namespace zubo
