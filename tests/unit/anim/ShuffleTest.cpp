/*
 * Checks anim::ShuffledFront against a written-out shuffle fed the same std::rand seeds. It
 * compares both the returned element and the rand() value that follows, so the two must use the
 * same number of draws. It then checks that anim::DrawRepeatTarget stays in its inclusive range,
 * reaches each value and falls back to min.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "anim/Shuffle.h"

namespace zubo {
namespace {

// The shuffle written out in full, as the game has always done it.
std::size_t FrontOfFullShuffle(std::size_t n) {
    std::vector<std::size_t> list(n);
    std::iota(list.begin(), list.end(), 0);
    for (std::size_t i = 1; i < n; ++i) std::swap(list[i], list[std::rand() % (i + 1)]);
    return list.front();
}

TEST(Shuffle, FrontMatchesTheFullShuffleAndUsesTheSameDraws) {
    for (std::size_t n : {1u, 2u, 3u, 7u, 40u}) {
        for (unsigned seed = 1; seed <= 50; ++seed) {
            std::srand(seed);
            std::size_t expected = FrontOfFullShuffle(n);
            // The full shuffle draws once for each i from 1 to n-1, so n=40 takes 39 draws and n=1
            // none; this value matches only if ShuffledFront takes that many too.
            int nextAfterFull = std::rand();
            std::srand(seed);
            EXPECT_EQ(anim::ShuffledFront(n), expected) << "n=" << n << " seed=" << seed;
            EXPECT_EQ(std::rand(), nextAfterFull) << "n=" << n << " seed=" << seed;
        }
    }
}

TEST(Shuffle, RepeatTargetsCoverTheirRange) {
    std::srand(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 600; ++i) {
        std::uint32_t t = anim::DrawRepeatTarget(3, 5);
        ASSERT_GE(t, 3u);
        ASSERT_LE(t, 5u);
        ++seen[t];
    }
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[5], 0);
    EXPECT_EQ(anim::DrawRepeatTarget(4, 4), 4u);
    EXPECT_EQ(anim::DrawRepeatTarget(9, 2), 9u);  // a max below min counts as min
}

}  // namespace
}  // namespace zubo
