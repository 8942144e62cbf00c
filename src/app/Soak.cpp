/*
 * Runs two headless long runs and converts a save round number to and from a profile's unlocked
 * levels or a level's hint. RunSoakHeadless starts the game subsystems itself, loops over the
 * level order until time is up or a quit signal arrives, then shuts down. RunSaveSoak works on a
 * world whose editor already holds the level. The round conversions let each run read back which
 * round an earlier run saved last.
 */
#include "app/Soak.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "app/Application.h"
#include "app/LevelRunner.h"
#include "app/Options.h"
#include "app/SubsystemTable.h"
#include "building/Profile.h"
#include "diagnostics/Log.h"
#include "platform/Signals.h"
#include "world/EditingMode.h"
#include "world/World.h"

namespace zubo {
namespace {

// Only levels 1 to 63 of the order get a bit (level i is bit i-1), so bit 63 is unused and any
// later level reads as locked.
constexpr int kRoundBits = 63;
const char kHintPrefix[] = "Saved in round ";

// Logs the reason, prints it as an error= line for the driving tool, and returns exit status 2,
// which callers pass straight back.
int Refuse(const char* what, const char* why) {
    Log::Message("Cannot %s: %s", what, why);
    std::printf("error=%s\n", why);
    std::fflush(stdout);
    return 2;
}

}  // namespace

// Level 0 is skipped. Example: with levels 0, 1 and 3 of four available, bits 0 and 2 are set,
// giving round 5.
std::uint64_t ProfileRound(const std::vector<LevelEntry>& levels) {
    std::uint64_t round = 0;
    for (std::size_t i = 1; i < levels.size() && i <= kRoundBits; ++i)
        if (levels[i].available) round |= std::uint64_t{1} << (i - 1);
    return round;
}

// Unlocks level 0 and the levels whose bits are set, on a copy of the order: round 5 unlocks
// levels 0, 1 and 3 and locks level 2.
std::vector<LevelEntry> ProfileForRound(std::vector<LevelEntry> order, std::uint64_t round) {
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i].available = i == 0 || (i <= kRoundBits && ((round >> (i - 1)) & 1) != 0);
    return order;
}

std::uint64_t HintRound(const std::string& hint) {
    const std::string prefix = kHintPrefix;
    std::uint64_t round = 0;
    // A hint shorter than the prefix compares unequal, so "Saved in round 12" gives 12, while an
    // empty or other hint, or a tail ParseCount rejects, gives 0.
    if (hint.compare(0, prefix.size(), prefix) != 0 || !ParseCount(hint.substr(prefix.size()), round)) return 0;
    return round;
}

int RunSaveSoak(const Options& options, const std::string& level, const std::string& profile) {
    std::uint64_t rounds = 0;
    if (!ParseCount(options.Value("savesoak").value_or(""), rounds) || rounds == 0)
        return Refuse("save in a loop", "-savesoak needs a whole number of rounds");
    if (profile.empty() || !ValidProfileName(profile))
        return Refuse("save in a loop", "-savesoak needs -profile NAME");
    World* world = GetWorld();
    EditingMode* editing = world ? world->Editing() : nullptr;
    if (!editing) return Refuse("save in a loop", "no level editor");
    const std::vector<LevelEntry> order = ReadLevelOrder();
    if (order.size() < 2) return Refuse("save in a loop", "the level order has fewer than two levels");
    if (!ProfileExists(profile) && !CreateProfile(profile))
        return Refuse("save in a loop", "the profile could not be made");

    // What an earlier run left, read as the game reads it.
    Progression found(order);
    found.Load(profile);
    // Rounds continue from the one the level's hint names; a level that no save round wrote gives
    // 0, so numbering starts at 1.
    const std::uint64_t levelRound = HintRound(editing->Hint());
    std::printf("loaded level_round=%" PRIu64 " profile_round=%" PRIu64 "\n", levelRound, ProfileRound(found.Levels()));
    std::fflush(stdout);

    // With level_round 3 and -savesoak 2 this saves rounds 4 and 5; each round builds a fresh
    // Progression from the level order and saves the profile, then rewrites the hint and saves the
    // level.
    for (std::uint64_t round = levelRound + 1; round <= levelRound + rounds; ++round) {
        if (!Progression(ProfileForRound(order, round), profile).Save()) {
            Log::Warning("Round %" PRIu64 ": the profile was not saved", round);
            return 1;
        }
        std::printf("saved profile %" PRIu64 "\n", round);
        std::fflush(stdout);
        editing->SetHint(kHintPrefix + std::to_string(round));
        if (!editing->SaveLevel(level)) {
            Log::Warning("Round %" PRIu64 ": the level was not saved", round);
            return 1;
        }
        std::printf("saved level %" PRIu64 "\n", round);
        std::fflush(stdout);
    }
    return 0;
}

int RunSoakHeadless(const Options& options) {
    std::uint64_t seconds = 0;
    if (!ParseCount(options.Value("soak").value_or(""), seconds))
        return Refuse("soak", "-soak needs a whole number of seconds");
    std::uint64_t ticks = kDefaultRunTicks;
    if (auto text = options.Value("ticks"); text && !ParseCount(*text, ticks))
        return Refuse("soak", "-ticks needs a whole number");
    std::uint64_t seed = 1;
    // The seed is later cast to unsigned, so values of 2^32 and above are refused here.
    if (auto text = options.Value("seed"); text && (!ParseCount(*text, seed) || seed > 0xFFFFFFFFULL))
        return Refuse("soak", "-seed needs a whole number below 2^32");

    // The headless rows put the graphics engine on the null device, so no window is needed.
    StartGameSubsystems(GameSubsystemRows(true));
    World* world = GetWorld();
    if (!world) {
        ShutDownGame();
        return Refuse("soak", "the game did not start");
    }
    // Every exit after this point undoes the fixed seed with FixRunSeed(false, 0) before shutting
    // the game down.
    FixRunSeed(true, static_cast<unsigned>(seed));
    world->Start(true);
    EditingMode* editing = world->Editing();
    const std::vector<LevelEntry> order = ReadLevelOrder();
    if (!editing || order.empty()) {
        FixRunSeed(false, 0);
        ShutDownGame();
        return Refuse("soak", editing ? "the level order names no level" : "no level editor");
    }

    using Clock = std::chrono::steady_clock;
    // The deadline is checked only after each level run, so a soak can overrun SECONDS by one run,
    // and -soak 0 runs exactly one level.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    std::uint64_t runs = 0;
    int pass = 0;
    bool timeUp = false;
    while (!timeUp) {
        ++pass;
        Log::Message("Soak pass %d", pass);
        for (const LevelEntry& entry : order) {
            LevelRunResult result;
            result.level = entry.name;
            result.seed = static_cast<unsigned>(seed);
            // A level that fails to load or run sets exit status 2, but the soak goes on to the
            // next level.
            if (!editing->LoadLevel(entry.name) || !RunLoadedLevel(*world, ticks, result)) {
                std::printf("pass=%d level=%s error=the level did not run\n", pass, entry.name.c_str());
                status = 2;
            } else {
                std::printf("pass=%d %s\n", pass, result.Line().c_str());
            }
            std::fflush(stdout);
            world->StopSimulation();
            // One tick in the editor, as the game ticks between runs: its
            // screen lets go of the toolbar items the level's load replaced
            // (the headless runner draws no frames and ticks no screen else).
            world->HeadlessFrame();
            world->SimulationTick(world->SimulationTimer());
            ++runs;
            // SIGINT or SIGTERM ends the soak after the level, as time does.
            if (Clock::now() >= end || platform::QuitSignalled()) {
                timeUp = true;
                break;
            }
        }
    }
    Log::Message("Soak ended after %" PRIu64 " level runs in %d passes", runs, pass);
    FixRunSeed(false, 0);
    ShutDownGame();
    return status;
}

}  // namespace zubo
