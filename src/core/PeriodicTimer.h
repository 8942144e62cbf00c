#pragma once
// A timer that runs its action at most once per advance, dropping surplus
// time, so a slow machine slows the game down instead of piling up steps.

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
    float Accumulated() const { return accumulated_; }
    float Longest() const { return longest_; }
    int FrameCount() const { return frameCount_; }

private:
    float longest_ = 0.0f;
    float accumulated_ = 0.0f;
    int frameCount_ = 0;
    float period_;
    Action action_;
};

}  // namespace zubo
