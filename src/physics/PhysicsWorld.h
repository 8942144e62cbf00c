#pragma once
// The physics world: every particle, constraint, force and acceleration
// filter of the game. Each simulation step integrates the particles, restores
// the constraints and then lets the forces gather the next step's accelerations.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "physics/Constraint.h"
#include "physics/Force.h"
#include "physics/Particle.h"

namespace zubo {

class PhysicsWorld {
public:
    // Answers true to refuse the acceleration for the particle. A filter may
    // add an acceleration of its own instead (rolling objects do).
    using AccelerationFilter = std::function<bool(Particle&, const Vector2&)>;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // The world owns what is added; Remove* destroys it. Removing a particle
    // also removes the constraints that use it.
    Particle* AddParticle(std::unique_ptr<Particle> particle);
    void RemoveParticle(Particle* particle);
    Constraint* AddConstraint(std::unique_ptr<Constraint> constraint);
    void RemoveConstraint(Constraint* constraint);
    Force* AddForce(std::unique_ptr<Force> force);
    void RemoveForce(Force* force);

    // Keys count up from 1.
    std::int32_t AddFilter(AccelerationFilter filter);
    // Removes every filter with the key.
    void RemoveFilter(std::int32_t key);

    // Asks every filter; true when any of them refuses.
    bool Refuses(Particle& particle, const Vector2& acceleration);
    // Adds the acceleration to every enabled particle the filters let through.
    void AccelerateAll(const Vector2& acceleration);

    // One step of d seconds: integration, relaxation, forces.
    void Step(float duration);

    // The generator that pushes coinciding stick ends apart.
    void SetRandomSource(RandomSource random) { random_ = std::move(random); }

    std::size_t ParticleCount() const { return particles_.size(); }
    std::size_t ConstraintCount() const { return constraints_.size(); }
    std::size_t ForceCount() const { return forces_.size(); }
    std::size_t FilterCount() const { return filters_.size(); }

private:
    void Integrate(float duration);
    void Relax();

    std::vector<std::unique_ptr<Particle>> particles_;
    std::vector<std::unique_ptr<Constraint>> constraints_;
    std::vector<std::unique_ptr<Force>> forces_;
    std::vector<std::pair<std::int32_t, AccelerationFilter>> filters_;
    std::int32_t lastFilterKey_ = 0;
    RandomSource random_;
};

// The world of the "Physics" row, or null outside its lifetime.
PhysicsWorld* GetPhysicsWorld();
void SetPhysicsWorld(PhysicsWorld* world);

}  // namespace zubo
