/*
 * Checks the OpenGL version that the platform reports. If it is at least kRequired, the game
 * starts with the launcher's first word removed from the command line; otherwise an error box
 * appears and Run returns 1. Versions are compared as one number with the major, minor and letter
 * fields packed in base 256.
 */
#include "launcher/Launcher.h"

#include <cctype>
#include <cstdio>

#include "platform/Launching.h"

namespace zubo::launcher {

// Version 2.1 with letter 2 gives (2*256+1)*256+2 = 131330. The ordering holds while minor and
// letter stay under 256.
std::uint32_t VersionNumber(const Version& v) {
    return (static_cast<std::uint32_t>(v.major) * 256 + static_cast<std::uint32_t>(v.minor)) * 256 +
           static_cast<std::uint32_t>(v.letter);
}

std::string VersionText(const Version& v) {
    char text[10];
    // Letters 1 to 26 print as a to z. Any other letter value prints no letter.
    if (v.letter >= 1 && v.letter <= 26)
        std::snprintf(text, sizeof text, "%d.%d%c", v.major, v.minor, 'a' + v.letter - 1);
    else
        std::snprintf(text, sizeof text, "%d.%d", v.major, v.minor);
    return text;
}

bool Sufficient(const Version& found) { return VersionNumber(found) >= VersionNumber(kRequired); }

Version ParseGlVersion(const std::string& text) {
    // The first "digits.digits" in the text.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
        // Skipping a digit that follows a digit means each number is read from its first digit
        // only.
        if (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) continue;
        std::size_t j = i;
        int major = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && major < 1000)
            major = major * 10 + (text[j++] - '0');
        // A number with no ".digit" after it is passed over, so "GL 4 3.3" gives 3.3.
        if (j + 1 >= text.size() || text[j] != '.' || !std::isdigit(static_cast<unsigned char>(text[j + 1])))
            continue;
        ++j;
        int minor = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && minor < 1000)
            minor = minor * 10 + (text[j++] - '0');
        return Version{major, minor, 0};
    }
    return Version{};
}

std::string TooOldMessage(const Version& found) {
    return "OpenGL " + VersionText(kRequired) + " required!\nYou have " + VersionText(found) + " installed.";
}

std::string GameCommandLine(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
    // "  zubo -x" gives "-x", and a line with one word gives "".
    if (i < line.size()) ++i;  // the blank after the first word
    return line.substr(i);
}

int Run(const std::string& commandLine, const std::string& launcherPath) {
    std::string error;
    const std::optional<std::string> driver = platform::ProbeOpenGlVersion(error);
    const Version found = driver ? ParseGlVersion(*driver) : Version{};
    if (!Sufficient(found)) {
        platform::ShowErrorBox(kTitle, TooOldMessage(found));
        return 1;
    }
    // A failed start is only reported on stderr, and Run still returns 0.
    if (!platform::StartProgram("zubo", GameCommandLine(commandLine), launcherPath, error))
        std::fprintf(stderr, "zubo-launcher: could not start the game: %s\n", error.c_str());
    return 0;
}

}  // namespace zubo::launcher
