#pragma once
// Reads the entries of a ZIP archive one after the other, in the archive's
// directory order. Animation archives keep one frame image per entry.

#include <string>

namespace zubo {
namespace anim {

class AnimationArchive {
public:
    // Opens the archive at a real path; IsOpen tells whether that worked.
    explicit AnimationArchive(const std::string& path);
    ~AnimationArchive();
    AnimationArchive(const AnimationArchive&) = delete;
    AnimationArchive& operator=(const AnimationArchive&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }
    // Moves to the first or the following entry; false when there is none
    // or the directory is damaged.
    bool GoToFirst();
    bool GoToNext();

    // The current entry's file name.
    std::string EntryName() const;
    // The current entry's bytes, checked against its CRC; false when the
    // entry cannot be read whole.
    bool ReadEntry(std::string& bytes) const;

private:
    void* zip_ = nullptr;  // minizip's unzFile
};

}  // namespace anim
}  // namespace zubo
