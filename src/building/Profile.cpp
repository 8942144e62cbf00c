/*
 * Keeps the profile data on disk. It checks the names that players and the level list give, reads
 * the shared level order and its chapters from LevelOrder.lua, and finds, makes and lists the
 * profile folders under LEVELS:Game. Progression holds one availability flag per level of the
 * order, plus a completed-all flag and the current level. Read fills it from the profile's
 * available.lua, LevelWon moves it on and writes it back through Save, and NextLevel derives the
 * current level after both. A damaged file is copied aside when loaded for play, and a failed copy
 * blocks saving until the profile is read again.
 */
#include "building/Profile.h"

#include <cerrno>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

// Counted in bytes, so a name in a multi-byte encoding reaches the limit with fewer characters.
constexpr std::size_t kMaxNameBytes = 64;
constexpr int kMaxKeptCopies = 100;

// Gives the first problem found, in words for the log, or nullptr for an acceptable name. The
// checks run in order, so "..x" is reported for its "..", not for its leading dot.
const char* NameProblem(const std::string& name) {
    if (name.empty()) return "it is empty";
    if (name.size() > kMaxNameBytes) return "it is longer than 64 bytes";
    if (name.find_first_of("/\\") != std::string::npos) return "it holds a path separator";
    if (name.find("..") != std::string::npos) return "it holds \"..\"";
    if (name.front() == '.') return "it begins with \".\"";
    if (name.find(':') != std::string::npos) return "it holds a drive or alias prefix";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return "it holds a control character";
    return nullptr;
}

// A copy of a damaged profile file beside it, under the first free name
// "available.lua.bad", "available.lua.bad2", ...; false when none was made.
// `kept` receives where the copy really is (in the player's directory).
bool KeepDamagedFile(const std::string& path, std::string& kept) {
    std::string bytes;
    if (!files::ReadWholeFile(path, bytes, kMaxLuaFileBytes)) return false;
    // Names run "bad", "bad2" up to "bad100", skipping any that exist. When all kMaxKeptCopies are
    // taken, or the read or the write fails, no copy is made.
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const std::string copy = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (files::Exists(copy)) continue;
        kept = files::PathForWriting(copy);
        if (!files::WriteWholeFile(kept, bytes)) return false;
        Log::Warning("The damaged profile file was kept as %s", kept.c_str());
        return true;
    }
    return false;
}

}  // namespace

// `what` only labels the log line ("profile", "level"); the rules are the same for both.
bool ValidPlayerName(const std::string& name, const char* what) {
    const char* problem = NameProblem(name);
    if (!problem) return true;
    Log::Warning("Refusing the %s name \"%s\": %s", what, name.c_str(), problem);
    return false;
}

bool ValidProfileName(const std::string& name) {
    if (!ValidPlayerName(name, "profile")) return false;
    const char* problem = nullptr;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compared on a lowered copy, so "Swamp.LUA" is refused like "swamp.lua".
    for (const char* ending : {".lua", ".win", ".gui"}) {
        const std::size_t n = std::strlen(ending);
        if (lower.size() >= n && lower.compare(lower.size() - n, n, ending) == 0) problem = "it ends like a level file";
    }
    const std::string path = ResolvePath("LEVELS:Game/" + name);
    // An existing folder of that name passes, so the name of a profile already made stays valid;
    // only a plain file blocks it.
    if (!problem && files::Exists(path) && !files::IsDirectory(path)) problem = "a shared file has that name";
    if (!problem) return true;
    Log::Warning("Refusing the profile name \"%s\": %s", name.c_str(), problem);
    return false;
}

// Splits levelCount entries into chapter sizes that add up to levelCount, with a negative count
// taken as 0. Declared counts are used in order while levels remain. The first one that is not a
// whole number of at least 1 ends the list, and one larger than what is left is cut down to it.
// Whatever is left makes one last chapter. For 10 levels, {5, 3} gives {5, 3, 2}, {5, 8} gives {5,
// 5}, {5, 5, 3} gives {5, 5}, {2.5} gives {10} and no counts give {10} silently.
std::vector<int> ChapterSizes(const std::vector<std::optional<double>>& declared, int levelCount,
                              const std::string& source) {
    std::vector<int> sizes;
    int left = levelCount < 0 ? 0 : levelCount;
    for (std::size_t i = 0; i < declared.size() && left > 0; ++i) {
        const std::optional<double>& count = declared[i];
        if (!count || !std::isfinite(*count) || *count < 1.0 || std::floor(*count) != *count) {
            Log::Warning("%s: Chapters entry %d is not a number of levels; the levels from %d on make one chapter",
                         source.c_str(), static_cast<int>(i) + 1, levelCount - left + 1);
            break;
        }
        if (*count > static_cast<double>(left)) {
            Log::Warning("%s: Chapters: chapter %d holds more levels than are left; it ends with the last level",
                         source.c_str(), static_cast<int>(i) + 1);
            sizes.push_back(left);
            left = 0;
            break;
        }
        sizes.push_back(static_cast<int>(*count));
        left -= static_cast<int>(*count);
    }
    // Reached when all levels are placed while declared entries remain unread.
    if (left == 0 && sizes.size() < declared.size() && levelCount > 0)
        Log::Warning("%s: the Chapters count more levels than there are; the rest are left out", source.c_str());
    if (left > 0) {
        if (!declared.empty())
            Log::Warning("%s: the Chapters do not hold every level; the last %d make one more chapter",
                         source.c_str(), left);
        sizes.push_back(left);
    }
    return sizes;
}

std::vector<LevelEntry> ReadLevelOrder() {
    std::vector<LevelEntry> order;
    const std::string path = ResolvePath("LEVELS:Game\\LevelOrder.lua");
    LuaDataFile file;
    if (!file.Open(path)) return order;
    // Chapters count the entries of Levels as they stand in the file, so a
    // level left out below does not shift the chapters after it.
    std::vector<std::optional<double>> declared;
    // Every Chapters element is kept, as a number or as nullopt, so that ChapterSizes can name the
    // bad entry and stop there. A number passes through its text and strtod.
    if (file.PushTable("Chapters")) {
        if (file.FirstElement()) {
            do {
                std::string text;
                if (file.TopKind() == LuaDataFile::kNumber && file.ElementAsString(text))
                    declared.push_back(std::strtod(text.c_str(), nullptr));
                else
                    declared.push_back(std::nullopt);
            } while (file.NextElement());
        }
        file.EndElements();
        file.PopTable();
    }
    if (!file.PushTable("Levels")) return order;
    std::vector<std::pair<LevelEntry, int>> listed;  // entry, place in the file
    int place = 0;
    if (file.FirstElement()) {
        do {
            // place grows for every entry, kept or not, and ends as the number of entries in the
            // file, which is what ChapterSizes splits.
            const int at = place++;
            std::string name;
            if (!file.ElementAsString(name)) {
                Log::Warning("%s: an entry of Levels is not a level name", path.c_str());
                continue;
            }
            if (!ValidPlayerName(name, "level")) continue;
            // A level is kept only when LEVELS:Game holds its .lua file.
            if (!files::Exists(ResolvePath("LEVELS:Game/" + name + ".lua"))) {
                Log::Warning("%s names the level '%s', which does not exist; left out", path.c_str(), name.c_str());
                continue;
            }
            listed.push_back({{name, false, 0}, at});
        } while (file.NextElement());
    }
    file.EndElements();
    file.PopTable();
    const std::vector<int> sizes = ChapterSizes(declared, place, path);
    // Walks the running total of sizes to find the chapter that holds the entry's file position.
    // With sizes {5, 3, 2}, place 6 passes end 5 and stops at end 8, giving chapter 1. The last
    // chapter takes any place beyond the ends, and chapter ids come out in rising order.
    for (auto& [entry, at] : listed) {
        int chapter = 0;
        for (int end = sizes.empty() ? 0 : sizes[0]; chapter + 1 < static_cast<int>(sizes.size()) && at >= end;)
            end += sizes[static_cast<std::size_t>(++chapter)];
        entry.chapter = chapter;
        order.push_back(std::move(entry));
    }
    return order;
}

// True only when the name passes NameProblem while the player's directory takes no writes.
bool PlayableWithoutSaving(const std::string& name) {
    return !NameProblem(name) && !files::UserDirectoryWritable();
}

std::string UnsavedProgressNotice() {
    // told is set only when the notice is returned, so the notice comes at most once per run and
    // never while the directory is writable.
    static bool told = false;
    if (told || files::UserDirectoryWritable()) return std::string();
    told = true;
    const std::string dir = files::UserDirectory();
    // An unknown directory is named in general words.
    return "Your progress cannot be saved this time: the folder " + (dir.empty() ? std::string("for your files") : dir) +
           " cannot be written.";
}

std::string ProfileFilePath(const std::string& name) {
    return ResolvePath("LEVELS:Game/" + name + "/available.lua");
}

bool ProfileExists(const std::string& name) {
    // An unacceptable name is answered false without touching the disk.
    if (NameProblem(name)) return false;
    return files::IsDirectory(ResolvePath("LEVELS:Game/" + name));
}

bool CreateProfile(const std::string& name) {
    if (!ValidProfileName(name)) return false;
    // Start-up has warned that the player's directory takes no writes.
    if (!files::UserDirectoryWritable()) return false;
    const std::string directory = ResolvePath("LEVELS:Game/" + name);
    // The folders are made at the writing location of the path, while the warning names the
    // resolved path.
    if (!files::MakeDirectories(files::PathForWriting(directory))) {
        Log::Warning("Could not create the profile directory %s", directory.c_str());
        return false;
    }
    if (files::Exists(ProfileFilePath(name))) return true;  // never overwrite a player's progress
    // A new profile's file is made from the current level order through Progression::Save, whose
    // result is returned.
    return Progression(ReadLevelOrder(), name).Save();
}

std::vector<std::string> ListProfiles() {
    std::vector<std::string> profiles;
    const std::string games = ResolvePath("LEVELS:Game/");
    if (!files::IsDirectory(games)) {
        Log::Message("Could not check profiles, bad result.");
        return profiles;
    }
    for (const files::DirectoryEntry& entry : files::List(ResolvePath("LEVELS:Game/*"))) {
        // Every folder not beginning with "." counts as a profile. Names are not checked here, so
        // ProfileExists or ValidProfileName may still refuse one that is listed.
        if (!entry.isDirectory || entry.name.empty() || entry.name.front() == '.') continue;
        profiles.push_back(entry.name);
    }
    return profiles;
}

// Progression -------------------------------------------------------------------

void Progression::Load(const std::string& profile) { Read(profile, true); }

// Look reads only for showing: a file that does not read is left as it is and shown as new, while
// Load copies it aside.
void Progression::Look(const std::string& profile) { Read(profile, false); }

void Progression::Read(const std::string& profile, bool keepDamaged) {
    // The state of an earlier read is cleared and the flags of the order's levels reset. The level
    // list itself is kept, and only names in it are looked up in the file.
    profile_ = profile;
    completedAll_ = false;
    keepOldFile_ = false;
    current_ = 0;
    for (LevelEntry& entry : levels_) entry.available = false;

    const std::string path = ProfileFilePath(profile);
    bool read = false;
    if (!NameProblem(profile) && files::Exists(path)) {
        // Always the file as it is on disk now: the player may have copied a
        // profile in since the game last read it.
        if (LuaObjectManager* cache = GetLuaObjectManager()) {
            cache->Forget(path);
            cache->Forget(files::Locate(path));
        }
        LuaDataFile file;
        if (file.Open(path) && file.PushTable("Levels")) {
            read = true;
            // Levels missing from the file stay locked, and names in the file that are not in the
            // order are ignored.
            for (LevelEntry& entry : levels_) {
                bool available = false;
                if (file.GetBoolean(entry.name, available)) entry.available = available;
            }
            bool completed = false;
            if (file.GetBoolean("completed_all_levels", completed)) completedAll_ = completed;
            file.PopTable();
        } else if (!keepDamaged) {
            Log::Warning("The profile '%s' does not read; shown as new", profile.c_str());
        } else {
            const std::string damaged = files::Locate(path);
            Log::Warning("Failed to load profile '%s' (%s): it is damaged; the profile starts afresh",
                         profile.c_str(), damaged.c_str());
            std::string kept;
            // keepOldFile_ is set when the copy fails, and Save then refuses, so the damaged file
            // is not written over. notice_ waits for TakeNotice.
            keepOldFile_ = !KeepDamagedFile(path, kept);
            notice_ = "The saved progress of " + profile + " is damaged, so you start afresh. " +
                      (keepOldFile_ ? "It could not be copied aside, so it stays as it is at " + damaged +
                                          " and this profile's progress will not be saved."
                                    : "The damaged file was kept as " + kept + ".");
        }
    }
    // Logged when the file does not exist, as for a new profile. A name refused by NameProblem
    // whose file exists logs nothing here.
    if (!read && !files::Exists(path)) Log::Message("Failed to load profile '%s' (%s)", profile.c_str(), path.c_str());

    // The first level is always playable. A profile that completed everything starts the search
    // from the last level, so NextLevel wraps it to level 0 or, with flags {T, T, T, F, F}, lands
    // on level 3, the first one added later.
    if (!levels_.empty()) levels_.front().available = true;
    if (completedAll_ && !levels_.empty()) current_ = static_cast<int>(levels_.size()) - 1;
    NextLevel();
}

bool Progression::Save() const {
    saveProblem_.clear();
    if (!ValidProfileName(profile_)) {
        saveProblem_ = "\"" + profile_ + "\" is not a name a folder can have";
        return false;
    }
    // No saveProblem_ is set on this path.
    if (!files::UserDirectoryWritable()) return false;  // warned once at start-up
    const std::string path = ProfileFilePath(profile_);
    if (keepOldFile_) {
        Log::Warning("Not saving profile '%s': its damaged file %s could not be copied aside", profile_.c_str(),
                     path.c_str());
        saveProblem_ = "the damaged file is kept as it is";
        return false;
    }
    LuaDataFile writer;
    // errno is cleared so that a value left after a failed create comes from that attempt.
    errno = 0;
    if (!writer.CreateForWriting(files::PathForWriting(path))) {
        saveProblem_ = errno ? files::DescribeWriteError(errno) : std::string("the file could not be made");
        return false;
    }
    // The table holds every level of the order by name with its flag, and completed_all_levels
    // only when it is true; these are the keys Read looks up.
    writer.NewTable("Levels");
    if (!writer.PushTable("Levels")) return false;
    for (const LevelEntry& entry : levels_) writer.SetBoolean(entry.name, entry.available);
    if (completedAll_) writer.SetBoolean("completed_all_levels", true);
    writer.PopTable();
    // Cleared first so that what WriteProblem reports afterwards belongs to this write.
    files::ForgetWriteProblem();
    if (writer.WriteTable(files::PathForWriting(path), "Levels")) return true;
    saveProblem_ = files::WriteProblem().empty() ? std::string("the file could not be written") : files::WriteProblem();
    return false;
}

// Puts current_, clamped into range first, on the level just before the first locked one at or
// after it. With flags {T, T, F} and current 0, locked level 2 is found, so current becomes 1.
// With no locked level ahead, a completed profile moves one on, wrapping from the last level to 0,
// and any other goes to the last level.
void Progression::NextLevel() {
    const int count = static_cast<int>(levels_.size());
    if (count == 0) {
        current_ = 0;
        return;
    }
    const int start = current_ < 0 ? 0 : (current_ >= count ? count - 1 : current_);
    for (int i = start; i < count; ++i) {
        if (!levels_[static_cast<std::size_t>(i)].available) {
            current_ = i > 0 ? i - 1 : 0;
            return;
        }
    }
    if (completedAll_)
        current_ = start + 1 >= count ? 0 : start + 1;
    else
        current_ = count - 1;
}

bool Progression::LevelWon() {
    const int count = static_cast<int>(levels_.size());
    if (count == 0) return true;
    // The level won is open too: a profile that completed the order before
    // it grew plays the first new level before it was unlocked.
    if (current_ >= 0 && current_ < count) levels_[static_cast<std::size_t>(current_)].available = true;
    // A level after it is unlocked, and unlocking a locked one clears completedAll_. Winning the
    // last level sets completedAll_, so with 3 levels and current 2, NextLevel then wraps to level
    // 0.
    if (current_ < count - 1) {
        LevelEntry& next = levels_[static_cast<std::size_t>(current_ + 1)];
        // A level newly unlocked: not every level is completed any more.
        if (!next.available) completedAll_ = false;
        next.available = true;
    }
    else
        completedAll_ = true;
    bool saved = true;
    // A failed save while the directory is writable is logged and returned as false. With an
    // unwritable directory the win is not reported as a failure.
    if (!Save() && files::UserDirectoryWritable()) {
        Log::Warning("Could not save the progress of profile '%s'", profile_.c_str());
        saved = false;
    }
    // NextLevel runs even after a failed save, so play moves on.
    NextLevel();
    return saved;
}

std::string Progression::TakeNotice() {
    std::string notice;
    // The swap leaves notice_ empty, so each notice is handed out once.
    notice.swap(notice_);
    return notice;
}

void Progression::SetCurrentLevel(const std::string& name) {
    // An unknown name leaves level 0, and for a name listed twice the last match wins.
    current_ = 0;
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (levels_[i].name == name) current_ = static_cast<int>(i);
}

std::string Progression::CurrentName() const {
    if (current_ < 0 || current_ >= static_cast<int>(levels_.size())) return std::string();
    return levels_[static_cast<std::size_t>(current_)].name;
}

std::vector<std::string> Progression::AvailableNames() const {
    std::vector<std::string> names;
    for (const LevelEntry& entry : levels_)
        if (entry.available) names.push_back(entry.name);
    return names;
}

}  // namespace zubo
