#pragma once
// What the launcher asks of the system: the OpenGL version of the driver,
// a message box, and starting the game without waiting for it.

#include <optional>
#include <string>

namespace zubo::platform {

// The version text (GL_VERSION) of an OpenGL 3.3 core context made on a
// hidden window; when the driver cannot make one, that of the context it
// makes by default. None when it makes no context at all (why in `error`).
std::optional<std::string> ProbeOpenGlVersion(std::string& error);

// A message box with the error icon; written to standard error as well.
void ShowErrorBox(const std::string& title, const std::string& text);

// Starts the program without waiting for it, with the text as its one
// argument (none when empty). The program is looked for beside the running
// program (`besidePath` when the system does not tell its file), then in the
// absolute directories of the search path; never in the current directory.
bool StartProgram(const std::string& name, const std::string& argument, const std::string& besidePath,
                  std::string& error);

}  // namespace zubo::platform
