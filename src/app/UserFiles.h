#pragma once
// Where the game's files are: the shipped data (the working directory, found
// from the program's own location when no -wkdir is given) and the player's
// own directory, $XDG_DATA_HOME/zubo (~/.local/share/zubo by default), which
// holds profiles, saved levels, "localexec.lua", screenshots and crash
// reports. Reads look in the player's directory first, writes go only there.

#include <string>

namespace zubo {

// The shipped data next to an installed program: <prefix>/share/zubo for a
// program in <prefix>/bin, when it holds "alias.lua"; "" otherwise.
std::string InstalledDataDirectory(const std::string& programDirectory);

// $XDG_DATA_HOME/zubo, or "" when the system names no home.
std::string PlayerDirectory();

// Puts the player's directory over the working directory in the file layer.
// A directory that cannot be made or written gives one warning; the game
// then reads the shipped data only and keeps nothing it would write.
void SetUpPlayerFiles();

// The player's folder for screenshots: <player directory>/Screenshots.
std::string ScreenshotDirectory();

}  // namespace zubo
