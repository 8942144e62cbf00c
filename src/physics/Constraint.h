#pragma once
// Constraints pull particles back into shape after each integration. Each one
// has an iteration budget: how many times a step may ask it to satisfy itself.

#include <functional>
#include <vector>

#include "physics/Particle.h"

namespace zubo {

// Source of non-negative pseudo-random integers (std::rand by default).
using RandomSource = std::function<int()>;

class Constraint {
public:
    virtual ~Constraint() = default;
    Constraint(const Constraint&) = delete;
    Constraint& operator=(const Constraint&) = delete;

    virtual void Satisfy(const RandomSource& random) = 0;

    const std::vector<Particle*>& Particles() const { return particles_; }

    bool enabled = true;
    int iterations = 1;      // the budget a step starts with
    int iterationsLeft = 1;  // what is left of it in the current step

protected:
    explicit Constraint(std::vector<Particle*> particles) : particles_(std::move(particles)) {}

    std::vector<Particle*> particles_;
};

// Keeps two particles at a fixed distance, each moving half of the error.
class StickConstraint : public Constraint {
public:
    StickConstraint(Particle* first, Particle* second, float restLength)
        : Constraint({first, second}), restLength_(restLength) {}

    void Satisfy(const RandomSource& random) override;

    float RestLength() const { return restLength_; }

private:
    float restLength_;
};

}  // namespace zubo
