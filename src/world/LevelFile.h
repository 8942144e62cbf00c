#pragma once
// The level file: "LEVELS:Game/" + level name + ".lua", one global table
// "Level" with the Version, the Properties (screen, pictures, gravity,
// build music), the objects, the main character's moods and the night
// colour. The building modes read it into their mode; the level editor
// writes it.

#include <cstddef>
#include <string>
#include <vector>

namespace zubo {

class GamePart;
class LuaDataFile;
class World;

constexpr int kLevelVersion = 1000;
// The most objects a level holds: those read from its file past this many
// are left out, and World_CreateObject makes none past it in a run.
constexpr std::size_t kMaxLevelObjects = 2000;

// A level name is one file name: not empty, no path separator, no "..", no
// drive or alias prefix (":"), no control character. Anything else is
// refused with a warning naming the use ("load", "save").
bool ValidLevelName(const std::string& name, const char* use);

// "LEVELS:Game/" + name + ".lua".
std::string LevelPath(const std::string& name);

enum class LevelRead {
    Loaded,  // the table was read (a file without the table reads as empty)
    Failed,  // no such file, a file that does not run, a wrong Version, or no
             // Properties or Objects table
};

// Opens the level's file into the reader and checks it, without touching
// any mode: a level that fails here is never cleared away for nothing. A
// level that passes is read from the same reader by ReadLevel, so that its
// file runs once.
LevelRead CheckLevel(const std::string& name, LuaDataFile& reader);

// Reads the level CheckLevel passed into the mode, whose level has been
// cleared: pictures, the World's gravity, the build music, the objects and
// the moods, and loads the level's screen into the mode's screen.
// `screenFile` receives the level's screen path.
LevelRead ReadLevel(const std::string& name, LuaDataFile& reader, GamePart& mode, World* world,
                    std::string& screenFile);

// Writes the mode's level: every visible object of its list from last to
// first, except the body the moods show now, and the moods on their own.
// Replaces the file atomically; false (logged, and why in `problem` in words
// for the player) when nothing was written.
bool WriteLevel(const std::string& name, GamePart& mode, const World* world, std::string* problem = nullptr);

// The level names on offer: every "*.lua" in "LEVELS:Game/" without the
// extension, in the order the directory search returns them.
std::vector<std::string> LevelNames();

}  // namespace zubo
