/*
 * Checks that SeedRandom seeds std::rand, returns its seed and logs it as "Random seed N", so that
 * a logged seed replays the same draws. Also checks that World::Start reseeds and logs exactly one
 * such line. Draws takes eight std::rand values as a fingerprint of the generator's state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/LogRecorder.h"
#include "world/World.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;

std::vector<int> Draws() {
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) values.push_back(std::rand());
    return values;
}

TEST(RandomSeed, ASeedIsLoggedAndReplaysTheSameNumbers) {
    LogRecorder log;
    EXPECT_EQ(SeedRandom(1234u), 1234u);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Random seed 1234"}));
    const std::vector<int> first = Draws();
    SeedRandom(1234u);
    EXPECT_EQ(Draws(), first);
    SeedRandom(4321u);
    EXPECT_NE(Draws(), first);
}

TEST(RandomSeed, TheWorldSeedsWhenItStartsAndLogsTheSeed) {
    // Whatever came before, the start reseeds.
    SeedRandom(1u);
    const std::vector<int> fromOne = Draws();
    // Reseeding with 1 after sampling restores the generator, so any difference after Start comes
    // from the seed Start chose.
    SeedRandom(1u);

    LogRecorder log;
    World world(1);
    world.Start();
    const std::string prefix = "Random seed ";
    std::vector<std::string> seeds;
    for (const std::string& text : log.texts)
        if (text.rfind(prefix, 0) == 0) seeds.push_back(text.substr(prefix.size()));
    ASSERT_EQ(seeds.size(), 1u);
    const std::vector<int> afterStart = Draws();

    // The logged seed replays the run's numbers.
    const unsigned seed = static_cast<unsigned>(std::stoul(seeds[0]));
    // The logged text must be the plain decimal form of the seed, with no extra characters that
    // stoul would skip.
    EXPECT_EQ(std::to_string(seed), seeds[0]);
    SeedRandom(seed);
    EXPECT_EQ(Draws(), afterStart);
    // A start that happens to pick seed 1 would rightly reproduce fromOne, so the comparison is
    // made only for other seeds.
    if (seed != 1u) {
        EXPECT_NE(afterStart, fromOne);
    }
}

}  // namespace
}  // namespace zubo
