#include "graphics/GameFiles.h"

#include <fstream>
#include <iterator>

namespace zubo {

std::string ResolveGraphicsPath(const std::string&) {
    return std::string();
}

bool ReadGraphicsFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace zubo
