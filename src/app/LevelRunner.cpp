/*
 * Runs one level without a window and reports the outcome on standard output. RunLevelHeadless
 * checks the options, starts the game subsystems, loads the level into the editing mode, then
 * either hands it to the save soak or takes out the spares and calls RunLoadedLevel, which
 * alternates frames and ticks until a stop condition and fills the result whose Line is printed.
 * Every return after StartGameSubsystems shuts the game down first, and each refusal goes through
 * Refuse, which logs, prints an error line and gives status 2.
 */
#include "app/LevelRunner.h"

#include <algorithm>
#include <cinttypes>
#include <optional>
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/Options.h"
#include "app/Soak.h"
#include "behaviours/LevelEditorExtension.h"
#include "app/SubsystemTable.h"
#include "building/Profile.h"
#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "world/EditingMode.h"
#include "world/LevelFile.h"
#include "world/Simulator.h"
#include "world/World.h"

namespace zubo {
namespace {

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

bool ParseCount(const std::string& text, std::uint64_t& value) {
    const std::string trimmed = Trimmed(text);
    // At most 19 digits keeps the value below 10^19, under 2^64, so the loop cannot overflow; "42
    // " gives 42.
    if (trimmed.empty() || trimmed.size() > 19) return false;
    value = 0;
    for (char c : trimmed) {
        // A sign or any other character fails, with value already partly written.
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

namespace {

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // FNV-1a: each byte is xored in, then multiplied by the 64-bit FNV prime, from the FNV
        // offset basis.
        hash ^= bytes[i];
        hash *= 1099511628211ULL;
    }
}

// The objects of the run in list order: blueprint, whether killed, and the
// exact bits of position and facing. Ids are left out: objects made during
// a run take ids that depend on what the process made before.
std::uint64_t Fingerprint(const std::vector<Object*>& objects) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const Object* object : objects) {
        const std::string& name = object->GetBlueprintName();
        Mix(hash, name.data(), name.size());
        const unsigned char killed = object->Killed() ? 1 : 0;
        Mix(hash, &killed, 1);
        const Vector2 position = object->GetPosition();
        const Vector2 facing = object->GetFacing();
        // The floats are hashed by their bytes, so 0.0 and -0.0 give different fingerprints.
        const float values[4] = {position.x, position.y, facing.x, facing.y};
        Mix(hash, values, sizeof values);
    }
    return hash;
}

int Refuse(const std::string& level, const char* why) {
    Log::Message("Cannot run level %s: %s", level.c_str(), why);
    std::printf("level=%s error=%s\n", level.c_str(), why);
    std::fflush(stdout);
    return 2;
}

// "-profile NAME": the profile is made as the new-profile dialog makes it
// (an existing one is kept) and a win is recorded as the building mode
// records it, unlocking the next level of the order.
void RecordRun(const std::string& profile, const LevelRunResult& result) {
    if (!files::UserDirectoryWritable()) {
        // Start-up has warned once that nothing is kept.
        Log::Message("The run is not recorded in profile '%s': progress cannot be saved", profile.c_str());
        return;
    }
    // The profile is made even when the run is lost.
    if (!ProfileExists(profile) && !CreateProfile(profile)) {
        Log::Warning("The run is not recorded: profile '%s' could not be made", profile.c_str());
        return;
    }
    if (!result.won) return;
    Progression progress(ReadLevelOrder());
    progress.Load(profile);
    const std::vector<LevelEntry>& order = progress.Levels();
    const bool inOrder = std::any_of(order.begin(), order.end(),
                                     [&](const LevelEntry& entry) { return entry.name == result.level; });
    if (!inOrder) {
        Log::Warning("Level %s is not in the level order: its win is not recorded", result.level.c_str());
        return;
    }
    // The level is made current first so LevelWon credits this level and unlocks the one after it
    // in the order.
    progress.SetCurrentLevel(result.level);
    progress.LevelWon();
    Log::Message("Recorded the win of %s for profile '%s'", result.level.c_str(), profile.c_str());
}

}  // namespace

void LeaveOutSpares(World& world) {
    EditingMode* editing = world.Editing();
    if (!editing) return;
    std::vector<Object*> spares;
    for (Object* object : editing->Objects().GetObjects()) {
        const auto* editor = object->Get<LevelEditorExtension>();
        if (editor && editor->Spare() && !editor->Locked()) spares.push_back(object);
    }
    // Spares are collected first so the list is not changed while walked, and deleted only after
    // the removal is flushed.
    for (Object* spare : spares) editing->Objects().RemoveObject(spare);
    editing->Objects().Flush();
    for (Object* spare : spares) editing->Manager().DeleteObject(spare);
}

bool RunLoadedLevel(World& world, std::uint64_t ticks, LevelRunResult& result) {
    world.StartSimulation();
    Simulator* simulator = world.GetSimulator();
    if (!simulator) return false;
    // With ticks = 0 the loop draws one frame, does no tick and ends with tick 0.
    result.tick = 0;
    // Frame, tick, frame, ...: a win set in a tick is taken by the frame
    // after it, as in the game.
    for (;;) {
        world.HeadlessFrame();
        // A stopped win condition ends the run, not won; so does a run the
        // game gave up on (it has stopped already).
        if (simulator->LevelCompleted() || simulator->WinConditionStopped() || !world.Simulating() ||
            result.tick >= ticks)
            break;
        world.SimulationTick(world.SimulationTimer());
        ++result.tick;
    }
    // Won only when the completion was seen; a stopped win condition or the tick limit leaves it
    // false.
    result.won = simulator->LevelCompleted();
    result.objects = simulator->Objects().GetObjects().size();
    result.fingerprint = Fingerprint(simulator->Objects().GetObjects());
    return true;
}

std::string LevelRunResult::Line() const {
    char text[512];
    std::snprintf(text, sizeof text, "level=%s won=%d tick=%" PRIu64 " seed=%u objects=%zu fingerprint=%016" PRIx64,
                  level.c_str(), won ? 1 : 0, tick, seed, objects, fingerprint);
    return text;
}

int RunLevelHeadless(const Options& options) {
    LevelRunResult result;
    result.level = Trimmed(options.Value("runlevel").value_or(""));
    std::uint64_t ticks = kDefaultRunTicks;
    // Without -ticks the default 3000 stays; the same pattern keeps the drawn seed below.
    if (auto text = options.Value("ticks"); text && !ParseCount(*text, ticks))
        return Refuse(result.level, "-ticks needs a whole number");
    std::uint64_t seed = DrawRandomSeed();
    // 4294967295 passes; 4294967296 is refused, so the cast below keeps the value.
    if (auto text = options.Value("seed"); text && (!ParseCount(*text, seed) || seed > 0xFFFFFFFFULL))
        return Refuse(result.level, "-seed needs a whole number below 2^32");
    result.seed = static_cast<unsigned>(seed);
    if (!ValidLevelName(result.level, "run")) return Refuse(result.level, "not a level name");
    const std::optional<std::string> profile = options.Value("profile");
    // The name is checked trimmed, as it is later used.
    if (profile && !ValidProfileName(Trimmed(*profile))) return Refuse(result.level, "not a profile name");

    StartGameSubsystems(GameSubsystemRows(true));
    World* world = GetWorld();
    if (!world) {
        ShutDownGame();
        return Refuse(result.level, "the game did not start");
    }
    const bool asPlayer = options.Present("asplayer");
    // The seed is fixed before the world starts and released after the run.
    FixRunSeed(true, result.seed);
    // Without -asplayer the world starts as the level editor loads it, with the stored solution in
    // place.
    world->Start(!asPlayer);
    if (asPlayer) world->EnterBuilder("");

    EditingMode* editing = world->Editing();
    // Existence is checked on its own to tell "no such level" from a file that would not load.
    const bool exists = files::Exists(ResolvePath(LevelPath(result.level)));
    if (!editing || !exists || !editing->LoadLevel(result.level)) {
        ShutDownGame();
        return Refuse(result.level, exists ? "the level did not load" : "no such level");
    }
    // The save soak replaces the run and its status is returned as it is.
    if (options.Present("savesoak")) {
        const int status = RunSaveSoak(options, result.level, Trimmed(profile.value_or("")));
        ShutDownGame();
        return status;
    }
    if (!asPlayer) LeaveOutSpares(*world);
    if (!RunLoadedLevel(*world, ticks, result)) {
        ShutDownGame();
        return Refuse(result.level, "the simulation did not start");
    }
    if (profile) RecordRun(Trimmed(*profile), result);
    FixRunSeed(false, 0);
    ShutDownGame();

    std::printf("%s\n", result.Line().c_str());
    std::fflush(stdout);
    // 0 for a win, 1 otherwise; refusals above gave 2.
    return result.won ? 0 : 1;
}

}  // namespace zubo
