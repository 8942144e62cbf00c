#pragma once
// The crash report. When the game dies of a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) or of an exception nothing caught, the handler
// writes "ERRORLOG.TXT" beside the program (in the player's data directory
// when the program's own directory cannot take it): what happened and
// where, the machine, the registers, the bytes at the instruction pointer,
// the stack and the loaded modules. A program "XCrashReport" lying beside
// the game is then started with the game's file name. Last the signal is
// given back to the system, so the process ends by it and a core dump or a
// debugger still sees the crash.
//
// The handler runs at most once and uses only what is safe in a signal
// handler; everything else is prepared when it is installed.

#include <string>

namespace zubo::platform {

constexpr const char* kCrashReportName = "ERRORLOG.TXT";
constexpr const char* kCrashReporterName = "XCrashReport";

// Arms the handler for the rest of the process; argv0 names the program
// when /proc cannot.
void InstallCrashHandler(const char* argv0);

// Where a crash report goes when it cannot go beside the program:
// $XDG_DATA_HOME/zubo, else $HOME/.local/share/zubo (an unset or empty
// variable, or one that is not an absolute path, counts as missing); empty
// when neither is known.
std::string CrashReportFallbackDirectory(const char* xdgDataHome, const char* home);

}  // namespace zubo::platform
