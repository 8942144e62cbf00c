/*
 * Owns every particle, constraint, force and acceleration filter, and advances them by Verlet
 * steps. Each constraint is listed in the particles it uses, so removing a particle can find and
 * remove its constraints first. A step moves the particles, relaxes the constraints until their
 * iteration budgets run out, then runs the forces, which gather the next step's accelerations
 * through AccelerateAll and the filters.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdlib>

namespace zubo {

namespace {

template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& items, const T* item) {
    auto it = std::find_if(items.begin(), items.end(), [item](const auto& p) { return p.get() == item; });
    if (it != items.end()) items.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : random_([] { return std::rand(); }) {}

PhysicsWorld::~PhysicsWorld() {
    constraints_.clear();
    particles_.clear();
    forces_.clear();
    filters_.clear();
}

Particle* PhysicsWorld::AddParticle(std::unique_ptr<Particle> particle) {
    particles_.push_back(std::move(particle));
    return particles_.back().get();
}

void PhysicsWorld::RemoveParticle(Particle* particle) {
    if (!particle) return;
    // Its constraints would be left pointing at freed memory.
    while (!particle->constraints.empty()) RemoveConstraint(particle->constraints.back());
    EraseOwned(particles_, particle);
}

Constraint* PhysicsWorld::AddConstraint(std::unique_ptr<Constraint> constraint) {
    // Every particle the constraint names learns of it, and RemoveParticle relies on this to find
    // what to remove.
    for (Particle* p : constraint->Particles()) p->constraints.push_back(constraint.get());
    constraints_.push_back(std::move(constraint));
    return constraints_.back().get();
}

void PhysicsWorld::RemoveConstraint(Constraint* constraint) {
    if (!constraint) return;
    for (Particle* p : constraint->Particles()) {
        auto& list = p->constraints;
        list.erase(std::remove(list.begin(), list.end(), constraint), list.end());
    }
    EraseOwned(constraints_, constraint);
}

Force* PhysicsWorld::AddForce(std::unique_ptr<Force> force) {
    forces_.push_back(std::move(force));
    return forces_.back().get();
}

void PhysicsWorld::RemoveForce(Force* force) { EraseOwned(forces_, force); }

std::int32_t PhysicsWorld::AddFilter(AccelerationFilter filter) {
    // Pre-increment makes the first key 1, and removed keys are not handed out again.
    filters_.emplace_back(++lastFilterKey_, std::move(filter));
    return lastFilterKey_;
}

void PhysicsWorld::RemoveFilter(std::int32_t key) {
    filters_.erase(std::remove_if(filters_.begin(), filters_.end(),
                                  [key](const auto& f) { return f.first == key; }),
                   filters_.end());
}

bool PhysicsWorld::Refuses(Particle& particle, const Vector2& acceleration) {
    bool refused = false;
    // There is no early exit: every filter is asked about each acceleration, so each filter's side
    // effects happen even after another has refused.
    for (auto& filter : filters_) {
        if (filter.second(particle, acceleration)) refused = true;
    }
    return refused;
}

void PhysicsWorld::AccelerateAll(const Vector2& acceleration) {
    for (auto& particle : particles_) {
        if (particle->enabled && !Refuses(*particle, acceleration)) particle->acceleration += acceleration;
    }
}

void PhysicsWorld::Step(float duration) {
    Integrate(duration);
    Relax();
    for (std::size_t i = 0; i < forces_.size(); ++i) forces_[i]->Apply(*this);
}

void PhysicsWorld::Integrate(float duration) {
    const float squared = duration * duration;
    for (auto& particle : particles_) {
        Particle& p = *particle;
        if (!p.enabled) continue;
        const Vector2 x = p.position;
        // Verlet step: new = x + (x - previous) + d²·a. For example, x=10, previous=8, a=4 and
        // d=0.5 give 10+2+1=13.
        p.position = x + (x - p.previousPosition) + squared * p.acceleration;
        p.previousPosition = x;
        p.acceleration = Vector2();
    }
}

void PhysicsWorld::Relax() {
    // Sweeps repeat until no enabled constraint has iterations left, with one Satisfy per
    // constraint per sweep. So a constraint with 3 iterations is satisfied three times,
    // interleaved with the rest.
    bool satisfiedAny = true;
    while (satisfiedAny) {
        satisfiedAny = false;
        for (auto& constraint : constraints_) {
            Constraint& c = *constraint;
            if (!c.enabled || c.iterationsLeft < 1) continue;
            --c.iterationsLeft;
            c.Satisfy(random_);
            satisfiedAny = true;
        }
    }
    // Budgets are refilled only after relaxation, disabled constraints included, ready for the
    // next step.
    for (auto& constraint : constraints_) constraint->iterationsLeft = constraint->iterations;
}

void StickConstraint::Satisfy(const RandomSource& random) {
    Particle& a = *particles_[0];
    Particle& b = *particles_[1];
    if (!a.enabled || !b.enabled) return;

    const Vector2 d = b.position - a.position;
    const float length = d.Length();
    Vector2 correction;
    if (length == 0.0f) {
        // Coinciding ends have no direction to be pushed along: pick one at random.
        const int r1 = random();
        const int r2 = random();
        // For nonnegative draws, each component is restLength times a quarter step from -2.5 to
        // 2.25. For example, r1=7 and r2=23 give x=-1.75·restLength and y=-0.75·restLength.
        correction = Vector2(restLength_ * static_cast<float>(r2 % 20 - 10) * 0.25f,
                             restLength_ * static_cast<float>(r1 % 20 - 10) * 0.25f);
    } else {
        // Half the length error moves each end along the stick. For example, ends 10 apart with
        // rest length 6 give a correction of d·0.2, so each end moves 2 toward the other.
        correction = d * ((length - restLength_) / (2.0f * length));
    }
    a.position += correction;
    b.position -= correction;
}

void GravityForce::Apply(PhysicsWorld& world) { world.AccelerateAll(acceleration_); }

namespace {
PhysicsWorld* g_physicsWorld = nullptr;
}

PhysicsWorld* GetPhysicsWorld() { return g_physicsWorld; }
void SetPhysicsWorld(PhysicsWorld* world) { g_physicsWorld = world; }

}  // namespace zubo
