/*
 * Checks how a save-soak round number maps to a level profile and back. ProfileForRound unlocks
 * the first level every time and spends one bit of the round on each later level. ProfileRound
 * reads those bits back. HintRound takes the round out of a level's hint text and gives 0 for
 * anything but the exact wording followed by digits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/Soak.h"
#include "building/Profile.h"

namespace zubo {
namespace {

// Builds count locked entries named level0, level1 and so on, the input that ProfileForRound
// takes.
std::vector<LevelEntry> Order(std::size_t count) {
    std::vector<LevelEntry> order;
    for (std::size_t i = 0; i < count; ++i) order.push_back({"level" + std::to_string(i), false});
    return order;
}

// Writes one character per level, '1' for unlocked, so a whole profile compares as a single
// string.
std::string Unlocked(const std::vector<LevelEntry>& levels) {
    std::string text;
    for (const LevelEntry& entry : levels) text += entry.available ? '1' : '0';
    return text;
}

TEST(SaveSoak, ARoundUnlocksTheLevelsOfItsBits) {
    struct Case {
        std::size_t levels;
        std::uint64_t round;
        const char* unlocked;   // the order's levels, first to last
        std::uint64_t readBack;  // the round the profile stands for
    } cases[] = {
        {2, 0, "10", 0},
        {2, 1, "11", 1},
        {2, 2, "10", 0},  // one bit: rounds count modulo 2
        {5, 1, "11000", 1},
        {5, 6, "10110", 6},
        {5, 13, "11011", 13},
        {5, 16, "10000", 0},
        {5, 31, "11111", 15},
        {1, 7, "1", 0},
    };
    // Level i, counting from 1, takes bit i-1 of the round. Round 6 is binary 110, so levels 1 to
    // 4 read 0,1,1,0 and give 10110. Bits past the last level are lost, so round 16 on five levels
    // reads back 0.
    for (const Case& c : cases) {
        const std::vector<LevelEntry> levels = ProfileForRound(Order(c.levels), c.round);
        EXPECT_EQ(Unlocked(levels), c.unlocked) << c.levels << " levels, round " << c.round;
        EXPECT_EQ(ProfileRound(levels), c.readBack) << c.levels << " levels, round " << c.round;
        EXPECT_EQ(levels.size(), c.levels);
    }
    // Beyond 64 levels the bits run out: the extra levels stay locked.
    const std::vector<LevelEntry> many = ProfileForRound(Order(70), ~std::uint64_t{0});
    // Levels 1 to 63 carry bits 0 to 62, so the top bit of an all-ones round is dropped and the
    // read-back is 2^63 - 1.
    EXPECT_EQ(Unlocked(many), std::string(64, '1') + std::string(6, '0'));
    EXPECT_EQ(ProfileRound(many), ~std::uint64_t{0} >> 1);
}

TEST(SaveSoak, TheLevelsRoundIsInItsHint) {
    struct Case {
        const char* hint;
        std::uint64_t round;
    } cases[] = {
        {"Saved in round 1", 1},
        {"Saved in round 1234567", 1234567},
        {"Saved in round 12 ", 12},
        {"Saved in round ", 0},
        {"Saved in round x", 0},
        {"Saved in round 1x", 0},
        {"Saved in round -1", 0},
        {"saved in round 3", 0},
        {"Drag the plank over the gap.", 0},
        {"", 0},
        {"Saved in round 99999999999999999999", 0},  // more than 19 digits
    };
    // Only the exact capitalised prefix followed by digits counts, with a trailing space allowed.
    // A sign, a letter or a value too long for 64 bits all read as 0.
    for (const Case& c : cases) EXPECT_EQ(HintRound(c.hint), c.round) << c.hint;
}

}  // namespace
}  // namespace zubo
