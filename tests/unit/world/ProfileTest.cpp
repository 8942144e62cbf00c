// Profiles and the level order: a new profile, resuming, unlocking on a win,
// completing every level, names a player may not use and a damaged
// progress file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "building/Profile.h"
#include "data/FileSystem.h"
#include "support/LogRecorder.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProfileTest : public testing_support::WorldFixture {
protected:
    // Four levels "l0" .. "l3" in that order.
    void WriteLevels(int count = 4) {
        std::string order = "Levels = {";
        for (int i = 0; i < count; ++i) {
            WriteLevelFile("l" + std::to_string(i) + ".lua", RobotLevel());
            order += " 'l" + std::to_string(i) + "',";
        }
        WriteLevelFile("LevelOrder.lua", order + " }\n");
    }

    void WriteProfile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(levels / name);
        std::ofstream(levels / name / "available.lua") << text;
    }

    // The profile's file read back as the game reads it.
    Progression Reread(const std::string& name) {
        Progression progress(ReadLevelOrder());
        progress.Load(name);
        return progress;
    }

    static std::vector<bool> Available(const Progression& progress) {
        std::vector<bool> flags;
        for (const LevelEntry& entry : progress.Levels()) flags.push_back(entry.available);
        return flags;
    }

    Builder& EnterAs(const std::string& profile) {
        world->Start(false);
        world->EnterBuilder(profile);
        EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::Builder);
        return static_cast<Builder&>(*world->Editing());
    }
};

TEST_F(ProfileTest, ANewProfileStartsAtTheFirstLevelWithOnlyItUnlocked) {
    WriteLevels();
    ASSERT_FALSE(ProfileExists("ann"));
    ASSERT_TRUE(CreateProfile("ann"));
    EXPECT_TRUE(ProfileExists("ann"));
    // The fresh file locks every level, the first included.
    LuaDataFile file(ProfileFilePath("ann"));
    ASSERT_TRUE(file.PushTable("Levels"));
    for (const char* level : {"l0", "l1", "l2", "l3"}) {
        bool available = true;
        EXPECT_TRUE(file.GetBoolean(level, available)) << level;
        EXPECT_FALSE(available) << level;
    }
    bool completed = false;
    EXPECT_FALSE(file.GetBoolean("completed_all_levels", completed));
    file.PopTable();

    Builder& builder = EnterAs("ann");
    EXPECT_EQ(builder.LevelName(), "l0");
    EXPECT_EQ(builder.Progress().Current(), 0);
    EXPECT_EQ(Available(builder.Progress()), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(builder.GetLevelNames(), std::vector<std::string>{"l0"});
    EXPECT_FALSE(builder.AllLevelsComplete());
}

TEST_F(ProfileTest, WhereAProfileResumes) {
    WriteLevels();
    struct Case {
        const char* file;
        int current;
        std::vector<bool> available;
        bool completed;
    } cases[] = {
        // The run of unlocked levels stops at the first locked one.
        {"Levels = { l0 = true, l1 = true, l3 = true }", 1, {true, true, false, true}, false},
        // The first level is always unlocked.
        {"Levels = { l0 = false, l1 = false }", 0, {true, false, false, false}, false},
        // A key for a level no longer in the order is ignored; a level
        // missing from the file stays locked.
        {"Levels = { gone = true, l0 = true, l1 = true, l2 = true }", 2, {true, true, true, false}, false},
        // Everything unlocked but not completed: the last level.
        {"Levels = { l0 = true, l1 = true, l2 = true, l3 = true }", 3, {true, true, true, true}, false},
        // Everything completed: round again from the first.
        {"Levels = { l0 = true, l1 = true, l2 = true, l3 = true, completed_all_levels = true }", 0,
         {true, true, true, true}, true},
        // Completed, but a level joined the order since: it is next.
        {"Levels = { l0 = true, l1 = true, l2 = true, completed_all_levels = true }", 2,
         {true, true, true, false}, true},
    };
    for (const Case& c : cases) {
        WriteProfile("bob", std::string(c.file) + "\n");
        const Progression progress = Reread("bob");
        EXPECT_EQ(progress.Current(), c.current) << c.file;
        EXPECT_EQ(Available(progress), c.available) << c.file;
        EXPECT_EQ(progress.CompletedAll(), c.completed) << c.file;
    }
}

TEST_F(ProfileTest, WinningUnlocksSavesAndLoadsTheNextLevelThenWrapsAfterTheLast) {
    WriteLevels(3);
    ASSERT_TRUE(CreateProfile("cy"));
    Builder& builder = EnterAs("cy");
    ASSERT_EQ(builder.LevelName(), "l0");

    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l1");
    EXPECT_EQ(Available(Reread("cy")), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Reread("cy").Current(), 1);

    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l2");
    EXPECT_FALSE(Reread("cy").CompletedAll());

    // The last level won: everything completed, and each win moves on,
    // wrapping to the first level after the last.
    builder.LevelWon();
    EXPECT_TRUE(builder.AllLevelsComplete());
    EXPECT_TRUE(Reread("cy").CompletedAll());
    EXPECT_EQ(builder.LevelName(), "l0");
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l1");
    builder.LevelWon();
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l0");
    EXPECT_EQ(builder.GetLevelNames(), (std::vector<std::string>{"l0", "l1", "l2"}));
}

TEST_F(ProfileTest, NamesThatAreNotOneFileNameAreRefused) {
    WriteLevels(1);
    const std::string longest(64, 'a');
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"dora", true},
        {"Dora the 2nd", true},
        {longest, true},
        {longest + "a", false},
        {"", false},
        {"../dora", false},
        {"..", false},
        {"a..b", false},
        {"sub/dora", false},
        {"sub\\dora", false},
        {".hidden", false},
        {"LEVELS:dora", false},
        {"do\nra", false},
        {std::string("do\x7Fra"), false},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        EXPECT_EQ(ValidPlayerName(c.name, "profile"), c.valid) << c.name;
        EXPECT_EQ(CreateProfile(c.name), c.valid) << c.name;
        EXPECT_EQ(ProfileExists(c.name), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_FALSE(log.texts.empty()) << c.name;
        }
    }
    // Nothing was made outside the games' directory.
    EXPECT_FALSE(std::filesystem::exists(levels.parent_path() / "dora"));
    EXPECT_FALSE(std::filesystem::exists(levels / "sub"));
    std::vector<std::string> expected = {"dora", "Dora the 2nd", longest};
    std::vector<std::string> listed = ListProfiles();
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

// A profile is a directory beside the shared level files: named like one of
// them it would hide it from every player.
TEST_F(ProfileTest, ProfileNamesCannotHideSharedFiles) {
    WriteLevels(1);
    WriteLevelFile("readme.txt", "shared notes");
    struct Case {
        std::string name;
        bool valid;
    } cases[] = {
        {"LevelOrder.lua", false},
        {"l0.lua", false},
        {"readme.txt", false},  // a shared file of that name is there
        {"mine.LUA", false},
        {"mine.win", false},
        {"mine.gui", false},
        {"l0", true},  // the level's file is l0.lua; no file is called l0
        {"luafan", true},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        EXPECT_EQ(ValidProfileName(c.name), c.valid) << c.name;
        EXPECT_EQ(CreateProfile(c.name), c.valid) << c.name;
        if (!c.valid) {
            EXPECT_TRUE(log.Contains("Refusing the profile name")) << c.name;
        }
    }
    // The level order is still a file every player reads.
    EXPECT_FALSE(std::filesystem::is_directory(levels / "LevelOrder.lua"));
    EXPECT_EQ(ReadLevelOrder().size(), 1u);
}

TEST_F(ProfileTest, HiddenDirectoriesAndPlainFilesAreNoProfiles) {
    WriteLevels(1);
    std::filesystem::create_directories(levels / ".cache");
    std::filesystem::create_directories(levels / "eve");
    std::ofstream(levels / "notes") << "x";
    EXPECT_EQ(ListProfiles(), std::vector<std::string>{"eve"});
    EXPECT_FALSE(ProfileExists("notes"));
    // A profile that exists is never reset by creating it again.
    WriteProfile("eve", "Levels = { l0 = true, completed_all_levels = true }\n");
    const std::string before = ReadText(levels / "eve" / "available.lua");
    EXPECT_TRUE(CreateProfile("eve"));
    EXPECT_EQ(ReadText(levels / "eve" / "available.lua"), before);
}

TEST_F(ProfileTest, ADamagedProgressFileIsKeptAsideAndThePlayerStartsAfresh) {
    WriteLevels(3);
    const std::string damaged = "Levels = { l0 = true, l1 = tr";
    WriteProfile("fay", damaged);
    testing_support::LogRecorder log;
    Builder& builder = EnterAs("fay");
    EXPECT_TRUE(log.Contains("fay"));
    EXPECT_EQ(builder.LevelName(), "l0");
    EXPECT_EQ(Available(builder.Progress()), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ReadText(levels / "fay" / "available.lua.bad"), damaged);

    // The next save writes a good file; the damaged one stays aside, and a
    // second damage does not overwrite the first copy.
    builder.LevelWon();
    EXPECT_EQ(Available(Reread("fay")), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(ReadText(levels / "fay" / "available.lua.bad"), damaged);
    WriteProfile("fay", "Levels = 7 +");
    Reread("fay");
    EXPECT_EQ(ReadText(levels / "fay" / "available.lua.bad"), damaged);
    EXPECT_EQ(ReadText(levels / "fay" / "available.lua.bad2"), "Levels = 7 +");
}

TEST_F(ProfileTest, TheLevelOrderLeavesOutLevelsThatDoNotExist) {
    WriteLevelFile("a.lua", RobotLevel());
    WriteLevelFile("c.lua", RobotLevel());
    WriteLevelFile("LevelOrder.lua", "Levels = { 'a', 'missing', 'c', '../a', 7 }\n");
    testing_support::LogRecorder log;
    std::vector<std::string> names;
    for (const LevelEntry& entry : ReadLevelOrder()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(ProfileTest, WithoutLevelsThePlayerIsToldAndNothingBreaks) {
    WriteLevelFile("LevelOrder.lua", "Levels = { }\n");
    ASSERT_TRUE(CreateProfile("gus"));
    testing_support::LogRecorder log;
    Builder& builder = EnterAs("gus");
    EXPECT_TRUE(log.Has("Unable to load any levels!"));
    ASSERT_NE(builder.GetScreen().GetMessageBox(), nullptr);
    EXPECT_EQ(builder.GetScreen().GetMessageBox()->Text(), "Error loading any levels.  Bad.");
    builder.LevelWon();
    EXPECT_TRUE(builder.GetLevelNames().empty());
}

// The player hears of a damaged progress file, with the place of the copy
// kept in the player's own directory, and of a win that could not be saved,
// once.
TEST_F(ProfileTest, ThePlayerIsToldOfADamagedOrUnsavedProfile) {
    WriteLevels(3);
    WriteProfile("fay", "Levels = { l0 = true, l1 = tr");
    const std::filesystem::path player = std::filesystem::path(scratch.Path()) / "player";
    files::SetUserDirectory(scratch.Path(), player.string(), true);
    Builder& builder = EnterAs("fay");
    const std::filesystem::path kept = player / "Levels" / "Game" / "fay" / "available.lua.bad";
    EXPECT_TRUE(std::filesystem::exists(kept));
    MessageBox* box = builder.GetScreen().GetMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_NE(box->Text().find("damaged"), std::string::npos) << box->Text();
    EXPECT_NE(box->Text().find(kept.string()), std::string::npos) << box->Text();

    // The progress file turns into a folder: the win is not saved, and the
    // player is told so once.
    const std::filesystem::path file = player / "Levels" / "Game" / "fay" / "available.lua";
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l1");
    EXPECT_NE(box->Text().find("Your progress could not be saved: a folder of that name is in the way."),
              std::string::npos)
        << box->Text();
    box->Close(ModalExt::kOk);
    builder.LevelWon();
    EXPECT_TRUE(!box->IsShown() || box->Text().find("could not be saved") == std::string::npos) << box->Text();
    files::ClearUserDirectory();
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// The player's directory cannot be written: a new profile still plays, its
// wins unlock the next level for this run only, nothing is written anywhere,
// no warning is repeated (start-up gave the one) and the player is told once.
TEST_F(ProfileTest, WithoutAWritablePlayersDirectoryAProfilePlaysUnsavedAndThePlayerIsToldOnce) {
    WriteLevels(2);
    const std::filesystem::path player = std::filesystem::path(scratch.Path()) / "player";
    files::SetUserDirectory(scratch.Path(), player.string(), false);
    testing_support::LogRecorder log;
    EXPECT_FALSE(CreateProfile("dee"));
    EXPECT_TRUE(PlayableWithoutSaving("dee"));
    EXPECT_FALSE(PlayableWithoutSaving("../dee"));
    Builder& builder = EnterAs("dee");
    EXPECT_EQ(builder.LevelName(), "l0");
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "l1");
    EXPECT_EQ(builder.GetLevelNames(), (std::vector<std::string>{"l0", "l1"}));
    // The building mode took the notice when its first level opened.
    EXPECT_EQ(UnsavedProgressNotice(), "");
    files::ClearUserDirectory();
    // The fixture's world warns of files it lacks; nothing about the profile.
    for (const std::string& text : log.texts) {
        if (text.rfind("Warning: ", 0) != 0) continue;
        for (const char* word : {"profile", "progress", "dee", "save"})
            EXPECT_EQ(text.find(word), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(levels / "dee"));
    EXPECT_FALSE(std::filesystem::exists(player));
}

}  // namespace
}  // namespace zubo
