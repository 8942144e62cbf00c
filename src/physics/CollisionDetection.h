#pragma once
// The collision pass of a simulation step: every pair of a level's objects,
// in list order, is tested and answered, and each hit becomes a report for
// both objects and for the world.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "physics/Body.h"
#include "physics/CollisionReports.h"

namespace zubo {

// One object of the level as the collision pass sees it.
struct Collider {
    Body* body = nullptr;
    std::int32_t id = 0;
    CollisionReports* reports = nullptr;  // none: the object gets no reports
};

// Whether colliders i and j (i before j) may collide at all.
using PairFilter = std::function<bool(std::size_t i, std::size_t j)>;

// What a pass did, for benchmarks; the response time is only measured when
// asked for.
struct DetectionStats {
    bool timeResponse = false;
    std::size_t pairsAllowed = 0;  // pairs whose boxes meet and that the filter allows
    std::size_t hits = 0;
    double responseSeconds = 0.0;
};

// Starts every collider's reports for the step, then, for every pair i < j
// in list order whose mask boxes meet, that the filter allows (asked only
// then) and whose masks meet, answers the
// collision and reports it: as is to the world list (if any) and to i, and
// from j's side to j. A pair with a missing mask is skipped.
void DetectCollisions(const std::vector<Collider>& colliders, const PairFilter& allowed,
                      std::vector<CollisionReport>* worldReports, DetectionStats* stats = nullptr);

}  // namespace zubo
