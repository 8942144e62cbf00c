#pragma once
// Where a profile stands, as the level map shows it: the chapters of the
// level order as pages, and each level won, open or locked.

#include <string>
#include <vector>

#include "building/Profile.h"

namespace zubo {

enum class LevelState { kLocked, kOpen, kWon };

class LevelMap {
public:
    // Level buttons on one page; a longer chapter takes several pages.
    static constexpr int kPerPage = 20;

    struct Page {
        int chapter = 0;  // from 0
        int first = 0;    // index of its first level in the order
        int count = 0;
        int part = 0;     // which page of its chapter, from 0
        int parts = 1;    // how many pages the chapter takes
    };

    LevelMap() = default;
    explicit LevelMap(const Progression& progress);

    // A level is won once the level after it is unlocked (the last one once
    // every level is completed); open when it is unlocked and not won; the
    // first level of the order is always unlocked, and so is the first
    // locked one of a profile that completed every level before the order
    // grew. A level in a chapter that is not open yet is locked.
    LevelState State(int level) const;
    // The first chapter is open; each one after it once every level of the
    // chapter before is won.
    bool ChapterOpen(int chapter) const;
    bool PageOpen(int page) const;
    const std::vector<Page>& Pages() const { return pages_; }
    // The page that shows the level (0 without levels).
    int PageOf(int level) const;
    int Count() const { return static_cast<int>(levels_.size()); }
    const std::string& Name(int level) const;

    // The level's file name as the player reads it: "feed_the_whale" is
    // "Feed the Whale".
    static std::string ShownName(const std::string& name);

    // "Play on": the level the profile stands at when the map lets it be
    // played, else the last open level (else the first level).
    std::string Resume(int current) const;

    // Picking a level to play: its name, or "" with `refusal` saying why
    // in words for the player (a locked level, a number out of range).
    std::string Pick(int level, std::string& refusal) const;

private:
    bool Unlocked(int level) const;
    // The level after it is unlocked (after the last: all completed).
    bool Won(int level) const;

    std::vector<LevelEntry> levels_;
    std::vector<bool> chapterOpen_;
    int grown_ = -1;  // the first new level after everything was completed
    bool completedAll_ = false;
    std::vector<Page> pages_;
};

}  // namespace zubo
