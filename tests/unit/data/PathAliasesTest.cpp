/*
 * Checks how PathAliases maps "NAME:rest" to a stored directory followed by the rest, and how the
 * entries get there. Add places a directory without a ':' below the working directory,
 * AddRealDirectory keeps the text unchanged, and LoadFrom reads a Lua Alias list. The global
 * table, ResolveOrKeep and CheckDataName are tested last. Tests that depend on the working
 * directory switch into a ScratchDirectory through WorkingDirectory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DataTestSupport.h"
#include "data/PathAliases.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ScratchDirectory;
using testing_support::WorkingDirectory;

// Only the first ':' splits, so "DATA:a:b" keeps ":b" in the rest. The rest is appended with no
// separator added. A path without a colon, a lowercase name, an unknown name and the empty string
// all resolve to "".
TEST(PathAliases, ResolvesOnlyTheFirstKnownAlias) {
    PathAliases aliases;
    aliases.Add("DATA", "C:\\Game\\Data\\");  // with ':' the text is kept as it is
    aliases.Add("LEVELS", "C:\\Game\\Levels\\");
    struct Case {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"DATA:GUI\\Main_Screen.lua", "C:\\Game\\Data\\GUI\\Main_Screen.lua"},
        {"LEVELS:Game/", "C:\\Game\\Levels\\Game/"},
        {"DATA:a:b", "C:\\Game\\Data\\a:b"},
        {"DATA:", "C:\\Game\\Data\\"},
        {"DATA", ""},
        {"data:GUI", ""},  // names are compared with regard to case
        {"OTHER:x.lua", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(aliases.Resolve(c.path), c.resolved) << c.path;
}

// The stored directory is the working directory joined as plain text, so "Data/" gives cwd +
// "Data/" with nothing between. ".." parts are climbed in either separator style, with the rest's
// separators kept. Folders are made on disk first, but "/NotThere/" shows that a missing folder is
// stored anyway.
TEST(PathAliases, RelativeDirectoriesFollowTheWorkingDirectory) {
    ScratchDirectory dir;
    std::filesystem::create_directories(dir / "A/B/C/Data");
    const std::string cwd = dir / "A/B/C";
    WorkingDirectory inside(cwd);
    struct Case {
        const char* directory;
        std::string stored;
    } cases[] = {
        {"/Data/", cwd + "/Data/"},
        {"\\Data\\", cwd + "\\Data\\"},
        {"../../Data/", dir / "A/Data/"},
        {"..\\..\\Data\\", dir.Path() + "/A\\Data\\"},
        {"../", dir / "A/B/"},
        {"Data/", cwd + "Data/"},  // no separator is put in between
        {"/NotThere/", cwd + "/NotThere/"},
        // A leading separator is below the working directory even when only
        // the root has the first folder: a wrong working directory must not
        // send an alias into the system's folders.
        {dir.Path().c_str(), cwd + dir.Path()},
        {"/tmp/", cwd + "/tmp/"},
        {"/usr/share/", cwd + "/usr/share/"},
        {"\\etc\\", cwd + "\\etc\\"},
    };
    // A fresh table for each case. Resolving "X:" with an empty rest returns exactly the stored
    // directory.
    for (const Case& c : cases) {
        PathAliases aliases;
        aliases.Add("X", c.directory);
        EXPECT_EQ(aliases.Resolve("X:"), c.stored) << c.directory;
    }
}

// Relative or absolute, a real directory is stored as given. A later Add under the same name
// replaces it and rewrites "/tmp/" below the scratch directory.
TEST(PathAliases, RealDirectoriesAreStoredAsTheyAre) {
    ScratchDirectory dir;
    WorkingDirectory inside(dir.Path());
    PathAliases aliases;
    aliases.AddRealDirectory("DATA", "/tmp/");
    aliases.AddRealDirectory("LEVELS", "../Levels/");
    EXPECT_EQ(aliases.Resolve("DATA:x.lua"), "/tmp/x.lua");
    EXPECT_EQ(aliases.Resolve("LEVELS:Game/"), "../Levels/Game/");
    aliases.Add("DATA", "/tmp/");  // the alias file's rule replaces it
    EXPECT_EQ(aliases.Resolve("DATA:x.lua"), dir.Path() + "/tmp/x.lua");
}

// Expected results: the later DATA entry replaces the earlier one, an entry without AliasPath or
// one that is not a table is skipped, and the 300-character name is kept as its first 254
// characters. That leaves three entries: DATA, LEVELS and the cut name.
TEST(PathAliases, LoadsTheAliasFile) {
    ScratchDirectory dir;
    const std::string longName(300, 'N');
    dir.Write("alias.lua",
              "Alias = {\n"
              "  { AliasName = 'DATA', AliasPath = '/Old/' },\n"
              "  { AliasName = 'LEVELS', AliasPath = '" + dir.Path() + "/Levels/' },\n"
              "  { AliasName = 'DATA', AliasPath = '/Data/' },\n"
              "  { AliasName = 'NOPATH' },\n"
              "  'not a table',\n"
              "  { AliasName = '" + longName + "', AliasPath = 'C:/x' },\n"
              "}\n");
    WorkingDirectory inside(dir.Path());
    PathAliases aliases;
    aliases.LoadFrom("ALIAS.LUA");
    EXPECT_EQ(aliases.Resolve("DATA:WorldData.lua"), dir.Path() + "/Data/WorldData.lua");
    // The absolute-looking directory is below the working directory too.
    EXPECT_EQ(aliases.Resolve("LEVELS:Game/"), dir.Path() + dir.Path() + "/Levels/Game/");
    EXPECT_EQ(aliases.Resolve("NOPATH:x"), "");
    // "C:/x" holds a ':', so it is stored unchanged and "y" is appended straight after it.
    EXPECT_EQ(aliases.Resolve(longName.substr(0, 254) + ":y"), "C:/xy");
    EXPECT_EQ(aliases.Entries().size(), 3u);
}

// The unclosed brace makes the Lua load fail. The text after "Error loading broken.lua: " varies,
// so only that prefix is compared, with rfind at 0.
TEST(PathAliases, AMissingOrBrokenAliasFileLeavesTheTableEmpty) {
    ScratchDirectory dir;
    dir.Write("broken.lua", "Alias = { {AliasName = 'DATA', AliasPath = '/Data/' }\n");
    WorkingDirectory inside(dir.Path());
    LogRecorder log;
    PathAliases missing;
    missing.LoadFrom("alias.lua");
    EXPECT_TRUE(missing.Entries().empty());
    EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Failed to open file: alias.lua"});
    PathAliases broken;
    broken.LoadFrom("broken.lua");
    EXPECT_TRUE(broken.Entries().empty());
    ASSERT_EQ(log.texts.size(), 2u);
    EXPECT_EQ(log.texts[1].rfind("Warning: Error loading broken.lua: ", 0), 0u) << log.texts[1];
}

// With no table set, ResolvePath gives "" and ResolveOrKeep returns its argument. The pointer is
// cleared at the end because aliases is a local of this test.
TEST(PathAliases, TheGlobalTableResolvesOrKeepsPlainPaths) {
    SetPathAliases(nullptr);
    EXPECT_EQ(ResolvePath("DATA:x"), "");
    EXPECT_EQ(ResolveOrKeep("DATA:x"), "DATA:x");
    PathAliases aliases;
    aliases.Add("DATA", "C:/d/");
    SetPathAliases(&aliases);
    EXPECT_EQ(ResolvePath("DATA:x"), "C:/d/x");
    EXPECT_EQ(ResolveOrKeep("plain/x.lua"), "plain/x.lua");
    SetPathAliases(nullptr);
}

// Names from data (blueprints, effects, screens, pictures) stay in their
// folders.
TEST(PathAliases, DataNamesAreNamesNotPaths) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // Accepted names may contain '/' and ".." inside a part ("a..b"). Refused names are empty,
    // have a ".." part in either separator style, start with a separator, or hold a ':' or a line
    // break.
    const Case cases[] = {
        {"apple", true},
        {"zubo_happy", true},
        {"Sparks/smoke", true},
        {"meadow.tga", true},
        {"a..b", true},
        {"", false},
        {"..", false},
        {"../x", false},
        {"a/../../x", false},
        {"a\\..\\x", false},
        {"/etc/passwd", false},
        {"\\x", false},
        {"LEVELS:Game/x", false},
        {"C:x", false},
        {"a\nb", false},
        {"x/..", false},
    };
    for (const Case& c : cases) {
        LogRecorder log;
        EXPECT_EQ(CheckDataName(c.name, "blueprint"), c.accepted) << '"' << c.name << '"';
        EXPECT_EQ(log.Contains("Refusing the blueprint name"), !c.accepted) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace zubo
