#pragma once
// The headless level runner: loads one level without a window or sound,
// runs its simulation as fast as the machine allows until the level is won
// or a tick limit is reached, and prints one line that scripts read:
//
//   zubo -wkdir data -runlevel NAME [-ticks N] [-seed S] [-asplayer] [-profile P]
//
// By default every object of the level file is in place, as the level
// editor loads it (the stored solution), but for the spare pieces, which
// stay in the player's toolbar; with -asplayer the level is loaded
// as the player finds it, the unlocked pieces taken out into the toolbar.
// With -profile the profile P is made when it is missing, as the new-profile
// dialog makes it, and a win of a level of the order is recorded in it.
// Exit status: 0 won, 1 not won, 2 the level could not be loaded (or the
// options were wrong).
// With -savesoak ROUNDS the level is not run but saved in a loop with the
// profile (app/Soak.h); with -verify the stored solution is put in as a
// player puts it, through the building mode's checks (app/LevelVerifier.h).

#include <cstdint>
#include <string>

namespace zubo {

class Options;

struct LevelRunResult {
    std::string level;
    bool won = false;
    std::uint64_t tick = 0;  // the tick at which the run ended
    unsigned seed = 0;
    std::size_t objects = 0;
    std::uint64_t fingerprint = 0;

    // "level=NAME won=1 tick=T seed=S objects=N fingerprint=HEX"
    std::string Line() const;
};

constexpr std::uint64_t kDefaultRunTicks = 3000;

class World;

// Starts a run of the level loaded in the World's editing mode and runs it
// until it is won or `ticks` ticks have passed; fills in `result` but for
// the level name and the seed. False when no run started.
bool RunLoadedLevel(World& world, std::uint64_t ticks, LevelRunResult& result);

// Takes the spare pieces (the toolbar's pieces the solution does not need)
// out of the level loaded in the editing mode.
void LeaveOutSpares(World& world);

// A whole unsigned number of at most 19 digits (trailing blanks allowed),
// as the runner's options take them, or false.
bool ParseCount(const std::string& text, std::uint64_t& value);

// Runs the level of the options (the working directory already chosen) and
// returns the exit status; the line goes to standard output.
int RunLevelHeadless(const Options& options);

}  // namespace zubo
