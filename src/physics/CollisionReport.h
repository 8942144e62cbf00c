#pragma once
// What an object learns about its collisions: one report per collision with
// another object, kept per step and in a short history that scripts read.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "script/Vector2.h"

namespace zubo {

// Scripts see it as CollisionReport with the fields "collision_point",
// "relative_velocity", "collision_count", "id_1" and "id_2".
struct CollisionReport {
    Vector2 collisionPoint;    // world position of the mean overlapping pixel
    Vector2 relativeVelocity;  // the other object's velocity minus the holder's, per step
    std::int32_t collisionCount = 0;
    std::int32_t id1 = 0;      // the object that holds the report
    std::int32_t id2 = 0;      // the other object
};

// The same collision as the other object sees it.
CollisionReport Mirrored(const CollisionReport& report);

// One object's reports: those of the current step and the newest ten, both
// newest first. The history lasts until a script has read it; the first step
// after a read starts it afresh.
class CollisionReports {
public:
    static constexpr std::size_t kHistorySize = 10;

    // At the start of every step's collision detection.
    void BeginStep();
    void Add(const CollisionReport& report);

    const std::deque<CollisionReport>& StepReports() const { return step_; }
    const std::deque<CollisionReport>& History() const { return history_; }
    // The history as a script reads it; it is dropped at the next step.
    std::vector<CollisionReport> ReadHistory();
    bool HistoryWasRead() const { return historyRead_; }

private:
    std::deque<CollisionReport> step_;
    std::deque<CollisionReport> history_;
    bool historyRead_ = false;
};

}  // namespace zubo
