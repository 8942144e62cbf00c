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

std::string FindProgram(const std::string& name, const std::string& besidePath) {
    if (Executable("./" + name)) return "./" + name;
    const std::size_t slash = besidePath.rfind('/');
    if (slash != std::string::npos) {
        const std::string beside = besidePath.substr(0, slash + 1) + name;
        if (Executable(beside)) return beside;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (Executable(dir + "/" + name)) return dir + "/" + name;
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
