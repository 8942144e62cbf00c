#pragma once
// Named debug switches that scripts flip (Debug_ShowWalkers and the like)
// and that debugging aids may read. All start off.

#include <string>

namespace zubo::debug_switches {

// Flips the switch and answers its new state.
bool Toggle(const std::string& name);
bool IsOn(const std::string& name);

}  // namespace zubo::debug_switches
