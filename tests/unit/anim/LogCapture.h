/*
 * Registers itself as a log listener on construction and removes itself on destruction, storing
 * each received text as one line. Contains and Count compare whole lines exactly, not substrings.
 * Copying is deleted, so the pointer removed is always the one that was registered.
 */
#pragma once
// Collects what the game logs while a test runs.

#include <algorithm>
#include <string>
#include <vector>

#include "diagnostics/Log.h"

namespace zubo {
namespace testing_support {

class LogCapture : public LogListener {
public:
    LogCapture() { Log::AddListener(this); }
    ~LogCapture() override { Log::RemoveListener(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Receive(const char* text) override { lines.emplace_back(text); }
    bool Contains(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::size_t Count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;
};

}  // namespace testing_support
}  // namespace zubo
