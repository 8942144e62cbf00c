#pragma once
// The player's progress: the shared level order ("LEVELS:Game\LevelOrder.lua")
// and the profiles, one directory per player under "LEVELS:Game/" holding
// "available.lua", which says which levels of the order are unlocked and
// whether the player has completed them all.

#include <optional>
#include <string>
#include <vector>
#include <utility>

namespace zubo {

// One level of the order.
struct LevelEntry {
    std::string name;
    bool available = false;
    // Which chapter of the order it belongs to, from 0.
    int chapter = 0;
};

// "LEVELS:Game\LevelOrder.lua", every entry locked. A name that is not one
// file name, or whose level file is missing, is left out with a warning.
// Its "Chapters" (how many entries of "Levels" each chapter holds, in
// order) give every entry its chapter.
std::vector<LevelEntry> ReadLevelOrder();

// The sizes of the chapters of `levelCount` levels, from the counts the
// level order declares (an empty value: not a number). The sizes always add
// up to `levelCount`: levels the counts leave over make one more chapter; a
// count that is not a whole number of at least 1 ends the counts there and
// the rest of the levels make one chapter; a count reaching past the last
// level is cut short. Every such fault is logged as a warning naming
// `source`.
std::vector<int> ChapterSizes(const std::vector<std::optional<double>>& declared, int levelCount,
                              const std::string& source = std::string());

// A name the player typed for a profile or a level is one file name: not
// empty, at most 64 bytes, no "/" or "\", no "..", no leading ".", no ":"
// and no control character. Anything else is refused with a warning naming
// what it was for ("profile", "level").
bool ValidPlayerName(const std::string& name, const char* what);

// A profile's name is also a directory beside the shared level files: on top
// of ValidPlayerName it may not end in ".lua", ".win" or ".gui", nor be the
// name of a file there (the directory would hide that file for everyone).
bool ValidProfileName(const std::string& name);

// The directory "LEVELS:Game/" + name exists.
bool ProfileExists(const std::string& name);
// Makes the directory and a fresh "available.lua" (every level locked);
// false for a refused name or when the files cannot be written.
bool CreateProfile(const std::string& name);
// Every directory directly under "LEVELS:Game/" that is not hidden.
std::vector<std::string> ListProfiles();
// When the player's directory takes no writes a valid name still plays, its
// progress kept only while the game runs.
bool PlayableWithoutSaving(const std::string& name);
// The sentence that tells the player, once a run, that progress is not saved
// because the player's directory cannot be written; "" every other time.
std::string UnsavedProgressNotice();
// "LEVELS:Game/" + name + "/available.lua", aliases resolved.
std::string ProfileFilePath(const std::string& name);

// Where a profile stands in the level order.
class Progression {
public:
    Progression() = default;
    explicit Progression(std::vector<LevelEntry> order, std::string profile = std::string())
        : profile_(std::move(profile)), levels_(std::move(order)) {}

    // Reads the profile's "available.lua" and finds the level to play. A
    // missing file, or one that does not read, plays as new; a damaged file
    // is kept beside it (as "available.lua.bad") before anything overwrites it.
    void Load(const std::string& profile);
    // The same reading, only to show where the profile stands: a damaged
    // file is neither copied aside nor reported (playing it does both).
    void Look(const std::string& profile);
    // Writes "available.lua", replacing the old file only once the new one
    // is complete; false (logged) when nothing was written.
    bool Save() const;
    // From the current level: the last unlocked level of the run of unlocked
    // levels; after everything is completed, the following level, cycling.
    void NextLevel();
    // The current level was won: the next one unlocks (or, after the last,
    // every level counts as completed), the profile is saved and the level
    // to play next found. False when the save failed (SaveProblem says why).
    bool LevelWon();
    // Why the last Save failed, in words for the player.
    const std::string& SaveProblem() const { return saveProblem_; }
    // What the player should hear about the profile's file (it was damaged),
    // once: "" after the first call.
    std::string TakeNotice();
    // The level was loaded by name (the player opened it): it becomes the
    // current one; 0 when it is not in the order.
    void SetCurrentLevel(const std::string& name);

    const std::string& Profile() const { return profile_; }
    const std::vector<LevelEntry>& Levels() const { return levels_; }
    int Current() const { return current_; }
    // The current level's name; empty without levels.
    std::string CurrentName() const;
    bool CompletedAll() const { return completedAll_; }
    // The unlocked levels' names, in order.
    std::vector<std::string> AvailableNames() const;

private:
    void Read(const std::string& profile, bool keepDamaged);

    std::string profile_;
    std::vector<LevelEntry> levels_;
    int current_ = 0;
    bool completedAll_ = false;
    // A damaged file that could not be kept elsewhere is never overwritten.
    bool keepOldFile_ = false;
    std::string notice_;
    mutable std::string saveProblem_;
};

}  // namespace zubo
