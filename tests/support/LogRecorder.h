#pragma once
// Listens to the game's log while it lives and keeps every message.

#include <string>
#include <vector>

#include "diagnostics/Log.h"

namespace zubo::testing_support {

struct LogRecorder : LogListener {
    LogRecorder() { Log::AddListener(this); }
    ~LogRecorder() override { Log::RemoveListener(this); }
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

    std::vector<std::string> texts;
};

}  // namespace zubo::testing_support
