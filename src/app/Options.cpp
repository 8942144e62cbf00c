/*
 * Splits a command line into a map of option names to values held by each Options object, and
 * keeps one process-wide Options that SetOptions overwrites and GetOptions reads.
 */
#include "app/Options.h"

namespace zubo {

Options Options::Parse(const std::string& text) {
    Options options;
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        if (text[i] != '-') {
            ++i;
            continue;
        }
        // A name runs from after the '-' to the next blank; a final name with no blank after it
        // gets an empty value and ends the parse.
        std::size_t nameEnd = text.find(' ', i + 1);
        if (nameEnd == std::string::npos) {
            options.table_[text.substr(i + 1)] = std::string();
            break;
        }
        std::string name = text.substr(i + 1, nameEnd - i - 1);
        // The value runs from after the single blank to the next '-'; blanks
        // inside and at its end stay part of it.
        std::size_t valueEnd = text.find('-', nameEnd + 1);
        if (valueEnd == std::string::npos) valueEnd = length;
        // For "-seed 5 -verify" this stores "5 " under "seed" and an empty value under "verify"; a
        // repeated name keeps the last value given.
        options.table_[name] = text.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        i = valueEnd;
    }
    return options;
}

bool Options::Present(const std::string& name) const {
    return table_.count(name) != 0;
}

std::optional<std::string> Options::Value(const std::string& name) const {
    auto it = table_.find(name);
    if (it == table_.end()) return std::nullopt;
    return it->second;
}

namespace {
// A function-local static, so the shared Options is built on first use.
Options& CurrentOptions() {
    static Options options;
    return options;
}
}  // namespace

const Options& GetOptions() { return CurrentOptions(); }
void SetOptions(const Options& options) { CurrentOptions() = options; }

}  // namespace zubo
