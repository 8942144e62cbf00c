/*
 * Keeps a motion's alternative animations and picks among them. Each entry counts plays toward a
 * repeat target drawn from its frequency range; ChooseNextAnimation advances all counts together,
 * takes one of the entries that reached their target through ShuffledFront, resets that entry and
 * rewinds its animation. Entries keep insertion order and a replaced name keeps its place, so
 * current_ stays valid across AddEntry. Update forwards time to the current animation and copies
 * its finished flag.
 */
#include "anim/Motion.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "anim/Shuffle.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace anim {

std::uint32_t ClampFrequency(std::int64_t value, const char* key, const std::string& entryName) {
    // Example: 1500 gives 1000 with a warning, -1 gives 0, and 40 passes through unchanged.
    if (value >= 0 && value <= static_cast<std::int64_t>(kMaxFrequency)) return static_cast<std::uint32_t>(value);
    const std::uint32_t clamped = value < 0 ? 0 : kMaxFrequency;
    Log::Warning("Animation %s: %s %lld is out of range, using %u", entryName.c_str(), key,
                 static_cast<long long>(value), clamped);
    return clamped;
}

MotionEntry::MotionEntry(std::string entryName, std::unique_ptr<Animation> anim, std::uint32_t minimum,
                         std::uint32_t maximum)
    : name(std::move(entryName)), animation(std::move(anim)), minFreq(minimum), maxFreq(maximum) {
    // The first target is drawn at creation, so a new entry waits out its own count before
    // becoming due.
    DrawRepeatTarget();
}

void MotionEntry::DrawRepeatTarget() {
    repeatTarget = anim::DrawRepeatTarget(minFreq, maxFreq);
}

void Motion::AddEntry(const MotionEntrySettings& settings) {
    std::unique_ptr<Animation> animation;
    // Only length errors are caught here; any other exception from loading passes to the caller.
    try {
        animation = std::make_unique<Animation>(settings.path);
    } catch (const std::length_error& error) {
        Log::Warning("%s: %s", error.what(), settings.path.c_str());
        return;
    }
    AddEntry(settings.name, std::move(animation), settings.minFreq, settings.maxFreq);
}

void Motion::AddEntry(const std::string& name, std::unique_ptr<Animation> animation, std::uint32_t minFreq,
                      std::uint32_t maxFreq) {
    // The values are unsigned here, so only values above kMaxFrequency can be clamped; settings
    // read from data arrive clamped already.
    minFreq = ClampFrequency(minFreq, "MinFreq", name);
    maxFreq = ClampFrequency(maxFreq, "MaxFreq", name);
    auto entry = std::make_unique<MotionEntry>(name, std::move(animation), minFreq, maxFreq);
    for (auto& existing : entries_) {
        if (existing->name == name) {
            // A later entry of the same name takes the earlier one's place.
            if (current_ == existing.get()) current_ = entry.get();
            existing = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
    if (!current_) current_ = entries_.back().get();
}

void Motion::Clear() {
    entries_.clear();
    current_ = nullptr;
    finished_ = false;
}

void Motion::Update(float dt) {
    if (!current_) return;
    current_->animation->Update(dt);
    finished_ = current_->animation->Finished();
}

void Motion::ChooseNextAnimation() {
    if (entries_.empty()) return;
    // Every round adds one play to each entry until some entry is due; the
    // rounds without a due entry are taken in one go.
    std::uint32_t rounds = UINT32_MAX;
    for (auto& entry : entries_) {
        // Example: targets 3 and 5 with counts 0 and 0 give missing 3 and 5, so rounds is 3;
        // counts become 3 and 3 and only the first entry is due.
        std::uint32_t missing = entry->playCount < entry->repeatTarget ? entry->repeatTarget - entry->playCount : 0;
        rounds = std::min(rounds, missing);
    }
    // When an entry is already due its missing count is 0, yet one round is still added, so every
    // choice adds at least one play to each entry.
    rounds = std::max<std::uint32_t>(rounds, 1);
    // The due entries, in list order, are counted and the chosen one found
    // again by its place among them (no list is made at every loop).
    std::size_t due = 0;
    for (auto& entry : entries_) {
        // Counts saturate at UINT32_MAX instead of wrapping back below their targets.
        entry->playCount = entry->playCount > UINT32_MAX - rounds ? UINT32_MAX : entry->playCount + rounds;
        if (entry->playCount >= entry->repeatTarget) ++due;
    }
    // A place among the due entries; the loop below walks the due entries to that place.
    std::size_t place = ShuffledFront(due);
    MotionEntry* chosen = nullptr;
    for (auto& entry : entries_) {
        if (entry->playCount < entry->repeatTarget) continue;
        if (place-- == 0) {
            chosen = entry.get();
            break;
        }
    }
    // When no due entry matched the place, the current entry stays as it was.
    if (!chosen) return;
    // The count restarts and a fresh target is drawn, so the chosen entry must wait again before
    // its next turn.
    chosen->playCount = 0;
    chosen->DrawRepeatTarget();
    current_ = chosen;
    // Rewound so the chosen animation plays from its start, even when it is the entry that just
    // played.
    current_->animation->Rewind();
}

const FrameRef& Motion::CurrentSprite() const {
    // A static empty reference keeps the returned reference valid when there is no current entry.
    static const FrameRef kNone;
    return current_ ? current_->animation->CurrentSprite() : kNone;
}

MotionEntry* Motion::FindEntry(const std::string& name) const {
    for (auto& entry : entries_) {
        if (entry->name == name) return entry.get();
    }
    return nullptr;
}

Animation* Motion::FindAnimation(const std::string& name) const {
    // Names are unique, since AddEntry replaces an entry of the same name, so the first match is
    // the only one.
    if (MotionEntry* entry = FindEntry(name)) return entry->animation.get();
    Log::Warning("%s animation does not exist!", name.c_str());
    return nullptr;
}

void Motion::BuildCollisionMasks() {
    for (auto& entry : entries_) entry->animation->BuildCollisionMasks();
}

}  // namespace anim
}  // namespace zubo
