#include "physics/CollisionReports.h"

namespace zubo {

void CollisionReports::BeginStep() {
    step_.clear();
    if (historyRead_) {
        history_.clear();
        historyRead_ = false;
    }
}

void CollisionReports::Add(const CollisionReport& report) {
    step_.push_front(report);
    history_.push_front(report);
    while (history_.size() > kHistorySize) history_.pop_back();
}

std::vector<CollisionReport> CollisionReports::ReadHistory() {
    historyRead_ = true;
    return std::vector<CollisionReport>(history_.begin(), history_.end());
}

}  // namespace zubo
