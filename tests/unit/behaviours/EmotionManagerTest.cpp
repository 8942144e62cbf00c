// Zubo's moods: the counters that events push, the swap of bodies in place
// when a mood wins, scares from the message router and the level file's
// "EmotionManager" table, on the shipped HappyZubo, ScaredZubo and AngryZubo
// and on light bodies of our own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/EmotionExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "data/LuaDataFile.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "physics/Body.h"
#include "physics/Collision.h"
#include "physics/Force.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;

// Drives EmotionManager through a fixture that wires a MessageRouter, a recording TestLevel and a
// manager built on the world's object manager, then checks the counter arithmetic, the swap of
// bodies, scare handling, level save and load, copying and deletion. Most tests start with
// MakeZubo, which creates and registers the three bodies and makes happy the updating one; Fresh
// swaps in a new manager for table-driven cases. The kinds are used directly as indices into the
// tests' tables and as the saved emotionenum, so kHappy, kScared and kAngry are 0, 1 and 2.
// Results are read back through the manager's getters and the level's added and removed lists.
constexpr int kHappy = Emotion::kHappy;
constexpr int kScared = Emotion::kScared;
constexpr int kAngry = Emotion::kAngry;

// A level of our own: it records what the mood swap queues.
class TestLevel : public LevelContext {
public:
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return emotions; }
    // The manager's swap consults this: when true the old body's removal and the new body's
    // addition go to RemoveFromPlay and AddToPlay, when false both lists stay empty, as the swap
    // tests check.
    bool IsSimulating() const override { return simulating; }
    // Records instead of adding, so tests can compare exactly which bodies were queued and in what
    // order.
    void AddToPlay(Object* object) override { added.push_back(object); }
    void RemoveFromPlay(Object* object) override { removed.push_back(object); }

    std::vector<Object*> objects;
    // Set once the manager exists and cleared before Fresh or a destruction test resets it, so the
    // level does not hand out a manager that is being deleted.
    EmotionManager* emotions = nullptr;
    bool simulating = false;
    std::vector<Object*> added;
    std::vector<Object*> removed;
};

// A light mood object of our own (a walker) with the given "emotion" setting.
void WriteMoodFixture(const fs::path& objects, const std::string& name, const std::string& emotion) {
    // Written under the scratch Objects folder beside the shipped copies; the emotion text is
    // spliced in verbatim, which lets tests feed unknown or wrongly cased names.
    std::ofstream out(objects / (name + ".lua"));
    // Smallest body that loads: one standing motion, physics with mass 1, walking, and the
    // EmotionExtension whose emotion setting picks the slot at registration.
    out << "ObjectData = {\n"
           "  MotionModel = { Motions = { { Name = 'standing', Animations = { { Name = 'standing',"
           " Path = 'DATA:Animations/default.anim', MinFreq = 1, MaxFreq = 1 } } } },"
           " DefaultAnimation = 'standing' },\n"
           "  Extensions = { PhysicsExtension = { mass = 1 }, WalkingExtension = { speed = 1 },"
           " EmotionExtension = { emotion = '"
        << emotion << "' } },\n}\n";
}

class EmotionTest : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        // The router is installed before the world is set up and removed only after it is torn
        // down, so it is in place for the whole life of the world's objects.
        SetMessageRouter(&router);
        ObjectWorld::SetUp();
        const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
        // The shipped bodies are copied from ZUBO_DATA_DIR so tests passing shipped=true load
        // Zubo's real art alongside the light fixtures.
        for (const char* name : {"HappyZubo", "ScaredZubo", "AngryZubo"})
            fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + name + ".lua",
                          objects / (std::string(name) + ".lua"));
        WriteMoodFixture(objects, "grumpy", "grumpy");
        WriteMoodFixture(objects, "shouty", "Scared");  // the slot names are lower case only
        // A second happy body, used to show that a later registration takes over the happy slot
        // and that a level table with two keeps one.
        WriteMoodFixture(objects, "twin", "happy");
        // mood_happy, mood_scared and mood_angry are the light bodies MakeZubo uses unless asked
        // for the shipped ones.
        for (const char* mood : {"happy", "scared", "angry"}) WriteMoodFixture(objects, std::string("mood_") + mood, mood);
        // Built after the world so the object manager exists; the level's pointer is filled next
        // and the level becomes current last, since scares are ignored without a current level.
        emotions = std::make_unique<EmotionManager>(*manager, &level);
        level.emotions = emotions.get();
        SetCurrentLevel(&level);
    }

    void TearDown() override {
        // Order matters: the level goes first, then the manager, which deletes its bodies while
        // the world still exists, then the world, then the router.
        SetCurrentLevel(nullptr);
        emotions.reset();
        ObjectWorld::TearDown();
        SetMessageRouter(nullptr);
    }

    // Three bodies, registered; happy is current and updating. The shipped
    // ones carry all of Zubo's art; the light ones make the counting quick.
    void MakeZubo(bool shipped = false) {
        happy = Create(shipped ? "HappyZubo" : "mood_happy");
        scared = Create(shipped ? "ScaredZubo" : "mood_scared");
        angry = Create(shipped ? "AngryZubo" : "mood_angry");
        ASSERT_TRUE(happy && scared && angry);
        // Registered out of order on purpose: each body lands in the slot its emotion setting
        // names, and the happy body becomes current.
        for (Object* body : {angry, happy, scared}) emotions->RegisterEmotionObject(body);
        // Registration leaves bodies idle; only the updating body hears scares, so happy is
        // switched on here.
        happy->SetUpdate(true);
    }

    // A new manager (the old one deletes its bodies) with three new bodies.
    void Fresh() {
        // Cleared before the old manager is destroyed with its bodies, so the level never points
        // at it mid-deletion.
        level.emotions = nullptr;
        emotions = std::make_unique<EmotionManager>(*manager, &level);
        level.emotions = emotions.get();
        MakeZubo();
    }

    // Order is happy, scared, angry, matching every expected vector in the tests.
    std::vector<std::uint32_t> Counters() const {
        return {emotions->GetCounter(kHappy), emotions->GetCounter(kScared), emotions->GetCounter(kAngry)};
    }

    MessageRouter router;
    TestLevel level;
    std::unique_ptr<EmotionManager> emotions;
    Object* happy = nullptr;
    Object* scared = nullptr;
    Object* angry = nullptr;
};

TEST_F(EmotionTest, StartsHappyWithNoPushesAndATresholdOf1000) {
    // Before any registration the kind is already happy but there is no current object.
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_EQ(emotions->GetThreshold(), 1000);
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_EQ(emotions->GetCurrentObject(), nullptr);
}

TEST_F(EmotionTest, NamesTurnIntoKindsIgnoringCase) {
    // Case is ignored but spaces are not: "scared " with a trailing space falls back to happy, as
    // does an unknown word like "grumpy".
    const std::vector<std::pair<std::string, int>> cases = {
        {"angry", kAngry}, {"ANGRY", kAngry}, {"Scared", kScared}, {"scared", kScared}, {"hApPy", kHappy},
        {"grumpy", kHappy}, {"", kHappy}, {"scared ", kHappy}};
    for (const auto& [name, kind] : cases) EXPECT_EQ(EmotionKindFromName(name), kind) << name;
}

TEST_F(EmotionTest, RegisteringFillsTheSlotTheEmotionSettingNames) {
    MakeZubo();
    EXPECT_EQ(emotions->GetEmotionObject(kHappy), happy);
    EXPECT_EQ(emotions->GetEmotionObject(kScared), scared);
    EXPECT_EQ(emotions->GetEmotionObject(kAngry), angry);
    EXPECT_EQ(emotions->GetCurrentObject(), happy);

    // A later happy body takes the happy slot; the others keep theirs.
    Object* twin = Create("twin");
    // Registering another body of the same kind replaces the slot; the other slots are left as
    // they were.
    emotions->RegisterEmotionObject(twin);
    EXPECT_EQ(emotions->GetEmotionObject(kHappy), twin);
    EXPECT_EQ(emotions->GetEmotionObject(kScared), scared);
}

TEST_F(EmotionTest, UnknownMoodNamesAreLoggedAndNotStored) {
    MakeZubo();
    struct Case {
        const char* blueprint;
        const char* logged;
    };
    // Registration compares the setting case-sensitively, unlike EmotionKindFromName, so "Scared"
    // is rejected here though it maps to scared there; a body with no EmotionExtension is rejected
    // with its own message.
    const std::vector<Case> cases = {
        {"grumpy", "unknown emotion name: grumpy"},
        {"shouty", "unknown emotion name: Scared"},
        {"crate", "crate has no EmotionExtension and cannot be one of Zubo's moods"},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case so each expected message is matched against that registration
        // alone.
        LogRecorder log;
        emotions->RegisterEmotionObject(Create(c.blueprint));
        EXPECT_TRUE(log.Has(c.logged)) << c.blueprint;
        EXPECT_EQ(emotions->GetEmotionObject(kHappy), happy) << c.blueprint;
        EXPECT_EQ(emotions->GetEmotionObject(kScared), scared) << c.blueprint;
        EXPECT_EQ(emotions->GetEmotionObject(kAngry), angry) << c.blueprint;
    }
}

TEST_F(EmotionTest, AnInvalidKindYieldsTheHappyBodyAndNoLevel) {
    MakeZubo();
    // Both ends of the range plus a far value: each logs, gives the happy body, and reads level
    // and counter as zero.
    for (int kind : {-1, 3, 1000}) {
        LogRecorder log;
        EXPECT_EQ(emotions->GetEmotionObject(kind), happy) << kind;
        EXPECT_TRUE(log.Has("unknown emotion\n")) << kind;
        EXPECT_EQ(emotions->GetEmotionLevel(kind), 0.0f) << kind;
        EXPECT_EQ(emotions->GetCounter(kind), 0u) << kind;
    }
}

TEST_F(EmotionTest, PushesOfAnInvalidKindChangeNothing) {
    MakeZubo();
    // One valid push first, so the test shows invalid kinds neither add to scared nor lower it.
    emotions->ChangeEmotion(kScared, 400);
    for (int kind : {-1, 3, 7}) emotions->ChangeEmotion(kind, 5000);
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 400, 0}));
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_TRUE(happy->Updating());
}

TEST_F(EmotionTest, RepeatedHappyPushesWhileHappyLowerTheOthersAndNeverSwitch) {
    MakeZubo();
    emotions->ChangeEmotion(kScared, 500);
    emotions->ChangeEmotion(kAngry, 300);
    ASSERT_EQ(Counters(), (std::vector<std::uint32_t>{0, 500, 300}));
    // Each push lowers both other counters by its amount, not below 0; the
    // happy counter itself never grows while happy.
    const std::vector<std::vector<std::uint32_t>> after = {
        {0, 300, 100}, {0, 100, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    // Traced: scared and angry start at 500 and 300, go to 300 and 100, then 100 and 0 with angry
    // clamped instead of wrapping, then 0 and 0 for every later push.
    for (const auto& expected : after) {
        emotions->ChangeEmotion(kHappy, 200);
        EXPECT_EQ(Counters(), expected);
        EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
        EXPECT_EQ(emotions->GetCurrentObject(), happy);
    }
    // Even far past the threshold a push towards the current mood swaps nothing, so the changed
    // flag stays off.
    emotions->ChangeEmotion(kHappy, 5000);
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_TRUE(happy->Updating());
    EXPECT_FALSE(scared->Updating());
    EXPECT_FALSE(happy->Get<EmotionExtension>()->Changed());
}

TEST_F(EmotionTest, AMoodWinsOnlyAboveTheThreshold) {
    struct Case {
        std::vector<std::uint32_t> pushes;  // towards scared, from happy
        bool switches;
        std::uint32_t left;  // the scared counter after the pushes, if no switch
    };
    // A switch needs the counter strictly above 1000: a single 1000 stays, 1001 switches, 500 then
    // 500 or 999 then 1 sum to exactly 1000 and stay, while 600 then 401 reaches 1001.
    const std::vector<Case> cases = {
        {{1000}, false, 1000},   {{1001}, true, 0},  {{500, 500}, false, 1000}, {{600, 401}, true, 0},
        {{999, 1}, false, 1000}, {{4000000000u}, true, 0},
        // A push that would wrap the counter round still wins.
        {{500, 4294967000u}, true, 0},
    };
    for (const Case& c : cases) {
        // A new manager per case, because a switch clears the counters and changes the current
        // body, which would spoil the next case.
        Fresh();
        // In the last case 500 plus 4294967000 passes the 32-bit maximum 4294967295; wrapped it
        // would be 204, under the threshold, so the switch shows the sum is not left to wrap.
        for (std::uint32_t push : c.pushes) emotions->ChangeEmotion(kScared, push);
        EXPECT_EQ(emotions->GetCurrentKind(), c.switches ? kScared : kHappy) << c.pushes.back();
        EXPECT_EQ(emotions->GetCurrentObject(), c.switches ? scared : happy) << c.pushes.back();
        EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, c.left, 0})) << c.pushes.back();
        // Level is the counter over the threshold: 1000 reads as 1.0, a cleared counter as 0.
        EXPECT_FLOAT_EQ(emotions->GetEmotionLevel(kScared), c.left / 1000.0f) << c.pushes.back();
    }
}

TEST_F(EmotionTest, ASwitchClearsEveryCounter) {
    MakeZubo();
    // The pending 700 on angry is wiped by scared's win too, not only the winner's counter.
    emotions->ChangeEmotion(kAngry, 700);
    emotions->ChangeEmotion(kScared, 1001);
    ASSERT_EQ(emotions->GetCurrentKind(), kScared);
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 0, 0}));
    for (int kind : {kHappy, kScared, kAngry}) EXPECT_EQ(emotions->GetEmotionLevel(kind), 0.0f);
}

TEST_F(EmotionTest, AnAngryPushWhileScaredRaisesOnlyTheAngryCounter) {
    MakeZubo();
    emotions->ChangeEmotion(kScared, 1001);
    ASSERT_EQ(emotions->GetCurrentKind(), kScared);
    emotions->ChangeEmotion(kHappy, 200);
    // A push towards a mood that is not current only adds to its own counter: happy keeps its 200
    // here.
    emotions->ChangeEmotion(kAngry, 300);
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{200, 0, 300}));
    EXPECT_EQ(emotions->GetCurrentKind(), kScared);
    EXPECT_FLOAT_EQ(emotions->GetEmotionLevel(kAngry), 0.3f);
    // A scared push now lowers the two others.
    emotions->ChangeEmotion(kScared, 250);
    // The current mood's 250 takes happy from 200 down to 0, clamped, and angry from 300 to 50.
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 0, 50}));
}

TEST_F(EmotionTest, TheNewBodyStandsWhereTheOldOneStoodFacingTheSameWayAndFalls) {
    MakeZubo(true);
    // Gravity lets the last part of the test see the new body fall.
    physics.AddForce(std::make_unique<GravityForce>(300.0f));
    // Physics off on both so forced positions hold; the swap is expected to turn physics on for
    // the new body.
    happy->EnablePhysics(false);
    scared->EnablePhysics(false);
    // Scared waits far away so copying the old body's position, and resetting the shape, are both
    // observable.
    scared->ForcePosition(Vector2(-500, -500));
    happy->ForcePosition(Vector2(320, 140));
    happy->SetFacing(Vector2(0.8f, -0.6f));
    happy->SetFlipped(true);
    // The old body is on the move; the new one must not inherit that.
    happy->GetBody().SetPosition(Vector2(330, 150));
    // Captured after the move, so the new body must match where happy is now, not where it was
    // forced.
    const Vector2 at = happy->GetPosition();
    ASSERT_NE(happy->GetVelocity(), Vector2(0, 0));

    // 1500 is over the 1000 threshold, so this one push swaps.
    emotions->ChangeEmotion(kScared, 1500);
    ASSERT_EQ(emotions->GetCurrentObject(), scared);
    EXPECT_EQ(scared->GetPosition(), at);
    EXPECT_EQ(scared->GetVelocity(), Vector2(0, 0));
    // Its collision shape is at rest too: collisions answer with the shape's
    // velocity, and the jump from where the body waited would fling it.
    const PixelCollision& shape = scared->GetBody().Shape();
    EXPECT_EQ(shape.Position(), shape.PreviousPosition());
    EXPECT_NEAR(scared->StoredFacing().x, 0.8f, 1e-5f);
    EXPECT_NEAR(scared->StoredFacing().y, -0.6f, 1e-5f);
    EXPECT_TRUE(scared->GetFlipped());
    EXPECT_TRUE(scared->Updating());
    EXPECT_FALSE(happy->Updating());
    EXPECT_TRUE(scared->Get<EmotionExtension>()->Changed());
    EXPECT_FALSE(happy->Get<EmotionExtension>()->Changed());
    // Outside a simulation nothing is queued for the list of objects.
    EXPECT_TRUE(level.added.empty());
    EXPECT_TRUE(level.removed.empty());

    // It starts by falling under physics.
    EXPECT_TRUE(scared->GetBody().PhysicsEnabled());
    // Ten steps of 1/30 s under gravity 300; a drop of more than one unit in y shows physics is
    // live on the new body.
    for (int i = 0; i < 10; ++i) physics.Step(1.0f / 30);
    EXPECT_GT(scared->GetPosition().y, at.y + 1.0f);

    // The changed flag lasts until the body's next update.
    scared->Get<EmotionExtension>()->Update(1.0f / 30);
    EXPECT_FALSE(scared->Get<EmotionExtension>()->Changed());
}

TEST_F(EmotionTest, DuringASimulationTheSwapIsQueuedOnTheLevel) {
    MakeZubo();
    level.simulating = true;
    // 1001 swaps to angry with simulating on, so removal of happy and addition of angry are queued
    // instead of applied.
    emotions->ChangeEmotion(kAngry, 1001);
    EXPECT_EQ(level.removed, std::vector<Object*>{happy});
    EXPECT_EQ(level.added, std::vector<Object*>{angry});
    // Swapping back appends to both lists; the updating flags still move to the new current body.
    emotions->ChangeEmotion(kHappy, 2000);
    EXPECT_EQ(level.removed, (std::vector<Object*>{happy, angry}));
    EXPECT_EQ(level.added, (std::vector<Object*>{angry, happy}));
    EXPECT_TRUE(happy->Updating());
    EXPECT_FALSE(angry->Updating());
}

TEST_F(EmotionTest, SetEmotionMovesTheBodyAndChangesNothingElse) {
    MakeZubo();
    // A pending angry count of 600 that SetEmotion must leave alone.
    emotions->ChangeEmotion(kAngry, 600);
    happy->ForcePosition(Vector2(50, 60));
    happy->SetFacing(Vector2(0, 1));
    angry->SetFlipped(false);
    // Opposite flips so the test can tell that SetEmotion does not copy the flip.
    happy->SetFlipped(true);
    // SetEmotion copies position and facing and zeroes velocity, but leaves flip, updating,
    // counters and the changed flag as they were.
    emotions->SetEmotion(kAngry);
    EXPECT_EQ(emotions->GetCurrentKind(), kAngry);
    EXPECT_EQ(emotions->GetCurrentObject(), angry);
    EXPECT_EQ(angry->GetPosition(), Vector2(50, 60));
    EXPECT_EQ(angry->GetVelocity(), Vector2(0, 0));
    EXPECT_NEAR(angry->StoredFacing().y, 1.0f, 1e-6f);
    EXPECT_FALSE(angry->GetFlipped());
    EXPECT_TRUE(happy->Updating());
    EXPECT_FALSE(angry->Updating());
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 0, 600}));
    EXPECT_FALSE(angry->Get<EmotionExtension>()->Changed());

    // An invalid kind is logged and happy is set.
    LogRecorder log;
    // 9 is past angry, so the kind and the current object fall back to happy.
    emotions->SetEmotion(9);
    EXPECT_TRUE(log.Has("unknown emotion\n"));
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_EQ(emotions->GetCurrentObject(), happy);
}

TEST_F(EmotionTest, PlaceAllStandsTheThreeBodiesAtRest) {
    MakeZubo();
    // Direct moves give each body motion, so zero velocity after PlaceAll shows it stands them at
    // rest.
    for (Object* body : {happy, scared, angry}) body->GetBody().SetPosition(Vector2(7, 7));
    emotions->PlaceAll(Vector2(200, 200));
    for (Object* body : {happy, scared, angry}) {
        EXPECT_EQ(body->GetPosition(), Vector2(200, 200));
        EXPECT_EQ(body->GetVelocity(), Vector2(0, 0));
    }
}

TEST_F(EmotionTest, ScaresWithinTheRadiusOfTheUpdatingBodyFrightenZubo) {
    MakeZubo();
    // All three bodies at one spot, so only the updating flag decides who hears.
    emotions->PlaceAll(Vector2(100, 100));
    struct Case {
        Vector2 from;
        float radius;
        std::int32_t amount;
        std::uint32_t scaredAfter;
    };
    // The three bodies stand together but only the updating one hears.
    const std::vector<Case> cases = {
        {Vector2(130, 140), 50.0f, 300, 300},   // exactly at the radius
        {Vector2(130, 140), 49.99f, 300, 300},  // a hair short: nothing
        {Vector2(100, 100), 0.0f, 200, 500},    // on the spot
        {Vector2(100, 100), 10.0f, -700, 500},  // a negative amount frightens by nothing
    };
    // The offset (30,40) lies exactly 50 from (100,100): radius 50 counts and 49.99 does not, so
    // the distance test is inclusive.
    for (const Case& c : cases) {
        router.Post(ScareMessage(c.from, c.radius, c.amount));
        router.Dispatch();
        EXPECT_EQ(emotions->GetCounter(kScared), c.scaredAfter) << c.radius;
        EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    }
    // Other messages are ignored.
    router.Post(AlertMessage(Vector2(100, 100), 100.0f));
    router.Post(SoundMessage(Vector2(100, 100), 1.0f));
    router.Dispatch();
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 500, 0}));

    // (100,90) is 10 away, inside 20; 501 more lifts scared from 500 to 1001, one over the
    // threshold.
    router.Post(ScareMessage(Vector2(100, 90), 20.0f, 501));
    router.Dispatch();
    EXPECT_EQ(emotions->GetCurrentKind(), kScared);
    EXPECT_TRUE(scared->Updating());

    // Nobody updating: nobody hears.
    scared->SetUpdate(false);
    // After the switch cleared every counter, this angry 100 is the only count, so an unchanged
    // scared counter shows the idle body ignored the scare.
    emotions->ChangeEmotion(kAngry, 100);
    router.Post(ScareMessage(Vector2(100, 100), 20.0f, 100));
    router.Dispatch();
    EXPECT_EQ(Counters(), (std::vector<std::uint32_t>{0, 0, 100}));
}

TEST_F(EmotionTest, ScaresOutsideALevelAreIgnored) {
    MakeZubo();
    // With no current level even a scare of 2000 on the body's spot does nothing.
    SetCurrentLevel(nullptr);
    router.Post(ScareMessage(happy->GetPosition(), 10.0f, 2000));
    router.Dispatch();
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_EQ(emotions->GetCounter(kScared), 0u);
}

// Writes the manager's table into a "Level" table and returns the file.
std::string SaveLevel(EmotionManager& emotions, const fs::path& path) {
    // Saves inside a Level table, the layout LoadLevel expects; the manager writes its own
    // EmotionManager sub-table into it.
    LuaDataFile writer;
    writer.NewState();
    writer.NewTable("Level");
    EXPECT_TRUE(writer.PushTable("Level"));
    emotions.Save(writer);
    writer.PopTable();
    EXPECT_TRUE(writer.WriteTable(path.string(), "Level"));
    return path.string();
}

bool LoadLevel(EmotionManager& emotions, const std::string& path) {
    LuaDataFile reader(path);
    // Fails without calling Load if there is no Level table; otherwise returns Load's result.
    if (!reader.PushTable("Level")) return false;
    const bool loaded = emotions.Load(reader);
    reader.PopTable();
    // Load must pop whatever it pushed, so after popping Level the reader is back in globals.
    EXPECT_TRUE(reader.InGlobals());
    return loaded;
}

TEST_F(EmotionTest, TheLevelTableHoldsTheThreeBodiesAndTheKind) {
    MakeZubo(true);
    happy->SetId(11);
    scared->SetId(12);
    angry->SetId(13);
    emotions->PlaceAll(Vector2(40, 80));
    emotions->SetEmotion(kAngry);
    const std::string path = SaveLevel(*emotions, fs::path(scratch.Path()) / "level.lua");

    LuaDataFile file(path);
    ASSERT_TRUE(file.PushTable("Level"));
    ASSERT_TRUE(file.PushTable("EmotionManager"));
    double kind = -1;
    EXPECT_TRUE(file.GetNumber("emotionenum", kind));
    // The kind is stored as its number: 2 for angry.
    EXPECT_EQ(kind, 2.0);
    ASSERT_TRUE(file.PushTable("Objects"));
    // Entries are keyed by the shipped blueprint names, each holding the blueprint and an Object
    // record with id and position.
    const std::vector<std::pair<std::string, int>> entries = {{"HappyZubo", 11}, {"ScaredZubo", 12}, {"AngryZubo", 13}};
    for (const auto& [entry, id] : entries) {
        ASSERT_TRUE(file.PushTable(entry)) << entry;
        std::string blueprint;
        EXPECT_TRUE(file.GetString("blueprint", blueprint));
        EXPECT_EQ(blueprint, entry);
        ASSERT_TRUE(file.PushTable("Object")) << entry;
        int savedId = -1;
        float x = 0;
        EXPECT_TRUE(file.GetNumber("id", savedId));
        EXPECT_TRUE(file.GetNumber("posx", x));
        EXPECT_EQ(savedId, id);
        // PlaceAll put every body at x 40, and SetEmotion moved angry onto happy's spot, which is
        // the same.
        EXPECT_EQ(x, 40.0f);
        file.PopTable();
        file.PopTable();
    }
}

TEST_F(EmotionTest, ALevelRoundTripRestoresTheBodiesWhereTheCurrentOneStood) {
    MakeZubo(true);
    happy->SetId(21);
    scared->SetId(22);
    angry->SetId(23);
    emotions->PlaceAll(Vector2(10, 10));
    scared->ForcePosition(Vector2(250, 120));
    scared->SetFacing(Vector2(0.6f, 0.8f));
    for (Object* body : {happy, scared, angry}) body->SetFlipped(true);
    emotions->SetEmotion(kScared);  // scared now stands where happy stood
    // Scared is moved again after SetEmotion placed it on happy's spot, so the saved current body
    // stands at (250,120) while the others remain at (10,10).
    scared->ForcePosition(Vector2(250, 120));
    scared->SetFacing(Vector2(0.6f, 0.8f));
    const std::string path = SaveLevel(*emotions, fs::path(scratch.Path()) / "level.lua");

    const std::size_t before = manager->AllObjects().size();
    EmotionManager loaded(*manager, &level);
    ASSERT_TRUE(LoadLevel(loaded, path));
    // Loading creates three new objects in the shared object manager.
    EXPECT_EQ(manager->AllObjects().size(), before + 3);
    EXPECT_EQ(loaded.GetCurrentKind(), kScared);
    const std::vector<std::pair<std::string, int>> bodies = {{"HappyZubo", 21}, {"ScaredZubo", 22}, {"AngryZubo", 23}};
    for (int kind : {kHappy, kScared, kAngry}) {
        Object* body = loaded.GetEmotionObject(kind);
        ASSERT_NE(body, nullptr) << kind;
        EXPECT_NE(body, emotions->GetEmotionObject(kind));
        EXPECT_EQ(body->GetBlueprintName(), bodies[kind].first);
        EXPECT_EQ(body->Id(), bodies[kind].second);
        // Every body, not just the current one, is restored at the current body's saved position.
        EXPECT_EQ(body->GetPosition(), Vector2(250, 120)) << kind;
        EXPECT_TRUE(body->GetFlipped());
        // Loaded bodies come back with physics off.
        EXPECT_FALSE(body->GetBody().PhysicsEnabled());
    }
    EXPECT_NEAR(loaded.GetCurrentObject()->StoredFacing().x, 0.6f, 1e-5f);
    EXPECT_NEAR(loaded.GetCurrentObject()->StoredFacing().y, 0.8f, 1e-5f);
    EXPECT_EQ(loaded.GetCounter(kScared), 0u);

    // Saving the loaded manager writes the same kind and places again.
    const std::string again = SaveLevel(loaded, fs::path(scratch.Path()) / "again.lua");
    // A third load from the re-saved file keeps scared current and angry at (250,120), so kind and
    // place survive a second round.
    EmotionManager third(*manager, &level);
    ASSERT_TRUE(LoadLevel(third, again));
    EXPECT_EQ(third.GetCurrentKind(), kScared);
    EXPECT_EQ(third.GetEmotionObject(kAngry)->GetPosition(), Vector2(250, 120));
}

TEST_F(EmotionTest, BadLevelTablesLoadWithWarningsAndNothingLeaks) {
    struct Case {
        std::string table;
        bool loads;
        int kind;
        std::vector<std::string> bodies;  // blueprint per kind, "" for none
        std::vector<std::string> logged;
    };
    // Two entries with different positions; kind falls back to happy in these cases, so angry is
    // expected on happy's record.
    const std::string zubo =
        "HappyZubo = { blueprint = 'mood_happy', Object = { posx = 5, posy = 6 } },"
        " AngryZubo = { blueprint = 'mood_angry', Object = { posx = 7, posy = 8 } },";
    // Cases in order: no EmotionManager fails; empty Objects loads kind 1 with no bodies; kinds 7,
    // 1.5, -1 or missing log and fall back to happy; broken entries are skipped with messages; two
    // twins keep one happy body.
    const std::vector<Case> cases = {
        {"Level = { }", false, kHappy, {"", "", ""}, {"the level has no EmotionManager: Zubo is missing"}},
        {"Level = { EmotionManager = { Objects = { } , emotionenum = 1 } }", true, kScared, {"", "", ""}, {}},
        {"Level = { EmotionManager = { Objects = { " + zubo + " }, emotionenum = 7 } }", true, kHappy,
         {"mood_happy", "", "mood_angry"}, {"unknown emotion\n"}},
        {"Level = { EmotionManager = { Objects = { " + zubo + " }, emotionenum = 1.5 } }", true,
         kHappy, {"mood_happy", "", "mood_angry"}, {"unknown emotion\n"}},
        {"Level = { EmotionManager = { Objects = { " + zubo + " }, emotionenum = -1 } }", true,
         kHappy, {"mood_happy", "", "mood_angry"}, {"unknown emotion\n"}},
        {"Level = { EmotionManager = { Objects = { " + zubo + " } } }", true, kHappy,
         {"mood_happy", "", "mood_angry"}, {"unknown emotion\n"}},
        {"Level = { EmotionManager = { Objects = { Grumpy = { blueprint = 'grumpy', Object = { } },"
         " Nobody = { blueprint = 'no_such_thing', Object = { } }, Loose = { Object = { } },"
          " NoRecord = { blueprint = 'mood_angry' }, Odd = 5 }, emotionenum = 2 } }",
         true, kAngry, {"", "", ""}, {"unknown emotion name: grumpy", "an EmotionManager entry names no blueprint",
                                      "could not load object: mood_angry"}},
        {"Level = { EmotionManager = { Objects = { A = { blueprint = 'twin', Object = { } },"
         " B = { blueprint = 'twin', Object = { } } }, emotionenum = 0 } }",
         true, kHappy, {"twin", "", ""}, {}},
    };
    for (const Case& c : cases) {
        const std::size_t before = manager->AllObjects().size();
        LogRecorder log;
        // The reader is built from the table text itself, without a file.
        LuaDataFile reader(c.table.c_str(), c.table.size());
        ASSERT_TRUE(reader.PushTable("Level")) << c.table;
        {
            EmotionManager loaded(*manager, &level);
            // The manager is scoped per case so its destructor can be checked against the object
            // count below.
            EXPECT_EQ(loaded.Load(reader), c.loads) << c.table;
            EXPECT_EQ(loaded.GetCurrentKind(), c.kind) << c.table;
            std::size_t held = 0;
            for (int kind : {kHappy, kScared, kAngry}) {
                Object* body = loaded.GetEmotionObject(kind);
                EXPECT_EQ(body ? body->GetBlueprintName() : "", c.bodies[kind]) << c.table << " kind " << kind;
                held += body != nullptr;
            }
            // What was made and not kept is gone already.
            EXPECT_EQ(manager->AllObjects().size(), before + held) << c.table;
            for (const std::string& text : c.logged) EXPECT_TRUE(log.Has(text)) << c.table << ": " << text;
            // Angry stands at 5,6, the happy entry's record, not its own 7,8: all bodies are
            // placed where the current body stood.
            if (Object* body = loaded.GetEmotionObject(kAngry)) {
                EXPECT_EQ(body->GetPosition(), Vector2(5, 6));
            }
        }
        // Once the scoped manager is gone, the bodies it kept are deleted too.
        EXPECT_EQ(manager->AllObjects().size(), before) << c.table;
        // The reader is back on the level table.
        reader.PopTable();
        EXPECT_TRUE(reader.InGlobals()) << c.table;
    }
}

TEST_F(EmotionTest, ACopyForTheSimulationHasItsOwnBodiesWithTheSameIds) {
    MakeZubo();
    happy->SetId(31);
    scared->SetId(32);
    angry->SetId(33);
    emotions->PlaceAll(Vector2(70, 90));
    // Angry wins at 1200 and clears; then happy 400 and scared 150 are pushes that stay pending,
    // so the copy must carry them.
    emotions->ChangeEmotion(kAngry, 1200);
    emotions->ChangeEmotion(kHappy, 400);
    emotions->ChangeEmotion(kScared, 150);
    ASSERT_EQ(emotions->GetCurrentKind(), kAngry);

    const std::size_t before = manager->AllObjects().size();
    TestLevel simulation;
    simulation.simulating = true;
    {
        EmotionManager copy(*manager, &simulation);
        copy.CopyFrom(*emotions);
        // The copy makes three new objects of its own.
        EXPECT_EQ(manager->AllObjects().size(), before + 3);
        EXPECT_EQ(copy.GetCurrentKind(), kAngry);
        EXPECT_EQ(copy.GetCounter(kHappy), 400u);
        EXPECT_EQ(copy.GetCounter(kScared), 150u);
        for (int kind : {kHappy, kScared, kAngry}) {
            Object* original = emotions->GetEmotionObject(kind);
            Object* body = copy.GetEmotionObject(kind);
            ASSERT_NE(body, nullptr);
            EXPECT_NE(body, original);
            EXPECT_EQ(body->Id(), original->Id());
            EXPECT_EQ(body->GetBlueprintName(), original->GetBlueprintName());
            EXPECT_EQ(body->GetPosition(), Vector2(70, 90));
        }
        // The copy swaps on the simulation's list, the original is untouched.
        copy.ChangeEmotion(kHappy, 1001);
        EXPECT_EQ(simulation.removed, std::vector<Object*>{copy.GetEmotionObject(kAngry)});
        EXPECT_EQ(simulation.added, std::vector<Object*>{copy.GetEmotionObject(kHappy)});
        EXPECT_EQ(emotions->GetCurrentKind(), kAngry);
        EXPECT_EQ(emotions->GetCounter(kHappy), 400u);
    }
    // Destroying the copy deletes its bodies only.
    EXPECT_EQ(manager->AllObjects().size(), before);
    // The original manager's bodies are still in the object manager.
    for (Object* body : {happy, scared, angry})
        EXPECT_NE(std::find(manager->AllObjects().begin(), manager->AllObjects().end(), body),
                  manager->AllObjects().end());
}

TEST_F(EmotionTest, DestroyingTheManagerDeletesTheThreeBodies) {
    MakeZubo();
    // A non-mood object, to show only the three bodies are deleted.
    Object* crate = Create("crate");
    const std::size_t before = manager->AllObjects().size();
    level.emotions = nullptr;
    emotions.reset();
    EXPECT_EQ(manager->AllObjects().size(), before - 3);
    EXPECT_NE(std::find(manager->AllObjects().begin(), manager->AllObjects().end(), crate),
              manager->AllObjects().end());
}

TEST_F(EmotionTest, ABodyDeletedElsewhereLeavesItsSlotEmpty) {
    MakeZubo();
    // Deleting a body through the object manager leaves its slot reading null.
    manager->DeleteObject(scared);
    EXPECT_EQ(emotions->GetEmotionObject(kScared), nullptr);
    // A push towards the missing mood cannot swap; Zubo stays happy.
    emotions->ChangeEmotion(kScared, 2000);
    EXPECT_EQ(emotions->GetCurrentKind(), kHappy);
    EXPECT_TRUE(happy->Updating());
    const std::size_t before = manager->AllObjects().size();
    level.emotions = nullptr;
    emotions.reset();
    // On destruction only the two bodies still held are deleted.
    EXPECT_EQ(manager->AllObjects().size(), before - 2);
}

}  // namespace
}  // namespace zubo
