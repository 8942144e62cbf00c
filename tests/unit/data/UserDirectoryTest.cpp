// The player's directory over the shipped data: reads find the player's file
// first, listings show both, writes land only in the player's directory.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "DataTestSupport.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"

namespace zubo {
namespace {

using testing_support::ReadFile;
using testing_support::ScratchDirectory;

// shipped holds the game data and user holds the player's files. SetUp lays user over shipped with
// writing allowed, and TearDown clears that, so other tests see plain paths.
class UserDirectoryTest : public testing::Test {
protected:
    // The player's "alpha.lua" differs from the shipped "Alpha.lua" only in case, and "Mine.lua",
    // "ann/" and "b.lua" exist only in the player's tree. Lookups and listings must therefore
    // merge both trees and match names regardless of case.
    void SetUp() override {
        shipped.Write("Data/WorldData.lua", "shipped world");
        shipped.Write("Levels/Game/Alpha.lua", "shipped alpha");
        shipped.Write("Levels/Game/beta.lua", "shipped beta");
        shipped.Write("Levels/Game/LevelOrder.lua", "order");
        shipped.Write("Data/Effects/puff/a.lua", "a");
        user.Write("Levels/Game/alpha.lua", "player's alpha");
        user.Write("Levels/Game/Mine.lua", "player's own");
        user.Write("Levels/Game/ann/available.lua", "ann");
        user.Write("Data/Effects/puff/b.lua", "b");
        files::SetUserDirectory(shipped.Path(), user.Path(), true);
    }
    void TearDown() override { files::ClearUserDirectory(); }

    // Marks directories with a trailing "/", so the expected vectors show which entries are
    // folders. The order comes from files::List as it is.
    std::vector<std::string> Names(const std::string& pattern) {
        std::vector<std::string> names;
        for (const files::DirectoryEntry& entry : files::List(pattern))
            names.push_back(entry.name + (entry.isDirectory ? "/" : ""));
        return names;
    }

    ScratchDirectory shipped;
    ScratchDirectory user;
};

// Every path is asked below shipped. The player's file of the same name in any case is read first,
// a mixed-case path with backslashes still finds the shipped beta.lua, and files only the player
// has are found too.
TEST_F(UserDirectoryTest, ReadsFindThePlayersFileFirstThenTheShippedOne) {
    struct Case {
        const char* asked;  // below the shipped directory
        const char* contents;
    } cases[] = {
        {"Levels/Game/Alpha.lua", "player's alpha"},  // the player's copy wins, whatever its case
        {"levels\\game\\BETA.lua", "shipped beta"},
        {"Levels/Game/Mine.lua", "player's own"},
        {"Levels/Game/ann/available.lua", "ann"},
        {"Data/WorldData.lua", "shipped world"},
    };
    for (const Case& c : cases) {
        std::string contents;
        EXPECT_TRUE(files::ReadWholeFile(shipped / c.asked, contents)) << c.asked;
        EXPECT_EQ(contents, c.contents) << c.asked;
    }
    // Locate returns the real location in the player's tree, and IsDirectory and Exists look
    // through both trees as well.
    EXPECT_EQ(files::Locate(shipped / "Levels/Game/Mine.lua"), user / "Levels/Game/Mine.lua");
    EXPECT_TRUE(files::IsDirectory(shipped / "Levels/Game/ann"));
    EXPECT_FALSE(files::Exists(shipped / "Levels/Game/nobody.lua"));
}

// The order is by name ignoring case: alpha, ann/, beta, LevelOrder, Mine. The duplicate alpha
// appears once, with the player's spelling. The "*.lua" pattern leaves out the folder ann, and
// ListTree joins puff's files from both trees.
TEST_F(UserDirectoryTest, ListingsShowBothDirectoriesThePlayersNameWinning) {
    EXPECT_EQ(Names(shipped / "Levels/Game/*.lua"),
              (std::vector<std::string>{"alpha.lua", "beta.lua", "LevelOrder.lua", "Mine.lua"}));
    EXPECT_EQ(Names(shipped / "Levels/Game/*"),
              (std::vector<std::string>{"alpha.lua", "ann/", "beta.lua", "LevelOrder.lua", "Mine.lua"}));
    EXPECT_EQ(files::ListTree(shipped / "Data/Effects/"), (std::vector<std::string>{"puff/a.lua", "puff/b.lua"}));
}

TEST_F(UserDirectoryTest, WritesGoOnlyToThePlayersDirectory) {
    // A new profile, a new level and a copy over a shipped level.
    ASSERT_TRUE(files::MakeDirectories(shipped / "Levels/Game/bob"));
    // The folder asked for below shipped is created only in the player's tree.
    EXPECT_TRUE(std::filesystem::is_directory(user / "Levels/Game/bob"));
    ASSERT_TRUE(files::WriteWholeFile(shipped / "Levels/Game/bob/available.lua", "bob"));
    ASSERT_TRUE(files::WriteWholeFile(shipped / "levels/game/beta.lua", "player's beta"));
    ASSERT_TRUE(files::WriteWholeFile(shipped / "Data/localexec.lua", "print(1)"));
    EXPECT_EQ(ReadFile(user / "Levels/Game/bob/available.lua"), "bob");
    // Directories the shipped data has keep its spelling in the player's tree.
    EXPECT_EQ(ReadFile(user / "Levels/Game/beta.lua"), "player's beta");
    EXPECT_EQ(ReadFile(user / "Data/localexec.lua"), "print(1)");
    // The shipped originals stay unchanged, yet reading through the shipped path now returns the
    // player's copy.
    EXPECT_EQ(ReadFile(shipped / "Levels/Game/beta.lua"), "shipped beta");
    EXPECT_FALSE(std::filesystem::exists(shipped / "Levels/Game/bob"));
    EXPECT_FALSE(std::filesystem::exists(shipped / "Data/localexec.lua"));
    std::string contents;
    ASSERT_TRUE(files::ReadWholeFile(shipped / "Levels/Game/beta.lua", contents));
    EXPECT_EQ(contents, "player's beta");
    // A path that climbs out of the shipped data is not the player's.
    EXPECT_EQ(files::PathForWriting(shipped / "Levels/../Levels/Game/x.lua"), user / "Levels/Game/x.lua");
}

// Sets the working directory to shipped, so the alias "/Levels/" points into the shipped data. The
// directory is then created through PathForWriting and a Lua table is written with LuaDataFile.
// The file must end up only in the player's tree.
TEST_F(UserDirectoryTest, ThroughTheAliasesAndTheLuaWriter) {
    testing_support::WorkingDirectory here(shipped.Path());
    PathAliases aliases;
    aliases.Add("LEVELS", "/Levels/");
    SetPathAliases(&aliases);
    LuaDataFile writer;
    const std::string path = ResolvePath("LEVELS:Game/cy/available.lua");
    ASSERT_TRUE(files::MakeDirectories(files::PathForWriting(ResolvePath("LEVELS:Game/cy"))));
    ASSERT_TRUE(writer.CreateForWriting(path));
    writer.NewTable("Levels");
    ASSERT_TRUE(writer.PushTable("Levels"));
    writer.SetBoolean("Alpha", true);
    writer.PopTable();
    ASSERT_TRUE(writer.WriteTable(path, "Levels"));
    // Cleared before the checks because aliases is a local that dies with the test.
    SetPathAliases(nullptr);
    EXPECT_NE(ReadFile(user / "Levels/Game/cy/available.lua").find("Alpha = true"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(shipped / "Levels/Game/cy"));
}

TEST_F(UserDirectoryTest, AnUnwritablePlayerDirectoryTakesNoWritesAndTheShippedDataStaysUntouched) {
    // Tried with an unwritable real player directory and with an empty one. Each SetUserDirectory
    // call replaces SetUp's writable setting.
    for (const std::string& player : {user.Path(), std::string()}) {
        files::SetUserDirectory(shipped.Path(), player, false);
        EXPECT_FALSE(files::UserDirectoryWritable());
        // An empty PathForWriting result marks a refused write. WriteWholeFile and MakeDirectories
        // then return false and touch neither tree.
        EXPECT_EQ(files::PathForWriting(shipped / "Levels/Game/beta.lua"), "");
        EXPECT_FALSE(files::WriteWholeFile(shipped / "Levels/Game/beta.lua", "lost"));
        EXPECT_FALSE(files::MakeDirectories(shipped / "Levels/Game/dan"));
        EXPECT_EQ(ReadFile(shipped / "Levels/Game/beta.lua"), "shipped beta");
        EXPECT_FALSE(std::filesystem::exists(shipped / "Levels/Game/dan"));
        EXPECT_FALSE(std::filesystem::exists(user / "Levels/Game/dan"));
        // Reading still works.
        std::string contents;
        EXPECT_TRUE(files::ReadWholeFile(shipped / "Levels/Game/Alpha.lua", contents));
    }
    // Paths elsewhere are written as before.
    ScratchDirectory elsewhere;
    // A path outside shipped is not redirected, so it is written even while the player's directory
    // refuses writes.
    EXPECT_TRUE(files::WriteWholeFile(elsewhere / "note.txt", "n"));
    EXPECT_EQ(ReadFile(elsewhere / "note.txt"), "n");
}

// After ClearUserDirectory, writing counts as allowed and UserDirectory is "". Reads and writes
// under shipped go to shipped itself, and nothing reaches user.
TEST_F(UserDirectoryTest, WithoutAPlayerDirectoryPathsAreTheirOwn) {
    files::ClearUserDirectory();
    EXPECT_TRUE(files::UserDirectoryWritable());
    EXPECT_EQ(files::UserDirectory(), "");
    std::string contents;
    ASSERT_TRUE(files::ReadWholeFile(shipped / "Levels/Game/Alpha.lua", contents));
    EXPECT_EQ(contents, "shipped alpha");
    ASSERT_TRUE(files::WriteWholeFile(shipped / "Levels/Game/new.lua", "n"));
    EXPECT_EQ(ReadFile(shipped / "Levels/Game/new.lua"), "n");
    EXPECT_FALSE(std::filesystem::exists(user / "Levels/Game/new.lua"));
}

}  // namespace
}  // namespace zubo
