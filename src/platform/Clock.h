#pragma once
// The game clock: a monotonic counter with its frequency.

#include <cstdint>

namespace zubo::platform {

class Clock {
public:
    Clock();
    std::uint64_t Read() const;
    // Counts per second of Read(); 1000 when only the millisecond timer exists.
    std::uint64_t Frequency() const { return frequency_; }
    bool MillisecondTimer() const { return frequency_ == 1000; }

    // Milliseconds since some fixed point (used to seed random numbers).
    static std::uint32_t Milliseconds();

private:
    std::uint64_t frequency_;
};

// Gives up the rest of this thread's time slice.
void YieldTimeSlice();
// Sleeps for about that many seconds (nothing for 0 or less).
void SleepSeconds(double seconds);

}  // namespace zubo::platform
