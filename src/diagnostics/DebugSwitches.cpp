/*
 * Keeps the names of the switches that are on in one function-local set, so a name that is absent
 * from it is off.
 */
#include "diagnostics/DebugSwitches.h"

#include <set>

namespace zubo::debug_switches {
namespace {
std::set<std::string>& On() {
    static std::set<std::string> on;
    return on;
}
}  // namespace

bool Toggle(const std::string& name) {
    if (On().erase(name)) return false;
    On().insert(name);
    return true;
}

bool IsOn(const std::string& name) { return On().count(name) != 0; }

}  // namespace zubo::debug_switches
