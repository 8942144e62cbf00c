#pragma once
// The game's one logging facility: plain messages, warnings and fatal errors.
// Every message is one formatted line (at most 1023 bytes) handed to the
// registered listeners, or written to standard error when there are none.

#include <cstdarg>
#include <string>

namespace zubo {

class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void Receive(const char* text) = 0;
};

namespace Log {

constexpr std::size_t kBufferSize = 1024;  // a message is at most 1023 bytes

void Message(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void Fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs text verbatim; script and console text is never used as a format.
void Text(const std::string& text);

void AddListener(LogListener* listener);
void RemoveListener(LogListener* listener);

// Exit status used when a fatal error ends the program.
constexpr int kFatalExitCode = 3;

}  // namespace Log
}  // namespace zubo
