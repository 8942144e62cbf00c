#pragma once
// Where the desktop keeps a player's own files, and where the game's program
// lies: the directories the game needs to behave like the other programs on
// a Linux desktop. Paths are real paths on disk.

#include <string>

namespace zubo::platform {

// The base of the player's data files: $XDG_DATA_HOME when it is set to an
// absolute path, else ~/.local/share ($HOME, or the password entry's home
// when HOME is unset). "" when no home can be found.
std::string UserDataHome();

// The directory that holds the running program (from /proc/self/exe), with no
// trailing '/'; "" when it cannot be read.
std::string ProgramDirectory();

// Creates the directory and its missing parents (mode 0700 for the ones it
// makes, as the desktop's base directories are) and checks that a file can
// be made in it. False, with `why` filled, when either fails.
bool PrepareWritableDirectory(const std::string& path, std::string& why);

}  // namespace zubo::platform
