/*
 * Formats each message into a fixed 1024-byte buffer and hands the finished text to every
 * registered listener, or writes it to standard error when none is registered. Warnings and fatal
 * errors format the caller's text first and then put a prefix in front of it in a second buffer,
 * so prefix and body together are also cut at 1023 bytes. Fatal flushes the standard streams and
 * ends the process at once with its own exit code, without running destructors or exit handlers.
 */
#include "diagnostics/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zubo {
namespace {

std::vector<LogListener*>& Listeners() {
    static std::vector<LogListener*> listeners;
    return listeners;
}

void Deliver(const char* text) {
    auto& listeners = Listeners();
    if (listeners.empty()) {
        // No listener yet: the text goes to standard error, one message a line.
        std::fputs(text, stderr);
        std::size_t len = std::char_traits<char>::length(text);
        if (len == 0 || text[len - 1] != '\n') std::fputc('\n', stderr);
        std::fflush(stderr);
        return;
    }
    // Copy: a listener may add or remove listeners (itself too) while
    // receiving. One removed meanwhile is not called: it may be gone.
    std::vector<LogListener*> copy = listeners;
    for (LogListener* l : copy)
        if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) l->Receive(text);
}

// vsnprintf cuts longer output at 1023 bytes; a negative result (a formatting error) leaves the
// message empty.
void FormatInto(char (&buffer)[Log::kBufferSize], const char* format, va_list args) {
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) buffer[0] = '\0';
}

void Wrapped(const char* prefix, const char* format, va_list args) {
    char inner[Log::kBufferSize];
    FormatInto(inner, format, args);
    char outer[Log::kBufferSize];
    std::snprintf(outer, sizeof outer, "%s%s", prefix, inner);
    Deliver(outer);
}

}  // namespace

namespace Log {

void Message(const char* format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, format, args);
    va_end(args);
    Deliver(buffer);
}

void Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Wrapped("Warning: ", format, args);
    va_end(args);
}

void Fatal(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Wrapped("Fatal: ", format, args);
    va_end(args);
    // Standard output is flushed here because _Exit does not flush streams.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kFatalExitCode);
}

void Text(const std::string& text) {
    Message("%s", text.c_str());
}

void AddListener(LogListener* listener) {
    Listeners().push_back(listener);
}

void RemoveListener(LogListener* listener) {
    auto& l = Listeners();
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

}  // namespace Log
}  // namespace zubo
