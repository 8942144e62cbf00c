#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Launching.h"

extern char** environ;

namespace zubo::platform {
namespace {

bool Executable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program installed beside the running one (as the system knows its
// file, else as `besidePath` names it), then one on the search path's
// absolute directories. Never the current directory: a file a download left
// there must not run in the game's place.
std::string FindProgram(const std::string& name, const std::string& besidePath) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string own = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : besidePath;
    if (own.empty() || own[0] != '/') own = besidePath;
    const std::size_t slash = own.rfind('/');
    if (slash != std::string::npos) {
        const std::string beside = own.substr(0, slash + 1) + name;
        if (Executable(beside)) return beside;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // An empty or relative entry would be the current directory again.
        if (!dir.empty() && dir[0] == '/' && Executable(dir + "/" + name)) return dir + "/" + name;
        start = end + 1;
    }
    return "";
}

}  // namespace

bool StartProgram(const std::string& name, const std::string& argument, const std::string& besidePath,
                  std::string& error) {
    const std::string program = FindProgram(name, besidePath);
    if (program.empty()) {
        error = name + " was found neither here nor on the search path";
        return false;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(name.c_str()));
    if (!argument.empty()) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int result = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    return true;
}

}  // namespace zubo::platform
