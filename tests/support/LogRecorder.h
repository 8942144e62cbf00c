#pragma once
// Listens to the game's log while it lives and keeps every message.

#include <cstddef>
#include <string>
#include <vector>

#include "diagnostics/Log.h"

namespace zubo::testing_support {

struct LogRecorder : LogListener {
    LogRecorder() { Log::AddListener(this); }
    ~LogRecorder() override { Log::RemoveListener(this); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    void Receive(const char* text) override { texts.emplace_back(text); }

    // Whether some message contains the fragment.
    bool Contains(const std::string& fragment) const {
        for (const std::string& t : texts)
            if (t.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Whether some message is exactly the line.
    bool Has(const std::string& line) const {
        for (const std::string& t : texts)
            if (t == line) return true;
        return false;
    }

    // How many messages are exactly the line.
    std::size_t Count(const std::string& line) const {
        std::size_t count = 0;
        for (const std::string& t : texts) count += t == line;
        return count;
    }

    std::vector<std::string> texts;
};

}  // namespace zubo::testing_support
