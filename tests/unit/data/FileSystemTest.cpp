/*
 * Tests the case-blind file layer in `files::`. `Locate` maps a path spelled as on Windows
 * (backslashes, any case, blanks after directory names) to the name on disk. Reads take only
 * regular files, with an optional size limit. Writes replace the file found by case, keep its
 * permission bits, leave the earlier file on failure and clear temporaries left by dead writers.
 * Wildcard matching, sorted listings and directory creation are also covered. Each test gets a
 * fresh tree from `SetUp` and checks results against the disk through `ReadFile` and
 * `std::filesystem`.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "DataTestSupport.h"
#include "data/FileSystem.h"

namespace zubo {
namespace {

using testing_support::ReadFile;
using testing_support::ScratchDirectory;

// The `ScratchDirectory` member is made by `mkdtemp` before `SetUp` runs and removed with
// everything in it after each test, so no test sees another's changes.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        dir.Write("Data/GUI/Main_Screen.lua", "screen");
        dir.Write("Data/Objects/Zubo.lua", "zubo");
        // Both names exist side by side on a case-sensitive file system and differ only in case,
        // so a lookup must prefer the exact spelling before any case-blind match.
        dir.Write("Data/Objects/zubo.LUA", "other case");
        dir.Write("Levels/Game/b.lua", "b");
        dir.Write("Levels/Game/A.lua", "a");
        dir.Write("Levels/Game/c.txt", "c");
        // `Levels/Game` holds four entries (`A.lua`, `b.lua`, `c.txt`, `Sub`), the count that
        // `ExpectOnlyOriginal` relies on; `d.lua` shows up only in the recursive listing.
        dir.Write("Levels/Game/Sub/d.lua", "d");
    }
    ScratchDirectory dir;
};

TEST_F(FileSystemTest, LocatesNamesAsWindowsWould) {
    const std::string root = dir.Path();
    struct Case {
        std::string asked;
        std::string found;  // relative to the scratch directory, "" for none
    } cases[] = {
        {"Data/GUI/Main_Screen.lua", "Data/GUI/Main_Screen.lua"},
        {"Data\\GUI\\Main_Screen.lua", "Data/GUI/Main_Screen.lua"},
        {"data\\gui\\MAIN_screen.LUA", "Data/GUI/Main_Screen.lua"},
        {"Data /GUI  /Main_Screen.lua", "Data/GUI/Main_Screen.lua"},  // blanks after directory names
        {"DATA /gui/main_screen.lua", "Data/GUI/Main_Screen.lua"},
        {"Data/Objects/Zubo.lua", "Data/Objects/Zubo.lua"},  // the exact name wins
        {"Data/Objects/zubo.LUA", "Data/Objects/zubo.LUA"},
        {"Data/GUI/Main_Screen.lua ", ""},  // a file name keeps its blank
        {"Data/GUI/Missing.lua", ""},
        {"Nothing/GUI/Main_Screen.lua", ""},
        {"Data/GUI/Main_Screen.lua/x", ""},
    };
    for (const Case& c : cases) {
        // `Locate` returns the full path with the names as they are on disk, and an empty string
        // when any part of the path is missing.
        const std::string expected = c.found.empty() ? "" : root + "/" + c.found;
        EXPECT_EQ(files::Locate(root + "/" + c.asked), expected) << c.asked;
    }
    // A trailing separator survives as `/`, and the backslashes before it are turned into slashes
    // as well.
    EXPECT_EQ(files::Locate(root + "\\data\\GUI\\"), root + "/Data/GUI/");
    EXPECT_TRUE(files::IsDirectory(root + "/DATA/gui"));
    EXPECT_FALSE(files::IsDirectory(root + "/Data/GUI/main_screen.lua"));
    EXPECT_TRUE(files::Exists(root + "/Data/GUI/main_screen.lua"));
    EXPECT_EQ(files::Locate(""), "");
}

// Names found without regard to case come from listings the file system
// keeps while a directory is unchanged; what changes in the directory must
// be seen at the next look, also where the directory's time does not move.
TEST_F(FileSystemTest, LooksUpWithoutRegardToCaseWhatChangedSinceTheLastLook) {
    const std::string game = dir / "Levels/Game";
    // Sets both access and modification time of the directory, so a change inside it can be hidden
    // from a check that only compares times.
    const auto setTime = [&](const timespec& when) {
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, game.c_str(), times, 0), 0);
    };
    const auto timeOf = [&] {
        struct stat st {};
        ::stat(game.c_str(), &st);
        return st.st_mtim;
    };
    const std::string a = dir / "levels/game/a.LUA";

    // A directory changed long ago: its listing is kept between looks.
    setTime(timespec{1000000000, 0});
    EXPECT_EQ(files::Locate(a), game + "/A.lua");
    // The second lookup may come from the kept listing and must give the same answer.
    EXPECT_EQ(files::Locate(a), game + "/A.lua");
    dir.Write("Levels/Game/New.lua", "new");
    // Creating `New.lua` moves the directory's time to now, so the kept listing is stale and must
    // be read again.
    EXPECT_EQ(files::Locate(dir / "LEVELS/game/new.lua"), game + "/New.lua");
    setTime(timespec{1000000000, 0});
    // The time is back at the old value after `New.lua` was already seen, which shows a listing
    // taken after the change stays usable.
    EXPECT_EQ(files::Locate(a), game + "/A.lua");
    std::filesystem::remove(game + "/A.lua");
    // Removal moves the directory's time again, so the vanished `A.lua` must not be found from an
    // older listing.
    EXPECT_EQ(files::Locate(a), "");

    // A directory changed just now, whose time a coarse clock would not move
    // for the next change: nothing listed in that moment is trusted later.
    const timespec now = timeOf();
    EXPECT_EQ(files::Locate(dir / "levels/game/NEW.lua"), game + "/New.lua");
    dir.Write("Levels/Game/Later.lua", "later");
    setTime(now);
    // The directory's time is the same as when `NEW.lua` was looked up, yet `Later.lua` must be
    // found: a listing taken in the same instant as the directory's time is read again.
    EXPECT_EQ(files::Locate(dir / "levels/game/LATER.lua"), game + "/Later.lua");
}

TEST_F(FileSystemTest, RelativePathsAreFoundFromTheWorkingDirectory) {
    // The previous working directory is restored when `inside` goes out of scope at the end of the
    // test, before the fixture removes the scratch directory.
    testing_support::WorkingDirectory inside(dir.Path());
    // A relative question gives a relative answer, with the on-disk spelling.
    EXPECT_EQ(files::Locate("data\\gui\\main_screen.lua"), "Data/GUI/Main_Screen.lua");
    std::string text;
    EXPECT_TRUE(files::ReadWholeFile("DATA/Objects/ZUBO.lua", text));
    EXPECT_EQ(text, "zubo");
}

TEST_F(FileSystemTest, ReadsFilesOfAnySize) {
    std::string big(300000, 'x');
    big[0] = 'a';
    // Marked ends catch a read that is cut short or shifted.
    big.back() = 'z';
    dir.Write("big.bin", big);
    // Starting with `"old"` shows that a failed read leaves the string empty rather than
    // unchanged.
    std::string text = "old";
    ASSERT_TRUE(files::ReadWholeFile(dir / "BIG.bin", text));
    EXPECT_EQ(text, big);
    EXPECT_FALSE(files::ReadWholeFile(dir / "none.bin", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(files::ReadWholeFile(dir / "Data", text));  // a directory is no file
}

TEST_F(FileSystemTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // opening it plainly would wait for a writer
    const std::string notFiles[] = {"/dev/zero", "/dev/null", "/dev/urandom", dir / "pipe", dir / "Data"};
    for (const std::string& path : notFiles) {
        // A fresh recorder for each path, so exactly one warning is expected per failed read.
        testing_support::LogRecorder log;
        std::string text = "old";
        EXPECT_FALSE(files::ReadWholeFile(path, text)) << path;
        EXPECT_TRUE(text.empty()) << path;
        EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: " + path + " is not a regular file, not read"});
    }
}

TEST_F(FileSystemTest, FilesLongerThanTheLimitAreNotRead) {
    const std::string exact(1000, 'e');
    dir.Write("exact.bin", exact);
    dir.Write("over.bin", exact + "!");
    testing_support::LogRecorder log;
    std::string text;
    // A file exactly as long as the limit is read; one byte more is refused.
    EXPECT_TRUE(files::ReadWholeFile(dir / "exact.bin", text, 1000));
    EXPECT_EQ(text, exact);
    EXPECT_TRUE(log.texts.empty());
    EXPECT_FALSE(files::ReadWholeFile(dir / "over.bin", text, 1000));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(log.texts,
              std::vector<std::string>{"Warning: " + (dir / "over.bin") + " is larger than 1000 bytes, not read"});
    EXPECT_TRUE(files::ReadWholeFile(dir / "over.bin", text));  // no limit given
    EXPECT_EQ(text.size(), 1001u);
}

// The permission bits of a file on disk.
mode_t ModeOf(const std::string& path) {
    struct stat st;
    // The mask keeps the permission bits together with the setuid, setgid and sticky bits; a
    // failed `stat` gives 0, which is none of the modes tested.
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(FileSystemTest, ReplacingAFileKeepsItsPermissions) {
    // With umask 022, a freshly created replacement would get 0644, so modes such as 0600 or 0666
    // show whether the old bits are carried over.
    const mode_t savedMask = ::umask(022);
    const mode_t modes[] = {0600, 0640, 0604, 0666, 0755, 0400};
    for (mode_t mode : modes) {
        const std::string path = dir.Write("Levels/Game/kept.lua", "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_TRUE(files::WriteWholeFile(dir / "LEVELS/game/KEPT.lua", "new")) << std::oct << mode;
        EXPECT_EQ(ReadFile(path), "new") << std::oct << mode;
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
        // Removed so that the next mode starts from a newly written file.
        std::filesystem::remove(path);
    }
    // A new file gets the usual mode: 0666 less the umask.
    ::umask(027);
    // A new file gets 0666 less umask 027, that is 0640.
    EXPECT_TRUE(files::WriteWholeFile(dir / "Levels/Game/fresh.lua", "x"));
    ::umask(savedMask);
    EXPECT_EQ(ModeOf(dir / "Levels/Game/fresh.lua"), static_cast<mode_t>(0640));
}

TEST_F(FileSystemTest, WritingReplacesTheFileFoundWithoutRegardToCase) {
    // The backslashed, wrongly cased name must overwrite the existing `A.lua` rather than create a
    // second file.
    ASSERT_TRUE(files::WriteWholeFile(dir / "levels\\GAME\\a.LUA", "new a"));
    EXPECT_EQ(ReadFile(dir / "Levels/Game/A.lua"), "new a");
    // No `New.lua` exists in this test's tree: the directory is found by case, and the new file
    // takes the asked spelling.
    ASSERT_TRUE(files::WriteWholeFile(dir / "LEVELS/game/New.lua", "fresh"));
    EXPECT_EQ(ReadFile(dir / "Levels/Game/New.lua"), "fresh");
    // A missing directory is not created by a write.
    EXPECT_FALSE(files::WriteWholeFile(dir / "NoSuchDir/x.lua", "x"));
}

// Leaves no temporary file behind and the earlier file untouched.
void ExpectOnlyOriginal(const ScratchDirectory& dir) {
    EXPECT_EQ(ReadFile(dir / "Levels/Game/b.lua"), "b");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Levels/Game")) {
        (void)entry;
        ++count;
    }
    // Four entries mean no temporary file was left beside the originals.
    EXPECT_EQ(count, 4);  // A.lua, b.lua, c.txt, Sub
}

TEST_F(FileSystemTest, AFailedWriteKeepsTheEarlierFile) {
    // A full disk: the write stops part-way.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // A limit of 1000 bytes makes the 5000-byte write fail part-way. Ignoring `SIGXFSZ` turns the
    // kill into a failed write call.
    small.rlim_cur = 1000;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files::WriteWholeFile(dir / "Levels/Game/b.lua", std::string(5000, 'n'));
    // The limits are restored before any check, so later writes in this test are not capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    ExpectOnlyOriginal(dir);

    // The target cannot be replaced at all.
    EXPECT_FALSE(files::WriteWholeFile(dir / "Levels/Game/Sub", "x"));
    // The directory must survive an attempt to replace it with a file.
    EXPECT_TRUE(files::IsDirectory(dir / "Levels/Game/Sub"));
    ExpectOnlyOriginal(dir);
}

// The id of a process that has ended (and been reaped).
long EndedProcess() {
    const pid_t child = ::fork();
    // The child exits at once, and `waitpid` reaps it, so its id no longer names a running
    // process.
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

TEST_F(FileSystemTest, AWriteRemovesTheTemporaryFilesOfWritersThatDied) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string self = std::to_string(static_cast<long>(::getpid()));
    // Process 1 always runs (kill answers EPERM or 0, never ESRCH).
    struct Case {
        std::string name;
        bool removed;
    } cases[] = {
        {"b.lua.tmp" + dead + "_3", true},
        {"b.lua.tmp" + dead + "_12345", true},
        {"b.lua.tmp1_7", false},              // a living writer's
        {"b.lua.tmp" + self + "_99", false},  // this process's own
        {"b.lua.tmp" + dead + "_", false},    // not a name the writer makes
        {"b.lua.tmp" + dead + "_3x", false},
        {"b.lua.tmp" + dead, false},
        {"b.lua.tmp_" + dead + "_3", false},
        {"b.lua.tmp0_3", false},
        {"b.lua.bak" + dead + "_3", false},
        {"A.lua.tmp" + dead + "_3", false},  // another file's: its own write clears it
        {"xb.lua.tmp" + dead + "_3", false},
    };
    for (const Case& c : cases) dir.Write("Levels/Game/" + c.name, "partial");
    // This write is what triggers the cleanup of dead writers' temporaries.
    ASSERT_TRUE(files::WriteWholeFile(dir / "Levels/Game/b.lua", "new b"));
    EXPECT_EQ(ReadFile(dir / "Levels/Game/b.lua"), "new b");
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / ("Levels/Game/" + c.name)), !c.removed) << c.name;
    // The file the write made is not among them.
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "Levels/Game"))
        if (entry.path().filename().string().rfind("b.lua.tmp" + self, 0) == 0) ++temporaries;
    EXPECT_EQ(temporaries, 1);  // the "_99" one put there above
}

TEST(FileSystemWildcards, MatchLikeWindowsWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.lua", "level1.lua", true},  {"*.lua", "LEVEL1.LUA", true},  {"*.lua", "a.luac", false},
        {"*.lua", ".lua", true},        {"?.tga", "a.tga", true},        {"?.tga", "ab.tga", false},
        {"a*b*c", "aXXbYc", true},      {"a*b*c", "aXXbYcd", false},     {"*", "", true},
        {"*", "anything", true},        {"", "a", false},                {"**x?", "yyxz", true},
        {"exact.dds", "Exact.DDS", true}, {"exact.dds", "exact.dd", false},
    };
    // `*` matches any run of characters, including none, and `?` exactly one; the whole name must
    // match. For example, `**x?` matches `yyxz` with `yy` taken by the stars and `z` by `?`.
    for (const Case& c : cases)
        EXPECT_EQ(files::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

TEST_F(FileSystemTest, ListsMatchingEntriesSortedWithoutRegardToCase) {
    auto names = [](const std::vector<files::DirectoryEntry>& entries) {
        std::vector<std::string> result;
        // A `/` is appended to directories so the expected lists show which entries they are.
        for (const auto& e : entries) result.push_back(e.name + (e.isDirectory ? "/" : ""));
        return result;
    };
    EXPECT_EQ(names(files::List(dir / "LEVELS\\game\\*.lua")), (std::vector<std::string>{"A.lua", "b.lua"}));
    EXPECT_EQ(names(files::List(dir / "Levels/Game/*")),
              (std::vector<std::string>{"A.lua", "b.lua", "c.txt", "Sub/"}));
    EXPECT_TRUE(files::List(dir / "Missing/*.lua").empty());
    EXPECT_EQ(files::ListTree(dir / "levels"),
              (std::vector<std::string>{"Game/A.lua", "Game/Sub/d.lua", "Game/b.lua", "Game/c.txt"}));
    EXPECT_TRUE(files::ListTree(dir / "Missing").empty());
}

TEST_F(FileSystemTest, MakesMissingDirectoriesBelowExistingOnes) {
    // The existing `Levels/Game` is found through the lowercase spelling, and only
    // `Profile1/Saves` is created below it.
    ASSERT_TRUE(files::MakeDirectories(dir / "levels/game/Profile1/Saves"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Levels/Game/Profile1/Saves"));
    // No separate lowercase `levels` directory was made.
    EXPECT_FALSE(std::filesystem::exists(dir / "levels"));
}

}  // namespace
}  // namespace zubo
