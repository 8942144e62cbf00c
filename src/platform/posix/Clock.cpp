/*
 * Measures time on the monotonic clock in ticks whose rate the constructor picks: nanoseconds when
 * CLOCK_MONOTONIC reports a resolution, else milliseconds. Read answers ticks at that rate, and
 * Milliseconds answers a 32-bit millisecond count that any caller can take without an instance.
 * The two free functions give up the processor or sleep the calling thread.
 */
#include "platform/Clock.h"

#include <sched.h>
#include <time.h>

namespace zubo::platform {

Clock::Clock() {
    timespec res{};
    // Without a monotonic high-resolution clock, fall back to milliseconds.
    frequency_ = clock_getres(CLOCK_MONOTONIC, &res) == 0 ? 1000000000ull : 1000ull;
}

std::uint64_t Clock::Read() const {
    timespec now{};
    // At the millisecond rate, Read answers the 32-bit count, so its ticks wrap as Milliseconds
    // does.
    if (frequency_ == 1000ull) return Milliseconds();
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(now.tv_nsec);
}

// A 32-bit count of milliseconds wraps after 2^32 ms, about 49.7 days of uptime, so callers
// comparing two readings must allow for the wrap.
std::uint32_t Clock::Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000ull +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000ull);
}

void YieldTimeSlice() { sched_yield(); }

void SleepSeconds(double seconds) {
    // A negative value, zero or NaN all fail the test, so the thread does not sleep at all.
    if (!(seconds > 0.0)) return;
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(seconds);
    // The fraction left after the whole seconds becomes nanoseconds; for 1.25 s this gives tv_sec
    // 1 and tv_nsec 250000000.
    wait.tv_nsec = static_cast<long>((seconds - static_cast<double>(wait.tv_sec)) * 1e9);
    nanosleep(&wait, nullptr);
}

}  // namespace zubo::platform
