#pragma once
// Quitting on SIGINT and SIGTERM: the first asks the game to quit (the main
// loop sees it as it sees the window being closed); a second ends the process
// at once, for a game that no longer reaches its main loop.

namespace zubo::platform {

// Installs the handlers; call before the window is made.
void InstallQuitSignals();

// True once a quit signal has arrived.
bool QuitSignalled();

}  // namespace zubo::platform
