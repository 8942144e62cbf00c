#pragma once
// A named behaviour such as walking or idling. It owns several alternative
// animations and picks the next one by play frequencies, so that an idle
// motion can slip in an occasional variant.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"

namespace zubo {
class LuaDataFile;

namespace anim {

// Frequencies are kept to 0 ... kMaxFrequency: every draw of a repeat target
// costs one rand() per value of its range, so MaxFreq = -1 read as 2^32 - 1
// would stall the game at each choice, and a variant that waits a thousand
// choices already next to never plays.
constexpr std::uint32_t kMaxFrequency = 1000;

// The value clamped to 0 ... kMaxFrequency; a value outside is logged with the
// entry's name and the key ("MinFreq" or "MaxFreq").
std::uint32_t ClampFrequency(std::int64_t value, const char* key, const std::string& entryName);

// One "Animations" entry of a motion as the data gives it.
struct MotionEntrySettings {
    std::string name;
    std::string path;
    std::uint32_t minFreq = 0;
    std::uint32_t maxFreq = 0;
};

// One alternative animation inside a motion.
struct MotionEntry {
    MotionEntry(std::string entryName, std::unique_ptr<Animation> anim, std::uint32_t minimum,
                std::uint32_t maximum);

    // A new repeat target in [min, max]; made at creation and at each choice.
    void DrawRepeatTarget();

    std::string name;
    std::unique_ptr<Animation> animation;
    std::uint32_t minFreq;
    std::uint32_t maxFreq;
    std::uint32_t repeatTarget = 0;
    std::uint32_t playCount = 0;
};

class Motion {
public:
    // Adds an entry whose animation is loaded from settings.path. An entry
    // whose path is too long is logged and left out. The first entry of a
    // motion becomes its current one. Frequencies are clamped (ClampFrequency).
    void AddEntry(const MotionEntrySettings& settings);
    void AddEntry(const std::string& name, std::unique_ptr<Animation> animation, std::uint32_t minFreq,
                  std::uint32_t maxFreq);

    // Reads the entries of an "Animations" table: the reader stands in the
    // motion's table. Reading stops at the first entry missing a key.
    void ReadAnimations(LuaDataFile& reader);

    void Clear();
    void Update(float dt);
    bool Finished() const { return current_ ? finished_ : true; }
    void ChooseNextAnimation();

    Animation* CurrentAnimation() const { return current_ ? current_->animation.get() : nullptr; }
    const MotionEntry* CurrentEntry() const { return current_; }
    // The frame shown now; an empty reference when there is none. Read every
    // tick by every body, so no reference count is touched.
    const FrameRef& CurrentSprite() const;
    // The animation of the named entry; logs and gives none when absent.
    Animation* FindAnimation(const std::string& name) const;
    void BuildCollisionMasks();

    // Script operations.
    std::string GetCurrentAnimName() const { return current_ ? current_->name : std::string(); }
    Animation* GetCurrentAnim() const { return CurrentAnimation(); }

    const std::vector<std::unique_ptr<MotionEntry>>& Entries() const { return entries_; }
    MotionEntry* FindEntry(const std::string& name) const;

private:
    // In the order they were added, so that choices repeat from run to run.
    std::vector<std::unique_ptr<MotionEntry>> entries_;
    MotionEntry* current_ = nullptr;
    bool finished_ = false;
};

}  // namespace anim
}  // namespace zubo
