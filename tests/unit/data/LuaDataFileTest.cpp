/*
 * Checks the Lua-backed data reader and writer from the outside. Text is loaded into a
 * LuaDataFile, and tables are entered with PushTable and left with PopTable. List elements are
 * walked with FirstElement, NextElement and EndElements, and values are read through typed getters
 * that report success and leave their destination alone on a miss. Several tests compare
 * lua_gettop before and after to prove each push was undone. Others cover when garbage is
 * collected, writing a global table back as Lua text through CreateForWriting and WriteTable, size
 * limits on writing and on LoadFile, and the warnings each failure logs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <lua.hpp>

#include "DataTestSupport.h"
#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::ReadFile;
using testing_support::ScratchDirectory;

// Loads the given text as one chunk through the buffer constructor, passing its size explicitly.
LuaDataFile FromText(const std::string& text) { return LuaDataFile(text.data(), text.size()); }

// One table holding every shape the getters are checked against: numbers, numeric and hex strings,
// booleans, two-element, named and one-element tables, and the integer keys 1 and 12 that
// digit-led string keys resolve to.
const char* const kValues =
    "N = { int = 12, str12 = '12', abc = 'abc', zero = 0, pos = 2.9, neg = -2.9, big = 300,"
    "      minus = -1, half = 2.5, yes = true, no = false, hex = '0x10',"
    "      pair = {3, 4}, named = {x = 3, y = 4}, short = {3}, strpair = {'3', 4},"
    "      [1] = 'one', [12] = 'twelve', text = 'abcdef' }";

TEST(LuaDataFile, ReadsNumbersWithTheirConversions) {
    LuaDataFile file = FromText(kValues);
    ASSERT_TRUE(file.PushTable("N"));
    struct Case {
        const char* key;
        bool ok;
        std::int64_t value;
    } cases[] = {
        {"int", true, 12},  {"str12", true, 12}, {"abc", false, 77}, {"zero", true, 0},
        {"pos", true, 2},   {"neg", true, -2},   {"hex", true, 16},  {"yes", false, 77},
        {"missing", false, 77}, {"pair", false, 77},
    };
    // Every lookup starts from 77, so a failed conversion is shown not to touch the destination:
    // abc, yes, missing and pair keep 77. Meanwhile pos 2.9 gives 2 and neg -2.9 gives -2,
    // truncating toward zero, and the string '0x10' converts to 16.
    for (const Case& c : cases) {
        std::int64_t value = 77;
        EXPECT_EQ(file.GetNumber(c.key, value), c.ok) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    // The truncated number is stored into the destination's width.
    std::int8_t small = 0;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    std::uint32_t dword = 0;
    std::int32_t signedInt = 0;
    float f = 0;
    // big is 300, which does not fit eight bits: 300 - 256 = 44 for both the signed and unsigned
    // byte, while minus -1 becomes all ones in the 16 and 32 bit unsigned destinations.
    EXPECT_TRUE(file.GetNumber("big", small));
    EXPECT_TRUE(file.GetNumber("big", byte));
    EXPECT_TRUE(file.GetNumber("minus", word));
    EXPECT_TRUE(file.GetNumber("minus", dword));
    EXPECT_TRUE(file.GetNumber("neg", signedInt));
    // A float destination keeps the fraction instead of truncating, so half stays 2.5.
    EXPECT_TRUE(file.GetNumber("half", f));
    EXPECT_EQ(small, 44);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(word, 0xFFFF);
    EXPECT_EQ(dword, 0xFFFFFFFFu);
    EXPECT_EQ(signedInt, -2);
    EXPECT_EQ(f, 2.5f);
    file.PopTable();
    // Popping the only pushed table makes the global table current again.
    EXPECT_TRUE(file.InGlobals());
}

TEST(LuaDataFile, ReadsStringsBooleansPairsAndNumericKeys) {
    LuaDataFile file = FromText(kValues);
    ASSERT_TRUE(file.PushTable("N"));
    std::string text = "untouched";
    EXPECT_TRUE(file.GetString("abc", text));
    EXPECT_EQ(text, "abc");
    // GetString also accepts numbers, formatting them as text, so 12 reads as "12" and 2.5 as
    // "2.5".
    EXPECT_TRUE(file.GetString("int", text));
    EXPECT_EQ(text, "12");
    EXPECT_TRUE(file.GetString("half", text));
    EXPECT_EQ(text, "2.5");
    text = "untouched";
    // Booleans and tables are refused, and the string keeps its previous value.
    EXPECT_FALSE(file.GetString("yes", text));
    EXPECT_FALSE(file.GetString("pair", text));
    EXPECT_EQ(text, "untouched");
    // A string key made of digits reaches the integer key, so "1" finds [1].
    EXPECT_TRUE(file.GetString("1", text));
    EXPECT_EQ(text, "one");
    EXPECT_TRUE(file.GetString("12abc", text));  // the leading digits make the key
    EXPECT_EQ(text, "twelve");

    // With a 4-byte buffer only three characters of "abcdef" fit beside the terminating NUL, and
    // the read still reports success.
    char buffer[4] = "xx";
    EXPECT_TRUE(file.GetString("text", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");

    bool flag = false;
    EXPECT_TRUE(file.GetBoolean("yes", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(file.GetBoolean("no", flag));
    EXPECT_FALSE(flag);
    flag = true;
    // GetBoolean does not treat 0 as false: a number is refused and flag keeps true.
    EXPECT_FALSE(file.GetBoolean("zero", flag));
    EXPECT_TRUE(flag);

    float x = -1, y = -1;
    EXPECT_TRUE(file.GetPair("pair", x, y));
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 4.0f);
    // GetPair needs numbers at positions 1 and 2. Named keys, a one-element list, a numeric string
    // in the first slot, a plain number and a missing key all fail, and neither x nor y is written
    // on failure.
    for (const char* bad : {"named", "short", "strpair", "int", "missing"}) {
        float bx = -1, by = -1;
        EXPECT_FALSE(file.GetPair(bad, bx, by)) << bad;
        EXPECT_EQ(bx, -1.0f);
        EXPECT_EQ(by, -1.0f);
    }
}

TEST(LuaDataFile, WalksNestedListsWithItsStackDiscipline) {
    LuaDataFile file = FromText(
        "Top = 'global'\n"
        "List = { { name = 'a', Sub = { 'x', 'y' } }, { name = 'b', Sub = { 'z' } } }\n");
    lua_State* L = file.State();
    // The stack height taken here lets the end check prove every PushTable and FirstElement below
    // was balanced by EndElements and PopTable.
    const int base = lua_gettop(L);
    std::vector<std::string> seen;
    ASSERT_TRUE(file.PushTable("List"));
    // FirstElement makes the first list element current, so GetString and PushTable inside the
    // loop look up keys in that element.
    ASSERT_TRUE(file.FirstElement());
    do {
        EXPECT_EQ(file.TopKind(), LuaDataFile::kTable);
        std::string name;
        ASSERT_TRUE(file.GetString("name", name));
        ASSERT_TRUE(file.PushTable("Sub"));
        ASSERT_TRUE(file.FirstElement());
        do {
            std::string item;
            EXPECT_EQ(file.TopKind(), LuaDataFile::kString);
            ASSERT_TRUE(file.ElementAsString(item));
            seen.push_back(name + item);
        } while (file.NextElement());
        // The inner walk over Sub is closed and Sub popped before the outer NextElement moves
        // along List.
        file.EndElements();
        file.PopTable();
    } while (file.NextElement());
    file.EndElements();
    file.PopTable();
    EXPECT_EQ(seen, (std::vector<std::string>{"ax", "ay", "bz"}));
    EXPECT_EQ(lua_gettop(L), base);
    // After all pops the globals are current again, so the top-level Top is readable.
    EXPECT_TRUE(file.InGlobals());
    std::string top;
    EXPECT_TRUE(file.GetString("Top", top));
    EXPECT_EQ(top, "global");
}

TEST(LuaDataFile, MissesLeaveTheStackAsItWas) {
    LuaDataFile file = FromText("T = { n = 1, s = 'x', Empty = {} } S = 'text'");
    lua_State* L = file.State();
    const int base = lua_gettop(L);
    // A global that is a string and one that does not exist both fail without leaving anything
    // pushed.
    EXPECT_FALSE(file.PushTable("S"));
    EXPECT_FALSE(file.PushTable("Missing"));
    EXPECT_EQ(lua_gettop(L), base);
    ASSERT_TRUE(file.PushTable("T"));
    // Inside T, a number field is refused the same way.
    EXPECT_FALSE(file.PushTable("n"));
    ASSERT_TRUE(file.PushTable("Empty"));
    // An empty table has no first element, yet EndElements and PopTable are still called; the
    // height check after them shows only T remains pushed.
    EXPECT_FALSE(file.FirstElement());
    file.EndElements();
    file.PopTable();
    EXPECT_EQ(lua_gettop(L), base + 1);
    file.PopTable();
    EXPECT_EQ(lua_gettop(L), base);
}

TEST(LuaDataFile, ReportsTheKindOfTheTopValue) {
    LuaDataFile file = FromText("L = { 1, 's', {}, true, print }");
    ASSERT_TRUE(file.PushTable("L"));
    ASSERT_TRUE(file.FirstElement());
    std::vector<int> kinds;
    // The elements are a number, a string, a table, a boolean and a function, and their kinds come
    // out as the consecutive values 2 to 6 in that order.
    do kinds.push_back(file.TopKind());
    while (file.NextElement());
    file.EndElements();
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4, 5, 6}));
    file.PopTable();
    EXPECT_EQ(file.TopKind(), LuaDataFile::kOther);  // nothing on the stack
}

TEST(LuaDataFile, PushTableOnAnElementThatIsNoTableIsFatal) {
    // Entering a table by key while the current element is a string ends the process with the
    // fatal exit code and this message, so EXPECT_EXIT runs the body in a child process.
    EXPECT_EXIT(
        {
            LuaDataFile file = FromText("L = { 'text' }");
            file.PushTable("L");
            file.FirstElement();
            file.PushTable("x");
        },
        testing::ExitedWithCode(Log::kFatalExitCode), "Fatal: LUA -- incorrect use of PushTable/PopTable");
}

TEST(LuaDataFile, HostileDataCannotUpsetTheReader) {
    LogRecorder log;
    LuaDataFile file = FromText(
        "T = setmetatable({}, { __index = function() error('boom') end,"
        "                       __newindex = function() error('no') end })\n"
        "L = { 'text', 5 }\n");
    // T's metatable makes every read and write raise a Lua error. The reader reports a miss,
    // leaves text alone, and SetString returns normally without passing the error on.
    ASSERT_TRUE(file.PushTable("T"));
    std::string text = "untouched";
    EXPECT_FALSE(file.GetString("anything", text));
    file.SetString("x", "y");
    EXPECT_EQ(text, "untouched");
    file.PopTable();
    ASSERT_TRUE(file.PushTable("L"));
    ASSERT_TRUE(file.FirstElement());
    EXPECT_FALSE(file.GetString("len", text));  // the element is a string, not a table
    EXPECT_TRUE(file.NextElement());
    // The second element is the number 5, also no table, and after it NextElement reports the end
    // of the two-element list.
    EXPECT_FALSE(file.GetString("x", text));
    EXPECT_FALSE(file.NextElement());
    file.EndElements();
    file.PopTable();
    EXPECT_TRUE(file.InGlobals());
}

TEST(LuaDataFile, CopiesShareOneState) {
    LuaDataFile copy;
    {
        LuaDataFile file = FromText("V = 5");
        // file is destroyed at the end of this block while copy lives on; reading V afterwards
        // shows the copy still holds the shared state.
        copy = file;
        EXPECT_EQ(copy.State(), file.State());
    }
    int v = 0;
    EXPECT_TRUE(copy.GetNumber("V", v));
    EXPECT_EQ(v, 5);
}

TEST(LuaDataFile, RunsMoreCodeAndReportsScriptErrors) {
    LogRecorder log;
    LuaDataFile file;
    // NewState gives the empty file a state to run code in.
    file.NewState();
    EXPECT_TRUE(file.RunString("function F() Result = 7 end"));
    // CallFunction calls the global F, whose body sets the global Result.
    EXPECT_TRUE(file.CallFunction("F"));
    int result = 0;
    EXPECT_TRUE(file.GetNumber("Result", result));
    EXPECT_EQ(result, 7);
    EXPECT_TRUE(log.texts.empty());

    // Four failures, each logged once as a warning: a syntax error, a runtime error, a call to an
    // undefined global, and a buffer that does not compile. None leaves values on the stack.
    EXPECT_FALSE(file.RunString("x = = 1"));
    EXPECT_FALSE(file.RunString("error('bad thing')"));
    EXPECT_FALSE(file.CallFunction("Missing"));
    // The 8 bytes given are exactly the length of "return {", an unfinished table constructor.
    EXPECT_FALSE(file.OpenBuffer("return {", 8));
    ASSERT_EQ(log.texts.size(), 4u);
    EXPECT_EQ(log.texts[0].rfind("Warning: [string \"x = = 1\"]:1:", 0), 0u) << log.texts[0];
    EXPECT_NE(log.texts[1].find("bad thing"), std::string::npos);
    EXPECT_EQ(log.texts[2].rfind("Warning: error calling function Missing: ", 0), 0u) << log.texts[2];
    EXPECT_EQ(log.texts[3].rfind("Warning: Error loading lua buffer: ", 0), 0u) << log.texts[3];
    EXPECT_EQ(lua_gettop(file.State()), 0);
}

TEST(LuaDataFile, CollectsOnlyWhenCodeRanOrMemoryWasTakenSinceTheLastCollection) {
    LuaDataFile file = FromText(
        "weak = setmetatable({}, { __mode = 'v' }) keep = {} weak[1] = keep "
        "function Drop() keep = nil end "
        "function Gone() gone = weak[1] == nil end");
    lua_State* L = file.State();
    const auto gone = [&] {
        EXPECT_TRUE(file.CallFunction("Gone"));
        bool value = false;
        EXPECT_TRUE(file.GetBoolean("gone", value));
        return value;
    };
    EXPECT_TRUE(file.CollectIfChanged());   // the first one always runs
    EXPECT_FALSE(file.CollectIfChanged());  // nothing happened since
    EXPECT_FALSE(gone());
    // Calling and reading ran code: the next one collects, then none again.
    EXPECT_TRUE(file.CollectIfChanged());
    EXPECT_FALSE(file.CollectIfChanged());

    // Code that drops the last strong reference without allocating.
    ASSERT_TRUE(file.CallFunction("Drop"));
    // Drop only clears a global and allocates nothing, yet having run code is enough for the next
    // CollectIfChanged to collect, after which the weak table has lost keep.
    EXPECT_TRUE(file.CollectIfChanged());
    EXPECT_TRUE(gone());

    // Memory taken from the engine's side without running code.
    file.CollectIfChanged();
    // A table made and dropped through the C API runs no script code, so the memory taken is the
    // only possible trigger.
    lua_newtable(L);
    lua_pop(L, 1);
    EXPECT_TRUE(file.CollectIfChanged());

    // A full collection made anyway counts as the last one.
    file.Collect();
    EXPECT_FALSE(file.CollectIfChanged());
}

TEST(LuaDataFile, CollectsOnceTheMemoryTakenSinceTheLastCollectionReachesTheLimit) {
    LuaDataFile file = FromText(
        "weak = setmetatable({}, { __mode = 'v' }) keep = {} weak[1] = keep "
        "function Drop() keep = nil end "
        "function Take(n) local t = {} for i = 1, n do t[i] = i end end "
        "function Gone() gone = weak[1] == nil end");
    constexpr std::uint64_t kLimit = 64 * 1024;
    EXPECT_TRUE(file.CollectOnceGarbageMayReach(kLimit));  // the first one always runs

    // Garbage that has not reached the limit stays until it does.
    ASSERT_TRUE(file.CallFunction("Drop"));
    // keep is now garbage, but less than kLimit bytes have been taken since the last collection,
    // so none is made.
    EXPECT_FALSE(file.CollectOnceGarbageMayReach(kLimit));
    lua_State* L = file.State();
    lua_getglobal(L, "Take");
    lua_pushinteger(L, 16 * 1024);  // a table part of 16K numbers: over 64 KB
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), LUA_OK);
    // Take's table pushes the memory taken past the limit, so this call collects; the next, with
    // nothing new taken, does not.
    EXPECT_TRUE(file.CollectOnceGarbageMayReach(kLimit));
    EXPECT_FALSE(file.CollectOnceGarbageMayReach(kLimit));
    ASSERT_TRUE(file.CallFunction("Gone"));
    bool gone = false;
    EXPECT_TRUE(file.GetBoolean("gone", gone));
    // gone being true shows that the collection at the limit freed keep.
    EXPECT_TRUE(gone);
}

TEST(LuaDataFile, WritesTheExactText) {
    ScratchDirectory dir;
    LuaDataFile file;
    // CreateForWriting gives the file a state to build the table in, and WriteTable later writes
    // the named global as text.
    ASSERT_TRUE(file.CreateForWriting(dir / "t.lua"));
    file.NewTable("T");
    ASSERT_TRUE(file.PushTable("T"));
    file.SetBoolean("Lock", true);
    file.PopTable();
    ASSERT_TRUE(file.WriteTable(dir / "t.lua", "T"));
    // The expected text shows the layout: the name and " = ", a newline, braces on their own
    // lines, one tab per nesting level and a comma after every field.
    EXPECT_EQ(ReadFile(dir / "t.lua"), "T = \n{\n\tLock = true,\n}");

    LuaDataFile level;
    level.NewState();
    level.NewTable("Level");
    ASSERT_TRUE(level.PushTable("Level"));
    level.NewTable("object1");
    ASSERT_TRUE(level.PushTable("object1"));
    level.NewTable("Position");
    ASSERT_TRUE(level.PushTable("Position"));
    // The string key "1" becomes the integer key [1], written in brackets, and the number is
    // written with six decimals, so -0.5 becomes -0.500000.
    level.SetNumber("1", -0.5);
    level.PopTable();
    level.PopTable();
    level.PopTable();
    ASSERT_TRUE(level.WriteTable(dir / "level.lua", "Level"));
    EXPECT_EQ(ReadFile(dir / "level.lua"),
              "Level = \n{\n\tobject1 = \n\t{\n\t\tPosition = \n\t\t{\n\t\t\t[1] = -0.500000,\n\t\t},\n\t},\n}");
}

TEST(LuaDataFile, WrittenValuesReadBack) {
    ScratchDirectory dir;
    // Strings containing closing brackets, leading newlines (which Lua drops right after an
    // opening long bracket) and an embedded NUL byte must all read back unchanged.
    const std::string strings[] = {
        "plain", "", "a]]b", "ends with ]", "]=] and ]]", "\nstarts with a break",
        "\n", "]", "multi\nline\ttext", std::string("nul\0byte", 8),
    };
    // Tiny, huge and infinite values check that the written decimal text reads back as the same
    // double.
    const double numbers[] = {1000, -2.25, 0.000001, 1e300, -1.0 / 0.0, 1.0 / 0.0};
    LuaDataFile file;
    file.NewState();
    file.NewTable("T");
    ASSERT_TRUE(file.PushTable("T"));
    for (std::size_t i = 0; i < std::size(strings); ++i) file.SetString("s" + std::to_string(i), strings[i]);
    for (std::size_t i = 0; i < std::size(numbers); ++i) file.SetNumber("n" + std::to_string(i), numbers[i]);
    // NaN is checked separately with isnan, since it never compares equal.
    file.SetNumber("nan", 0.0 / 0.0);
    file.PopTable();
    ASSERT_TRUE(file.WriteTable(dir / "t.lua", "T"));
    const std::string text = ReadFile(dir / "t.lua");
    EXPECT_NE(text.find("s0 = [[plain]],\n"), std::string::npos);
    // a]]b contains ]], so it is written with the level-one brackets [=[ and ]=].
    EXPECT_NE(text.find("s2 = [=[a]]b]=],\n"), std::string::npos);
    EXPECT_NE(text.find("n0 = 1000.000000,\n"), std::string::npos);

    LogRecorder log;
    LuaDataFile back(dir / "t.lua");
    ASSERT_TRUE(back.PushTable("T"));
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        std::string value;
        EXPECT_TRUE(back.GetString("s" + std::to_string(i), value)) << i;
        EXPECT_EQ(value, strings[i]) << i;
    }
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        double value = 0;
        EXPECT_TRUE(back.GetNumber("n" + std::to_string(i), value)) << i;
        EXPECT_DOUBLE_EQ(value, numbers[i]) << i;
    }
    double nan = 0;
    EXPECT_TRUE(back.GetNumber("nan", nan));
    EXPECT_TRUE(std::isnan(nan));
    // Reading back logs nothing, so the written text loaded without errors.
    EXPECT_TRUE(log.texts.empty());
}

TEST(LuaDataFile, OddKeysAndSelfReferenceStillWriteReadableText) {
    ScratchDirectory dir;
    // T has an integer key, a key with a space, a key that is a Lua keyword, a function value and
    // a field pointing back at T; the written text must still load.
    LuaDataFile file = FromText("T = { [1] = 'a', ['two words'] = 2, ['end'] = true, f = print } T.self = T");
    ASSERT_TRUE(file.WriteTable(dir / "t.lua", "T"));
    EXPECT_FALSE(file.WriteTable(dir / "x.lua", "print"));  // not a table: refused
    LuaDataFile back(dir / "t.lua");
    ASSERT_TRUE(back.PushTable("T"));
    std::string a;
    int two = 0;
    bool end = false;
    EXPECT_TRUE(back.GetString("1", a));
    EXPECT_TRUE(back.GetNumber("two words", two));
    EXPECT_TRUE(back.GetBoolean("end", end));
    EXPECT_EQ(a, "a");
    EXPECT_EQ(two, 2);
    EXPECT_TRUE(end);
}

TEST(LuaDataFile, SavingNeverTearsTheEarlierFile) {
    ScratchDirectory dir;
    // Write returns the full path of the file it made, used below for reading and rewriting.
    const std::string path = dir.Write("save.lua", "Saved = { n = 1 }");
    LuaDataFile file;
    ASSERT_TRUE(file.CreateForWriting(path));
    EXPECT_EQ(ReadFile(path), "Saved = { n = 1 }");  // still there while the saver builds
    file.NewTable("Saved");

    LogRecorder log;
    // A path in a missing directory and a path that is a directory both fail with "Cannot open"
    // and leave save.lua untouched.
    EXPECT_FALSE(file.WriteTable(dir / "Missing/save.lua", "Saved"));
    std::filesystem::create_directories(dir / "dir.lua");
    EXPECT_FALSE(file.WriteTable(dir / "dir.lua", "Saved"));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Warning: Cannot open " + (dir / "Missing/save.lua"),
                                                    "Warning: Cannot open " + (dir / "dir.lua")}));
    // CreateForWriting checks its path too, logging "Failed to open file" for a missing directory.
    EXPECT_FALSE(file.CreateForWriting(dir / "Missing/save.lua"));
    EXPECT_EQ(log.texts.back(), "Warning: Failed to open file: " + (dir / "Missing/save.lua"));

    ASSERT_TRUE(file.CreateForWriting(path));
    file.NewTable("Saved");
    // With a valid path, the earlier content is replaced by the newly built, empty Saved table.
    ASSERT_TRUE(file.WriteTable(path, "Saved"));
    EXPECT_EQ(ReadFile(path), "Saved = \n{\n}");
}

TEST(LuaDataFile, AFileIsMadeOnlyWhenItsTextIsWritten) {
    ScratchDirectory dir;
    const std::string path = dir / "fresh.lua";
    LuaDataFile file;
    LogRecorder log;
    ASSERT_TRUE(file.CreateForWriting(path));
    // A save cut short here leaves no empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    file.NewTable("Saved");
    ASSERT_TRUE(file.PushTable("Saved"));
    file.SetNumber("n", 2);
    file.PopTable();
    ASSERT_TRUE(file.WriteTable(path, "Saved"));
    EXPECT_EQ(ReadFile(path), "Saved = \n{\n\tn = 2.000000,\n}");
    EXPECT_TRUE(log.texts.empty());
    // A directory where the file should be cannot be written.
    std::filesystem::create_directories(dir / "taken.lua");
    // A directory at the target path fails CreateForWriting with one warning, the only log entry
    // of this test.
    EXPECT_FALSE(file.CreateForWriting(dir / "taken.lua"));
    EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Failed to open file: " + (dir / "taken.lua")});
}

TEST(LuaDataFile, TablesTooLargeToWriteLeaveTheFileAsItWas) {
    ScratchDirectory dir;
    struct Case {
        const char* what;
        const char* build;  // Lua that leaves the table in T
    } cases[] = {
        // 2^20 paths to the innermost table: about 140 MB of text.
        {"the same sub-table twice at each of 20 levels",
         "local t = { x = 1 } for i = 1, 20 do t = { a = t, b = t } end T = t"},
        // Little text, but over a million pairs walked.
        {"a list of functions reached 1024 ways",
         "local f = {} for i = 1, 1100 do f[i] = print end"
         " local t = { f = f } for i = 1, 10 do t = { a = t, b = t } end T = t"},
        {"one string longer than a file may be", "T = { s = string.rep('x', 16 * 1024 * 1024) }"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh save.lua, which WriteTable must refuse to replace. It must
        // log exactly one warning naming the limits of 16777216 bytes and 1048576 values, and
        // leave no other file in the directory.
        const std::string path = dir.Write("save.lua", "T = { kept = true }");
        LuaDataFile file = FromText(c.build);
        LogRecorder log;
        EXPECT_FALSE(file.WriteTable(path, "T")) << c.what;
        EXPECT_EQ(ReadFile(path), "T = { kept = true }") << c.what;
        EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Cannot write " + path +
                                                      ": table T is larger than 16777216 bytes or 1048576 values"})
            << c.what;
        const auto entries = std::distance(std::filesystem::directory_iterator(dir.Path()),
                                           std::filesystem::directory_iterator());
        EXPECT_EQ(entries, 1) << c.what;  // no temporary file either
    }
    // The same shapes a little smaller are written whole and read back.
    LuaDataFile file = FromText("local t = { x = 1 } for i = 1, 10 do t = { a = t, b = t } end T = t");
    ASSERT_TRUE(file.WriteTable(dir / "small.lua", "T"));
    LuaDataFile back(dir / "small.lua");
    ASSERT_TRUE(back.RunString("n = T.a.b.a.b.a.b.a.b.a.b.x"));
    int n = 0;
    EXPECT_TRUE(back.GetNumber("n", n));
    EXPECT_EQ(n, 1);
}

TEST(LuaDataFile, LoadFileReadsOnlyRegularFilesOfBoundedSize) {
    ScratchDirectory dir;
    // Files of exactly the limit and one byte more: an assignment, then a comment.
    std::string text = "Loaded = (Loaded or 0) + 1 --";
    // Padding with x after -- keeps the extra bytes inside a comment, so the two files differ only
    // in size.
    text.resize(kMaxLuaFileBytes, 'x');
    dir.Write("limit.lua", text);
    dir.Write("over.lua", text + "x");
    LuaDataFile file;
    file.NewState();
    LogRecorder log;
    // LoadFile is a global the state provides. /dev/zero is refused as not a regular file and
    // over.lua as one byte too large, each with two warnings; only limit.lua runs, so Loaded ends
    // at 1.
    EXPECT_TRUE(file.RunString("LoadFile('/dev/zero') LoadFile('" + (dir / "over.lua") + "') LoadFile('" +
                               (dir / "limit.lua") + "')"));
    int loaded = 0;
    EXPECT_TRUE(file.GetNumber("Loaded", loaded));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(log.texts, (std::vector<std::string>{
                             "Warning: /dev/zero is not a regular file, not read",
                             "Warning: Failed to open file: /dev/zero",
                             "Warning: " + (dir / "over.lua") + " is larger than 16777216 bytes, not read",
                             "Warning: Failed to open file: " + (dir / "over.lua"),
                         }));
}

TEST(LuaDataFile, LoadFileRunsFilesInTheCallingState) {
    ScratchDirectory dir;
    dir.Write("inner.lua", "Inner = (Inner or 0) + 1");
    LogRecorder log;
    LuaDataFile file;
    file.NewState();
    // The upper-case name INNER.lua still runs the same file, so Inner counts two runs.
    EXPECT_TRUE(file.RunString("LoadFile('" + (dir / "inner.lua") + "') LoadFile('" + (dir / "INNER.lua") + "')"));
    int inner = 0;
    EXPECT_TRUE(file.GetNumber("Inner", inner));
    EXPECT_EQ(inner, 2);
    // Argument errors are raised as Lua errors that pcall catches: two arguments and none give one
    // message, a table another, and nothing is logged.
    EXPECT_TRUE(file.RunString("ok, e2 = pcall(LoadFile, 'a', 'b') ok, e0 = pcall(LoadFile)"
                               " ok, et = pcall(LoadFile, {})"));
    std::string e2, e0, et;
    EXPECT_TRUE(file.GetString("e2", e2));
    EXPECT_TRUE(file.GetString("e0", e0));
    EXPECT_TRUE(file.GetString("et", et));
    EXPECT_EQ(e2, "incorrect argument to function `average'");
    EXPECT_EQ(e0, "incorrect argument to function `average'");
    EXPECT_EQ(et, "argument needs to be a string");
    EXPECT_TRUE(log.texts.empty());
}

}  // namespace
}  // namespace zubo
