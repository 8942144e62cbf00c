/*
 * Writes a plain-text crash report when the process takes a fatal signal or when std::terminate
 * runs. InstallCrashHandler puts everything that needs allocation into globals first: paths, user
 * name and processor. It also opens a probe pipe, warms up backtrace and installs OnFatalSignal
 * for five signals on an alternate stack. OnTerminate records the exception text and aborts, so
 * uncaught exceptions also reach the signal path. On the first signal, the handler writes the
 * report using only Writer, raw system calls and fixed buffers. It then may start a reporter
 * program, restores the default action, and lets the process die by the same signal.
 */
#include "platform/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>

// Passed to execve, so the reporter runs with the game's environment.
extern char** environ;

namespace zubo::platform {
namespace {

// Prepared when the handler is installed: nothing below may allocate once
// a signal has come.
std::string g_programPath;   // the program file
std::string g_programName;   // its name alone
std::string g_besidePath;    // ERRORLOG.TXT beside it
std::string g_fallbackDir;   // the player's data directory
std::string g_reporterPath;  // XCrashReport beside it
std::string g_userName;
std::string g_processorType;
long g_processorCount = 0;
// Opened non-blocking, so a probe write into a full pipe or a read from an empty one returns at
// once instead of hanging the handler.
int g_probe[2] = {-1, -1};   // a pipe through which bytes are read safely

// The exception nothing caught, for the report of the abort that follows.
char g_uncaught[512] = "";
// Set by OnTerminate just before abort; Describe and WriteReport use it to tell an uncaught
// exception from any other SIGABRT.
volatile sig_atomic_t g_uncaughtSeen = 0;
// Only the first fatal signal writes a report; a second one, even from a fault inside the report
// code, goes straight to the default action.
volatile sig_atomic_t g_fired = 0;

// Room for the handler to run after the normal stack has overflowed; the report code keeps several
// kilobyte-sized buffers on it, such as the 4096-byte maps and /proc buffers and the Writer's 2048
// bytes.
alignas(16) char g_alternateStack[64 * 1024];

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A buffered writer that formats with nothing but its own code.
class Writer {
public:
    // The Writer never owns the descriptor: the destructor flushes but does not close it, so the
    // caller closes it after the Writer's scope ends.
    explicit Writer(int fd) : fd_(fd) {}
    ~Writer() { Flush(); }

    Writer& Text(const char* text) {
        if (!text) return *this;
        while (*text) Char(*text++);
        return *this;
    }
    Writer& Text(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) Char(text[i]);
        return *this;
    }
    Writer& Char(char c) {
        // Flushing when the buffer is full lets text of any length pass through the fixed
        // 2048-byte buffer.
        if (used_ == sizeof buffer_) Flush();
        buffer_[used_++] = c;
        return *this;
    }
    // Writes exactly `digits` lowercase digits, dropping higher ones, so digits must stay within
    // 16; Hex(0x1f, 4) writes "001f".
    Writer& Hex(std::uint64_t value, int digits) {
        char out[16];
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = "0123456789abcdef"[value & 15];
            value >>= 4;
        }
        return Text(out, static_cast<std::size_t>(digits));
    }
    // Digits are produced lowest first, then written in reverse after padding; Dec(7, 2, '0')
    // writes "07", and Dec(0) writes "0" because the do-loop runs once.
    Writer& Dec(std::uint64_t value, int width = 0, char pad = ' ') {
        char out[24];
        int n = 0;
        do {
            out[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        for (int i = n; i < width; ++i) Char(pad);
        while (n) Char(out[--n]);
        return *this;
    }
    // Lines end in CR LF.
    Writer& Line() { return Text("\r\n"); }
    // A partial write is continued and EINTR retried; any other failure drops what is left, so the
    // buffer is always empty afterwards.
    void Flush() {
        std::size_t done = 0;
        while (done < used_) {
            const ssize_t n = write(fd_, buffer_ + done, used_ - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        used_ = 0;
    }
    int Fd() const { return fd_; }

private:
    int fd_;
    char buffer_[2048];
    std::size_t used_ = 0;
};

// Reads a small system file whole into the buffer (cut to its size);
// answers the length.
std::size_t ReadSmallFile(const char* path, char* buffer, std::size_t size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::size_t used = 0;
    // One byte is kept for the terminator, so at most size - 1 bytes are read and a longer file is
    // cut; a file that cannot be opened answers 0.
    while (used + 1 < size) {
        const ssize_t n = read(fd, buffer + used, size - 1 - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
    }
    close(fd);
    buffer[used] = '\0';
    return used;
}

// The number after "key" in a "key: value" file such as /proc/meminfo.
std::uint64_t FieldNumber(const char* text, const char* key) {
    // Finds the key's first occurrence anywhere in the text and reads the digits after blanks and
    // colons; "MemTotal:  16318480 kB" gives 16318480, and a missing key gives 0.
    const char* at = std::strstr(text, key);
    if (!at) return 0;
    at += std::strlen(key);
    while (*at == ' ' || *at == '\t' || *at == ':') ++at;
    std::uint64_t value = 0;
    while (*at >= '0' && *at <= '9') value = value * 10 + static_cast<std::uint64_t>(*at++ - '0');
    return value;
}

// One line of /proc/self/maps.
struct Mapping {
    std::uint64_t start = 0, end = 0;
    char perms[5] = "";
    const char* path = "";  // points into the line
};

// Reads lowercase hexadecimal digits only, as /proc/self/maps writes them, and leaves `at` on the
// first other character.
std::uint64_t ParseHex(const char*& at) {
    std::uint64_t value = 0;
    for (;; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9') value = value << 4 | static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f') value = value << 4 | static_cast<std::uint64_t>(c - 'a' + 10);
        else return value;
    }
}

// For "55d0c000-55d0e000 r-xp 00000000 08:01 1234   /usr/bin/zubo", this gives start 0x55d0c000,
// end 0x55d0e000, perms "r-xp" and that path; an anonymous mapping gets an empty path.
bool ParseMapping(char* line, Mapping& out) {
    const char* at = line;
    out.start = ParseHex(at);
    if (*at++ != '-') return false;
    out.end = ParseHex(at);
    if (*at++ != ' ') return false;
    for (int i = 0; i < 4 && *at; ++i) out.perms[i] = *at++;
    out.perms[4] = '\0';
    // offset, device, inode, then the path after the blanks.
    for (int field = 0; field < 3; ++field) {
        while (*at == ' ') ++at;
        while (*at && *at != ' ') ++at;
    }
    while (*at == ' ') ++at;
    out.path = at;
    return true;
}

// Calls visit(mapping) for every line of /proc/self/maps, reading it in
// pieces; stops when visit answers false.
template <typename Visit>
void ForEachMapping(Visit visit) {
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char buffer[4096];
    std::size_t used = 0;
    bool going = true;
    while (going) {
        // Each read appends after the partial line kept from the previous read, leaving one byte
        // for the terminator that strchr needs.
        const ssize_t n = read(fd, buffer + used, sizeof buffer - 1 - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<std::size_t>(n);
        buffer[used] = '\0';
        char* lineStart = buffer;
        while (going) {
            char* end = std::strchr(lineStart, '\n');
            if (!end) break;
            *end = '\0';
            Mapping mapping;
            if (ParseMapping(lineStart, mapping)) going = visit(mapping);
            lineStart = end + 1;
        }
        // The unfinished last line is moved to the front of the buffer so the next read completes
        // it.
        used = static_cast<std::size_t>(buffer + used - lineStart);
        std::memmove(buffer, lineStart, used);
        if (used == sizeof buffer - 1) used = 0;  // a line too long: dropped
    }
    close(fd);
}

// Whether the byte at the address can be read, and what it is: written
// through a pipe, an unreadable address fails with EFAULT instead of
// faulting again.
bool ReadByte(std::uint64_t address, unsigned char& out) {
    // write() copies from the address in the kernel, which answers EFAULT for an unmapped address
    // instead of raising a signal; the byte is then read back from the other end.
    if (g_probe[1] < 0) return false;
    if (write(g_probe[1], reinterpret_cast<const void*>(address), 1) != 1) return false;
    return read(g_probe[0], &out, 1) == 1;
}

const char* Describe(int signal, int code) {
    // An abort that follows OnTerminate is reported as an uncaught exception rather than a plain
    // abort.
    if (g_uncaughtSeen && signal == SIGABRT) return "an uncaught exception (SIGABRT)";
    switch (signal) {
    case SIGSEGV: return "a Segmentation Fault (SIGSEGV)";
    case SIGBUS: return "a Bus Error (SIGBUS)";
    case SIGILL: return "an Illegal Instruction (SIGILL)";
    case SIGABRT: return "an Abort (SIGABRT)";
    case SIGFPE:
        if (code == FPE_INTDIV) return "an Integer Divide by Zero (SIGFPE)";
        if (code == FPE_INTOVF) return "an Integer Overflow (SIGFPE)";
        return "a Floating-point Exception (SIGFPE)";
    default: return "a fatal signal";
    }
}

struct Registers {
    std::uint64_t ip = 0;
    std::uint64_t segment = 0;
};

Registers ReadRegisters(const ucontext_t* context) {
    Registers r;
    if (!context) return r;
#if defined(__x86_64__)
    r.ip = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
    // The low 16 bits of the packed CSGSFS register hold CS; on aarch64 there is no such register,
    // and the segment stays 0.
    r.segment = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_CSGSFS]) & 0xffff;
#elif defined(__aarch64__)
    r.ip = context->uc_mcontext.pc;
#endif
    return r;
}

void WriteDate(Writer& out) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::int64_t seconds = now.tv_sec;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Days since 1970-01-01 to a civil date.
    days += 719468;
    // The day count is taken in 400-year eras of 146097 days; months count from March, so the leap
    // day falls at the end of the year. For 1970-01-01, days becomes 719468: era 4, dayOfEra
    // 135080, yearOfEra 369, dayOfYear 306, mp 10, day 1, month 1. Because month is at most 2, the
    // year moves from 1969 to 1970.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t year = yearOfEra + era * 400;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2) ++year;
    out.Dec(static_cast<std::uint64_t>(year)).Char('-').Dec(static_cast<std::uint64_t>(month), 2, '0');
    out.Char('-').Dec(static_cast<std::uint64_t>(day), 2, '0').Char(' ');
    out.Dec(static_cast<std::uint64_t>(rest / 3600), 2, '0').Char(':');
    out.Dec(static_cast<std::uint64_t>(rest / 60 % 60), 2, '0').Char(':');
    out.Dec(static_cast<std::uint64_t>(rest % 60), 2, '0').Text(" UTC");
}

// Writes from the globals prepared at install time plus uname and two /proc files read into a
// stack buffer; the kB values there become MB by dividing by 1024.
void WriteMachine(Writer& out) {
    out.Text("Error occurred at ");
    WriteDate(out);
    out.Text(".").Line();
    out.Text(g_programPath.c_str()).Text(", run by ").Text(g_userName.c_str()).Text(".").Line();
    utsname system{};
    if (uname(&system) == 0) {
        out.Text("Operating system:  ").Text(system.sysname).Char(' ').Text(system.release);
        out.Text(" (").Text(system.version).Text(", ").Text(system.machine).Text(").").Line();
    } else {
        out.Text("Operating system:  unknown (uname failed).").Line();
    }
    out.Dec(static_cast<std::uint64_t>(g_processorCount)).Text(" processor(s), type ");
    out.Text(g_processorType.c_str()).Text(".").Line();
    char text[4096];
    if (ReadSmallFile("/proc/meminfo", text, sizeof text)) {
        out.Dec(FieldNumber(text, "MemTotal") / 1024).Text(" MBytes physical memory, ");
        out.Dec(FieldNumber(text, "MemAvailable") / 1024).Text(" MBytes free.").Line();
        out.Dec(FieldNumber(text, "SwapTotal") / 1024).Text(" MBytes paging file, ");
        out.Dec(FieldNumber(text, "SwapFree") / 1024).Text(" MBytes free.").Line();
    }
    if (ReadSmallFile("/proc/self/status", text, sizeof text)) {
        out.Dec(FieldNumber(text, "VmSize") / 1024).Text(" MBytes address space in use, ");
        out.Dec(FieldNumber(text, "VmPeak") / 1024).Text(" MBytes at most, ");
        out.Dec(FieldNumber(text, "VmRSS") / 1024).Text(" MBytes resident.").Line();
    }
}

void WriteRegister(Writer& out, const char* name, std::uint64_t value) {
    out.Text(name).Char('=').Hex(value, 16).Char(' ');
}

// A null context, possible when the handler has no ucontext, is written as "(none)".
void WriteContext(Writer& out, const ucontext_t* context) {
    out.Text("Context:").Line();
    if (!context) {
        out.Text("(none)").Line();
        return;
    }
#if defined(__x86_64__)
    const greg_t* g = context->uc_mcontext.gregs;
    const struct {
        const char* name;
        int index;
    } rows[][4] = {
        {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}},
        {{"RSI", REG_RSI}, {"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP}},
        {{"R8 ", REG_R8}, {"R9 ", REG_R9}, {"R10", REG_R10}, {"R11", REG_R11}},
        {{"R12", REG_R12}, {"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}},
    };
    for (const auto& row : rows) {
        for (const auto& reg : row) WriteRegister(out, reg.name, static_cast<std::uint64_t>(g[reg.index]));
        out.Line();
    }
    WriteRegister(out, "RIP", static_cast<std::uint64_t>(g[REG_RIP]));
    WriteRegister(out, "EFL", static_cast<std::uint64_t>(g[REG_EFL]));
    out.Line();
    const std::uint64_t segments = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    out.Text("CS=").Hex(segments & 0xffff, 4).Text(" GS=").Hex(segments >> 16 & 0xffff, 4);
    out.Text(" FS=").Hex(segments >> 32 & 0xffff, 4);
    out.Text(" ERR=").Hex(static_cast<std::uint64_t>(g[REG_ERR]), 8);
    out.Text(" TRAPNO=").Hex(static_cast<std::uint64_t>(g[REG_TRAPNO]), 8).Line();
#elif defined(__aarch64__)
    // Names run X00 to X30, four to a line.
    for (int i = 0; i < 31; ++i) {
        char name[4] = {'X', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), '\0'};
        WriteRegister(out, name, context->uc_mcontext.regs[i]);
        if (i % 4 == 3) out.Line();
    }
    out.Line();
    WriteRegister(out, "SP", context->uc_mcontext.sp);
    WriteRegister(out, "PC", context->uc_mcontext.pc);
    WriteRegister(out, "PSTATE", context->uc_mcontext.pstate);
    out.Line();
#else
    out.Text("(the registers of this processor are not described)").Line();
#endif
}

// Consecutive mappings of the same file merge into one line while each starts at or past the
// current end. Only paths beginning with '/' count, so anonymous mappings, [heap] and [stack] are
// left out. A different file writes out the one gathered so far.
void WriteModules(Writer& out) {
    // One line per file mapped, from its lowest to its highest address.
    struct Module {
        char path[512] = "";
        std::uint64_t start = 0, end = 0;
    } current;
    auto finish = [&out](const Module& m) {
        if (!m.path[0]) return;
        // The size is given in whole kilobytes, padded to nine places.
        out.Hex(m.start, 16).Char(' ').Dec((m.end - m.start) / 1024, 9).Text(" KBytes  ").Text(m.path);
        struct stat info {};
        if (stat(m.path, &info) == 0) {
            out.Text("  (").Dec(static_cast<std::uint64_t>(info.st_size)).Text(" bytes, modified at ");
            out.Dec(static_cast<std::uint64_t>(info.st_mtime)).Text(" seconds since 1970)");
        }
        out.Line();
    };
    ForEachMapping([&](const Mapping& m) {
        if (m.path[0] != '/') return true;
        if (std::strcmp(m.path, current.path) == 0 && m.start >= current.end) {
            current.end = m.end;
            return true;
        }
        finish(current);
        std::size_t n = std::strlen(m.path);
        if (n >= sizeof current.path) n = sizeof current.path - 1;
        std::memcpy(current.path, m.path, n);
        current.path[n] = '\0';
        current.start = m.start;
        current.end = m.end;
        return true;
    });
    finish(current);
}

int OpenReport(const char* path) {
    // O_TRUNC replaces an earlier report, and O_NOFOLLOW refuses a symbolic link in place of the
    // report file.
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}

// The report beside the program, else in the player's data directory
// (made when missing).
int CreateReport(char* chosen, std::size_t size) {
    int fd = OpenReport(g_besidePath.c_str());
    const char* path = g_besidePath.c_str();
    if (fd < 0 && !g_fallbackDir.empty()) {
        char dir[1024];
        const std::size_t n = g_fallbackDir.size();
        // The check leaves room for the slash, the report name and the terminator.
        if (n + 2 + std::strlen(kCrashReportName) < sizeof dir) {
            std::memcpy(dir, g_fallbackDir.c_str(), n + 1);
            // Each parent is made in turn by cutting the path at every slash and at its end; for
            // "/home/u/.local/share/zubo", mkdir runs on "/home", "/home/u" and so on to the full
            // path. Failures such as an existing directory are ignored, and starting at 1 skips
            // the root slash.
            for (std::size_t i = 1; i <= n; ++i) {
                if (dir[i] == '/' || dir[i] == '\0') {
                    const char keep = dir[i];
                    dir[i] = '\0';
                    mkdir(dir, 0700);
                    dir[i] = keep;
                }
            }
            dir[n] = '/';
            std::memcpy(dir + n + 1, kCrashReportName, std::strlen(kCrashReportName) + 1);
            fd = OpenReport(dir);
            if (fd >= 0) {
                const std::size_t length = std::strlen(dir);
                // The chosen path is copied only when it fits, else `chosen` stays as the caller
                // set it.
                if (length < size) std::memcpy(chosen, dir, length + 1);
                return fd;
            }
        }
    }
    if (fd >= 0) {
        const std::size_t length = std::strlen(path);
        if (length < size) std::memcpy(chosen, path, length + 1);
    }
    return fd;
}

bool DebuggerAttached() {
    char text[4096];
    if (!ReadSmallFile("/proc/self/status", text, sizeof text)) return false;
    // A non-zero TracerPid means another process is tracing this one.
    return std::strstr(text, "TracerPid:") && FieldNumber(text, "TracerPid") != 0;
}

void StartReporter() {
    // The reporter starts only when it is executable beside the program and no tracer is attached.
    if (access(g_reporterPath.c_str(), X_OK) != 0 || DebuggerAttached()) return;
    const pid_t child = fork();
    if (child == 0) {
        char* argv[] = {const_cast<char*>(g_reporterPath.c_str()), const_cast<char*>(g_programPath.c_str()),
                        nullptr};
        execve(argv[0], argv, environ);
        // _exit skips the parent's exit handlers and buffers when execve fails; the parent neither
        // waits for the child nor checks for a failed fork.
        _exit(127);
    }
}

// The file is chosen first; when neither place can be opened, only a short message goes to
// standard error.
void WriteReport(int signal, const siginfo_t* info, const ucontext_t* context) {
    char chosen[1024] = "";
    const int fd = CreateReport(chosen, sizeof chosen);
    if (fd < 0) {
        const char* text = "Error creating exception report\r\n";
        (void)!write(STDERR_FILENO, text, std::strlen(text));
        return;
    }
    const Registers registers = ReadRegisters(context);
    {
        Writer out(fd);
        // What happened, and where.
        const char* module = "[unknown]";
        char modulePath[512] = "";
        // Finds the mapping that holds the faulting instruction; the visit answers false to stop
        // the walk once found.
        ForEachMapping([&](const Mapping& m) {
            if (registers.ip < m.start || registers.ip >= m.end) return true;
            std::size_t n = std::strlen(m.path);
            if (n >= sizeof modulePath) n = sizeof modulePath - 1;
            std::memcpy(modulePath, m.path, n);
            modulePath[n] = '\0';
            return false;
        });
        if (modulePath[0]) module = modulePath;
        out.Text(g_programName.c_str()).Text(" caused ").Text(Describe(signal, info ? info->si_code : 0));
        out.Text(" (0x").Hex(static_cast<std::uint64_t>(signal), 8).Text(") ").Line();
        out.Text("in module ").Text(module).Text(" at ").Hex(registers.segment, 4).Char(':');
        out.Hex(registers.ip, 16).Text(".").Line().Line();
        out.Text("Exception handler called in main.").Line();
        if (g_uncaughtSeen && signal == SIGABRT) out.Text("Uncaught exception: ").Text(g_uncaught).Line();
        WriteMachine(out);
        if ((signal == SIGSEGV || signal == SIGBUS) && info) {
            bool write = false;
#if defined(__x86_64__)
            // On x86-64, bit 1 of the page-fault error code is set when the faulting access was a
            // write.
            if (context) write = (context->uc_mcontext.gregs[REG_ERR] & 2) != 0;
#endif
            out.Text(write ? "Write to" : "Read from").Text(" location ");
            out.Hex(reinterpret_cast<std::uint64_t>(info->si_addr), 16).Text(" caused an access violation.").Line();
        }
        out.Line();
        WriteContext(out, context);
        out.Line().Text("Bytes at CS:EIP:").Line();
        for (int i = 0; i < 16; ++i) {
            unsigned char byte = 0;
            if (registers.ip && ReadByte(registers.ip + static_cast<std::uint64_t>(i), byte))
                out.Hex(byte, 2).Char(' ');
            else
                out.Text("?? ");
        }
        out.Line().Line().Text("Stack:").Line();
        // backtrace_symbols_fd writes straight to the descriptor, so the Writer's buffer must be
        // emptied first to keep the report in order.
        out.Flush();
        void* frames[64];
        const int count = backtrace(frames, 64);
        backtrace_symbols_fd(frames, count, fd);
        out.Line().Text("Modules:").Line();
        WriteModules(out);
        // Leaving this block runs the Writer's destructor, which flushes the last text before the
        // descriptor is closed.
        out.Line().Text("===== [end of ").Text(kCrashReportName).Text("] =====").Line();
    }
    close(fd);
    const char* said = "The game crashed; its report is in ";
    (void)!write(STDERR_FILENO, said, std::strlen(said));
    (void)!write(STDERR_FILENO, chosen, std::strlen(chosen));
    (void)!write(STDERR_FILENO, "\n", 1);
    StartReporter();
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    // errno is saved and restored so the interrupted code does not see it changed by the report's
    // system calls.
    const int savedErrno = errno;
    if (!g_fired) {
        g_fired = 1;
        WriteReport(signal, info, static_cast<const ucontext_t*>(context));
    }
    // Back to the system: the process ends by this very signal. A fault
    // comes again when the instruction runs again; a raised one is raised
    // anew and arrives as the handler returns.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // A code of zero or below means the signal was sent by kill or raise rather than by a faulting
    // instruction, so nothing will bring it back unless it is raised again; abort's SIGABRT is
    // raised again for the same reason.
    if (!info || info->si_code <= 0) raise(signal);
    else if (signal == SIGABRT) raise(signal);
    errno = savedErrno;
}

void OnTerminate() {
    const char* what = "not a std::exception";
    std::string text;
    // Rethrowing the current exception is the way to reach its what() text; an exception that is
    // not a std::exception keeps the default text.
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            text = e.what();
            what = text.c_str();
        } catch (...) {
        }
    } else {
        what = "std::terminate called without an exception";
    }
    // At most 511 characters are copied, and the last byte of the zero-initialised array is never
    // written, so the text stays terminated.
    std::strncpy(g_uncaught, what, sizeof g_uncaught - 1);
    g_uncaughtSeen = 1;
    // abort raises SIGABRT, which OnFatalSignal reports using the text stored above.
    std::abort();
}

std::string ProcessorType() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        // For each line, the keys are tried in order, so the first line in the file that starts
        // with any key gives the type; with none, uname's machine name is used.
        for (const char* key : {"model name", "Model", "cpu model", "Hardware"}) {
            if (line.rfind(key, 0) == 0) {
                const std::size_t colon = line.find(':');
                if (colon != std::string::npos) {
                    std::size_t start = line.find_first_not_of(" \t", colon + 1);
                    return start == std::string::npos ? "unknown" : line.substr(start);
                }
            }
        }
    }
    utsname system{};
    return uname(&system) == 0 ? system.machine : "unknown";
}

}  // namespace

std::string CrashReportFallbackDirectory(const char* xdgDataHome, const char* home) {
    // Only absolute values are used; with XDG_DATA_HOME unset and HOME "/home/u", this answers
    // "/home/u/.local/share/zubo". An empty answer means the report has no second place.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/zubo";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/zubo";
    return "";
}

void InstallCrashHandler(const char* argv0) {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        // readlink does not terminate what it writes, hence the terminator here and the one byte
        // it was kept from.
        exe[n] = '\0';
        g_programPath = exe;
    } else {
        g_programPath = argv0 ? argv0 : "zubo";
    }
    const std::size_t slash = g_programPath.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : g_programPath.substr(0, slash);
    g_programName = slash == std::string::npos ? g_programPath : g_programPath.substr(slash + 1);
    g_besidePath = dir + "/" + kCrashReportName;
    g_reporterPath = dir + "/" + kCrashReporterName;
    g_fallbackDir = CrashReportFallbackDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    if (const passwd* user = getpwuid(getuid())) g_userName = user->pw_name;
    else if (const char* name = std::getenv("USER")) g_userName = name;
    else g_userName = "user " + std::to_string(getuid());
    g_processorCount = sysconf(_SC_NPROCESSORS_ONLN);
    g_processorType = ProcessorType();

    // The pipe is made only once, so a second install keeps the first one.
    if (g_probe[0] < 0 && pipe2(g_probe, O_CLOEXEC | O_NONBLOCK) != 0) g_probe[0] = g_probe[1] = -1;
    // The first backtrace loads what it needs; later ones only walk.
    void* frames[4];
    // Calling backtrace once here loads what it needs outside the handler, where loading could
    // allocate.
    backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);  // a stack overflow is reported too

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK runs the handler on the alternate stack; with an empty mask, other signals may
    // still arrive during it, and g_fired keeps a second report from being written.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

}  // namespace zubo::platform
