/*
 * Wraps a minizip reader over one ZIP file: the constructor opens it, the destructor closes it,
 * and each call first checks that it opened. GoToFirst and GoToNext move minizip's current-entry
 * cursor, which EntryName and ReadEntry then read, so callers must position the cursor before
 * asking for a name or bytes. ReadEntry streams the entry in 64 KiB chunks and keeps it only when
 * it was read without error, closed cleanly and matches its listed size.
 */
#include "anim/AnimationArchive.h"

#include <minizip/unzip.h>

#include <vector>

namespace zubo {
namespace anim {

AnimationArchive::AnimationArchive(const std::string& path) {
    // An empty path leaves zip_ null, so IsOpen is false and every other call fails quietly.
    if (!path.empty()) zip_ = unzOpen64(path.c_str());
}

AnimationArchive::~AnimationArchive() {
    if (zip_) unzClose(static_cast<unzFile>(zip_));
}

bool AnimationArchive::GoToFirst() {
    return zip_ && unzGoToFirstFile(static_cast<unzFile>(zip_)) == UNZ_OK;
}

bool AnimationArchive::GoToNext() {
    return zip_ && unzGoToNextFile(static_cast<unzFile>(zip_)) == UNZ_OK;
}

std::string AnimationArchive::EntryName() const {
    if (!zip_) return std::string();
    unz_file_info64 info;
    char name[1024];
    if (unzGetCurrentFileInfo64(static_cast<unzFile>(zip_), &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return std::string();
    }
    return name;
}

bool AnimationArchive::ReadEntry(std::string& bytes) const {
    bytes.clear();
    if (!zip_) return false;
    unzFile zip = static_cast<unzFile>(zip_);
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    std::vector<char> chunk(64 * 1024);
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(zip, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    // Closing reports a CRC mismatch once the whole entry has been read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    // A read that stops early without an error still fails here, because the byte count must equal
    // the directory's uncompressed size.
    if (bytes.size() != info.uncompressed_size) ok = false;
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace anim
}  // namespace zubo
