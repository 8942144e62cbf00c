#pragma once
// What an object learns about its collisions: one report per collision with
// another object, kept per step and in a short history that scripts read.

#include <array>
#include <cstddef>
#include <vector>

#include "core/CollisionReport.h"

namespace zubo {

// One object's reports: those of the current step and the newest ten, both
// read newest first (index 0 is the newest). The history lasts until a
// script has read it; the first step after a read starts it afresh. Adding
// a report allocates nothing once the step list has grown to its usual size.
class CollisionReports {
public:
    static constexpr std::size_t kHistorySize = 10;

    // At the start of every step's collision detection.
    void BeginStep();
    void Add(const CollisionReport& report);

    std::size_t StepCount() const { return step_.size(); }
    const CollisionReport& StepReport(std::size_t newest) const { return step_[step_.size() - 1 - newest]; }

    std::size_t HistoryCount() const { return historyCount_; }
    const CollisionReport& HistoryReport(std::size_t newest) const {
        return history_[(historyNewest_ + kHistorySize - newest) % kHistorySize];
    }
    // Both lists as copies, newest first.
    std::vector<CollisionReport> StepReports() const;
    std::vector<CollisionReport> History() const;

    // The history as a script reads it; it is dropped at the next step.
    std::vector<CollisionReport> ReadHistory();
    bool HistoryWasRead() const { return historyRead_; }

private:
    std::vector<CollisionReport> step_;  // oldest first
    std::array<CollisionReport, kHistorySize> history_{};
    std::size_t historyNewest_ = kHistorySize - 1;  // where the newest entry is
    std::size_t historyCount_ = 0;
    bool historyRead_ = false;
};

}  // namespace zubo
