#pragma once
// The pieces the player may still place: a count per blueprint, -1 for
// pieces without limit (the level editor's palette). The list box that shows
// them joins with the building screen's widgets.

#include <cstdint>
#include <map>
#include <string>

namespace zubo {

class Toolbar {
public:
    static constexpr std::int32_t kUnlimited = -1;

    // A known blueprint gets one more; a new one is stored with `count`.
    void Add(const std::string& blueprint, std::int32_t count);
    // One fewer (never for an unlimited entry); an entry that reaches 0 goes.
    void Take(const std::string& blueprint);
    // The stored count, 0 without an entry.
    std::int32_t Count(const std::string& blueprint) const;
    void Clear() { entries_.clear(); }

    const std::map<std::string, std::int32_t>& Entries() const { return entries_; }

private:
    std::map<std::string, std::int32_t> entries_;
};

}  // namespace zubo
