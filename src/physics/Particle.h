#pragma once
// A point mass of the Verlet simulation. Its velocity is implicit: the
// difference between where it is and where it was one step ago.

#include <vector>

#include "core/Vector2.h"

namespace zubo {

class Constraint;

struct Particle {
    explicit Particle(Vector2 at) : position(at), previousPosition(at) {}

    bool enabled = true;        // integrates and takes accelerations only when on
    Vector2 position;
    Vector2 previousPosition;   // position one step ago
    Vector2 acceleration;       // gathered for the next step, cleared by each integration
    std::vector<Constraint*> constraints;  // the constraints that use this particle
};

}  // namespace zubo
