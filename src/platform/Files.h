#pragma once
// The few file operations the game's file layer needs from the system beyond
// std::filesystem: reading a file that must be a plain file of bounded size,
// and replacing a file so that a crash or a power cut leaves either the old
// or the new contents. Paths here are real paths on disk.

#include <cstddef>
#include <string>

namespace zubo::platform {

enum class ReadResult {
    kOk,
    kMissing,     // no such file
    kNotRegular,  // a directory, a device such as /dev/zero, a pipe...: never read
    kTooLarge,    // longer than the limit: read no further
    kFailed,      // opening or reading failed otherwise
};

// Reads the regular file whole, at most maxBytes. Only on kOk does `contents`
// hold the file; otherwise it is left empty.
ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& contents);

// Writes the bytes to a new file beside `target` and renames it over the
// target: the new file is synced before the rename and the directory after
// it. An existing target's permission bits are kept; a new file gets the
// usual 0666 less the umask. On failure the target is untouched, no
// temporary file is left behind and the result is false. A write that
// succeeds removes the temporary files beside the target that writes of
// processes no longer running left behind (a kill, a crash, a power cut).
bool ReplaceFile(const std::string& target, const std::string& contents);

}  // namespace zubo::platform
