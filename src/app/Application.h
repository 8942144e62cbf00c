#pragma once
// The game program: options, window, subsystems, main loop and shutdown.

#include <string>

namespace zubo {

// Runs the game with the command-line text (program name excluded) and
// returns the process exit status.
int RunGame(const std::string& commandLine);

// Joins process arguments (after the program name) with single blanks.
std::string JoinArguments(int argc, const char* const* argv);

namespace platform {
class Window;
}
// The game window; exists before the subsystems start and after they stop.
platform::Window* GameWindow();

// Focus flag: while set the game updates; while clear it only redraws.
bool HasFocus();

}  // namespace zubo
