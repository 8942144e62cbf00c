/*
 * Reads and writes level files through a LuaDataFile. CheckLevel validates the name, runs the
 * file, checks the Version and confirms the Properties and Objects tables, leaving the reader
 * inside "Level". ReadLevel then reads that same reader into a mode in a fixed order: Properties,
 * Objects, Night, moods. Along the way it sets the World's gravity and night colour. WriteLevel
 * builds the same table layout from a mode and the World, so each key it writes is one that
 * ReadLevel looks for; LevelNames lists the level folder.
 */
#include "world/LevelFile.h"

#include <cerrno>
#include <cmath>
#include <memory>

#include "behaviours/EmotionManager.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/Gravity.h"
#include "sound/SoundInterface.h"
#include "world/GamePart.h"
#include "world/World.h"

namespace zubo {
namespace {

// True only when neither coordinate is NaN or infinite.
bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Opaque white: a level drawn as its pictures are.
constexpr std::uint32_t kDaylight = 0xFFFFFFFFu;

// The "gravity" property as the World's gravity. Values outside the range a
// script may set are brought into it; a missing or broken value gives the
// gravity a fresh World starts with.
float LevelGravityFrom(LuaDataFile& reader, const std::string& level) {
    // The file holds the level's value and the World holds ten times it: a file value of 2.5 gives
    // 25.0, and a value of 2000 is first clamped to kMaxLevelGravity.
    double gravity = 0.0;
    if (!reader.GetNumber("gravity", gravity)) {
        Log::Warning("Level %s has no gravity; using %d", level.c_str(), LevelGravity(World::kStartGravity));
        return World::kStartGravity;
    }
    // NaN and infinities are refused here, because the range check below would let NaN through:
    // every comparison with NaN is false.
    if (!std::isfinite(gravity)) {
        Log::Warning("Level %s has a gravity that is not a number; using %d", level.c_str(),
                     LevelGravity(World::kStartGravity));
        return World::kStartGravity;
    }
    // The clamp keeps the sign: a value beyond -kMaxLevelGravity becomes -kMaxLevelGravity, not
    // the positive bound.
    if (gravity > kMaxLevelGravity || gravity < -kMaxLevelGravity) {
        const double clamped = gravity > 0 ? kMaxLevelGravity : -kMaxLevelGravity;
        Log::Warning("Level %s asks for gravity %g; using %g", level.c_str(), gravity, clamped);
        gravity = clamped;
    }
    return static_cast<float>(gravity * 10.0);
}

// A missing key is daylight without a warning; only a present but unusable value is logged.
std::uint32_t LevelNightFrom(LuaDataFile& reader, const std::string& level) {
    double night = kDaylight;
    if (!reader.GetNumber("Night", night)) return kDaylight;
    // Only whole numbers from 0 to 0xFFFFFFFF pass. NaN fails both comparisons, and 0.5 fails the
    // floor test, so either gives daylight before the cast could misbehave.
    if (!(night >= 0.0 && night <= kDaylight) || night != std::floor(night)) {
        Log::Warning("Level %s has a Night that is not a colour; using daylight", level.c_str());
        return kDaylight;
    }
    return static_cast<std::uint32_t>(night);
}

// A missing "BuildMusic" table leaves the playlist as it was; a present one replaces it, even if
// none of its songs are valid.
void ReadBuildMusic(LuaDataFile& reader, GamePart& mode) {
    if (!reader.PushTable("BuildMusic")) return;
    mode.MusicList().clear();
    SoundInterface* sound = GetSoundInterface();
    // Keys are read as music0, music1, … until the first one that is missing, so a gap ends the
    // list. With keys music0, music1 and music3, only the first two are read.
    for (int i = 0;; ++i) {
        std::string song;
        if (!reader.GetString("music" + std::to_string(i), song)) break;
        // An unknown song, or no sound interface at all, skips only that entry; the loop goes on
        // to the next key.
        if (sound && sound->IsSong(song))
            mode.MusicList().push_back(song);
        else
            Log::Message("trying to load invalid song: %s\n", song.c_str());
    }
    // Popped only after a successful PushTable, which keeps the reader's table depth balanced with
    // the early return above.
    reader.PopTable();
}

// One element of "Objects": the object made from its blueprint and its
// record, or null (logged).
Object* ReadObject(LuaDataFile& reader, ObjectManager& manager, const std::string& level) {
    std::string blueprint;
    if (!reader.GetString("blueprint", blueprint)) {
        Log::Warning("Level %s: an object names no blueprint; it is left out", level.c_str());
        return nullptr;
    }
    // From here on, every failure deletes the object it made, so a refused entry leaves nothing
    // behind in the manager.
    Object* object = manager.CreateObject(blueprint);
    if (!object) {
        Log::Warning("Level %s: no object can be made from blueprint %s; it is left out", level.c_str(),
                     blueprint.c_str());
        return nullptr;
    }
    // A failed Load is not logged here, unlike the other refusals.
    if (!object->Load(reader)) {
        manager.DeleteObject(object);
        return nullptr;
    }
    if (!Finite(object->GetPosition()) || !Finite(object->GetFacing())) {
        Log::Warning("Level %s: object %d (%s) has a position or facing that is not a number; it is left out",
                     level.c_str(), object->Id(), blueprint.c_str());
        manager.DeleteObject(object);
        return nullptr;
    }
    return object;
}

void ReadObjects(LuaDataFile& reader, GamePart& mode, const std::string& level) {
    // EndElements is still called when there is no first element, so every FirstElement is paired
    // with it.
    if (!reader.FirstElement()) {
        reader.EndElements();
        return;
    }
    // Counts only objects that were actually added, so refused entries do not use up the cap.
    std::size_t count = 0;
    do {
        // The cap is checked before the next element is read. With exactly kMaxLevelObjects valid
        // entries, the loop ends through NextElement and nothing is logged; a further entry
        // triggers the warning.
        if (count == kMaxLevelObjects) {
            Log::Warning("Level %s holds more than %zu objects; the rest are left out", level.c_str(),
                         kMaxLevelObjects);
            break;
        }
        if (Object* object = ReadObject(reader, mode.Manager(), level)) {
            mode.Objects().AddObject(object);
            ++count;
        }
    } while (reader.NextElement());
    reader.EndElements();
}

}  // namespace

// The checks run in order and the first match is the one reported: "../a" is refused for its
// separator, not for its "..". Bytes at 0x80 and above pass, so UTF-8 names are kept.
bool ValidLevelName(const std::string& name, const char* use) {
    const char* problem = nullptr;
    if (name.empty())
        problem = "it is empty";
    else if (name.find_first_of("/\\") != std::string::npos)
        problem = "it holds a path separator";
    else if (name.find("..") != std::string::npos)
        problem = "it holds \"..\"";
    else if (name.find(':') != std::string::npos)
        problem = "it holds a drive or alias prefix";
    else
        for (unsigned char c : name)
            if (c < 0x20 || c == 0x7F) problem = "it holds a control character";
    if (!problem) return true;
    Log::Warning("Refusing to %s level \"%s\": %s", use, name.c_str(), problem);
    return false;
}

std::string LevelPath(const std::string& name) { return "LEVELS:Game/" + name + ".lua"; }

namespace {

// Empty means the file ran but defined no "Level" table. The reader is then left at its globals,
// which ReadLevel detects with InGlobals.
enum class Opened { Level, Empty, Failed };

// Opens the level's file and enters its "Level" table once its Version is
// checked; Empty for a file without that table.
Opened OpenLevel(const std::string& name, LuaDataFile& reader) {
    if (!ValidLevelName(name, "load")) return Opened::Failed;
    const std::string path = ResolvePath(LevelPath(name));
    // This is checked before Open so that a missing file gets its own message rather than the
    // generic one.
    if (!files::Exists(path)) {
        Log::Message("Cannot load level %s: there is no such file", name.c_str());
        return Opened::Failed;
    }
    // A level whose script failed, ran out of memory or was stopped is not
    // loaded at all: what it left behind depends on where it stopped.
    if (!reader.Open(path)) {
        Log::Message("Cannot load level %s", name.c_str());
        return Opened::Failed;
    }
    // Past this point the reader is inside "Level", which is where CheckLevel and ReadLevel expect
    // it.
    if (!reader.PushTable("Level")) return Opened::Empty;
    double version = 0.0;
    // Only the whole part is compared, so 1000.5 is accepted and 1001 is not. A missing or
    // non-finite Version fails as well.
    if (!reader.GetNumber("Version", version) || !std::isfinite(version) ||
        std::trunc(version) != kLevelVersion) {
        Log::Message("Cannot load level %s. Wrong version!", name.c_str());
        return Opened::Failed;
    }
    return Opened::Level;
}

}  // namespace

LevelRead CheckLevel(const std::string& name, LuaDataFile& reader) {
    switch (OpenLevel(name, reader)) {
    case Opened::Failed: return LevelRead::Failed;
    // A file without a "Level" table counts as loaded; ReadLevel then reads it as an empty level.
    case Opened::Empty: return LevelRead::Loaded;
    case Opened::Level: break;
    }
    // Each table is entered only to prove that it exists and is popped at once, leaving the reader
    // back in "Level" for ReadLevel.
    for (const char* table : {"Properties", "Objects"}) {
        if (!reader.PushTable(table)) return LevelRead::Failed;
        reader.PopTable();
    }
    return LevelRead::Loaded;
}

LevelRead ReadLevel(const std::string& name, LuaDataFile& reader, GamePart& mode, World* world,
                    std::string& screenFile) {
    // The default screen is "LEVELS:Game/<name>.gui", used when Properties names no "GUI".
    screenFile = "LEVELS:Game/" + name + ".gui";
    // CheckLevel left a file without the "Level" table at its globals.
    if (world) world->SetLevelModulate(kDaylight);
    if (reader.InGlobals()) return LevelRead::Loaded;  // an empty level
    if (!reader.PushTable("Properties")) return LevelRead::Failed;
    std::string screen;
    // Most levels have no screen of their own; only one that the level names
    // and that is missing is worth a warning.
    bool named = reader.GetString("GUI", screen);
    // A named screen that fails CheckDataName is dropped entirely: screenFile comes back empty and
    // nothing is loaded.
    if (named && !CheckDataName(screen, "screen")) {
        named = false;
        screenFile.clear();
    }
    if (named) screenFile = "LEVELS:Game/" + screen;
    // A named screen is loaded without an existence check, so a missing one can be reported. The
    // default screen is loaded only when its file exists.
    if (!screenFile.empty() && (named || files::Exists(ResolvePath(screenFile)))) mode.GetScreen().Load(screenFile);
    std::string picture;
    // Pictures are names in the picture folder; "" shows none.
    if (reader.GetString("BackgroundPicture", picture) && (picture.empty() || CheckDataName(picture, "picture")))
        mode.SetBackgroundPicture(picture);
    if (reader.GetString("ForegroundPicture", picture) && (picture.empty() || CheckDataName(picture, "picture")))
        mode.SetForegroundPicture(picture);
    std::string hint;
    // Hint and Goal are set only when present; WriteLevel likewise writes them only when they are
    // not empty.
    if (reader.GetString("Hint", hint)) mode.SetHint(hint);
    std::string goal;
    if (reader.GetString("Goal", goal)) mode.SetGoal(goal);
    // Read even when there is no World, so that a broken gravity is still logged.
    const float gravity = LevelGravityFrom(reader, name);
    if (world) world->SetGravity(gravity);
    ReadBuildMusic(reader, mode);
    // Properties must be popped before Objects is pushed, because both are entries of "Level".
    reader.PopTable();

    if (!reader.PushTable("Objects")) return LevelRead::Failed;
    ReadObjects(reader, mode, name);
    reader.PopTable();

    // "Night" is the colour every level object is drawn with: night levels
    // darken their pieces so that only lamps show them. A level without one,
    // or with one that is not a colour, is in daylight.
    if (world) world->SetLevelModulate(LevelNightFrom(reader, name));

    // A level without moods still gets an emotion manager, without bodies.
    auto emotions = std::make_unique<EmotionManager>(mode.Manager(), &mode);
    // The mood body is added to the play list so that it takes part, while WriteLevel leaves it
    // out of "Objects" because the emotion manager saves it.
    emotions->Load(reader);
    if (Object* body = emotions->GetCurrentObject()) mode.Objects().AddObject(body);
    mode.SetEmotionManager(std::move(emotions));
    return LevelRead::Loaded;
}

bool WriteLevel(const std::string& name, GamePart& mode, const World* world, std::string* problem) {
    std::string ignored;
    // `why` refers to the caller's string or a local one, so every failure path below can assign
    // to it without a null check.
    std::string& why = problem ? *problem : ignored;
    // Tested before ValidLevelName, which would also refuse an empty name, so that the player gets
    // the plainer message.
    if (name.empty()) {
        Log::Message("Trying to save with no filename!");
        why = "it has no name";
        return false;
    }
    if (!ValidLevelName(name, "save")) {
        why = "\"" + name + "\" is not a name a file can have";
        return false;
    }
    const std::string path = ResolvePath(LevelPath(name));
    LuaDataFile writer;
    // errno is cleared first so that a value left over from earlier is not reported as this
    // failure.
    errno = 0;
    if (!writer.CreateForWriting(path)) {
        const int error = errno;
        // In order: the writable folder cannot be found at all, then a real errno described in
        // words, then a generic message when CreateForWriting set no errno.
        why = files::PathForWriting(path).empty() ? std::string("the folder for your files cannot be written")
              : error                             ? files::DescribeWriteError(error)
                                                  : std::string("the file could not be made");
        return false;
    }

    writer.NewTable("Level");
    writer.PushTable("Level");
    writer.SetNumber("Version", kLevelVersion);
    writer.NewTable("Properties");
    if (writer.PushTable("Properties")) {
        writer.SetString("BackgroundPicture", mode.BackgroundPicture());
        writer.SetString("ForegroundPicture", mode.ForegroundPicture());
        writer.SetString("PlayMusic", mode.MusicSetting());
        writer.SetString("PlayAmbient", mode.AmbientSetting());
        // Without a World, the start gravity is written, so the file reads back to the gravity a
        // fresh World has.
        writer.SetNumber("gravity", LevelGravity(world ? world->Gravity() : World::kStartGravity));
        if (!mode.Hint().empty()) writer.SetString("Hint", mode.Hint());
        if (!mode.Goal().empty()) writer.SetString("Goal", mode.Goal());
        writer.NewTable("BuildMusic");
        if (writer.PushTable("BuildMusic")) {
            const std::vector<std::string>& music = mode.MusicList();
            // Keys are written consecutively from music0, which is the unbroken run that
            // ReadBuildMusic reads until its first gap.
            for (std::size_t i = 0; i < music.size(); ++i) writer.SetString("music" + std::to_string(i), music[i]);
            writer.PopTable();
        }
        writer.PopTable();
    }
    // Pending adds and removes are applied first, so the list written is the one in play.
    mode.Objects().Flush();
    EmotionManager* emotions = mode.Emotions();
    const Object* chosenBody = emotions ? emotions->GetCurrentObject() : nullptr;
    writer.NewTable("Objects");
    if (writer.PushTable("Objects")) {
        const std::vector<Object*>& objects = mode.Objects().GetObjects();
        // The list is walked from last to first. Hidden objects and the body the moods show are
        // skipped; the emotion manager saves that body on its own below.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            Object* object = *it;
            if (object == chosenBody || !object->GetVisibility()) continue;
            // Each entry is keyed by "object" followed by the id, for example "object17".
            const std::string entry = "object" + std::to_string(object->Id());
            writer.NewTable(entry);
            // Only an entry that was entered successfully is popped, which keeps the writer's
            // depth matched.
            if (!writer.PushTable(entry)) continue;
            writer.SetString("blueprint", object->GetBlueprintName());
            object->Save(writer);
            writer.PopTable();
        }
        writer.PopTable();
    }
    if (emotions) emotions->Save(writer);
    writer.SetNumber("Night", world ? world->LevelModulate() : kDaylight);
    writer.PopTable();
    // The write problem is cleared just before WriteTable, so a problem reported afterwards
    // belongs to this write only. When none is reported, size is given as the cause.
    files::ForgetWriteProblem();
    if (writer.WriteTable(path, "Level")) return true;
    why = files::WriteProblem().empty() ? std::string("the level is too large") : files::WriteProblem();
    return false;
}

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const files::DirectoryEntry& entry : files::List(ResolvePath("LEVELS:Game/*.lua"))) {
        // Directories are skipped, and so are names too short to hold ".lua": "Cave.lua" becomes
        // "Cave".
        if (entry.isDirectory || entry.name.size() < 4) continue;
        names.push_back(entry.name.substr(0, entry.name.size() - 4));
    }
    return names;
}

}  // namespace zubo
