/*
 * Schrage's step uses the modulus divided by the multiplier (2) and the remainder of that
 * division: 2 × 1588635695 + 1117695901 = 4294967291.
 */
#include "world/Random.h"

namespace zubo {

LevelRandom::LevelRandom(std::uint32_t seed) {
    std::int64_t state = static_cast<std::int64_t>(seed) % kModulus;
    // Seeds from 4294967291 to 4294967295 wrap to 0 to 4, and the resulting 0 becomes 1.
    state_ = static_cast<std::uint32_t>(state == 0 ? 1 : state);
}

std::uint32_t LevelRandom::Next() {
    constexpr std::int64_t kQuotient = 2;
    constexpr std::int64_t kRemainder = 1117695901LL;
    const std::int64_t x = state_;
    const std::int64_t t = kMultiplier * (x % kQuotient) - kRemainder * (x / kQuotient);
    state_ = static_cast<std::uint32_t>(t > 0 ? t : t + kModulus);
    return state_;
}

int LevelRandom::Integer(int lo, int hi) {
    const double x = Next();
    const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    // Next gives values from 1 to kModulus − 1, so span × x / kModulus stays below span and the
    // result lies between lo and hi.
    return lo + static_cast<int>(span * x / static_cast<double>(kModulus));
}

}  // namespace zubo
