/*
 * Turns game paths that may use '\' and mixed case into real paths on disk, and reads, writes and
 * lists files through them. LocatePlain tries the path exactly first; failing that, it walks the
 * path one component at a time and matches each name without regard to case against a listing kept
 * by DirectoryNames, which is shared behind a mutex. SetUserDirectory sets the global overlay
 * state g_hasUser and g_user. Once set, paths below the shipped directory get a twin below the
 * player's directory: reads try the twin first, writes go only to the twin, and listings merge
 * both trees. WriteWholeFile records why it failed in g_writeProblem, which WriteProblem reads
 * back.
 */
#include "data/FileSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "diagnostics/Log.h"
#include "platform/Files.h"

namespace zubo {
namespace files {
namespace {

namespace fs = std::filesystem;

// Only ASCII letters are folded, so matching without regard to case works byte by byte. Bytes of
// other encodings must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Orders names first by their case-folded bytes, then with the shorter name first, then by raw
// bytes. For example, "README" and "Readme" fold alike and are the same length, so raw comparison
// puts "README" first ('E' < 'e'). The result is a strict order even among names that differ only
// in case.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        // The cast to unsigned char makes bytes at or above 0x80 sort after ASCII, whether plain
        // char is signed or not.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names differing only in case: a stable order all the same
}

// stat follows symbolic links. *isDirectory is written only when stat succeeds.
bool StatExists(const std::string& path, bool* isDirectory = nullptr) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return true;
}

// Avoids doubling the slash: Join("", "a") is "a", Join("/", "a") is "/a", and Join("x", "a") is
// "x/a".
std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (base.back() == '/') return base + name;
    return base + "/" + name;
}

// Empty pieces are dropped, so "/a//b/" gives {"a", "b"}. The leading slash is lost, which is why
// the callers start from "/" themselves for absolute paths.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The `<=` lets the final piece after the last '/' be taken. When start equals the size, find
    // gives npos, nothing is pushed, and start passes the size, which ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The names in a directory, kept while the directory is unchanged. The game
// looks up thousands of paths without regard to case as it starts (most of
// them first in the player's directory, which lacks them), and listing the
// directory for each was a tenth of the start. A listing is checked against
// the directory's device, inode and modification time at every use, and is
// only kept once that time is a few seconds old: a file system that counts
// time coarsely could otherwise add an entry within the same tick as the
// listing, unseen.
class DirectoryNames {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;

    // The names of the entries of `directory` ("" is the working directory),
    // or null when it cannot be listed.
    Names Get(const std::string& directory) {
        // The empty name is mapped to "." so that the cache key and the stat call refer to the
        // same directory.
        const std::string path = directory.empty() ? "." : directory;
        struct stat st;
        // The directory is stat'ed on every call, even on a cache hit. Adding or removing an entry
        // changes its modification time, so the Matches check below will reject the old listing.
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = kept_.find(path);
            // The names are shared as pointer-to-const, so a caller may keep reading a listing
            // after it has been replaced in the map.
            if (it != kept_.end() && it->second.Matches(st)) return it->second.names;
        }
        Names names = List(path);
        // A failed listing is never kept. Neither is a listing of a directory changed within the
        // last kSettledSeconds: it is returned, but the next call lists the directory again.
        if (!names || !OldEnough(st)) return names;
        std::lock_guard<std::mutex> lock(mutex_);
        // Once 512 directories are kept, the whole map is dropped at once rather than one entry at
        // a time.
        if (kept_.size() >= kMaxKept) kept_.clear();
        // The key is the path string as given, so "a" and "a/" are kept as separate entries.
        kept_[path] = Listing{st.st_dev, st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, names};
        return names;
    }

private:
    static constexpr std::size_t kMaxKept = 512;
    static constexpr time_t kSettledSeconds = 3;

    struct Listing {
        dev_t device;
        ino_t inode;
        time_t seconds;
        long nanoseconds;
        Names names;

        // Nanoseconds are compared too, so a change within the same second is still seen wherever
        // the file system records sub-second times.
        bool Matches(const struct stat& st) const {
            return device == st.st_dev && inode == st.st_ino && seconds == st.st_mtim.tv_sec &&
                   nanoseconds == st.st_mtim.tv_nsec;
        }
    };

    static Names List(const std::string& path) {
        std::error_code ec;
        fs::directory_iterator it(path, ec);
        if (ec) return nullptr;
        auto names = std::make_shared<std::vector<std::string>>();
        // directory_iterator never yields "." or "..", so those names are never kept and never
        // matched.
        for (const fs::directory_entry& entry : it) names->push_back(entry.path().filename().string());
        return names;
    }

    // With now = 1000 and kSettledSeconds = 3, a modification time of 997 is old enough but 998 is
    // not.
    static bool OldEnough(const struct stat& st) {
        const time_t now = std::time(nullptr);
        return st.st_mtim.tv_sec <= now - kSettledSeconds;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> kept_;
};

// Never destroyed: other statics may still look files up while they are
// torn down at exit.
DirectoryNames& KeptDirectoryNames() {
    // Initialisation of a function-local static is thread-safe in C++11, so the first callers on
    // several threads all get the same object.
    static DirectoryNames* names = new DirectoryNames;
    return *names;
}

// The entry of directory `base` whose name equals `name` without regard to
// case (the first in case-insensitive order when several do), or "".
std::string FindIgnoringCase(const std::string& base, const std::string& name, bool wantDirectory) {
    const DirectoryNames::Names names = KeptDirectoryNames().Get(base);
    if (!names) return {};
    std::string best;
    for (const std::string& entryName : *names) {
        if (!EqualIgnoringCase(entryName, name)) continue;
        bool isDirectory = false;
        // When a directory is wanted, entries that are not directories, or that vanished since the
        // listing, are skipped. This way a file of the same name cannot hide the directory.
        if (wantDirectory && !(StatExists(Join(base, entryName), &isDirectory) && isDirectory)) continue;
        // Keeping the least name under LessIgnoringCase makes the result independent of listing
        // order. Given "Data" and "DATA", it picks "DATA".
        if (best.empty() || LessIgnoringCase(entryName, best)) best = entryName;
    }
    return best;
}

// Only spaces are trimmed; tabs and other blanks stay.
std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// Only the separators change. Doubled slashes, "." and ".." are left for the callers to deal with.
std::string Normalise(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

namespace {

// The fast path is one stat of the exact path. Otherwise, as an example, "Levels\Game\INTRO.lua"
// on a disk holding levels/game/intro.lua becomes "Levels/Game/INTRO.lua". Each part then fails to
// stat exactly and is matched by listing, giving "levels", then "levels/game", then
// "levels/game/intro.lua". Any part that cannot be found makes the whole result "".
std::string LocatePlain(const std::string& path) {
    const std::string normal = Normalise(path);
    if (normal.empty()) return {};
    if (StatExists(normal)) return normal;

    std::string located = normal[0] == '/' ? "/" : "";
    for (const std::string& part : Components(normal)) {
        std::string candidate = Join(located, part);
        // "." and ".." are taken as text without checking, and never resolved here. The final stat
        // below is what confirms them.
        if (part == "." || part == ".." || StatExists(candidate)) {
            located = candidate;
            continue;
        }
        std::string found = FindIgnoringCase(located, part, false);
        if (found.empty()) {
            // A directory name with trailing blanks names the directory without them.
            const std::string trimmed = TrimTrailingBlanks(part);
            // A name such as "Maps  " is first tried exactly as "Maps", then without regard to
            // case, and in both cases only as a directory.
            if (!trimmed.empty() && trimmed != part) {
                bool isDirectory = false;
                if (StatExists(Join(located, trimmed), &isDirectory) && isDirectory)
                    found = trimmed;
                else
                    found = FindIgnoringCase(located, trimmed, true);
            }
        }
        if (found.empty()) return {};
        located = Join(located, found);
    }
    // This catches parts that were taken without checking. "file.txt/.." has every component
    // accepted, yet stat fails on the whole path because file.txt is not a directory.
    if (!StatExists(located)) return {};
    // A trailing '/' in the request is kept on the result. WriteWholeFile relies on it to tell a
    // directory target from a file target.
    if (normal.back() == '/' && located.back() != '/') located += '/';
    return located;
}

bool IsDirectoryPlain(const std::string& path) {
    const std::string real = LocatePlain(path);
    bool isDirectory = false;
    return !real.empty() && StatExists(real, &isDirectory) && isDirectory;
}

// An existing file keeps its real spelling. Otherwise only the directory is located and the last
// name is kept as typed: with save/ on disk, "Save/Slot1.lua" becomes "save/Slot1.lua". When the
// directory is missing, the normalised path comes back unchanged.
std::string PathForWritingPlain(const std::string& normal) {
    const std::string existing = LocatePlain(normal);
    if (!existing.empty()) return existing;
    const std::size_t slash = normal.rfind('/');
    if (slash == std::string::npos) return normal;
    const std::string dir = normal.substr(0, slash + 1);
    const std::string realDir = LocatePlain(dir);
    if (realDir.empty()) return normal;
    return Join(realDir, normal.substr(slash + 1));
}

bool MakeDirectoriesPlain(const std::string& normal) {
    if (normal.empty()) return false;
    if (IsDirectoryPlain(normal)) return true;
    // Create below the deepest part that exists, found without regard to case.
    const std::vector<std::string> parts = Components(normal);
    std::string prefix = normal[0] == '/' ? "/" : "";
    std::size_t i = 0;
    std::string located = prefix;
    for (; i < parts.size(); ++i) {
        // Each probe passes the typed prefix, which LocatePlain resolves again from the start.
        const std::string next = LocatePlain(Join(prefix, parts[i]));
        if (next.empty()) break;
        prefix = Join(prefix, parts[i]);
        located = next;
    }
    std::string rest;
    for (; i < parts.size(); ++i) rest = Join(rest, parts[i]);
    std::error_code ec;
    // The error code is not consulted. Success is judged by whether the directory exists
    // afterwards, so a directory made meanwhile by someone else still counts.
    fs::create_directories(fs::path(Join(located, rest)), ec);
    return IsDirectoryPlain(normal);
}

std::vector<DirectoryEntry> ListPlain(const std::string& dir, const std::string& wildcard) {
    std::vector<DirectoryEntry> entries;
    const std::string realDir = LocatePlain(dir);
    if (realDir.empty()) return entries;
    std::error_code ec;
    fs::directory_iterator it(realDir, ec);
    if (ec) return entries;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (!MatchesWildcard(wildcard, name)) continue;
        // is_directory(ec) gives false when the entry cannot be examined, so such an entry is
        // listed as a file.
        entries.push_back({name, entry.is_directory(ec)});
    }
    return entries;
}

// Only non-directories are returned, as '/'-joined paths relative to the resolved root. With
// default options, links to directories are not descended.
std::vector<std::string> ListTreePlain(const std::string& directory) {
    std::vector<std::string> files;
    const std::string realDir = LocatePlain(directory);
    if (realDir.empty()) return files;
    std::error_code ec;
    const fs::path root(realDir);
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) return files;
    // The increment reports through ec instead of throwing; on an error the walk stops and keeps
    // what it gathered so far.
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (it->is_directory(ec)) continue;
        files.push_back(it->path().lexically_relative(root).generic_string());
    }
    return files;
}

// The player's directory over the shipped one ------------------------------------

struct UserOverlay {
    std::string shipped;  // absolute, no trailing '/'
    std::string user;     // absolute, no trailing '/'
    bool writable = false;
};

// g_hasUser depends only on the shipped directory. g_user.user may still be "", which gives no
// twin for reading and allows no writes below the shipped directory.
bool g_hasUser = false;
UserOverlay g_user;

// A lone "/" is kept rather than trimmed away.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The prefix must end at a component boundary: "/data/x" is below "/data", but "/database" is not.
// Below "/" lies every absolute path.
bool Below(const std::string& path, const std::string& dir) {
    if (path.size() < dir.size() || path.compare(0, dir.size(), dir) != 0) return false;
    return path.size() == dir.size() || path[dir.size()] == '/' || dir == "/";
}

bool HasDotDot(const std::string& path) {
    for (const std::string& part : Components(path))
        if (part == "..") return true;
    return false;
}

// The part of the path below the shipped directory ("" for the directory
// itself, else beginning with '/'), when it lies there and not in the
// player's directory.
bool BelowShipped(const std::string& normal, std::string& rest) {
    // Relative paths are joined to the working directory so that they can be compared with the
    // absolute shipped directory.
    if (!g_hasUser || normal.empty()) return false;
    std::string path = normal;
    if (path[0] != '/') {
        std::error_code ec;
        const fs::path cwd = fs::current_path(ec);
        if (ec) return false;
        path = Join(cwd.string(), path);
    }
    // A ".." may climb out of the shipped directory: judge where it ends.
    if (HasDotDot(path)) {
        const bool slash = path.back() == '/';
        // lexically_normal resolves ".." by text, without following links: "/game/data/../../etc"
        // becomes "/etc", which is outside "/game". The trailing slash is put back if
        // normalisation dropped it.
        path = fs::path(path).lexically_normal().generic_string();
        if (slash && path.back() != '/') path += '/';
    }
    // A path inside the player's directory is never mapped a second time, even when that directory
    // lies below the shipped one. With shipped "/game" and player "/game/user", "/game/user/x"
    // stays as it is.
    if ((!g_user.user.empty() && Below(path, g_user.user)) || !Below(path, g_user.shipped)) return false;
    // With shipped "/game", the path "/game/levels/a.lua" gives rest "/levels/a.lua", and "/game"
    // itself gives "".
    rest = path.substr(g_user.shipped.size());
    return true;
}

// The player's twin of a path below the shipped directory, for reading.
bool UserTwin(const std::string& normal, std::string& twin) {
    std::string rest;
    if (g_user.user.empty() || !BelowShipped(normal, rest)) return false;
    twin = g_user.user + rest;
    return true;
}

// The player's twin for writing: directories that exist in the shipped data
// keep their spelling there, so that both trees name them alike.
bool UserTwinForWriting(const std::string& normal, std::string& twin) {
    std::string rest;
    // Unlike UserTwin, this succeeds even when the player's directory is "". Its callers then
    // refuse the write, because writable is false in that case.
    if (!BelowShipped(normal, rest)) return false;
    std::string spelled;
    std::string shipped = g_user.shipped;
    const std::vector<std::string> parts = Components(rest);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        if (!shipped.empty()) {
            // Each component takes the spelling it has in the shipped tree. With shipped "/game"
            // holding "Levels", the request "/game/levels/new.lua" becomes
            // "<user>/Levels/new.lua". After the first component the shipped tree lacks, the rest
            // are kept as typed.
            const std::string found = LocatePlain(Join(shipped, name));
            if (!found.empty()) {
                // LocatePlain may return a trailing '/', which would make filename() empty, so it
                // is stripped first.
                name = fs::path(WithoutTrailingSlashes(found)).filename().string();
                shipped = Join(shipped, name);
            } else {
                shipped.clear();  // below here the shipped tree has nothing
            }
        }
        spelled += "/" + name;
    }
    if (!rest.empty() && rest.back() == '/') spelled += '/';
    twin = g_user.user + spelled;
    return true;
}

}  // namespace

// The twin is tried first, so a file the player saved hides the shipped one. A missing twin falls
// back to the path itself.
std::string Locate(const std::string& path) {
    const std::string normal = Normalise(path);
    std::string twin;
    if (UserTwin(normal, twin)) {
        const std::string mine = LocatePlain(twin);
        if (!mine.empty()) return mine;
    }
    return LocatePlain(normal);
}

bool Exists(const std::string& path) { return !Locate(path).empty(); }

bool IsDirectory(const std::string& path) {
    const std::string real = Locate(path);
    bool isDirectory = false;
    return !real.empty() && StatExists(real, &isDirectory) && isDirectory;
}

// The warnings quote the path as the caller gave it, not the resolved one. Any other read result
// fails without a warning.
bool ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
    contents.clear();
    const std::string real = Locate(path);
    if (real.empty()) return false;
    switch (platform::ReadRegularFile(real, maxBytes, contents)) {
    case platform::ReadResult::kOk:
        return true;
    case platform::ReadResult::kNotRegular:
        Log::Warning("%s is not a regular file, not read", path.c_str());
        return false;
    case platform::ReadResult::kTooLarge:
        Log::Warning("%s is larger than %zu bytes, not read", path.c_str(), maxBytes);
        return false;
    default:
        return false;
    }
}

std::string PathForWriting(const std::string& path) {
    const std::string normal = Normalise(path);
    std::string twin;
    // Paths outside the shipped directory, or any path when no overlay is set, are resolved
    // plainly and no directories are made.
    if (!UserTwinForWriting(normal, twin)) return PathForWritingPlain(normal);
    if (!g_user.writable) return {};
    const std::size_t slash = WithoutTrailingSlashes(twin).rfind('/');
    // The twin's parent directories are made first, so that PathForWritingPlain can find the
    // parent. A twin whose only slash is at index 0 sits directly under "/" and needs no parent
    // made.
    if (slash != std::string::npos && slash > 0) MakeDirectoriesPlain(twin.substr(0, slash));
    return PathForWritingPlain(twin);
}

namespace {
std::string g_writeProblem;
}  // namespace

std::string DescribeWriteError(int error) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "the folder may not be written";
    case EISDIR: return "a folder of that name is in the way";
    default: break;
    }
    // Other errors use the system's message with its first letter lowered, so it reads
    // mid-sentence like the fixed phrases above.
    std::string text = std::generic_category().message(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
    const std::string target = PathForWriting(path);
    // A target ending in '/' names a directory and cannot be written as a file.
    if (target.empty() || target.back() == '/') {
        g_writeProblem = "the folder for your files cannot be written";
        return false;
    }
    // errno is cleared so that a value left over from an earlier call is not reported as this
    // write's cause.
    errno = 0;
    if (platform::ReplaceFile(target, contents)) return true;
    g_writeProblem = errno ? DescribeWriteError(errno) : "the file could not be written";
    return false;
}

const std::string& WriteProblem() { return g_writeProblem; }
void ForgetWriteProblem() { g_writeProblem.clear(); }

bool MakeDirectories(const std::string& path) {
    const std::string normal = Normalise(path);
    std::string twin;
    if (!UserTwinForWriting(normal, twin)) return MakeDirectoriesPlain(normal);
    // Below the shipped directory, directories are made only under the player's directory, and
    // only when it takes writes.
    return g_user.writable && MakeDirectoriesPlain(twin);
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    // Iterative glob match with backtracking to the last '*'.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        // Example: "*.lua" against "a.LUA". The '*' records starP = 0 and starN = 0. 'a' does not
        // match '.', so matching backtracks to n = 1. From there '.', 'l', 'u', 'a' match without
        // regard to case, and p ends at the pattern's size, so the result is true.
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars match the empty rest. An empty pattern matches only an empty name.
    return p == pattern.size();
}

std::vector<DirectoryEntry> List(const std::string& pattern) {
    const std::string normal = Normalise(pattern);
    const std::size_t slash = normal.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : normal.substr(0, slash + 1);
    const std::string wildcard = slash == std::string::npos ? normal : normal.substr(slash + 1);

    std::vector<DirectoryEntry> entries;
    std::string twin;
    if (UserTwin(dir, twin)) entries = ListPlain(twin, wildcard);
    for (DirectoryEntry& shipped : ListPlain(dir, wildcard)) {
        // The player's entries come first, and a shipped entry is dropped when a name equal to it
        // without regard to case is already listed. Each shipped entry is compared with every kept
        // one.
        const bool shadowed = std::any_of(entries.begin(), entries.end(), [&](const DirectoryEntry& mine) {
            return EqualIgnoringCase(mine.name, shipped.name);
        });
        if (!shadowed) entries.push_back(std::move(shipped));
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return LessIgnoringCase(a.name, b.name); });
    return entries;
}

std::vector<std::string> ListTree(const std::string& directory) {
    std::vector<std::string> files;
    const std::string normal = Normalise(directory);
    std::string twin;
    if (UserTwin(normal, twin)) files = ListTreePlain(twin);
    // Whole relative paths are compared without regard to case, so "Maps/a.lua" from the player
    // hides "maps/A.lua" from the shipped tree.
    for (std::string& shipped : ListTreePlain(normal)) {
        const bool shadowed = std::any_of(files.begin(), files.end(),
                                          [&](const std::string& mine) { return EqualIgnoringCase(mine, shipped); });
        if (!shadowed) files.push_back(std::move(shipped));
    }
    // This sort is by raw bytes, unlike List's sort without regard to case.
    std::sort(files.begin(), files.end());
    return files;
}

void SetUserDirectory(const std::string& shippedDirectory, const std::string& userDirectory, bool writable) {
    g_user.shipped = WithoutTrailingSlashes(Normalise(shippedDirectory));
    g_user.user = WithoutTrailingSlashes(Normalise(userDirectory));
    // An empty player's directory is never writable, whatever the caller passes.
    g_user.writable = writable && !g_user.user.empty();
    g_hasUser = !g_user.shipped.empty();
}

void ClearUserDirectory() {
    g_hasUser = false;
    g_user = UserOverlay();
}

std::string UserDirectory() { return g_hasUser ? g_user.user : std::string(); }

// With no overlay this gives true: this layer then places no limit on writing.
bool UserDirectoryWritable() { return !g_hasUser || g_user.writable; }

std::string UserTwinOf(const std::string& path) {
    std::string twin;
    return UserTwin(Normalise(path), twin) ? twin : std::string();
}

}  // namespace files
}  // namespace zubo
