#include "core/PeriodicTimer.h"

#include <algorithm>
#include <cmath>

namespace zubo {

void PeriodicTimer::Advance(float seconds) {
    accumulated_ += seconds;
    frameCount_ += 1;
    longest_ = std::max(longest_, seconds);
    if (accumulated_ < period_) return;
    if (!(period_ > 0.0f) || !std::isfinite(accumulated_)) {
        // A zero, negative or broken period (or an absurd frame time) would
        // never drain; start afresh instead of hanging the loop.
        accumulated_ = 0.0f;
    } else if (accumulated_ / period_ > 65536.0f) {
        // Far too many periods to take away one by one (a tiny period may not
        // even change the sum): keep only the remainder.
        accumulated_ = std::fmod(accumulated_, period_);
    } else if (mostFirings_ > 1) {
        // Catching up: one firing per whole period, up to the bound; what
        // is left beyond one period after that is dropped.
        int firings = 0;
        while (accumulated_ >= period_ && firings < mostFirings_) {
            accumulated_ -= period_;
            ++firings;
            if (action_) action_(*this);
        }
        if (accumulated_ >= period_) accumulated_ = std::fmod(accumulated_, period_);
        frameCount_ = 0;
        longest_ = 0.0f;
        return;
    } else {
        // At most one period remains; exactly one period is not reduced.
        while (accumulated_ > period_) accumulated_ -= period_;
    }
    if (action_) action_(*this);
    frameCount_ = 0;
    longest_ = 0.0f;
}

}  // namespace zubo
