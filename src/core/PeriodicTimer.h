#pragma once
// A timer that runs its action at most a set number of times per advance
// (once unless told otherwise), dropping the surplus time beyond that, so a
// somewhat slow frame is caught up with and a very slow machine slows the
// game down instead of piling up steps.

#include <functional>

namespace zubo {

class PeriodicTimer {
public:
    using Action = std::function<void(PeriodicTimer&)>;

    PeriodicTimer(float period, Action action)
        : period_(period), action_(std::move(action)) {}

    void Advance(float seconds);

    float Period() const { return period_; }
    void SetPeriod(float period) { period_ = period; }
    // How many times one advance may run the action (at least 1).
    void SetMostFiringsPerAdvance(int most) { mostFirings_ = most < 1 ? 1 : most; }
    int MostFiringsPerAdvance() const { return mostFirings_; }
    // The time still to go before the action is due.
    float Remaining() const { return accumulated_ >= period_ ? 0.0f : period_ - accumulated_; }
    float Accumulated() const { return accumulated_; }
    float Longest() const { return longest_; }
    int FrameCount() const { return frameCount_; }

private:
    float longest_ = 0.0f;
    float accumulated_ = 0.0f;
    int frameCount_ = 0;
    float period_;
    Action action_;
    int mostFirings_ = 1;
};

}  // namespace zubo
