/*
 * Measures named sections by reading a counter when the outermost call of a section begins and
 * again when it ends. Entries live in a deque so that pointers to them stay valid, and a stack of
 * open sections gives each new entry its parent. Update rebuilds the display state (the shown
 * level and the selected line) every frame. Once a second, Refresh turns the accumulated cycles
 * and calls into per-call, per-refresh and percentage figures and then zeroes the counters.
 */
#include "diagnostics/Profiler.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace zubo {
namespace {

Profiler* g_profiler = nullptr;

// Shares are of the root's cycles: 250 cycles against a root of 1000 give 25. Zero calls,
// refreshes or root cycles give 0.
void Compute(ProfileEntry& entry, std::uint64_t rootCycles) {
    entry.cyclesPerCall = entry.calls ? entry.cycles / entry.calls : 0;
    entry.percent = rootCycles ? static_cast<std::uint32_t>(entry.cycles * 100 / rootCycles) : 0;
    entry.callsPerRefresh = entry.refreshes ? entry.calls / entry.refreshes : 0;
}

// Appends what fits of the formatted row; false when it did not all fit.
template <typename... Args>
bool Append(std::string& text, const char* format, Args... args) {
    char row[512];
    const int n = std::snprintf(row, sizeof row, format, args...);
    if (n < 0) return false;
    // The room left under kMaxText; a text already at or past the limit has none, so nothing more
    // is appended.
    const std::size_t room = Profiler::kMaxText - std::min(text.size(), Profiler::kMaxText);
    const std::size_t length = std::min(static_cast<std::size_t>(n), sizeof row - 1);
    text.append(row, std::min(length, room));
    return length <= room;
}

std::string Name(const ProfileEntry& entry) { return entry.name.substr(0, Profiler::kNameWidth); }

}  // namespace

std::uint64_t ReadCycleCounter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
#endif
}

Profiler::Profiler(const std::string& root, Counter counter) : counter_(std::move(counter)) {
    entries_.push_back(ProfileEntry{});
    entries_.back().name = root;
}

ProfileEntry& Profiler::Begin(const char* name) {
    // The innermost open section is the parent, and an entry matches by name and parent, so one
    // name under two parents makes two entries.
    ProfileEntry* parent = openSections_.empty() ? nullptr : openSections_.back();
    ProfileEntry* entry = nullptr;
    for (ProfileEntry& e : entries_)
        if (e.parent == parent && e.name == name) {
            entry = &e;
            break;
        }
    if (!entry) {
        entries_.push_back(ProfileEntry{});
        entry = &entries_.back();
        entry->name = name;
        entry->parent = parent;
    }
    // Only the outermost of recursive opens records a start time; inner opens only raise the open
    // count.
    if (entry->open++ == 0) entry->startedAt = counter_();
    openSections_.push_back(entry);
    return *entry;
}

void Profiler::End(ProfileEntry& entry) {
    // Sections close in the order they opened; one left open by a jump out
    // of its block closes with the section around it.
    while (!openSections_.empty()) {
        ProfileEntry* last = openSections_.back();
        openSections_.pop_back();
        // Each section skipped over loses one open, and one that is no longer open forgets its
        // start.
        if (last == &entry) break;
        if (--last->open == 0) last->startedAt = 0;
    }
    if (entry.open == 0) return;
    if (--entry.open > 0) return;  // the outer call of a nested one counts
    entry.cycles += counter_() - entry.startedAt;
    ++entry.calls;
}

void Profiler::Toggle() {
    // Switching on clears the counts of every entry, so the first refresh covers only the time
    // since then; the last computed figures stay until that refresh.
    enabled_ = !enabled_;
    if (!enabled_) return;
    for (ProfileEntry& e : entries_) {
        e.cycles = 0;
        e.calls = 0;
        e.refreshes = 0;
    }
    time_ = 0.0f;
}

void Profiler::NextLine() {
    if (enabled_) ++selection_;
}

void Profiler::PreviousLine() {
    if (enabled_) --selection_;
}

void Profiler::LeaveToParent() {
    if (!enabled_) return;
    selection_ = 0;
    // At the top level there is no parent to pop; either way the selection goes back to the first
    // line.
    if (!parents_.empty()) parents_.pop_back();
    shown_.clear();
}

void Profiler::EnterSelected() {
    if (!enabled_ || !current_) return;
    selection_ = 0;
    parents_.push_back(current_);
    shown_.clear();
    current_ = nullptr;
}

void Profiler::ShowLevel() {
    // The sections measured inside the entered one (the top-level ones at
    // first); sections first measured since join in.
    shown_.clear();
    ProfileEntry* parent = Parent() ? parents_.back() : nullptr;
    for (ProfileEntry& e : entries_)
        if (e.parent == parent) shown_.push_back(&e);
}

void Profiler::Update(float frameTime) {
    if (!enabled_ || entries_.empty()) return;
    ShowLevel();
    // A selection moved past either end by the keys goes back to the first line; with nothing
    // shown, current_ becomes null.
    if (selection_ < 0 || selection_ >= static_cast<int>(shown_.size())) selection_ = 0;
    current_ = shown_.empty() ? nullptr : shown_[static_cast<std::size_t>(selection_)];
    for (ProfileEntry& e : entries_) ++e.refreshes;
    time_ += frameTime;
    if (time_ < 1.0f) return;
    while (time_ >= 1.0f) time_ -= 1.0f;
    Refresh();
}

void Profiler::Refresh() {
    ProfileEntry& root = entries_.front();
    const std::uint64_t rootCycles = root.cycles;
    Compute(root, rootCycles);
    // Only the root, the shown entries and the entered parent get new figures; the counters of
    // every entry restart.
    for (ProfileEntry* e : shown_) Compute(*e, rootCycles);
    if (ProfileEntry* parent = parents_.empty() ? nullptr : parents_.back()) Compute(*parent, rootCycles);
    for (ProfileEntry& e : entries_) {
        e.cycles = 0;
        e.calls = 0;
        e.refreshes = 0;
    }
}

std::string Profiler::Text() const {
    std::string text;
    Append(text, "%-40s%-20s%-10s%-6s \n", "name", "cycles per call", "calls", "total%");
    int shownPercent = 0;
    for (const ProfileEntry* e : shown_) shownPercent += static_cast<int>(e->percent);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const ProfileEntry& e = *shown_[i];
        char row[512];
        const int n = std::snprintf(row, sizeof row, "%-40s%-20llu%-10u%-6u%-1s\n", Name(e).c_str(),
                                    static_cast<unsigned long long>(e.cyclesPerCall), e.callsPerRefresh,
                                    e.percent, static_cast<int>(i) == selection_ ? "*" : " ");
        // A row that would pass kMaxText is dropped whole, together with every row after it.
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxText) break;
        text += row;
    }
    if (const ProfileEntry* parent = Parent()) {
        // Other is the parent's percent minus the percents of its shown sections, printed as a
        // signed number.
        Append(text, "%-40s%-20s%-10s%-6d%-1s\n", "Other", "", "", static_cast<int>(parent->percent) - shownPercent,
               "");
        Append(text, "\n%-40s%-20llu%-10u%-6u%-1s\n", Name(*parent).c_str(),
               static_cast<unsigned long long>(parent->cyclesPerCall), parent->callsPerRefresh, parent->percent,
               " ");
    }
    return text;
}

Profiler* GetProfiler() { return g_profiler; }
void SetProfiler(Profiler* profiler) { g_profiler = profiler; }

}  // namespace zubo
