#pragma once
// The game program: options, window, subsystems, main loop and shutdown.

#include <string>
#include <vector>

namespace zubo {

// Runs the game with the command-line text (program name excluded) and
// returns the process exit status.
int RunGame(const std::string& commandLine);

// Joins process arguments (after the program name) with single blanks.
std::string JoinArguments(int argc, const char* const* argv);

// What the program entry does with an error that escaped the game: the
// text is logged as a fatal error ("Fatal: %s") without leaving at once,
// the started subsystem rows are shut down in reverse order, the window is
// closed, and the exit status is returned (never 0).
int EndAfterError(const std::string& text);

struct SubsystemRow;
class SubsystemTable;
// Starts the rows as the game's table. The table lives outside RunGame's
// frame, so that an error leaving RunGame still finds it to shut down.
SubsystemTable& StartGameSubsystems(std::vector<SubsystemRow> rows);
// Stops the started rows in reverse order and closes the window; nothing
// when the game has not started.
void ShutDownGame();

namespace platform {
class Window;
}
// The game window; exists before the subsystems start and after they stop.
platform::Window* GameWindow();

// Focus flag: while set the game updates; while clear it only redraws.
bool HasFocus();

}  // namespace zubo
