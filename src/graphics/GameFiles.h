#pragma once
// Where graphics data (images, shaders, fonts) comes from: logical paths are
// resolved through the path aliases and files are read through the game's
// file layer, which copes with Windows-style names.

#include <cstdint>
#include <string>
#include <vector>

namespace zubo {

// The real path of a logical path, or "" when it names no known alias.
std::string ResolveGraphicsPath(const std::string& name);

// Reads a whole (resolved) file; false when it is missing or unreadable.
bool ReadGraphicsFile(const std::string& path, std::vector<std::uint8_t>& bytes);

}  // namespace zubo
