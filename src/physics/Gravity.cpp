/*
 * Converts between level gravity integers and physics accelerations, and runs one simulation's
 * gravity force. SimulationGravity registers a GravityForce with the world for its lifetime. A
 * script override replaces the force's value for a number of ticks, and Tick restores the level
 * value when they run out.
 */
#include "physics/Gravity.h"

#include <cstdlib>
#include <memory>

#include "diagnostics/Log.h"
#include "physics/PhysicsWorld.h"

namespace zubo {

// For example, level gravity 9 gives 90.
float GravityAcceleration(int levelGravity) { return static_cast<float>(levelGravity) * 10.0f; }

// This truncates toward zero, so 95 gives 9 and -95 gives -9.
int LevelGravity(float acceleration) { return static_cast<int>(acceleration * 0.1f); }

SimulationGravity::SimulationGravity(PhysicsWorld& world, float levelAcceleration)
    : world_(world),
      force_(static_cast<GravityForce*>(world.AddForce(std::make_unique<GravityForce>(levelAcceleration)))),
      levelAcceleration_(levelAcceleration) {}

SimulationGravity::~SimulationGravity() { world_.RemoveForce(force_); }

void SimulationGravity::Override(float acceleration, int ticks) {
    force_->Set(acceleration);
    // Negative ticks become 0, which Tick treats as never expiring.
    remainingTicks_ = ticks > 0 ? ticks : 0;
}

void SimulationGravity::Tick() {
    if (remainingTicks_ <= 0) return;
    // With an override of 3 ticks, calls count down 2, 1, 0, and the third call restores the level
    // value.
    if (--remainingTicks_ == 0) force_->Set(levelAcceleration_);
}

bool SetScriptGravity(SimulationGravity* simulation, int gravity, int ticks) {
    // The range is tested before the simulation, so a bad value warns even when no simulation
    // runs.
    if (gravity < -kMaxLevelGravity || gravity > kMaxLevelGravity) {
        Log::Warning("invalid gravity %d. [-100,100]", gravity);
        return false;
    }
    if (!simulation) {
        Log::Warning("can only set gravity during simulation");
        return false;
    }
    simulation->Override(GravityAcceleration(gravity), ticks);
    return true;
}

}  // namespace zubo
