#pragma once
// Command-line options: "-name value" pairs with no quoting and no escapes.

#include <map>
#include <optional>
#include <string>

namespace zubo {

class Options {
public:
    // Parses the command-line text (the program name excluded).
    static Options Parse(const std::string& commandLine);

    bool Present(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    const std::map<std::string, std::string>& All() const { return table_; }

private:
    std::map<std::string, std::string> table_;
};

// The options of this run, set once at start-up.
const Options& GetOptions();
void SetOptions(const Options& options);

}  // namespace zubo
