#pragma once
// What an object learns about its collisions: one report per collision with
// another object, kept per step and in a short history that scripts read.

#include <cstddef>
#include <deque>
#include <vector>

#include "script/CollisionReport.h"

namespace zubo {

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
