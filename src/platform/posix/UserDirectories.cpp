/*
 * Finds the user's data directory and the running program's directory, and makes sure a directory
 * exists and can be written. Home prefers an absolute HOME, then the password database.
 * UserDataHome prefers an absolute XDG_DATA_HOME, else HOME's ".local/share". An empty string
 * means no answer. PrepareWritableDirectory creates each missing level, then proves writing works
 * with a temporary file it removes again.
 */
#include "platform/UserDirectories.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zubo::platform {
namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()))
        if (entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return {};
}

// A lone "/" is kept: "/home/u//" becomes "/home/u", and "/" stays "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string UserDataHome() {
    // A relative XDG_DATA_HOME is not to be trusted (desktops ignore it too).
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return WithoutTrailingSlashes(xdg);
    const std::string home = Home();
    if (home.empty()) return {};
    return WithoutTrailingSlashes(home) + "/.local/share";
}

std::string ProgramDirectory() {
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // For "/usr/bin/zubo" this gives "/usr/bin"; a program in the root directory gives "/".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool PrepareWritableDirectory(const std::string& path, std::string& why) {
    if (path.empty() || path[0] != '/') {
        why = "it is not an absolute path";
        return false;
    }
    // Each missing component in turn, from the root down.
    std::size_t next = 1;
    // For "/a/b": the first pass finds the slash at 2 and makes "/a"; the next starts at 3, finds
    // none, makes "/a/b" and ends. Levels that exist fail with EEXIST and are passed over; new
    // ones get owner-only permissions.
    for (;;) {
        const std::size_t slash = path.find('/', next);
        const std::string part = path.substr(0, slash);
        // EEXIST also comes when a non-directory holds the name; the stat check after the loop
        // catches that.
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = std::string("cannot create ") + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
        next = slash + 1;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = "it is not a directory";
        return false;
    }
    // Writable in fact, whatever the permission bits say (a read-only mount).
    std::string probe = path + "/.zubo-write-test-XXXXXX";
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    // mkstemp replaces the XXXXXX with a fresh name and creates the file exclusively, so no
    // existing file is touched.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        why = std::string("cannot write in it: ") + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(name.data());
    return true;
}

}  // namespace zubo::platform
