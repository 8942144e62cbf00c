// Level files: what a saved level gives back, what a broken one still loads,
// and which names are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "behaviours/LevelEditorExtension.h"
#include "unit/world/WorldTestSupport.h"
#include "world/LevelFile.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

struct Placed {
    std::string blueprint;
    float x, y;
    int tiles;
    bool locked;
    bool operator<(const Placed& o) const { return blueprint < o.blueprint; }
};

std::vector<Placed> Describe(const GamePart& mode) {
    std::vector<Placed> placed;
    for (const Object* object : mode.Objects().GetObjects()) {
        const auto* editor = object->Get<LevelEditorExtension>();
        placed.push_back({object->GetBlueprintName(), object->GetPosition().x, object->GetPosition().y,
                          object->NumTiles(), editor && editor->Locked()});
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

class LevelFileTest : public testing_support::WorldFixture {};

TEST_F(LevelFileTest, SavedLevelLoadsBackTheSameLevel) {
    LevelEditor& editor = StartEditor();
    // An older level of that name was read before, so its text is cached:
    // loading after the save must give what was saved.
    WriteLevelFile("roundtrip.lua", RobotLevel());
    LuaDataFile older(ResolvePath(LevelPath("roundtrip")));
    ASSERT_TRUE(older.PushTable("Level"));
    Object* platform = Create("platform");
    platform->ForcePosition(Vector2(512, 640));
    platform->Get<LevelEditorExtension>()->GetSettings().locked = true;
    Object* plank = Create("plank");
    plank->ForcePosition(Vector2(300, 400));
    plank->SetNumTiles(3);
    Object* hidden = Create("wall");
    hidden->SetVisibility(false);
    for (Object* o : {platform, plank, hidden}) editor.Objects().AddObject(o);
    editor.SetBackgroundPicture("dusk.tga");
    editor.SetForegroundPicture("");
    editor.MusicList() = {"song_b", "song_c"};
    editor.SetHint("Bridge the gap, then wait.");
    editor.SetGoal("Cross the gap.");
    world->SetGravity(-100.0f);
    ASSERT_TRUE(editor.SaveLevel("roundtrip"));
    const std::vector<Placed> saved = Describe(editor);

    world->SetGravity(500.0f);
    ASSERT_TRUE(editor.LoadLevel("roundtrip"));
    EXPECT_EQ(editor.BackgroundPicture(), "dusk.tga");
    EXPECT_EQ(editor.ForegroundPicture(), "");
    EXPECT_EQ(editor.MusicList(), (std::vector<std::string>{"song_b", "song_c"}));
    EXPECT_EQ(editor.Hint(), "Bridge the gap, then wait.");
    EXPECT_EQ(editor.Goal(), "Cross the gap.");
    EXPECT_FLOAT_EQ(world->Gravity(), -100.0f);
    std::vector<Placed> loaded = Describe(editor);
    // The hidden wall is not saved; everything else comes back.
    std::vector<Placed> expected;
    for (const Placed& p : saved)
        if (p.blueprint != "wall") expected.push_back(p);
    ASSERT_EQ(loaded.size(), expected.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].blueprint, expected[i].blueprint);
        EXPECT_FLOAT_EQ(loaded[i].x, expected[i].x) << loaded[i].blueprint;
        EXPECT_FLOAT_EQ(loaded[i].y, expected[i].y) << loaded[i].blueprint;
        EXPECT_EQ(loaded[i].tiles, expected[i].tiles) << loaded[i].blueprint;
        EXPECT_EQ(loaded[i].locked, expected[i].locked) << loaded[i].blueprint;
    }
    // Zubo's moods come back with the level, the happy one in play.
    ASSERT_NE(editor.Emotions(), nullptr);
    EXPECT_NE(editor.Emotions()->GetCurrentObject(), nullptr);
}

TEST_F(LevelFileTest, LevelsThatCannotLoadAndLevelsThatLoadEmpty) {
    LevelEditor& editor = StartEditor();
    struct Case {
        const char* name;
        const char* text;  // null: no file
        bool loads;
        const char* message;
    };
    const Case cases[] = {
        {"v999", "Level = { Version = 999, Properties = {}, Objects = {} }", false,
         "Cannot load level v999. Wrong version!"},
        {"noversion", "Level = { Properties = {}, Objects = {} }", false, "Cannot load level noversion. Wrong version!"},
        {"noproperties", "Level = { Version = 1000, Objects = {} }", false, nullptr},
        {"noobjects", "Level = { Version = 1000, Properties = { gravity = 50 } }", false, nullptr},
        {"notable", "Something = 1", true, nullptr},
        // A level whose script fails does not load, even when it built its
        // table before failing.
        {"broken", "Level = { Version = ", false, "Cannot load level broken"},
        {"failslate", "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {} }\nerror('late')", false,
         "Cannot load level failslate"},
        {"escapes", "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {} }\nio.popen('true')", false,
         "Cannot load level escapes"},
        {"missing", nullptr, false, "Cannot load level missing: there is no such file"},
        {"fractional", "Level = { Version = 1000.7, Properties = { gravity = 50 }, Objects = {} }", true, nullptr},
    };
    for (const Case& c : cases) {
        if (c.text) WriteLevelFile(std::string(c.name) + ".lua", c.text);
        testing_support::LogRecorder log;
        EXPECT_EQ(editor.LoadLevel(c.name), c.loads) << c.name;
        EXPECT_FALSE(editor.Loading()) << c.name;
        if (c.message) {
            EXPECT_TRUE(log.Has(c.message)) << c.name;
        }
    }
}

TEST_F(LevelFileTest, GravityOfTheLevel) {
    LevelEditor& editor = StartEditor();
    struct Case {
        const char* property;
        float gravity;
        bool warned;
    };
    const Case cases[] = {
        {"gravity = -10,", -100.0f, false},
        {"gravity = 37.9,", 379.0f, false},
        {"gravity = 1000,", 1000.0f, true},
        {"gravity = -1e30,", -1000.0f, true},
        {"gravity = 0/0,", 500.0f, true},
        {"", 500.0f, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "g" + std::to_string(++number);
        WriteLevelFile(name + ".lua", RobotLevel("150", c.property));
        world->SetGravity(123.0f);
        testing_support::LogRecorder log;
        ASSERT_TRUE(editor.LoadLevel(name)) << c.property;
        EXPECT_FLOAT_EQ(world->Gravity(), c.gravity) << c.property;
        EXPECT_EQ(log.Contains("gravity"), c.warned) << c.property;
    }
}

TEST_F(LevelFileTest, NightIsTheLevelsColourAndAnythingElseIsDaylight) {
    LevelEditor& editor = StartEditor();
    struct Case {
        const char* night;
        std::uint32_t modulate;
        bool warned;
    };
    const Case cases[] = {
        {"Night = 4280295472,", 0xFF202030u, false},
        {"", 0xFFFFFFFFu, false},
        {"Night = -1,", 0xFFFFFFFFu, true},
        {"Night = 1e20,", 0xFFFFFFFFu, true},
        {"Night = 0.5,", 0xFFFFFFFFu, true},
        {"Night = 0/0,", 0xFFFFFFFFu, true},
        {"Night = 'dark',", 0xFFFFFFFFu, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "n" + std::to_string(++number);
        WriteLevelFile(name + ".lua", std::string("Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {}, ") +
                                          c.night + " }");
        // The level before was a night level: its darkness must not carry over.
        world->SetLevelModulate(0xFF101010u);
        testing_support::LogRecorder log;
        ASSERT_TRUE(editor.LoadLevel(name)) << c.night;
        EXPECT_EQ(world->LevelModulate(), c.modulate) << c.night;
        EXPECT_EQ(log.Contains("Night"), c.warned) << c.night;
    }
    // What is loaded is saved back.
    ASSERT_TRUE(editor.LoadLevel("n1"));
    ASSERT_TRUE(editor.SaveLevel("n1again"));
    world->SetLevelModulate(0xFFFFFFFFu);
    ASSERT_TRUE(editor.LoadLevel("n1again"));
    EXPECT_EQ(world->LevelModulate(), 0xFF202030u);
}

TEST_F(LevelFileTest, BuildMusicEndsAtTheFirstGapAndSkipsUnknownSongs) {
    LevelEditor& editor = StartEditor();
    WriteLevelFile("music.lua",
                   "Level = { Version = 1000, Properties = { gravity = 50, BuildMusic = { music0 = 'song_a', "
                   "music1 = 'nosuchsong', music2 = 'song_c', music4 = 'song_b' } }, Objects = {} }");
    testing_support::LogRecorder log;
    ASSERT_TRUE(editor.LoadLevel("music"));
    EXPECT_EQ(editor.MusicList(), (std::vector<std::string>{"song_a", "song_c"}));
    EXPECT_TRUE(log.Has("trying to load invalid song: nosuchsong\n"));
}

TEST_F(LevelFileTest, BadObjectsAreLeftOutAndTheRestLoads) {
    LevelEditor& editor = StartEditor();
    WriteLevelFile("bad.lua",
                   "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {"
                   " a = { blueprint = 'nosuchthing', Object = { posx = 1, posy = 2 } },"
                   " b = { blueprint = 'wall' },"
                   " c = { blueprint = 'wall', Object = { posx = 0/0, posy = 2 } },"
                   " d = { Object = { posx = 1, posy = 2 } },"
                   " e = 'not a table',"
                   " f = { blueprint = 'wall', Object = { posx = 100, posy = 200 } } } }");
    const std::size_t before = manager->AllObjects().size();
    testing_support::LogRecorder log;
    ASSERT_TRUE(editor.LoadLevel("bad"));
    std::vector<std::string> kinds;
    for (Object* o : editor.Objects().GetObjects()) kinds.push_back(o->GetBlueprintName());
    std::sort(kinds.begin(), kinds.end());
    // The wall that loaded, and the level editor's Zubo.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "wall"), 1);
    EXPECT_TRUE(log.Contains("nosuchthing"));
    EXPECT_TRUE(log.Has("could not load object: wall"));
    EXPECT_TRUE(log.Contains("not a number"));
    // Nothing left over in the object manager besides what is in play and
    // the moods.
    EXPECT_LE(manager->AllObjects().size(), before + 1);
}

// Names a level gives (blueprints, its screen, pictures) are names in their
// folders: a path that leaves the folder is refused and its file never runs.
TEST_F(LevelFileTest, NamesFromALevelStayInTheirFolders) {
    LevelEditor& editor = StartEditor();
    const std::string marker = (levels / "ran.txt").string();
    // A file that would leave the marker if the game ran it as a blueprint or
    // a screen (each a game file with every library).
    const std::string planted = "local f = io.open('" + marker + "', 'w') if f then f:write('x') f:close() end\n";
    std::ofstream(std::filesystem::path(scratch.Path()) / "planted.lua") << planted;
    struct Case {
        const char* what;
        const char* level;
        const char* refused;
    };
    const Case cases[] = {
        {"blueprint through ..", "Objects = { a = { blueprint = '../../planted', Object = { posx = 1, posy = 2 } } }",
         "Refusing the blueprint name \"../../planted\""},
        {"blueprint from the root", "Objects = { a = { blueprint = '/tmp/planted', Object = { posx = 1, posy = 2 } } }",
         "Refusing the blueprint name \"/tmp/planted\""},
        {"blueprint through an alias", "Objects = { a = { blueprint = 'LEVELS:planted', Object = { posx = 1 } } }",
         "Refusing the blueprint name \"LEVELS:planted\""},
        {"mood through ..", "Objects = {}, EmotionManager = { Objects = { H = { blueprint = '../../planted' } } }",
         "Refusing the blueprint name \"../../planted\""},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A file of its own each: the cache keeps what it read.
        const std::string name = "names" + std::to_string(++number);
        WriteLevelFile(name + ".lua", std::string("Level = { Version = 1000, Properties = { gravity = 50 }, ") + c.level + " }");
        testing_support::LogRecorder log;
        editor.LoadLevel(name);
        EXPECT_TRUE(log.Contains(c.refused)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(marker)) << c.what;
    }
    // The screen and the pictures the properties name.
    WriteLevelFile("props.lua", "Level = { Version = 1000, Properties = { gravity = 50, GUI = '../../planted.lua',"
                                " BackgroundPicture = '../../../etc/x.tga', ForegroundPicture = '/x.tga' }, Objects = {} }");
    testing_support::LogRecorder log;
    EXPECT_TRUE(editor.LoadLevel("props"));
    EXPECT_TRUE(log.Contains("Refusing the screen name \"../../planted.lua\""));
    EXPECT_TRUE(log.Contains("Refusing the picture name \"../../../etc/x.tga\""));
    EXPECT_TRUE(log.Contains("Refusing the picture name \"/x.tga\""));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(LevelFileTest, ALevelHoldsAtMostTheCapOfObjects) {
    LevelEditor& editor = StartEditor();
    WriteLevelFile("many.lua", "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {} }\n"
                               "for i = 1, " + std::to_string(kMaxLevelObjects + 50) + " do\n"
                               "  Level.Objects['o' .. i] = { blueprint = 'wall', Object = { posx = i, posy = 2 } }\n"
                               "end\n");
    testing_support::LogRecorder log;
    ASSERT_TRUE(editor.LoadLevel("many"));
    std::size_t walls = 0;
    for (Object* o : editor.Objects().GetObjects()) walls += o->GetBlueprintName() == "wall";
    EXPECT_EQ(walls, kMaxLevelObjects);
    EXPECT_TRUE(log.Contains("holds more than 2000 objects"));
}

TEST_F(LevelFileTest, MoodsThatAreNotANumberAndNegativeTilesAreRefused) {
    LevelEditor& editor = StartEditor();
    WriteLevelFile("moods.lua",
                   "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {"
                   " p = { blueprint = 'plank', Object = { posx = 10, posy = 20, num_tiles = -7 } } },"
                   " EmotionManager = { emotionenum = 0, Objects = {"
                   " H = { blueprint = 'zubo_happy', Object = { posx = 0/0, posy = 3 } } } } }");
    testing_support::LogRecorder log;
    ASSERT_TRUE(editor.LoadLevel("moods"));
    EXPECT_TRUE(log.Contains("mood object zubo_happy has a position or facing that is not a number"));
    EXPECT_TRUE(log.Contains("asks for -7 tiles; using 1"));
    for (Object* o : editor.Objects().GetObjects()) {
        EXPECT_TRUE(std::isfinite(o->GetPosition().x) && std::isfinite(o->GetPosition().y)) << o->GetBlueprintName();
        if (o->GetBlueprintName() == "plank") {
            EXPECT_EQ(o->NumTiles(), 1);
        }
    }
}

TEST_F(LevelFileTest, NamesThatAreNotOneFileNameAreRefused) {
    LevelEditor& editor = StartEditor();
    WriteLevelFile("ok.lua", RobotLevel());
    for (const char* name : {"", "../ok", "sub/ok", "sub\\ok", "LEVELS:ok", "c:ok", "..", "o\nk"}) {
        testing_support::LogRecorder log;
        EXPECT_FALSE(ValidLevelName(name, "load")) << name;
        EXPECT_FALSE(editor.SaveLevel(name)) << name;
        EXPECT_FALSE(log.texts.empty()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(levels.parent_path() / "ok.lua"));
    EXPECT_TRUE(ValidLevelName("ok", "load"));
    EXPECT_TRUE(editor.LoadLevel("ok"));
    EXPECT_FALSE(editor.LoadLevel("../Game/ok"));
}

TEST_F(LevelFileTest, SavingWithoutANameWritesNothing) {
    LevelEditor& editor = StartEditor();
    testing_support::LogRecorder log;
    EXPECT_FALSE(editor.SaveLevel(""));
    EXPECT_TRUE(log.Has("Trying to save with no filename!"));
    EXPECT_TRUE(std::filesystem::is_empty(levels));
}

TEST_F(LevelFileTest, LevelNamesAreTheLuaFilesOfTheLevelsDirectory) {
    WriteLevelFile("b.lua", RobotLevel());
    WriteLevelFile("a.lua", RobotLevel());
    WriteLevelFile("a.win", "");
    std::filesystem::create_directories(levels / "profile.lua");
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace zubo
