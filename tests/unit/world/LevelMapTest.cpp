// The level map's reading of the level order and of a profile: the sizes of
// the chapters, whatever the order's "Chapters" hold, and which levels and
// pages a profile finds won, open or locked.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "building/LevelMap.h"
#include "building/Profile.h"
#include "data/FileSystem.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "support/LogRecorder.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

// Each case gives the declared Chapters entries, the number of levels, the sizes ChapterSizes must
// return and whether a warning naming "order" must be logged. Traced example: {2} over 5 levels
// gives {2, 3}, because the 3 levels left after the first chapter form one more chapter, and that
// case expects the warning. Any bad entry in the first place, such as zero, a fraction, NaN or
// infinity, falls back to a single chapter of all levels.
TEST(ChapterSizesTest, TheChaptersAlwaysHoldEveryLevelOnce) {
    // An empty optional is how a case writes a Chapters entry that is not a number at all.
    const std::optional<double> none;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<std::optional<double>> declared;
        int levels;
        std::vector<int> sizes;
        bool warned;
    } cases[] = {
        {"no Chapters: one chapter", {}, 5, {5}, false},
        {"counts that add up", {2, 3}, 5, {2, 3}, false},
        {"one count for all", {15}, 15, {15}, false},
        {"levels left over make one more chapter", {2}, 5, {2, 3}, true},
        {"a count past the last level is cut short", {2, 9}, 5, {2, 3}, true},
        {"counts for more chapters than levels", {2, 3, 1}, 5, {2, 3}, true},
        {"zero", {0, 2}, 5, {5}, true},
        {"negative", {-1}, 5, {5}, true},
        {"a fraction", {1.5, 2}, 5, {5}, true},
        {"not a number", {none}, 5, {5}, true},
        {"a bad count after a good one", {2, none, 1}, 5, {2, 3}, true},
        {"infinite", {inf}, 5, {5}, true},
        {"not a number at all (NaN)", {std::nan("")}, 5, {5}, true},
        {"huge", {1e300}, 3, {3}, true},
        {"no levels", {3}, 0, {}, false},
    };
    // The recorder is made inside the loop, so each case checks only what was logged while its own
    // recorder lived.
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        // The third argument is the name the warning has to carry; the next line looks for exactly
        // that text in the log.
        EXPECT_EQ(ChapterSizes(c.declared, c.levels, "order"), c.sizes) << c.what;
        EXPECT_EQ(log.Contains("order"), c.warned) << c.what;
    }
}

// Underscores become blanks and words are capitalised, except "the" and "and" when they are not
// first. So "feed_the_whale" reads "Feed the Whale" but "the_long_way" reads "The Long Way". A
// name without underscores only has its first letter raised, and the empty name stays empty.
TEST(LevelNameTest, FileNamesReadAsTitles) {
    const std::pair<const char*, const char*> cases[] = {
        {"first_steps", "First Steps"}, {"feed_the_whale", "Feed the Whale"}, {"the_long_way", "The Long Way"},
        {"up_and_away", "Up and Away"},  {"level7", "Level7"},                 {"", ""},
    };
    for (const auto& [file, shown] : cases) EXPECT_EQ(LevelMap::ShownName(file), shown) << file;
}

class LevelMapTest : public testing_support::WorldFixture {
protected:
    // Levels "l0" .. "l4" in two chapters, three and two.
    void WriteOrder(const std::string& chapters = "Chapters = { 3, 2 }\n") {
        // The level names are quoted Lua strings with a trailing comma, a form the Lua table
        // syntax accepts.
        std::string order = "Levels = {";
        for (int i = 0; i < 5; ++i) {
            // Every level file holds the same robot level; only the order and the chapters differ
            // between cases.
            WriteLevelFile("l" + std::to_string(i) + ".lua", RobotLevel());
            order += " 'l" + std::to_string(i) + "',";
        }
        // The chapters text is appended after the Levels table, so passing "" writes an order with
        // no Chapters at all.
        WriteLevelFile("LevelOrder.lua", order + " }\n" + chapters);
        // The game reads the order once; these cases rewrite it.
        const std::string path = ResolvePath("LEVELS:Game\\LevelOrder.lua");
        // The cached order is dropped under both the resolved and the located form of the path.
        // The null check lets the fixture run when no object manager is set.
        if (LuaObjectManager* cache = GetLuaObjectManager()) {
            cache->Forget(path);
            cache->Forget(files::Locate(path));
        }
    }

    // A fresh Progression over the order as read now looks at the profile's folder, and the map is
    // built from what it found.
    LevelMap MapOf(const std::string& profile) {
        Progression progress(ReadLevelOrder());
        progress.Look(profile);
        return LevelMap(progress);
    }

    // One letter a level, chapters apart: W won, O open, L locked.
    static std::string States(const LevelMap& map) {
        std::string text;
        // Pages are walked in order, and each level is found as the page's first index plus its
        // place on the page. For example, "WOL|LL" means levels 0 to 2 on page 0 are won, open and
        // locked, and levels 3 and 4 on page 1 are locked.
        for (std::size_t page = 0; page < map.Pages().size(); ++page) {
            if (page > 0) text += '|';
            for (int i = 0; i < map.Pages()[page].count; ++i) {
                const LevelState state = map.State(map.Pages()[page].first + i);
                text += state == LevelState::kWon ? 'W' : state == LevelState::kOpen ? 'O' : 'L';
            }
        }
        return text;
    }

    // Gives one chapter index per entry of the order as read; for example, Chapters = { 3, 2 }
    // gives {0, 0, 0, 1, 1}.
    static std::vector<int> Chapters() {
        std::vector<int> chapters;
        for (const LevelEntry& entry : ReadLevelOrder()) chapters.push_back(entry.chapter);
        return chapters;
    }
};

TEST_F(LevelMapTest, WhatAProfileHasWonOpenedAndNotYetReached) {
    WriteOrder();
    // A 200000-character string used both as a key and as a value, to show that oversized entries
    // do not stop l0 and l1 from being read.
    const std::string huge(200000, 'x');
    // The cases show that a level listed as true is open, and it counts as won once the next level
    // is also listed. With l0 and l1 listed, that gives "WOL". A level of the second chapter stays
    // locked while any level of the first is not won, even when it is listed, as with l4 alone.
    struct Case {
        const char* what;
        std::string file;  // "": no file
        std::string states;
        bool secondPageOpen;
    } cases[] = {
        {"a new profile", "", "OLL|LL", false},
        {"midway through the first chapter", "Levels = { l0 = true, l1 = true }\n", "WOL|LL", false},
        {"the first chapter complete", "Levels = { l0 = true, l1 = true, l2 = true, l3 = true }\n", "WWW|OL", true},
        {"everything complete",
         "Levels = { l0 = true, l1 = true, l2 = true, l3 = true, l4 = true, completed_all_levels = true }\n",
         "WWW|WW", true},
        {"the last level open, not yet won",
         "Levels = { l0 = true, l1 = true, l2 = true, l3 = true, l4 = true }\n", "WWW|WO", true},
        {"a level of the locked chapter unlocked by hand", "Levels = { l0 = true, l4 = true }\n", "OLL|LL", false},
        {"a gap in the first chapter", "Levels = { l0 = true, l2 = true, l3 = true }\n", "OLW|LL", false},
        // Everything completed before the second chapter came: it opens.
        {"all completed, then more levels",
         "Levels = { l0 = true, l1 = true, l2 = true, completed_all_levels = true }\n", "WWW|OL", true},
        {"completed_all_levels alone", "Levels = { completed_all_levels = true }\n", "WOL|LL", false},
        {"values of the wrong kind", "Levels = { l0 = 'yes', l1 = 1, l2 = {}, completed_all_levels = 'x' }\n",
         "OLL|LL", false},
        {"Levels not a table", "Levels = 'l0 l1 l2'\n", "OLL|LL", false},
        {"not Lua at all", "Levels = { l0 = true, l1 = tr", "OLL|LL", false},
        {"huge strings", "Levels = { l0 = true, l1 = true, ['" + huge + "'] = true, l2 = '" + huge + "' }\n",
         "WOL|LL", false},
    };
    for (const Case& c : cases) {
        // The profile name comes from the case's index (p0, p1, ...), so each case reads its own
        // folder.
        const std::string name = "p" + std::to_string(&c - cases);
        std::filesystem::create_directories(levels / name);
        // With an empty file text no available.lua is written, which is how the case of a new
        // profile is made.
        if (!c.file.empty()) std::ofstream(levels / name / "available.lua") << c.file;
        const LevelMap map = MapOf(name);
        EXPECT_EQ(States(map), c.states) << c.what;
        // This is an ASSERT and not an EXPECT, because the PageOpen(1) check below needs a second
        // page to exist.
        ASSERT_EQ(map.Pages().size(), 2u) << c.what;
        EXPECT_TRUE(map.PageOpen(0)) << c.what;
        EXPECT_EQ(map.PageOpen(1), c.secondPageOpen) << c.what;
        // Looking at a profile changes nothing on disk.
        EXPECT_FALSE(std::filesystem::exists(levels / name / "available.lua.bad")) << c.what;
    }
}

TEST_F(LevelMapTest, ChaptersCountTheOrdersEntriesAndBadOnesFallBack) {
    // In the cases, a bad entry ends the counting and the levels left form one more chapter. For
    // example, { 2, 'l2' } gives 0,0,1,1,1, while a bad first entry gives one chapter. Counts that
    // fall short, as with { 1, 1 }, leave 0,1,2,2,2; counts that run past the end are cut short,
    // as with { 4, 4 }, giving 0,0,0,0,1. A Chapters that is not a table is ignored without a
    // warning.
    struct Case {
        const char* what;
        std::string chapters;
        std::vector<int> expected;
        bool warned;
    } cases[] = {
        {"as declared", "Chapters = { 3, 2 }\n", {0, 0, 0, 1, 1}, false},
        {"no Chapters", "", {0, 0, 0, 0, 0}, false},
        {"Chapters not a table", "Chapters = 'two'\n", {0, 0, 0, 0, 0}, false},
        {"a name among the counts", "Chapters = { 2, 'l2' }\n", {0, 0, 1, 1, 1}, true},
        {"a table among the counts", "Chapters = { {}, 2 }\n", {0, 0, 0, 0, 0}, true},
        {"too few", "Chapters = { 1, 1 }\n", {0, 1, 2, 2, 2}, true},
        {"too many", "Chapters = { 4, 4 }\n", {0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        // WriteOrder also drops the cached order, so each case's Chapters text is what gets read.
        WriteOrder(c.chapters);
        testing_support::LogRecorder log;
        EXPECT_EQ(Chapters(), c.expected) << c.what;
        EXPECT_EQ(log.Contains("Chapters"), c.warned) << c.what;
    }
    // A level left out of the order keeps the chapters after it in place.
    WriteOrder();
    // The order still names l1, but its file is gone, so four entries come back. l2 keeps chapter
    // 0, which shows the chapter sizes count the names declared in the order. The map then has two
    // levels on each page.
    std::filesystem::remove(levels / "l1.lua");
    EXPECT_EQ(Chapters(), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(States(MapOf("nobody")), "OL|LL");
}

TEST_F(LevelMapTest, OnlyWonAndOpenLevelsCanBePicked) {
    WriteOrder();
    std::filesystem::create_directories(levels / "mo");
    // l0, l1 and l3 are listed. Cases 0 and 1 are won or open, 2 and 4 are locked, and 3 is listed
    // but sits in a locked chapter. -1 and 5 lie outside the order, and every case but 0 and 1
    // must be refused.
    std::ofstream(levels / "mo" / "available.lua") << "Levels = { l0 = true, l1 = true, l3 = true }\n";
    const LevelMap map = MapOf("mo");
    struct Case {
        int level;
        const char* picked;  // "" refused
    } cases[] = {{0, "l0"}, {1, "l1"}, {2, ""}, {3, ""}, {4, ""}, {-1, ""}, {5, ""}};
    for (const Case& c : cases) {
        // Starting from a non-empty text lets the check below prove that Pick empties the refusal
        // when it does pick a level.
        std::string refusal = "stale";
        EXPECT_EQ(map.Pick(c.level, refusal), c.picked) << c.level;
        EXPECT_EQ(refusal.empty(), *c.picked != '\0') << c.level << ": " << refusal;
    }
}

// A player who completed every level before the second chapter came plays
// its first level from the map, wins it and goes on to the next.
TEST_F(LevelMapTest, AProfileThatCompletedEverythingPlaysTheNewChapter) {
    WriteOrder();
    std::filesystem::create_directories(levels / "old");
    std::ofstream(levels / "old" / "available.lua")
        << "Levels = { l0 = true, l1 = true, l2 = true, completed_all_levels = true }\n";
    world->Start(false);
    // Entering at l3 is accepted here because the profile has completed_all_levels, which opens
    // the second chapter.
    world->EnterBuilder("old", "l3");
    auto& builder = static_cast<Builder&>(*world->Editing());
    ASSERT_EQ(builder.LevelName(), "l3");
    // Winning l3 moves the builder on to l4, and the map read afresh then shows every level won
    // except the open l4.
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l4");
    EXPECT_EQ(States(MapOf("old")), "WWW|WO");
}

TEST_F(LevelMapTest, PlayOnNeverPlaysALockedLevel) {
    WriteOrder();
    // Each pair is a profile file and the level Resume must give. In the third case l4 is listed
    // but its chapter is locked, so play goes back to l0.
    const std::pair<const char*, const char*> cases[] = {
        {"Levels = { l0 = true, l1 = true }\n", "l1"},
        // Where the profile stands (l3) is locked here: the open level.
        {"Levels = { l0 = true, l1 = true, completed_all_levels = true }\n", "l2"},
        {"Levels = { l0 = true, l4 = true }\n", "l0"},
    };
    for (const auto& [file, resumed] : cases) {
        // The same profile folder serves every case; its file is overwritten each time.
        std::filesystem::create_directories(levels / "ro");
        std::ofstream(levels / "ro" / "available.lua") << file;
        Progression progress(ReadLevelOrder());
        progress.Look("ro");
        // Current() is where the profile stands, and Resume turns it into a level that can be
        // played.
        EXPECT_EQ(LevelMap(progress).Resume(progress.Current()), resumed) << file;
    }
}

TEST_F(LevelMapTest, ALongChapterTakesSeveralPages) {
    std::string order = "Levels = {";
    for (int i = 0; i < 45; ++i) {
        WriteLevelFile("m" + std::to_string(i) + ".lua", RobotLevel());
        order += " 'm" + std::to_string(i) + "',";
    }
    // The 42-level chapter is split into pages of at most 20 levels: 20, 20 and 2, starting at 3,
    // 23 and 43. Each page carries its part index and the number of parts (3).
    WriteLevelFile("LevelOrder.lua", order + " }\nChapters = { 3, 42 }\n");
    const LevelMap map = MapOf("nobody");
    std::vector<std::vector<int>> pages;  // chapter, first, count, part, parts
    for (const LevelMap::Page& page : map.Pages())
        pages.push_back({page.chapter, page.first, page.count, page.part, page.parts});
    EXPECT_EQ(pages, (std::vector<std::vector<int>>{
                         {0, 0, 3, 0, 1}, {1, 3, 20, 0, 3}, {1, 23, 20, 1, 3}, {1, 43, 2, 2, 3}}));
    // Level 44 falls on the last page, which holds 43 and 44, so its page index is 3.
    EXPECT_EQ(map.PageOf(44), 3);
}

}  // namespace
}  // namespace zubo
