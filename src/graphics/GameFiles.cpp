/*
 * Adapts graphics code to the path aliases and the file layer: names pass straight to ResolvePath,
 * and files are read as a string and copied into bytes.
 */
#include "graphics/GameFiles.h"

#include "data/FileSystem.h"
#include "data/PathAliases.h"

namespace zubo {

std::string ResolveGraphicsPath(const std::string& name) {
    return ResolvePath(name);
}

bool ReadGraphicsFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string contents;
    if (!files::ReadWholeFile(path, contents)) {
        // The output is emptied rather than left with earlier contents.
        bytes.clear();
        return false;
    }
    bytes.assign(contents.begin(), contents.end());
    return true;
}

}  // namespace zubo
