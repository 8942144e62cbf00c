/*
 * Keeps one object's collision reports: a list for the current step and a ring of the newest ten,
 * both handed out newest first. A script's read of the history makes the next BeginStep empty the
 * ring.
 */
#include "physics/CollisionReports.h"

namespace zubo {

void CollisionReports::BeginStep() {
    step_.clear();
    if (historyRead_) {
        // Only the count goes back to 0; the old entries stay in the array, but HistoryReport no
        // longer reaches them.
        historyCount_ = 0;
        historyRead_ = false;
    }
}

void CollisionReports::Add(const CollisionReport& report) {
    step_.push_back(report);
    // historyNewest_ starts at 9, so the first report lands in slot 0, and the eleventh overwrites
    // the oldest.
    historyNewest_ = (historyNewest_ + 1) % kHistorySize;
    history_[historyNewest_] = report;
    if (historyCount_ < kHistorySize) ++historyCount_;
}

std::vector<CollisionReport> CollisionReports::StepReports() const {
    return std::vector<CollisionReport>(step_.rbegin(), step_.rend());
}

std::vector<CollisionReport> CollisionReports::History() const {
    std::vector<CollisionReport> reports;
    reports.reserve(historyCount_);
    for (std::size_t i = 0; i < historyCount_; ++i) reports.push_back(HistoryReport(i));
    return reports;
}

std::vector<CollisionReport> CollisionReports::ReadHistory() {
    historyRead_ = true;
    return History();
}

}  // namespace zubo
