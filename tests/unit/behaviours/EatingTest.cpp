/*
 * Exercises eating between eater and edible objects built from Lua blueprints, which are written
 * into the scratch data folder at set-up. The fixture wires a play level, a message router and an
 * EmotionManager into the globals. Steps advances physics and then updates each live, updating
 * object, so a bite plays out over many steps of the eater's eat motion. Cases cover reach and
 * line of sight, eaters listed by name, bite timing, a walker halting, the whale's swallow spiral
 * and the drawing of each eater's reach.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/HoldingExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "fx/Effects.h"
#include "objects/MessageRouter.h"
#include "physics/Body.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using testing_support::kStep;

// Zubo's happy body without legs: it bites where it stands. Frames 0-5 of
// "eat" open the mouth, the snap comes after frame 5, eating lasts to frame 12.
const char* kStillEater = R"(
local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Zubo/happy_" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end
ObjectData =
{
	MotionModel = { Motions = { motion("standing", "stand"), motion("eat", "eat") }, DefaultAnimation = "standing" },
	Extensions =
	{
		PhysicsExtension = { mass = 1 },
		PositionExtension = { foreground = true },
		EaterExtension = { frames_to_eat = 5, excess_frames = 8, length_forward = 30, radius = 40 },
	},
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// Zubo that walks, as shipped.
const char* kWalkingEater = R"(
local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Zubo/happy_" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end
ObjectData =
{
	MotionModel =
	{
		Motions = { motion("standing", "stand"), motion("walking", "walk"), motion("rise", "rise"), motion("eat", "eat") },
		DefaultAnimation = "standing",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 1 },
		PositionExtension = { foreground = true },
		WalkingExtension =
		{
			speed = 1.5, walking_offset = 64, collision_offet_x = 0, collision_offet_y = 56, length = 34,
			min_fall_time = 0.5, useRotation = true, isHit = true, max_degrees = 45,
		},
		EaterExtension = { frames_to_eat = 5, excess_frames = 8, length_forward = 30, radius = 40 },
	},
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// A whale whose mouth opens and shuts all the time: "eat" loops.
const char* kWhale = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "eat", Animations = { { Name = "eat", Path = "DATA:Animations/Pieces/lamp.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "eat",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 0 },
		EaterExtension = { frames_to_eat = 6, excess_frames = 4, length_forward = 40, radius = 60 },
		HoldingExtension = {},
	},
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// A 64 x 64 edible (the apple's frames, which change every few steps); %s
// are its settings.
const char* kEdible = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Food/apple.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 0 },
		PositionExtension = { foreground = true },
		EdibleExtension = { %s },
	},
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// A stone column, 64 x 256, in front or behind.
const char* kColumn = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "wall", Path = "DATA:Animations/Pieces/wall.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions = { PhysicsExtension = { mass = 0 }, PositionExtension = { foreground = %s, background = %s } },
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// Puts a into the first %s, and b into a second %s if there is one. The text must hold at least
// one %s, because replace throws std::out_of_range when find returns npos.
std::string Fill(std::string text, const std::string& a, const std::string& b = "") {
    text.replace(text.find("%s"), 2, a);
    if (text.find("%s") != std::string::npos) text.replace(text.find("%s"), 2, b);
    return text;
}

class EatingTest : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        const std::string objects = scratch.Path() + "/Data/Objects/";
        Write(objects + "zubo_happy.lua", kStillEater);
        // The same body under a name no edible lists.
        Write(objects + "goat.lua", kStillEater);
        Write(objects + "whale.lua", kWhale);
        // Who may eat it: whale, happy, scared, angry (the default file lets
        // every mood eat anything).
        Write(objects + "berry.lua", Edible("false, true, false, false", "\"angry\", emotion_value = 300"));
        Write(objects + "pepper.lua", Edible("false, false, true, true", "\"angry\", emotion_value = 300"));
        Write(objects + "fish.lua", Edible("true, false, false, false", "\"happy\", emotion_value = 10"));
        Write(objects + "nothing.lua", Edible("false, false, false, false", "\"happy\", emotion_value = 10"));
        // odd carries a mood name and a negative value, both of which trigger warnings, plus an
        // extra eaten_by_dog key.
        Write(objects + "odd.lua",
              Edible("false, true, false, false", "\"hungry\", emotion_value = -5, eaten_by_dog = true"));
        // Fill's two slots are foreground and then background, so column stands in front and
        // backdrop stands behind.
        Write(objects + "column.lua", Fill(kColumn, "true", "false"));
        Write(objects + "backdrop.lua", Fill(kColumn, "false", "true"));
        Write(objects + "beam.lua", testing_support::kBeamBlueprint);
        // The globals are set before the EmotionManager is built from the manager and the level,
        // and level.emotions then points at it.
        SetCurrentLevel(&level);
        SetMessageRouter(&router);
        emotions = std::make_unique<EmotionManager>(*manager, &level);
        level.emotions = emotions.get();
    }
    // Teardown runs in reverse order, except that the router stays registered until after the
    // object world is torn down.
    void TearDown() override {
        level.emotions = nullptr;
        emotions.reset();
        SetCurrentLevel(nullptr);
        ObjectWorld::TearDown();
        SetMessageRouter(nullptr);
    }
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // Splits eaters on commas into the four values in key order, trims leading spaces and writes
    // key = value pairs. For example, false, true, false, false gives eaten_by_whale = false,
    // eaten_by_happy = true, eaten_by_scared = false, eaten_by_angry = false. That is followed by
    // emotion_name = the mood text, which may carry more keys.
    static std::string Edible(const std::string& eaters, const std::string& mood) {
        std::string flags;
        const char* keys[] = {"eaten_by_whale", "eaten_by_happy", "eaten_by_scared", "eaten_by_angry"};
        std::size_t at = 0;
        for (const char* key : keys) {
            const std::size_t comma = eaters.find(',', at);
            const std::string value = eaters.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            flags += std::string(key) + " = " + value.substr(value.find_first_not_of(' ')) + ", ";
            // After the last value, find returns npos, so at jumps to the end of the string.
            at = comma == std::string::npos ? eaters.size() : comma + 1;
        }
        return Fill(kEdible, flags + "emotion_name = " + mood);
    }

    // Returns nullptr when Create fails. Everything except walkers has physics switched off, so
    // edibles and columns stay where they are placed. A walker keeps physics so it can stand and
    // walk on the beam.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        if (!object) return nullptr;
        if (!object->Get<WalkingExtension>()) object->GetBody().EnablePhysics(false);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level.objects.push_back(object);
        return object;
    }
    // Skips killed objects and objects that are not updating, such as a swallowed fish.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(kStep);
            for (Object* object : level.objects)
                if (object->Updating() && !object->Killed()) object->Update(kStep);
        }
    }
    // The eater's current motion name, such as standing, eat or walking.
    static std::string Motion(Object* object) { return object->GetMotionModel()->GetCurrentMotionName(); }

    MessageRouter router;
    testing_support::PlayLevel level;
    std::unique_ptr<EmotionManager> emotions;
};

// Eater at the origin facing right: mouth at (30, 0), reach 40.
struct ReachCase {
    const char* name;
    Vector2 edible;
    const char* between;  // blueprint of a column at (30, 0), or none
    bool reached;
};

class ReachTest : public EatingTest, public testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, InFrontInReachAndInSightOnly) {
    const ReachCase& c = GetParam();
    // The eater sits at the origin facing right with its mouth 30 ahead, so its reach ends at x
    // 70. A berry at 70 counts, one at 70.5 does not, and one at -40 is behind the mouth.
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* berry = Add("berry", c.edible);
    // An empty between string places no column.
    if (c.between[0]) Add(c.between, Vector2(30.0f, 0.0f));
    // CanReach also records its result: the eater's HasFound and the edible's InReach must match
    // it.
    EXPECT_EQ(CanReach(*eater, *berry), c.reached) << c.name;
    EXPECT_EQ(eater->Get<EaterExtension>()->HasFound(), c.reached);
    EXPECT_EQ(berry->Get<EdibleExtension>()->InReach(), c.reached);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachTest,
    testing::Values(ReachCase{"in front", Vector2(40.0f, 0.0f), "", true},
                    ReachCase{"exactly at the reach", Vector2(70.0f, 0.0f), "", true},
                    ReachCase{"just past the reach", Vector2(70.5f, 0.0f), "", false},
                    ReachCase{"behind", Vector2(-40.0f, 0.0f), "", false},
                    ReachCase{"far ahead", Vector2(150.0f, 0.0f), "", false},
                    ReachCase{"behind a column", Vector2(60.0f, 0.0f), "column", false},
                    ReachCase{"a background column does not block", Vector2(60.0f, 0.0f), "backdrop", true}),
    [](const testing::TestParamInfo<ReachCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // of the case name becomes '_'.
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(EatingTest, FlippedEaterReachesBehindItsBackInstead) {
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* behind = Add("berry", Vector2(-40.0f, 0.0f));
    Object* ahead = Add("berry", Vector2(40.0f, 0.0f));
    // Flipping mirrors the mouth to (-30, 0), so the berry behind is reached and the one ahead is
    // not.
    eater->SetFlipped(true);
    EXPECT_TRUE(CanReach(*eater, *behind));
    EXPECT_FALSE(CanReach(*eater, *ahead));
}

TEST_F(EatingTest, OnlyMoodBodiesAndTheWhaleReachAnything) {
    // goat has the same body as zubo_happy, but berry does not list it, so the goat neither
    // reaches nor bites in 60 steps.
    Object* goat = Add("goat", Vector2(0.0f, 0.0f));
    Object* berry = Add("berry", Vector2(40.0f, 0.0f));
    EXPECT_FALSE(CanReach(*goat, *berry));
    Steps(60);
    EXPECT_TRUE(berry->GetVisibility());
    EXPECT_FALSE(berry->Killed());
    EXPECT_EQ(Motion(goat), "standing");
}

// The bite: "eat" starts, the edible is caught only after frames_to_eat,
// eaten (killed) only once eating ends, and the mood is pushed once.
TEST_F(EatingTest, EdibleInFrontIsCaughtAfterFramesToEatAndEatenWhenTheBiteEnds) {
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* berry = Add("berry", Vector2(40.0f, 0.0f));
    EaterExtension* mouth = eater->Get<EaterExtension>();
    EdibleExtension* edible = berry->Get<EdibleExtension>();

    // frame is 99 whenever the eat motion is not playing, so a kill after the bite ends records
    // 99, which passes the check of at least 13.
    bool sawEat = false;
    int caughtAtFrame = -1;
    int killedAtFrame = -1;
    for (int i = 0; i < 120 && !berry->Killed(); ++i) {
        Steps(1);
        const bool eating = Motion(eater) == "eat";
        sawEat = sawEat || eating;
        const int frame = eating ? static_cast<int>(mouth->CurrentFrame()) : 99;
        // The catch shows up as the berry turning invisible. At that moment it is caught but not
        // yet eaten.
        if (caughtAtFrame < 0 && !berry->GetVisibility()) {
            caughtAtFrame = frame;
            EXPECT_TRUE(edible->Caught());
            EXPECT_FALSE(edible->GetEaten());
        }
        if (berry->Killed()) {
            killedAtFrame = frame;
        }
        // Until the catch, the berry must stay visible on every step.
        if (caughtAtFrame < 0) {
            EXPECT_TRUE(berry->GetVisibility());
        }
    }
    EXPECT_TRUE(sawEat);
    ASSERT_GE(caughtAtFrame, 0) << "never caught";
    // Caught strictly between frames 5 and 13, that is, after the mouth opens and before eating
    // ends.
    EXPECT_GT(caughtAtFrame, 5);
    EXPECT_LT(caughtAtFrame, 13);
    EXPECT_TRUE(berry->Killed());
    EXPECT_GE(killedAtFrame, 13) << "eaten while the bite still played";
    EXPECT_TRUE(edible->GetEaten());
    // The berry's emotion_value of 300 was pushed to angry exactly once.
    EXPECT_EQ(emotions->GetCounter(Emotion::kAngry), 300u);

    // Nothing more happens to the mood after the bite.
    Steps(60);
    EXPECT_EQ(emotions->GetCounter(Emotion::kAngry), 300u);
    EXPECT_EQ(Motion(eater), "standing");
    // After the bite the eater is ready again and has nothing found.
    EXPECT_TRUE(mouth->IsReady());
    EXPECT_FALSE(mouth->HasFound());
}

TEST_F(EatingTest, EdiblesThatAreNotForThisEaterStayWhole) {
    struct Case {
        const char* edible;
        Vector2 where;
    };
    // pepper and fish are not for a happy eater and nothing is for no eater at all. Of the two
    // berries, one is behind the mouth and the other lies past the reach at 70.
    for (const Case& c : {Case{"pepper", Vector2(40.0f, 0.0f)}, Case{"fish", Vector2(40.0f, 0.0f)},
                          Case{"nothing", Vector2(40.0f, 0.0f)}, Case{"berry", Vector2(-40.0f, 0.0f)},
                          Case{"berry", Vector2(150.0f, 0.0f)}}) {
        // Objects from earlier cases are only dropped from the list, so they no longer step.
        level.objects.clear();
        Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
        Object* food = Add(c.edible, c.where);
        Steps(90);
        EXPECT_TRUE(food->GetVisibility()) << c.edible << " at " << c.where.x;
        EXPECT_FALSE(food->Killed()) << c.edible;
        EXPECT_FALSE(food->Get<EdibleExtension>()->GetEaten());
        EXPECT_NE(Motion(eater), "eat") << c.edible;
    }
    // No case pushed any mood, checked over the whole loop.
    EXPECT_EQ(emotions->GetCounter(Emotion::kAngry), 0u);
    EXPECT_EQ(emotions->GetCounter(Emotion::kScared), 0u);
}

TEST_F(EatingTest, ColumnInFrontKeepsTheBerrySafe) {
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* berry = Add("berry", Vector2(60.0f, 0.0f));
    // The foreground column at (30, 0) sits between the mouth and the berry, as in the reach
    // cases.
    Add("column", Vector2(30.0f, 0.0f));
    Steps(90);
    EXPECT_TRUE(berry->GetVisibility());
    EXPECT_FALSE(berry->Killed());
    EXPECT_NE(Motion(eater), "eat");
}

TEST_F(EatingTest, OddSettingsWarnAndStillEatSafely) {
    testing_support::LogRecorder log;
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* odd = Add("odd", Vector2(40.0f, 0.0f));
    // Loading warns about the unknown mood name and the negative value, and the value is stored as
    // 0.
    EXPECT_TRUE(log.Contains("unknown emotion_name \"hungry\""));
    EXPECT_TRUE(log.Contains("emotion_value -5 is below 0"));
    EXPECT_EQ(odd->Get<EdibleExtension>()->GetSettings().emotionValue, 0);
    // The odd edible is still eaten within 120 steps, and a value of 0 moves no counter.
    for (int i = 0; i < 120 && !odd->Killed(); ++i) Steps(1);
    EXPECT_TRUE(odd->Killed());
    EXPECT_EQ(emotions->GetCounter(Emotion::kScared), 0u);
    EXPECT_EQ(emotions->GetCounter(Emotion::kAngry), 0u);
    // The eater may be mid-bite or back to standing, depending on which step the kill fell on.
    EXPECT_EQ(Motion(eater) == "eat" || Motion(eater) == "standing", true);
}

// An edible the bite missed is let go when eating ends and may be bitten
// again.
TEST_F(EatingTest, MissedEdibleIsReleasedWhenTheBiteEnds) {
    Object* eater = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* berry = Add("berry", Vector2(40.0f, 0.0f));
    EdibleExtension* edible = berry->Get<EdibleExtension>();
    // Wait for the bite to begin, then pull the berry out of the way.
    for (int i = 0; i < 30 && Motion(eater) != "eat"; ++i) Steps(1);
    ASSERT_EQ(Motion(eater), "eat");
    // Once the bite starts the berry is targeted. Moving it to x 400, far past the reach, makes
    // the bite miss.
    EXPECT_TRUE(edible->Targeted());
    berry->ForcePosition(Vector2(400.0f, 0.0f));
    // Targeting ends only when the bite ends, and the berry is then neither caught, killed nor
    // hidden.
    for (int i = 0; i < 60 && edible->Targeted(); ++i) Steps(1);
    EXPECT_FALSE(edible->Targeted());
    EXPECT_FALSE(edible->Caught());
    EXPECT_FALSE(berry->Killed());
    EXPECT_TRUE(berry->GetVisibility());
    // Back in front of the mouth: bitten this time.
    for (int i = 0; i < 30 && Motion(eater) == "eat"; ++i) Steps(1);
    // The previous loop waits for the eat motion to end before the berry goes back to x 40, where
    // the next bite takes it.
    berry->ForcePosition(Vector2(40.0f, 0.0f));
    for (int i = 0; i < 120 && !berry->Killed(); ++i) Steps(1);
    EXPECT_TRUE(berry->Killed());
}

// A walking Zubo stops while it bites, then walks on.
TEST_F(EatingTest, WalkerStandsStillWhileItEats) {
    // A 12-tile beam at y 200 for the walker to stand on. Recompute is called after the tile count
    // changes.
    Object* beam = Add("beam", Vector2(0.0f, 200.0f));
    beam->SetNumTiles(12);
    beam->Get<WalkableExtension>()->Recompute();
    // Edibles know their eaters by name: this test's happy Zubo walks.
    Write(scratch.Path() + "/Data/Objects/zubo_happy.lua", kWalkingEater);
    // The walking body is written before this Add, so the object gets that body under the name
    // berry lists.
    Object* zubo = Add("zubo_happy", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = zubo->Get<WalkingExtension>();
    // Waits up to 200 steps for the walker to land and start walking.
    for (int i = 0; i < 200 && walking->GetState() != WalkingExtension::Walking; ++i) Steps(1);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Walking);
    const float start = zubo->GetPosition().x;
    // On the ground, as a level puts it: lower than the mouth.
    Object* berry = Add("berry", Vector2(start + 110.0f, zubo->GetPosition().y + 32.0f));

    // The berry sits 110 ahead, and the walker must cover more than 30 of that before the bite
    // starts.
    for (int i = 0; i < 200 && Motion(zubo) != "eat"; ++i) Steps(1);
    ASSERT_EQ(Motion(zubo), "eat");
    EXPECT_GT(zubo->GetPosition().x, start + 30.0f);
    EaterExtension* mouth = zubo->Get<EaterExtension>();
    const float bitingAt = zubo->GetPosition().x;
    int steps = 0;
    // On every step while IsEating, x stays exactly at the biting spot, and the bite lasts at
    // least 10 steps.
    for (Steps(1); mouth->IsEating(); Steps(1)) {
        EXPECT_FLOAT_EQ(zubo->GetPosition().x, bitingAt);
        ++steps;
    }
    EXPECT_GE(steps, 10);
    // The kill may come a few steps after eating ends. After that the walker must move on and be
    // Walking again.
    for (int i = 0; i < 30 && !berry->Killed(); ++i) Steps(1);
    EXPECT_TRUE(berry->Killed());
    Steps(30);
    EXPECT_GT(zubo->GetPosition().x, bitingAt);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
}

TEST_F(EatingTest, WhaleSwallowsAFishAndHoldsIt) {
    Object* whale = Add("whale", Vector2(0.0f, 0.0f));
    // The whale's mouth is 40 ahead with a reach of 60. The fish at 80 is 40 away, the fish at
    // (70, 10) about 32 away, and the berry at 60 is only 20 away but is not for the whale.
    Object* fish = Add("fish", Vector2(80.0f, 0.0f));
    Object* second = Add("fish", Vector2(70.0f, 10.0f));
    Object* berry = Add("berry", Vector2(60.0f, 0.0f));
    HoldingExtension* holding = whale->Get<HoldingExtension>();
    // Waits up to 60 steps for one fish to be held. Which of the two fish goes first is left open.
    for (int i = 0; i < 60 && holding->Held().empty(); ++i) Steps(1);
    ASSERT_EQ(holding->Held().size(), 1u);
    Object* swallowed = holding->Held()[0];
    EXPECT_TRUE(swallowed == fish || swallowed == second);
    // A held fish is hidden and no longer updated, so Steps skips it.
    EXPECT_FALSE(swallowed->GetVisibility());
    EXPECT_FALSE(swallowed->Updating());
    Steps(90);
    // Without an effects engine the spiral has ended at once.
    EXPECT_EQ(whale->Get<EaterExtension>()->Swallowing(), 0u);
    // One at a time, and nothing but fish.
    EXPECT_EQ(holding->Held().size(), 1u);
    EXPECT_TRUE(berry->GetVisibility());
    EXPECT_FALSE(berry->Killed());
    // The held fish sits at the whale's position.
    EXPECT_EQ(swallowed->GetPosition(), whale->GetPosition());
    // Let out again, it is back in the level, and goes on as before.
    holding->ReleaseAll();
    // ReleaseAll makes the fish visible and updating again.
    EXPECT_TRUE(swallowed->GetVisibility());
    EXPECT_TRUE(swallowed->Updating());
}

// An effects service that keeps every effect alive and remembers where
// each was started, moved and turned.
class RecordingEffects : public EffectsInterface {
public:
    // Ids are 1-based positions in names, so effect k's moves go to places[k - 1] and its facing
    // to facings[k - 1].
    std::uint32_t Create(const std::string& name, Object*, const Vector2& position) override {
        names.push_back(name);
        places.push_back({position});
        facings.push_back(Vector2());
        return static_cast<std::uint32_t>(names.size());
    }
    // Every id handed out stays active, so the effect itself never ends the spiral.
    bool IsActive(std::uint32_t effect) const override { return effect >= 1 && effect <= names.size(); }
    void Stop(std::uint32_t, bool) override {}
    void SetFlipped(std::uint32_t, bool) override {}
    bool GetFlipped(std::uint32_t) const override { return false; }
    void MoveTo(std::uint32_t effect, const Vector2& position) override { places[effect - 1].push_back(position); }
    void SetFacing(std::uint32_t effect, const Vector2& facing) override { facings[effect - 1] = facing; }
    void Update(float, bool) override {}
    void Draw(GraphicsEngine&, int) override {}
    void StopAll() override {}

    std::vector<std::string> names;
    std::vector<std::vector<Vector2>> places;  // where started, then every move
    std::vector<Vector2> facings;
};

TEST_F(EatingTest, TheSwallowSpiralIsDrawnIntoTheWhaleWhileItEats) {
    RecordingEffects effects;
    SetEffects(&effects);
    Object* whale = Add("whale", Vector2(0.0f, 0.0f));
    Object* fish = Add("fish", Vector2(80.0f, 0.0f));
    fish->SetFacing(Vector2(0.0f, 1.0f));
    HoldingExtension* holding = whale->Get<HoldingExtension>();
    for (int i = 0; i < 60 && holding->Held().empty(); ++i) Steps(1);
    ASSERT_EQ(holding->Held().size(), 1u);
    // Exactly one effect was started, named Spiral/fish.
    ASSERT_EQ(effects.names, std::vector<std::string>{"Spiral/fish"});
    EXPECT_EQ(effects.facings[0], Vector2(0.0f, 1.0f)) << "the spiral starts with the fish's facing";
    Steps(20);
    // Cleared before the checks and before effects goes out of scope, so no global is left
    // pointing at it.
    SetEffects(nullptr);

    // Started where the fish was, then moved a fifth of the way closer to
    // the whale at every step it eats.
    const std::vector<Vector2>& places = effects.places[0];
    ASSERT_GE(places.size(), 3u) << "the spiral follows the swallowed fish";
    EXPECT_EQ(places[0], Vector2(80.0f, 0.0f));
    for (std::size_t k = 1; k < places.size(); ++k) {
        // Each move keeps 0.8 of the previous distance to the whale. Starting from (80, 0) with
        // the whale at the origin, that gives 64 and then 51.2.
        const Vector2 expected = whale->GetPosition() + (places[k - 1] - whale->GetPosition()) * 0.8f;
        EXPECT_FLOAT_EQ(places[k].x, expected.x) << "move " << k;
        EXPECT_FLOAT_EQ(places[k].y, expected.y) << "move " << k;
    }
}

// Debug_DrawEatingArea: a circle of the reach around each eater's mouth,
// with a line from the eater to it.
class AreaEngine : public testing_support::RecordingEngine {
public:
    // Records each circle's centre and radius and ignores the colour and the other arguments.
    void DrawCircle(const Vector2& centre, float radius, std::uint32_t, int, bool) override {
        circles.push_back({centre, radius});
    }
    void DrawLine(const Vector2& from, const Vector2& to, std::uint32_t, float) override {
        lines.push_back({from, to});
    }
    std::vector<std::pair<Vector2, float>> circles;
    std::vector<std::pair<Vector2, Vector2>> lines;
};

TEST_F(EatingTest, EatingAreaIsDrawnAtTheMouthOfEveryVisibleEater) {
    Object* left = Add("zubo_happy", Vector2(0.0f, 0.0f));
    Object* right = Add("zubo_happy", Vector2(300.0f, 50.0f));
    right->SetFlipped(true);
    Add("berry", Vector2(100.0f, 0.0f));
    Object* hidden = Add("zubo_happy", Vector2(600.0f, 0.0f));
    // The hidden eater draws nothing, and the berry, not being an eater, draws nothing either.
    hidden->SetVisibility(false);
    AreaEngine engine;
    EaterExtension::DrawEatingAreas(engine, level.objects);
    ASSERT_EQ(engine.circles.size(), 2u);
    // The left eater at the origin faces right, so its mouth is at (30, 0) with reach 40. The
    // flipped eater at (300, 50) has its mouth 30 to its left, at (270, 50).
    EXPECT_EQ(engine.circles[0].first, Vector2(30.0f, 0.0f));
    EXPECT_FLOAT_EQ(engine.circles[0].second, 40.0f);
    EXPECT_EQ(engine.circles[1].first, Vector2(270.0f, 50.0f));
    ASSERT_EQ(engine.lines.size(), 2u);
    // Each line runs from an eater's position to its mouth.
    EXPECT_EQ(engine.lines[0].first, left->GetPosition());
    EXPECT_EQ(engine.lines[1].second, Vector2(270.0f, 50.0f));
}

}  // namespace
}  // namespace zubo
