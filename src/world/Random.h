#pragma once
// The World's own random numbers (the loading picture): a multiplicative
// congruential generator with the modulus 2^32 - 5, stepped with Schrage's
// decomposition so that nothing overflows.

#include <cstdint>

namespace zubo {

class LevelRandom {
public:
    static constexpr std::int64_t kModulus = 4294967291LL;
    static constexpr std::int64_t kMultiplier = 1588635695LL;

    // A seed of 0, or one at or above the modulus, would leave the range in
    // which the generator works; it is brought into it.
    explicit LevelRandom(std::uint32_t seed);

    // Advances the state and answers it.
    std::uint32_t Next();
    // lo to hi inclusive.
    int Integer(int lo, int hi);

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_;
};

}  // namespace zubo
