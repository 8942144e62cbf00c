#pragma once
// The launcher, zubo-launcher: checks that the machine has the OpenGL the
// game draws with (3.3 core) and starts the game, or tells the player which
// version is needed and which one was found.

#include <cstdint>
#include <optional>
#include <string>

namespace zubo::launcher {

// A version as major.minor with an optional letter (1 "a" … 26 "z", 0 none).
struct Version {
    int major = 0;
    int minor = 0;
    int letter = 0;
};

// (major x 256 + minor) x 256 + letter.
std::uint32_t VersionNumber(const Version& version);
// "%d.%d", or "%d.%d%c" with the lower-case letter; at most 9 characters.
std::string VersionText(const Version& version);

// What the game needs.
constexpr Version kRequired{3, 3, 0};
bool Sufficient(const Version& found);

// The version at the start of a driver's version text ("4.5 (Core Profile)
// Mesa 22.3.6", "OpenGL ES 3.2 …", "3.3.0 NVIDIA 535.1"); 0.0 when it names none.
Version ParseGlVersion(const std::string& text);

// The message for a version that is too old.
constexpr const char* kTitle = "Invalid OpenGL Version";
std::string TooOldMessage(const Version& found);

// The options the game gets: the launcher's command line without its first
// word (as a program is started with the command line as its only argument,
// whose first word is taken for the program's name).
std::string GameCommandLine(const std::string& launcherCommandLine);

// The whole launcher. Answers the exit status: 0 when the game was started
// (or starting it failed), 1 when the OpenGL version is too old.
int Run(const std::string& commandLine, const std::string& launcherPath);

}  // namespace zubo::launcher
