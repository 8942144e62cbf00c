#pragma once
// The game's file layer: every file the game reads, writes or lists goes
// through here once its logical path has been resolved (PathAliases.h).
//
// The data was written on Windows, so names use both '\' and '/' and mixed
// case. Every function here first turns '\' into '/'. When the exact name
// does not exist, each path component is matched without regard to case, and
// a trailing blank on a directory name is ignored, as Windows ignores it.

#include <cstddef>
#include <string>
#include <vector>

namespace zubo {
namespace files {

// The path with every '\' turned into '/'.
std::string Normalise(const std::string& path);

// The real path on disk of an existing file or directory, or "" when none
// matches. The exact name wins over a case-insensitive match.
std::string Locate(const std::string& path);

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);

// Reads the whole file in binary. False when it is missing or unreadable
// (contents are then left empty). Only regular files are read: a directory, a
// device such as /dev/zero or a pipe is refused with a warning, and so is a
// file longer than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& contents,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));

// The path at which to create or replace a file: existing directories and an
// existing file are found as Locate finds them, the rest is kept as given.
std::string PathForWriting(const std::string& path);

// Replaces the file with the given bytes only once they are all on disk: the
// text goes to a temporary file beside the target, which is synced and then
// renamed over it, and the directory is synced after. The target keeps its
// permissions. A failure leaves the earlier file untouched and returns false.
bool WriteWholeFile(const std::string& path, const std::string& contents);
// Why the last WriteWholeFile failed, in words for the player ("the disk is
// full"); "" after ForgetWriteProblem until a write fails.
const std::string& WriteProblem();
void ForgetWriteProblem();
// A system error number of a failed write in words for the player.
std::string DescribeWriteError(int error);

// Creates the directory and any missing parents; true when it exists after.
bool MakeDirectories(const std::string& path);

// Windows wildcard match without regard to case: '*' any run, '?' one byte.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

struct DirectoryEntry {
    std::string name;  // the bare name, as stored on disk
    bool isDirectory = false;
};

// A wildcard search such as "levels/Game/*.lua": the entries of the directory
// whose names match the last component, sorted without regard to case.
// "." and ".." are never listed. Empty when the directory is missing.
std::vector<DirectoryEntry> List(const std::string& pattern);

// Every file below a directory, descending into every subdirectory, as paths
// relative to it joined with '/', sorted. Empty when the directory is missing.
std::vector<std::string> ListTree(const std::string& directory);

// The player's own directory. Once it is set, every path below the shipped
// data directory has a twin at the same place below the player's directory:
// - reads (Locate, Exists, IsDirectory, ReadWholeFile) find the player's twin
//   first and the shipped file after it;
// - List and ListTree show both directories' entries together, the player's
//   winning where a name is in both;
// - writes (PathForWriting, WriteWholeFile, MakeDirectories) go only to the
//   player's twin, whose missing parent directories PathForWriting makes.
// When the player's directory is not writable (or is "": none is known),
// nothing below the shipped directory is written: PathForWriting gives "" and
// the writes fail. Both are real absolute directories; a path below the
// player's directory is always its own.
void SetUserDirectory(const std::string& shippedDirectory, const std::string& userDirectory, bool writable);
// Back to plain paths: every file read and written where its path says.
void ClearUserDirectory();
// The player's directory ("" when none is set) and whether it takes writes.
std::string UserDirectory();
bool UserDirectoryWritable();

// The player's twin of a path below the shipped directory ("" when there is
// none: no player's directory, or the path lies elsewhere).
std::string UserTwinOf(const std::string& path);

}  // namespace files
}  // namespace zubo
