// What a suction fan may pull: the suckable objects inside a box in front of
// it, found by the engine, and the same list as its script gets it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "behaviours/SuckableExtension.h"
#include "behaviours/Suction.h"
#include "data/LuaDataFile.h"
#include "unit/behaviours/PlayLevel.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

using testing_support::WriteBlueprint;

// Writes two blueprints into the scratch data folder: a sponge with a SuckableExtension of
// tolerance 0.5, and a block that is the same body without it. Makes the fixture's PlayLevel the
// current level, so World_GetSuckables in scripts searches that level's objects.
class Suction : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
        const std::string body = "PhysicsExtension = { mass = 2 },\nPositionExtension = { foreground = true },\n";
        WriteBlueprint(objects / "sponge.lua", body + "SuckableExtension = { tolerance = 0.5 },");
        WriteBlueprint(objects / "block.lua", body);
        SetCurrentLevel(&level);
    }
    void TearDown() override {
        SetCurrentLevel(nullptr);
        ObjectWorld::TearDown();
    }
    // The object is appended to level.objects after it is placed, so the level's order is the
    // order of Add calls, and FindSuckables reports in that order.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        object->ForcePosition(position);
        level.objects.push_back(object);
        return object;
    }
    // Runs the engine's search over the level's object list with the given box and returns a fresh
    // vector on each call.
    std::vector<Object*> Found(const SuctionBox& box) {
        std::vector<Object*> found;
        FindSuckables(level.objects, box, found);
        return found;
    }

    testing_support::PlayLevel level;
};

// The box of the tests: x from -360 to 0, y from -70 to 70, as a fan facing
// left sees it with its mouth at the origin.
const SuctionBox kBox(0.0, -70.0, -360.0, 70.0);

struct PlaceCase {
    const char* what;
    Vector2 at;
    bool pulled;
};

// Every edge of the box counts as outside: -0.5 is found but 0 is not, and 69.5 is found but 70 is
// not. Each case clears the level list first, so only that case's sponge is searched.
TEST_F(Suction, OnlySuckablesStrictlyInsideTheBoxAreFound) {
    const PlaceCase cases[] = {
        {"in the middle", Vector2(-180.0f, 0.0f), true},
        {"just inside the mouth", Vector2(-0.5f, 0.0f), true},
        {"just inside the far end", Vector2(-359.5f, 0.0f), true},
        {"just inside the top", Vector2(-100.0f, -69.5f), true},
        {"just inside the bottom", Vector2(-100.0f, 69.5f), true},
        {"on the mouth's edge", Vector2(0.0f, 0.0f), false},
        {"on the far edge", Vector2(-360.0f, 0.0f), false},
        {"on the top edge", Vector2(-100.0f, -70.0f), false},
        {"on the bottom edge", Vector2(-100.0f, 70.0f), false},
        {"behind the mouth", Vector2(20.0f, 0.0f), false},
        {"beyond the reach", Vector2(-400.0f, 0.0f), false},
        {"above the band", Vector2(-100.0f, -120.0f), false},
        {"below the band", Vector2(-100.0f, 90.0f), false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        level.objects.clear();
        Object* sponge = Add("sponge", c.at);
        const std::vector<Object*> found = Found(kBox);
        EXPECT_EQ(found, c.pulled ? std::vector<Object*>{sponge} : std::vector<Object*>{});
    }
}

// The constructor orders the corners itself. SuctionBox(-360, 70, 0, -70) has both corners swapped
// relative to kBox, yet it still yields left -360, right 0, top -70 and bottom 70, and finds the
// same sponge.
TEST_F(Suction, CornersInEitherOrderMakeTheSameBox) {
    Object* sponge = Add("sponge", Vector2(-180.0f, 10.0f));
    for (const SuctionBox& box : {SuctionBox(0.0, -70.0, -360.0, 70.0), SuctionBox(-360.0, 70.0, 0.0, -70.0),
                                  SuctionBox(-360.0, -70.0, 0.0, 70.0)}) {
        EXPECT_DOUBLE_EQ(box.left, -360.0);
        EXPECT_DOUBLE_EQ(box.right, 0.0);
        EXPECT_DOUBLE_EQ(box.top, -70.0);
        EXPECT_DOUBLE_EQ(box.bottom, 70.0);
        EXPECT_EQ(Found(box), std::vector<Object*>{sponge});
    }
}

// Five objects sit in a row inside the box. The hidden sponge, the block without a
// SuckableExtension and the sponge just marked sucked are skipped. The sucked one is skipped only
// until an Update of 0.6 s passes its tolerance of 0.5.
TEST_F(Suction, HiddenRecentlyPulledAndUnsuckableObjectsAreLeftOut) {
    Object* first = Add("sponge", Vector2(-50.0f, 0.0f));
    Object* hidden = Add("sponge", Vector2(-100.0f, 0.0f));
    hidden->SetVisibility(false);
    Object* pulled = Add("sponge", Vector2(-150.0f, 0.0f));
    pulled->Get<SuckableExtension>()->SetSucked();
    Add("block", Vector2(-200.0f, 0.0f));
    Object* last = Add("sponge", Vector2(-250.0f, 0.0f));
    // In the level's order.
    EXPECT_EQ(Found(kBox), (std::vector<Object*>{first, last}));
    // Once its tolerance has run out, the pulled one is found again.
    pulled->Get<SuckableExtension>()->Update(0.6f);
    EXPECT_EQ(Found(kBox), (std::vector<Object*>{first, pulled, last}));
}

// Of the four objects, only the sponges at x -50 and -300 qualify: -500 lies past the far end, and
// the block is not suckable. So count and seen are 2 and xs is -50 + -300 = -350. list[1] is near
// because it was added first, and the returned list works with both the length operator and a
// for-in loop.
TEST_F(Suction, ScriptsGetTheFoundObjectsAsAnIterableList) {
    Object* near = Add("sponge", Vector2(-50.0f, 5.0f));
    Add("sponge", Vector2(-500.0f, 5.0f));
    Add("block", Vector2(-80.0f, 5.0f));
    Add("sponge", Vector2(-300.0f, -5.0f));
    LuaDataFile& script = near->Script().Data();
    ASSERT_TRUE(script.RunString(
        "local list = World_GetSuckables(0, -70, -360, 70)\n"
        "count = #list\n"
        "seen, xs = 0, 0\n"
        "for thing in World_GetSuckables(0, -70, -360, 70) do\n"
        "  seen = seen + 1\n"
        "  xs = xs + thing:GetPosition().x\n"
        "end\n"
        "first_id = list[1]:GetID()\n"
        "empty = #World_GetSuckables(100, 100, 200, 200)\n"));
    EXPECT_EQ(Global(*near, "count"), 2.0);
    EXPECT_EQ(Global(*near, "seen"), 2.0);
    EXPECT_EQ(Global(*near, "xs"), -350.0);
    EXPECT_EQ(Global(*near, "first_id"), static_cast<double>(near->GetID()));
    EXPECT_EQ(Global(*near, "empty"), 0.0);
}

// With no current level the script call still runs without error and returns an empty list.
TEST_F(Suction, OutsideALevelScriptsGetAnEmptyList) {
    Object* sponge = Add("sponge", Vector2(-50.0f, 0.0f));
    SetCurrentLevel(nullptr);
    ASSERT_TRUE(sponge->Script().Data().RunString("count = #World_GetSuckables(0, -70, -360, 70)"));
    EXPECT_EQ(Global(*sponge, "count"), 0.0);
}

}  // namespace
}  // namespace zubo
