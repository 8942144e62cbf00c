/*
 * Tests Object as ObjectManager builds it from a blueprint file under DATA:Objects: a motion
 * model, extensions from the Extensions table, and a Lua state of its own that holds a global
 * this. An object runs its script only after SetUpdate(true). OnInit then runs once, Update runs
 * on steps where the animation frame changed, and each KillMe calls OnDestroy. Other tests cover
 * how blueprint failures are reported, the order in which extensions are destroyed, tiled drawing
 * and its limit, and a level record's round trip through Save and Load.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/PositionExtension.h"
#include "physics/Body.h"
#include "behaviours/PhysicsExtension.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using ObjectTest = testing_support::ObjectWorld;

// A new crate faces (1, 0), has one tile, is visible but not updating, and shows the idle motion.
// Its physics mass of 5 is the blueprint's value, read over the default file's.
TEST_F(ObjectTest, BuildsFromItsBlueprint) {
    Object* crate = Create("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetBlueprintName(), "crate");
    EXPECT_EQ(crate->GetFacing(), Vector2(1, 0));
    EXPECT_EQ(crate->NumTiles(), 1);
    EXPECT_FALSE(crate->Updating());
    EXPECT_TRUE(crate->GetVisibility());
    ASSERT_NE(crate->GetMotionModel(), nullptr);
    EXPECT_EQ(crate->GetMotionModel()->GetCurrentMotionName(), "idle");
    ASSERT_NE(crate->CurrentFrame(), nullptr);
    ASSERT_NE(crate->Get<PhysicsExtension>(), nullptr);
    EXPECT_EQ(crate->Get<PhysicsExtension>()->GetSettings().mass, 5.0f);  // the blueprint over the default file
    EXPECT_EQ(crate->Get<PhysicsExtension>()->GetOwner(), crate);
    // The help texts are read from the first object of the kind.
    const Blueprint* blueprint = manager->FindBlueprint("crate");
    ASSERT_NE(blueprint, nullptr);
    EXPECT_EQ(blueprint->helpText, "A wooden crate.");
    EXPECT_EQ(blueprint->helpTextHeader, "Crate");
}

// A missing blueprint and an unparsable one both give null and leave no object behind, and the
// record for missing stays registered after the failure. The warning names the path resolved from
// the DATA: form.
TEST_F(ObjectTest, BadBlueprintsAreReportedAndMakeNoObject) {
    LogRecorder log;
    EXPECT_EQ(manager->CreateObject("missing"), nullptr);
    EXPECT_EQ(manager->CreateObject("broken"), nullptr);
    EXPECT_TRUE(log.Has("error loading file"));
    const std::string resolved = aliases.Resolve("DATA:Objects/broken.lua");
    EXPECT_TRUE(log.Has("Warning: Error loading " + resolved + "!"));
    EXPECT_TRUE(manager->AllObjects().empty());
    EXPECT_NE(manager->FindBlueprint("missing"), nullptr);  // the record stays registered

    // A blueprint without ObjectData fails like one that cannot be loaded.
    log.texts.clear();
    EXPECT_EQ(manager->CreateObject("nodata"), nullptr);
    EXPECT_TRUE(log.Has("Warning: Error loading " + aliases.Resolve("DATA:Objects/nodata.lua") + "!"));
    EXPECT_TRUE(log.Has("error loading file"));
    EXPECT_TRUE(manager->AllObjects().empty());

    // A misspelt extension is skipped; the others are made.
    log.texts.clear();
    Object* plank = Create("plank");
    EXPECT_TRUE(log.Has("Warning: Misspelt is not an extension!"));
    EXPECT_EQ(plank->Extensions().size(), 2u);
}

// ObjectData must be a table, and Extensions, when present, must be one too. A number, string or
// function in either place fails with the same two log lines as an unloadable file. ObjectData
// without Extensions, even an empty ObjectData, builds an object with no extensions.
TEST_F(ObjectTest, BlueprintsNeedAnObjectDataTableWithATableOfExtensions) {
    const std::string motion =
        "MotionModel = { Motions = { { Name = 'idle', Animations = { { Name = 'idle',"
        " Path = 'DATA:Animations/default.anim', MinFreq = 1, MaxFreq = 1 } } } }, DefaultAnimation = 'idle' }";
    struct Case {
        const char* name;
        std::string text;
        bool builds;
        std::size_t extensions;
    };
    const std::vector<Case> cases = {
        {"no_data", "x = 1", false, 0},
        {"number_data", "ObjectData = 5", false, 0},
        {"text_data", "ObjectData = 'crate'", false, 0},
        {"function_data", "function ObjectData() end", false, 0},
        {"text_extensions", "ObjectData = { " + motion + ", Extensions = 'x' }", false, 0},
        {"number_extensions", "ObjectData = { " + motion + ", Extensions = 5 }", false, 0},
        {"no_extensions", "ObjectData = { " + motion + " }", true, 0},
        {"empty_data", "ObjectData = {}", true, 0},
        {"some_extensions", "ObjectData = { " + motion + ", Extensions = { PositionExtension = {} } }", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written under Data/Objects in the scratch directory, which the fixture's DATA alias
        // reaches as DATA:Objects, as the warning built below shows.
        scratch.Write(std::string("Data/Objects/") + c.name + ".lua", c.text + "\n");
        LogRecorder log;
        Object* object = manager->CreateObject(c.name);
        const std::string warning =
            "Warning: Error loading " + aliases.Resolve(std::string("DATA:Objects/") + c.name + ".lua") + "!";
        if (c.builds) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->Extensions().size(), c.extensions);
            EXPECT_FALSE(log.Has(warning));
            manager->DeleteObject(object);
        } else {
            EXPECT_EQ(object, nullptr);
            EXPECT_TRUE(log.Has(warning));
            EXPECT_TRUE(log.Has("error loading file"));
        }
        EXPECT_TRUE(manager->AllObjects().empty());
    }
}

// An extension that looks up a sibling when it goes, as one that lets go of
// another part of its object would.
class SiblingProbe : public ObjectExtension<12> {
public:
    // The journal is held by reference, so the test's vector must outlive the probe.
    SiblingProbe(int sibling, std::vector<std::string>& journal) : sibling_(sibling), journal_(journal) {}
    // Runs while the owner destroys its extensions, so GetOwner must still return the object at
    // that moment.
    ~SiblingProbe() override {
        ObjectExtensionBase* found = GetOwner()->GetExtension(sibling_);
        journal_.push_back(std::to_string(sibling_) + (found ? " found" : " gone"));
        // Whatever is found is alive and still in the list.
        if (found) journal_.push_back("type " + std::to_string(found->GetType()));
    }
    // These overrides do nothing, because this test only adds and destroys the probe.
    void ReadSettings(LuaDataFile&) override {}
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object*) const override { return nullptr; }
    void Update(float) override {}
    void Save(LuaDataFile&) override {}
    void Load(LuaDataFile&) override {}

private:
    int sibling_;
    std::vector<std::string>& journal_;
};

// Silent starts with no extensions, so the list is exactly probe, position, level editor, probe.
// The journal shows that an extension already destroyed can no longer be found through
// GetExtension. Type 22 is the position extension's number.
TEST_F(ObjectTest, ExtensionsGoingAwayCanLookUpTheirSiblings) {
    std::vector<std::string> journal;
    Object* object = Create("silent");  // no extensions of its own
    auto probe = [&](int sibling) {
        auto extension = std::make_unique<SiblingProbe>(sibling, journal);
        // The destructor uses GetOwner without a check, so each probe gets its owner before it is
        // added.
        extension->SetOwner(object);
        return extension;
    };
    // A probe before its sibling and one after it.
    object->AddExtension(probe(ExtensionType::kPosition));
    object->AddExtension(extensions.CreateExtension("PositionExtension", object));
    object->AddExtension(extensions.CreateExtension("LevelEditorExtension", object));
    object->AddExtension(probe(ExtensionType::kPosition));
    ASSERT_EQ(object->Extensions().size(), 4u);

    manager->DeleteObject(object);
    // In list order: the first probe finds the position extension alive, the
    // last one finds it gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"22 found", "type 22", "22 gone"}));
}

// Before SetUpdate(true), Update runs no OnInit. After it, two steps give exactly one OnInit but
// only at least one Update, because Update runs only on a step whose frame changed. Each KillMe
// runs OnDestroy, hence 2, and the crate ends up not updating, hidden and without physics.
TEST_F(ObjectTest, ScriptFunctionsRunAtTheirTimes) {
    Object* crate = Create("crate");
    Object* other = Create("crate");
    crate->Update(1.0f / 30);
    EXPECT_EQ(Global(*crate, "inits"), 0);  // not updating yet
    crate->SetUpdate(true);
    crate->Update(1.0f / 30);
    crate->Update(1.0f / 30);
    EXPECT_EQ(Global(*crate, "inits"), 1);
    EXPECT_GE(Global(*crate, "updates"), 1);
    EXPECT_EQ(Global(*other, "updates"), 0);  // each object has its own globals

    crate->KillMe();
    crate->KillMe();
    EXPECT_EQ(Global(*crate, "destroyed"), 2);
    EXPECT_FALSE(crate->Updating());
    EXPECT_FALSE(crate->GetVisibility());
    EXPECT_FALSE(crate->GetBody().PhysicsEnabled());
}

// A blueprint written into the scratch data directory.
class ObjectScriptSteps : public ObjectTest {
protected:
    // Writes a blueprint with a single idle motion and an empty OnInit, so the first step logs
    // nothing. It also defines weak, a table whose values Lua may collect, so weak[1] reads nil
    // once the table stored there has been collected. The given script follows. The object is then
    // built and set updating, and null comes back if the blueprint fails.
    Object* Blueprint(const std::string& name, const std::string& script) {
        std::ofstream(std::filesystem::path(scratch.Path()) / "Data" / "Objects" / (name + ".lua"))
            << "ObjectData = { MotionModel = { Motions = { { Name = 'idle', Animations = { { Name = 'idle', "
               "Path = 'DATA:Animations/default.anim', MinFreq = 1, MaxFreq = 1 } } } }, "
               "DefaultAnimation = 'idle' } }\n"
            << "weak = setmetatable({}, { __mode = 'v' })\n"
            << "function OnInit() end\n"
            << script;
        Object* object = Create(name);
        if (object) object->SetUpdate(true);
        return object;
    }

    // Steps the object until a step whose frame changed (the script's turn).
    void StepToFrameChange(Object& object) {
        // At 30 steps per second, 300 steps are ten seconds; a frame change not seen by then fails
        // the test.
        for (int i = 0; i < 300; ++i) {
            object.Update(1.0f / 30);
            if (object.GetMotionModel()->FrameChanged()) return;
        }
        ADD_FAILURE() << "no frame change in 300 steps";
    }

    // Both RunString and GetBoolean are checked, so a bad expression fails the test rather than
    // quietly reading false.
    bool Truth(Object& object, const std::string& expression) {
        EXPECT_TRUE(object.Script().Data().RunString("truth = " + expression));
        bool value = false;
        EXPECT_TRUE(object.Script().Data().GetBoolean("truth", value));
        return value;
    }
};

// Each turn's Update stores its new table in weak[1] and drops it, so weak[1] reads nil only if a
// collection ran after that Update. The bound is in kilobytes, measured from the count after the
// first turn.
TEST_F(ObjectScriptSteps, TheGarbageOfUpdatesStaysBelowTheLimitAndIsCollected) {
    // Each Update leaves a table of 1024 numbers (over 16 KB) as garbage.
    Object* object = Blueprint("litter", "function Update() local t = {} for i = 1, 1024 do t[i] = i end "
                                         "weak[1] = t updates = (updates or 0) + 1 end\n");
    ASSERT_NE(object, nullptr);
    lua_State* L = object->Script().Data().State();
    StepToFrameChange(*object);
    const int firstKb = lua_gc(L, LUA_GCCOUNT, 0);
    bool collected = false;
    // Counting starts at 2 because the first turn has already run, so updates equals change after
    // every turn.
    for (int change = 2; change <= 40; ++change) {
        StepToFrameChange(*object);
        EXPECT_EQ(Global(*object, "updates"), change);
        collected = collected || Truth(*object, "weak[1] == nil");
        // Never more than the limit (64 KB) and one Update's table beyond it.
        EXPECT_LT(lua_gc(L, LUA_GCCOUNT, 0), firstKb + 64 + 24) << "after update " << change;
    }
    EXPECT_TRUE(collected);
}

// After Drop, keep is a small piece of garbage, and the next turn leaves it alone, so a turn does
// not always collect. The turn after Take collects even though that turn's Update allocates
// nothing.
TEST_F(ObjectScriptSteps, AnEmptyUpdateStillCollectsWhatOtherCodeLeft) {
    Object* object = Blueprint("idler", "keep = {} weak[1] = keep\n"
                                        "function Drop() keep = nil end\n"
                                        "function Take() local t = {} for i = 1, 8192 do t[i] = i end end\n"
                                        "function Update() end\n");
    ASSERT_NE(object, nullptr);
    StepToFrameChange(*object);
    ASSERT_TRUE(object->Script().Call("Drop"));
    StepToFrameChange(*object);
    EXPECT_TRUE(Truth(*object, "weak[1] ~= nil"));  // a little garbage waits
    // Once other code has taken more than the limit, the next turn collects.
    ASSERT_TRUE(object->Script().Call("Take"));
    StepToFrameChange(*object);
    EXPECT_TRUE(Truth(*object, "weak[1] == nil"));
}

// Update is looked up on every turn, not kept from load. A replacement defined later is called on
// the next two turns, and the empty one leaves the count at 2.
TEST_F(ObjectScriptSteps, AnUpdateGivenLaterIsCalledAndOneTakenAwayWarns) {
    Object* object = Blueprint("late", "function Update() end\n");
    ASSERT_NE(object, nullptr);
    StepToFrameChange(*object);
    ASSERT_TRUE(object->Script().Data().RunString("function Update() updates = (updates or 0) + 1 end"));
    StepToFrameChange(*object);
    StepToFrameChange(*object);
    EXPECT_EQ(Global(*object, "updates"), 2);
    // Empty again: no longer counted.
    ASSERT_TRUE(object->Script().Data().RunString("function Update() end"));
    StepToFrameChange(*object);
    EXPECT_EQ(Global(*object, "updates"), 2);
    // None at all: the warning of a missing function at its turn.
    ASSERT_TRUE(object->Script().Data().RunString("Update = nil"));
    LogRecorder log;
    StepToFrameChange(*object);
    EXPECT_TRUE(log.Contains("error calling function Update"));
}

// Silent has no OnInit, so the first updating step logs the failed call and clears NeedsOnInit.
// The second step therefore does not try again.
TEST_F(ObjectTest, MissingFunctionsWarnAndOnInitIsNotRetried) {
    Object* silent = Create("silent");
    silent->SetUpdate(true);
    LogRecorder log;
    silent->Update(1.0f / 30);
    EXPECT_TRUE(log.Has("error calling OnInit on silent"));
    EXPECT_FALSE(silent->NeedsOnInit());
    log.texts.clear();
    silent->Update(1.0f / 30);
    EXPECT_FALSE(log.Has("error calling OnInit on silent"));
    silent->KillMe();  // no OnDestroy: killed silently
    EXPECT_FALSE(log.Has("error calling OnInit on silent"));
}

// Flipping turns GetFacing to (-1, 0) while StoredFacing keeps (1, 0). A scale of (0, 2) is
// expected to act as (1, 2): Width stays w, and each draw call carries scale (1, 2) along with the
// given alpha and colour. Each tile is one draw call.
TEST_F(ObjectTest, FacingScaleAndTilesAsDrawn) {
    Object* crate = Create("crate");
    crate->SetFlipped(true);
    EXPECT_EQ(crate->GetFacing(), Vector2(-1, 0));
    EXPECT_EQ(crate->StoredFacing(), Vector2(1, 0));

    const float w = static_cast<float>(crate->CurrentFrame()->TextureWidth());
    const float h = static_cast<float>(crate->CurrentFrame()->TextureHeight());
    crate->SetScale(Vector2(0, 2));
    EXPECT_EQ(crate->Width(), w);
    EXPECT_EQ(crate->Height(), 2 * h);

    crate->SetFlipped(false);
    crate->ForcePosition(Vector2(100, 100));
    for (int tiles : {1, 2, 5}) {
        engine->calls.clear();
        crate->SetNumTiles(tiles);
        crate->Draw(*engine, 0.5f, 0xFF00FF00u);
        ASSERT_EQ(engine->calls.size(), static_cast<std::size_t>(tiles)) << tiles;
        EXPECT_EQ(engine->calls[0].alpha, 0.5f);
        EXPECT_EQ(engine->calls[0].colour, 0xFF00FF00u);
        EXPECT_EQ(engine->calls[0].scale, Vector2(1, 2));
        if (tiles == 1) {
            EXPECT_FALSE(engine->calls[0].flipped);
            continue;
        }
        // The first tile is pushed one unit forward, the last one back and
        // mirrored, so both end caps face outwards.
        const Vector2 origin = Vector2(100, 100) - crate->CurrentFrame()->Pivot();
        EXPECT_EQ(engine->calls.front().position, origin + Vector2(1, 0));
        EXPECT_FALSE(engine->calls.front().flipped);
        EXPECT_EQ(engine->calls.back().position, origin + Vector2(w * (tiles - 1) - 1, 0));
        EXPECT_TRUE(engine->calls.back().flipped);
    }
    engine->calls.clear();
    crate->SetVisibility(false);
    crate->Draw(*engine, 1.0f, 0xFFFFFFFFu);
    EXPECT_TRUE(engine->calls.empty());
}

// A level entry's num_tiles above 64 is cut to kMaxTiles with a warning naming the count asked
// for, while 64 itself passes silently. The number of draw calls always equals the tile count
// kept.
TEST_F(ObjectTest, TileCountsAreCutToTheMostAnObjectHas) {
    Object* crate = Create("crate");
    crate->ForcePosition(Vector2(100, 100));
    struct Case {
        const char* record;  // the num_tiles of a level entry
        int tiles;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"3", 3, false},
        {"64", Object::kMaxTiles, false},
        {"65", Object::kMaxTiles, true},
        {"2000000", Object::kMaxTiles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string text = std::string("Entry = { Object = { posx = 100, posy = 100, facingx = 1,"
                                             " facingy = 0, flipped = false, num_tiles = ") + c.record + " } }";
        LuaDataFile file(text.c_str(), text.size());
        LogRecorder log;
        ASSERT_TRUE(file.PushTable("Entry"));
        ASSERT_TRUE(crate->Load(file));
        file.PopTable();
        EXPECT_EQ(crate->NumTiles(), c.tiles);
        EXPECT_EQ(log.Has("Warning: crate asks for " + std::string(c.record) + " tiles; using 64"), c.warned);
        engine->calls.clear();
        crate->Draw(*engine, 1.0f, 0xFFFFFFFFu);
        EXPECT_EQ(engine->calls.size(), static_cast<std::size_t>(c.tiles));
    }

    // Set from code (a stretch, a copy) the same limit holds, and the mask
    // is never wider than the most tiles.
    LogRecorder log;
    crate->SetNumTiles(1000);
    EXPECT_EQ(crate->NumTiles(), Object::kMaxTiles);
    EXPECT_TRUE(log.Has("Warning: crate asks for 1000 tiles; using 64"));
    // After RebuildMask the mask is 64 texture widths wide, matching the clamped count rather than
    // the 1000 asked for.
    crate->Get<PhysicsExtension>()->RebuildMask();
    EXPECT_EQ(crate->GetBody().Shape().Mask()->Width(),
              static_cast<std::uint32_t>(Object::kMaxTiles * crate->CurrentFrame()->TextureWidth()));
}

// Save writes the crate's record into Entry, which goes to a file and is loaded into a second
// crate. Id, position, facing, tile count, flip and the level editor's locked flag all come back,
// and the loaded crate has physics off.
TEST_F(ObjectTest, SavesAndLoadsItsRecord) {
    Object* crate = Create("crate");
    crate->SetId(7);
    crate->ForcePosition(Vector2(12.5f, -3));
    crate->SetFacing(Vector2(0, 1));
    crate->SetNumTiles(3);
    crate->SetFlipped(true);
    crate->Get<LevelEditorExtension>()->GetSettings().locked = true;

    LuaDataFile writer;
    writer.NewState();
    writer.NewTable("Entry");
    ASSERT_TRUE(writer.PushTable("Entry"));
    crate->Save(writer);
    writer.PopTable();
    const std::string path = scratch / "entry.lua";
    ASSERT_TRUE(writer.WriteTable(path, "Entry"));

    Object* copy = Create("crate");
    LuaDataFile reader(path);
    ASSERT_TRUE(reader.PushTable("Entry"));
    ASSERT_TRUE(copy->Load(reader));
    reader.PopTable();
    EXPECT_EQ(copy->Id(), 7);
    EXPECT_EQ(copy->GetPosition(), Vector2(12.5f, -3));
    EXPECT_NEAR(copy->StoredFacing().y, 1.0f, 1e-6f);
    EXPECT_EQ(copy->NumTiles(), 3);
    EXPECT_TRUE(copy->GetFlipped());
    EXPECT_FALSE(copy->GetBody().PhysicsEnabled());
    EXPECT_TRUE(copy->Get<LevelEditorExtension>()->GetSettings().locked);

    // A record without "Object" leaves the object as built; one without "id" gives 0.
    LogRecorder log;
    const std::string text = "Entry = { Other = {} } Bare = { Object = { posx = 1, posy = 2, facingx = 1,"
                             " facingy = 0, num_tiles = 1, flipped = false } }";
    LuaDataFile file(text.c_str(), text.size());
    ASSERT_TRUE(file.PushTable("Entry"));
    EXPECT_FALSE(copy->Load(file));
    file.PopTable();
    EXPECT_TRUE(log.Has("could not load object: crate"));
    ASSERT_TRUE(file.PushTable("Bare"));
    EXPECT_TRUE(copy->Load(file));
    file.PopTable();
    EXPECT_EQ(copy->Id(), 0);
}

// Scripts call the crate through the global this with colon syntax. Position and facing come back
// with x and y fields, and the facing already shows the flip made one call earlier. A crate is no
// walker and has no walking extension or collision reports yet. IsRolling raises a Lua error,
// which pcall catches, naming Object:IsRolling.
TEST_F(ObjectTest, ScriptsReachTheirObjectThroughThis) {
    Object* crate = Create("crate");
    crate->ForcePosition(Vector2(40, 50));
    LuaDataFile& script = crate->Script().Data();
    ASSERT_TRUE(script.RunString(
        "local p = this:GetPosition() px = p.x py = p.y "
        "name = this:GetBlueprintName() "
        "this:SetFlipped(true) fx = this:GetFacing().x "
        "walker = this:IsWalker() "
        "count = 0 for r in this:GetCollisionReports() do count = count + 1 end "
        "noWalking = this:GetWalkingExtension() == nil "
        "ok, message = pcall(function() return this:IsRolling() end)"));
    // Each variable starts at a value the checks reject, so a read that fails cannot pass.
    double px = 0, py = 0, fx = 0, count = -1;
    std::string name, message;
    bool walker = true, noWalking = false, ok = true;
    script.GetNumber("px", px);
    script.GetNumber("py", py);
    script.GetNumber("fx", fx);
    script.GetNumber("count", count);
    script.GetString("name", name);
    script.GetBoolean("walker", walker);
    script.GetBoolean("noWalking", noWalking);
    script.GetBoolean("ok", ok);
    script.GetString("message", message);
    EXPECT_EQ(px, 40);
    EXPECT_EQ(py, 50);
    EXPECT_EQ(fx, -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(name, "crate");
    EXPECT_FALSE(walker);
    EXPECT_TRUE(noWalking);
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("Error calling Object:IsRolling"), std::string::npos) << message;
}

// With no physics extension, GetCollisionReports raises a Lua error, caught here by pcall, and
// logs which object lacked the extension.
TEST_F(ObjectTest, CollisionReportsNeedAPhysicsExtension) {
    Object* silent = Create("silent");
    LogRecorder log;
    ASSERT_TRUE(silent->Script().Data().RunString(
        "ok, message = pcall(function() return this:GetCollisionReports() end)"));
    bool ok = true;
    std::string message;
    silent->Script().Data().GetBoolean("ok", ok);
    silent->Script().Data().GetString("message", message);
    EXPECT_FALSE(ok);
    EXPECT_NE(message.find("Error calling Object:GetCollisionReports"), std::string::npos) << message;
    EXPECT_TRUE(log.Has("Object silent has no physics extension"));
}

}  // namespace
}  // namespace zubo
