#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zubo::platform {
namespace {

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and tells whether that worked (a write error can show here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Syncs the directory that holds `path`, so that a rename into it is on disk.
// Some file systems cannot sync a directory; the file is in place all the same.
void SyncParentDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

// The temporary name of a write of `target`: the target's name, ".tmp", the
// writing process's id, "_" and its count of writes.
std::string TemporaryName(const std::string& target, long pid, unsigned count) {
    return target + ".tmp" + std::to_string(pid) + "_" + std::to_string(count);
}

// The process that wrote the temporary file `name` beside the file `base`
// (both without directory), or 0 when the name is not one of its.
long TemporaryWriter(const std::string& name, const std::string& base) {
    const std::string prefix = base + ".tmp";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const char* digits = name.c_str() + prefix.size();
    if (*digits < '1' || *digits > '9') return 0;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || *end != '_' || end[1] < '0' || end[1] > '9') return 0;
    for (const char* c = end + 1; *c; ++c)
        if (*c < '0' || *c > '9') return 0;
    return pid;
}

// A write that died with its process (killed, crashed, the power cut) left
// its temporary file beside the target; the next write of the target removes
// those whose process is gone. A living process's are its own business.
void RemoveDeadWritersFiles(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(listing)) {
        const long pid = TemporaryWriter(entry->d_name, base);
        if (pid <= 0 || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& contents) {
    contents.clear();
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::kMissing : ReadResult::kFailed;
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) return ReadResult::kFailed;
    if (!S_ISREG(st.st_mode)) return ReadResult::kNotRegular;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return ReadResult::kTooLarge;

    // The file may grow while it is read: the limit holds for what is read.
    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::kFailed;
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > maxBytes - data.size()) return ReadResult::kTooLarge;
        data.append(chunk, static_cast<std::size_t>(n));
    }
    contents.swap(data);
    return ReadResult::kOk;
}

bool ReplaceFile(const std::string& target, const std::string& contents) {
    struct stat existing;
    const bool targetExists = ::stat(target.c_str(), &existing) == 0;

    // A name of our own beside the target, so the rename never crosses devices.
    static unsigned counter = 0;
    std::string temp;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temp = TemporaryName(target, static_cast<long>(::getpid()), ++counter);
        created = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return false;
    }
    if (created < 0) return false;
    Descriptor fd(created);

    // The new file takes the old one's permissions, whatever the umask says.
    bool ok = !targetExists || ::fchmod(fd.Get(), existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd.Get(), contents);
    ok = ok && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;  // the caller tells the player why
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    SyncParentDirectory(target);
    RemoveDeadWritersFiles(target);
    return true;
}

}  // namespace zubo::platform
