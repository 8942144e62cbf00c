/*
 * Turns a Progression's level list into what the map shows. The constructor groups the levels into
 * chapters and pages and works out which chapters are open. State, Resume and Pick then answer
 * from those results and from the copied availability flags. Nothing is read again after
 * construction, so a map shows the profile as it stood when it was built.
 */
#include "building/LevelMap.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace zubo {

LevelMap::LevelMap(const Progression& progress) : levels_(progress.Levels()), completedAll_(progress.CompletedAll()) {
    // Every level completed, yet some are locked: the order has grown since
    // (a new chapter), and the first new level is open.
    if (completedAll_)
        for (int level = 1; level < Count() && grown_ < 0; ++level)
            if (!levels_[static_cast<std::size_t>(level)].available) grown_ = level;
    // The order's chapters, numbered from 0 as they come (a chapter whose
    // levels are all missing takes no number).
    const int count = Count();
    // Starting at -1 means that with no levels chapterOpen_ gets size 0 and pages_ stays empty.
    int chapter = -1;
    // Each pass takes one run of equal chapter ids from `first` up to `end`. Ids are compared only
    // with their neighbours, so a chapter here is always a consecutive run of the order.
    for (int first = 0; first < count;) {
        const int id = levels_[static_cast<std::size_t>(first)].chapter;
        int end = first + 1;
        while (end < count && levels_[static_cast<std::size_t>(end)].chapter == id) ++end;
        ++chapter;
        const int length = end - first;
        // Ceiling division: a chapter of 45 levels takes (45 + 19) / 20 = 3 pages, holding 20, 20
        // and 5 levels from first, first + 20 and first + 40.
        const int parts = (length + kPerPage - 1) / kPerPage;
        for (int part = 0; part < parts; ++part)
            pages_.push_back({chapter, first + part * kPerPage, std::min(kPerPage, length - part * kPerPage), part, parts});
        first = end;
    }
    // A chapter opens once the one before is open and every level of it won.
    chapterOpen_.assign(static_cast<std::size_t>(chapter + 1), true);
    for (const Page& page : pages_) {
        const std::size_t next = static_cast<std::size_t>(page.chapter) + 1;
        // Pages come in chapter order, so the loop ends at the first page of the last chapter,
        // which has no chapter after it to open.
        if (next >= chapterOpen_.size()) break;
        // Seeding with this chapter's own flag makes a locked chapter lock every chapter after it.
        bool allWon = chapterOpen_[static_cast<std::size_t>(page.chapter)];
        for (int level = page.first; allWon && level < page.first + page.count; ++level)
            allWon = Unlocked(level) && Won(level);
        // The first page of a chapter sets the next chapter's flag, and each later page can only
        // clear it, so every page of the chapter must be all won.
        if (page.part == 0) chapterOpen_[next] = allWon;
        else chapterOpen_[next] = chapterOpen_[next] && allWon;
    }
}

bool LevelMap::Unlocked(int level) const {
    // grown_ stays -1 unless every level was completed, so only then does a level that is not
    // available count as unlocked here.
    return level == 0 || level == grown_ || levels_[static_cast<std::size_t>(level)].available;
}

bool LevelMap::Won(int level) const { return level + 1 < Count() ? Unlocked(level + 1) : completedAll_; }

bool LevelMap::ChapterOpen(int chapter) const {
    return chapter >= 0 && chapter < static_cast<int>(chapterOpen_.size()) &&
           chapterOpen_[static_cast<std::size_t>(chapter)];
}

bool LevelMap::PageOpen(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) &&
           ChapterOpen(pages_[static_cast<std::size_t>(page)].chapter);
}

// A linear search over the pages. A level on none of them, such as an index out of range, gives
// page 0.
int LevelMap::PageOf(int level) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (level >= pages_[i].first && level < pages_[i].first + pages_[i].count) return static_cast<int>(i);
    return 0;
}

LevelState LevelMap::State(int level) const {
    // The range check comes first, so pages_ is never indexed for a level that no page holds.
    if (level < 0 || level >= Count()) return LevelState::kLocked;
    if (!Unlocked(level) || !ChapterOpen(pages_[static_cast<std::size_t>(PageOf(level))].chapter))
        return LevelState::kLocked;
    return Won(level) ? LevelState::kWon : LevelState::kOpen;
}

const std::string& LevelMap::Name(int level) const {
    static const std::string none;
    return level >= 0 && level < Count() ? levels_[static_cast<std::size_t>(level)].name : none;
}

std::string LevelMap::ShownName(const std::string& name) {
    // Small words stay small inside a name, as in a book's title.
    static const char* const kSmall[] = {"a", "an", "and", "at", "by", "in", "of", "on", "or", "the", "to"};
    std::string shown;
    std::size_t start = 0;
    // The loop runs while start <= size so that the word after the last underscore is taken too;
    // an empty name gives one empty word, and so "". Only the first letter of each word is raised
    // and the rest kept as it is. The first word is never left small: "of_mice" gives "Of Mice".
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('_', start), name.size());
        std::string word = name.substr(start, end - start);
        bool small = !shown.empty();
        if (small) small = std::find(std::begin(kSmall), std::end(kSmall), word) != std::end(kSmall);
        if (!word.empty() && !small) word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        // Every underscore becomes one blank, so "a__b" gives "A  B" and a trailing underscore
        // leaves a trailing blank.
        if (start > 0) shown += ' ';
        shown += word;
        start = end + 1;
    }
    return shown;
}

std::string LevelMap::Resume(int current) const {
    // State counts an index out of range as locked, so a bad `current` falls through to the
    // search.
    if (State(current) != LevelState::kLocked) return Name(current);
    // The search runs from the end down and stops before level 0, taking the furthest open level.
    // With none, it falls back to the first level, or "" when there are no levels.
    for (int level = Count() - 1; level > 0; --level)
        if (State(level) == LevelState::kOpen) return Name(level);
    return Name(0);
}

std::string LevelMap::Pick(int level, std::string& refusal) const {
    refusal.clear();
    if (level < 0 || level >= Count()) {
        refusal = "There is no such level.";
        return std::string();
    }
    if (State(level) == LevelState::kLocked) {
        // An open chapter means only the level itself is locked; otherwise the whole chapter is.
        refusal = ChapterOpen(pages_[static_cast<std::size_t>(PageOf(level))].chapter)
                      ? "This level is still locked: win the level before it to open it."
                      : "This chapter is still locked: win every level of the chapter before it.";
        return std::string();
    }
    return Name(level);
}

}  // namespace zubo
