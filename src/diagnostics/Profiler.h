#pragma once
// The profiler: code sections measure themselves in processor cycles, and
// the on-screen table shows, once a second, what each section of the level
// being looked at costs. `Profile` (a script function) switches the table on
// and off; the arrow keys choose a line, return enters it to show the
// sections measured inside it, backspace goes back out.
//
//     { ProfileScope scope("Physics step"); physics->Step(step); }
//
// A section measured inside another belongs to it. The first entry is the
// root: every share is a share of its cycles.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zubo {

struct ProfileEntry {
    std::string name;
    ProfileEntry* parent = nullptr;  // the section it was first measured in
    // Since the last refresh.
    std::uint64_t cycles = 0;
    std::uint32_t calls = 0;
    std::uint32_t refreshes = 0;
    // Figures of the last refresh.
    std::uint64_t cyclesPerCall = 0;
    std::uint32_t percent = 0;
    std::uint32_t callsPerRefresh = 0;
    // While measuring.
    std::uint64_t startedAt = 0;
    int open = 0;
};

// The processor's time-stamp counter (a nanosecond clock where there is none).
std::uint64_t ReadCycleCounter();

class Profiler {
public:
    using Counter = std::function<std::uint64_t()>;
    static constexpr std::size_t kMaxText = 2000;
    static constexpr std::size_t kNameWidth = 40;

    // `root` names the first entry, the section every other runs in.
    explicit Profiler(const std::string& root = "Frame", Counter counter = ReadCycleCounter);

    // Measuring. Begin finds the entry of that name inside the innermost
    // open section (or adds it there); End counts the cycles and one call.
    ProfileEntry& Begin(const char* name);
    void End(ProfileEntry& entry);

    // The display. Switching it on starts the figures afresh.
    void Toggle();
    bool Enabled() const { return enabled_; }

    // The keys; each does nothing while the display is off.
    void NextLine();
    void PreviousLine();
    void LeaveToParent();
    void EnterSelected();

    // Once a frame with the frame time: chooses the current line and, once
    // a second has gathered, refreshes the figures.
    void Update(float frameTime);

    // The table as drawn: at most kMaxText characters.
    std::string Text() const;

    const std::deque<ProfileEntry>& Entries() const { return entries_; }
    const std::vector<ProfileEntry*>& Shown() const { return shown_; }
    int Selection() const { return selection_; }
    const ProfileEntry* Current() const { return current_; }
    const ProfileEntry* Parent() const { return parents_.empty() ? nullptr : parents_.back(); }

private:
    void Refresh();
    void ShowLevel();

    Counter counter_;
    std::deque<ProfileEntry> entries_;  // stable addresses
    std::vector<ProfileEntry*> openSections_;
    bool enabled_ = false;
    std::vector<ProfileEntry*> shown_;
    int selection_ = 0;
    std::vector<ProfileEntry*> parents_;
    ProfileEntry* current_ = nullptr;
    float time_ = 0.0f;
};

// The profiler of row "Profiler"; none before it starts.
Profiler* GetProfiler();
void SetProfiler(Profiler* profiler);

// Measures the enclosing block in the row's profiler (nothing without one).
class ProfileScope {
public:
    explicit ProfileScope(const char* name)
        : profiler_(GetProfiler()), entry_(profiler_ ? &profiler_->Begin(name) : nullptr) {}
    ~ProfileScope() {
        if (entry_ && GetProfiler() == profiler_) profiler_->End(*entry_);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    Profiler* profiler_;
    ProfileEntry* entry_;
};

}  // namespace zubo
