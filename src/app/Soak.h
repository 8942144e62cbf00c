#pragma once
// Two long runs of the headless runner that tools and tests drive:
//
//   zubo -wkdir data -soak SECONDS [-ticks N] [-seed S]
//
// runs every level of the level order back to back, over and over, in this
// one process, each as the runner runs it (the stored solution, at most N
// ticks, every run seeded with S, 1 by default), until SECONDS have passed
// (or SIGINT or SIGTERM asks it to end, after the level that runs).
// Each pass begins with the log line "Soak pass P"; each level run prints
// "pass=P " and the runner's line. Exit status 0, or 2 when a level did not
// load or the options were wrong.
//
//   zubo -wkdir data -runlevel NAME -profile P -savesoak ROUNDS
//
// loads the level in the level editor and the profile P as the game reads
// them, prints "loaded level_round=L profile_round=Q" (0 for files that no
// save round wrote), then saves ROUNDS times, each round R (counting on from
// L) through the profile's own save and the level editor's save: first the
// profile, its levels unlocked by the bits of R (the first level always
// unlocked; the second level is bit 0, and so on), printing "saved profile
// R", then the level, its hint "Saved in round R", printing "saved level R".
// Exit status 0, or 1 when a save failed.

#include <cstdint>
#include <string>
#include <vector>

namespace zubo {

class Options;
struct LevelEntry;

int RunSoakHeadless(const Options& options);

// The level runner's -savesoak, once the level is loaded in the editor.
int RunSaveSoak(const Options& options, const std::string& level, const std::string& profile);

// The round a profile's unlocked levels stand for (see above): the order's
// second level is bit 0 of the round. At most 63 bits count.
std::uint64_t ProfileRound(const std::vector<LevelEntry>& levels);
// The order with the levels of the round unlocked.
std::vector<LevelEntry> ProfileForRound(std::vector<LevelEntry> order, std::uint64_t round);
// The round a level's hint names ("Saved in round R"); 0 for any other hint.
std::uint64_t HintRound(const std::string& hint);

}  // namespace zubo
