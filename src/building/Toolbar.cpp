#include "building/Toolbar.h"

namespace zubo {

void Toolbar::Add(const std::string& blueprint, std::int32_t count) {
    auto it = entries_.find(blueprint);
    if (it != entries_.end()) {
        ++it->second;
        return;
    }
    entries_[blueprint] = count;
}

void Toolbar::Take(const std::string& blueprint) {
    auto it = entries_.find(blueprint);
    if (it == entries_.end() || it->second == kUnlimited) return;
    if (--it->second <= 0) entries_.erase(it);
}

std::int32_t Toolbar::Count(const std::string& blueprint) const {
    auto it = entries_.find(blueprint);
    return it == entries_.end() ? 0 : it->second;
}

}  // namespace zubo
