/*
 * Drives a test-written robot, whose ThwackerExtension strikes in frames 5 to 8 of its thwack,
 * against tins written as thwackable, not thwackable, or thwackable and carrying an emotion. The
 * fixture steps the world by hand: a physics step, then a fresh report step on each physics
 * extension, then an optional collision report from the robot, then an Update of every object
 * still updating. Most tests call WalkingRobot first, which creates the robot and settles it
 * walking on a beam, and then follow the thwacker through Waiting, Looking and Striking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/ThwackableExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "objects/MessageRouter.h"
#include "physics/Body.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using testing_support::kStep;

// The robot: strikes during frames 5 to 8 of its 12-frame "thwack".
const char* kRobot = R"(
local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Puffbot/" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end
ObjectData =
{
	MotionModel =
	{
		Motions = { motion("standing", "stand"), motion("walking", "walk"), motion("thwack", "thwack"), motion("rise", "rise"),
		            motion("knock", "knock"), motion("alert", "alert") },
		DefaultAnimation = "standing",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 3 },
		PositionExtension = { foreground = true },
		WalkingExtension =
		{
			speed = 1.2, walking_offset = 64, collision_offet_x = 0, collision_offet_y = 56, length = 34,
			min_fall_time = 0.5, useRotation = true, isHit = true, max_degrees = 40,
		},
		ThwackerExtension = { length_forward = 40, radius = 30, danger_frames_start = 5, danger_frames_end = 8 },
	},
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// A tin: %s is whether the robot's thwacks reach it, then the mood it
// stands for when it stands for one.
const char* kTin = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Pieces/lamp.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions = { PhysicsExtension = { mass = 1 }, PositionExtension = { foreground = true },
	               ThwackableExtension = { thwacked_by_puffbot = %s }, %s },
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

// Fills the blueprint's two %s in order: the first with the thwacked_by_puffbot value, the second
// with extra extension entries. An empty second text leaves a trailing comma, which a Lua table
// allows.
std::string Tin(const char* thwackable, const char* extra) {
    std::string text = kTin;
    text.replace(text.find("%s"), 2, thwackable);
    text.replace(text.find("%s"), 2, extra);
    return text;
}

class ThwackingTest : public testing_support::ObjectWorld {
protected:
    // tin and rock differ only in thwacked_by_puffbot, and mood is a thwackable tin with an
    // EmotionExtension of "happy".
    void SetUp() override {
        ObjectWorld::SetUp();
        const std::string dir = scratch.Path() + "/Data/Objects/";
        std::ofstream(dir + "robot.lua") << kRobot;
        std::ofstream(dir + "tin.lua") << Tin("true", "");
        std::ofstream(dir + "rock.lua") << Tin("false", "");
        std::ofstream(dir + "mood.lua") << Tin("true", "EmotionExtension = { emotion = \"happy\" }");
        std::ofstream(dir + "beam.lua") << testing_support::kBeamBlueprint;
        SetCurrentLevel(&level);
        SetMessageRouter(&router);
    }
    void TearDown() override {
        SetCurrentLevel(nullptr);
        ObjectWorld::TearDown();
        SetMessageRouter(nullptr);
    }
    // Only walkers keep physics. Tins and the beam are switched off, so the physics step leaves
    // them where they are put.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        if (!object->Get<WalkingExtension>()) object->GetBody().EnablePhysics(false);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level.objects.push_back(object);
        return object;
    }
    // One step; `touching` reports a collision of the robot with it first.
    void Step(Object* touching = nullptr) {
        physics.Step(kStep);
        for (Object* object : level.objects) {
            PhysicsExtension* physics = object->Get<PhysicsExtension>();
            if (physics) physics->Reports().BeginStep();
        }
        if (touching && robot) {
            CollisionReport report;
            report.id1 = robot->Id();
            report.id2 = touching->Id();
            report.collisionPoint = touching->GetPosition();
            robot->Get<PhysicsExtension>()->Reports().Add(report);
        }
        // Objects that have stopped updating, such as a struck tin, are skipped.
        for (Object* object : level.objects)
            if (object->Updating()) object->Update(kStep);
    }
    // The robot walking on a long beam, facing right.
    WalkingExtension* WalkingRobot() {
        Object* beam = Add("beam", Vector2(0.0f, 200.0f));
        beam->SetNumTiles(16);
        beam->Get<WalkableExtension>()->Recompute();
        robot = Add("robot", Vector2(100.0f, 140.0f));
        WalkingExtension* walking = robot->Get<WalkingExtension>();
        for (int i = 0; i < 200 && walking->GetState() != WalkingExtension::Walking; ++i) Step();
        EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
        return walking;
    }
    std::string Motion() const { return robot->GetMotionModel()->GetCurrentMotionName(); }
    ThwackerExtension* Thwacker() const { return robot->Get<ThwackerExtension>(); }

    MessageRouter router;
    testing_support::PlayLevel level;
    Object* robot = nullptr;
};

// Twelve calls of 0.5 become the walker's frame speeds while it strikes. The speeds saved
// beforehand in own must come back once the thwack ends.
TEST_F(ThwackingTest, StrikesOnlyDuringTheDangerFrames) {
    WalkingExtension* walking = WalkingRobot();
    for (int i = 0; i < 12; ++i) Thwacker()->SetThwackSpeed(0.5f);
    const std::vector<float> own = walking->FrameSpeeds();
    Step();
    EXPECT_EQ(Thwacker()->GetState(), ThwackerExtension::Looking);
    Object* tin = Add("tin", robot->GetPosition() + Vector2(60.0f, 0.0f));
    Step();
    ASSERT_EQ(Thwacker()->GetState(), ThwackerExtension::Striking);
    EXPECT_EQ(Motion(), "thwack");
    EXPECT_EQ(walking->GetState(), WalkingExtension::Thwacking);
    EXPECT_EQ(walking->FrameSpeeds(), std::vector<float>(12, 0.5f));

    // The tin touches the robot all along; it is struck at the first
    // dangerous frame, not before.
    int struckAt = -1;
    // The tin is reported touching on every step, so the frame at which it is first killed is the
    // first frame the thwacker treats as dangerous: danger_frames_start, 5.
    for (int i = 0; i < 60 && struckAt < 0; ++i) {
        Step(tin);
        // The frame the thwacker saw: the motion moves on before it looks.
        const int frame = static_cast<int>(Thwacker()->CurrentFrame());
        if (tin->Killed()) {
            struckAt = frame;
        } else {
            EXPECT_TRUE(tin->GetVisibility());
        }
    }
    EXPECT_EQ(struckAt, 5);
    EXPECT_FALSE(tin->GetVisibility());
    EXPECT_FALSE(tin->Updating());
    EXPECT_FALSE(tin->Get<PhysicsExtension>()->CollisionsEnabled());

    // The thwack ends: walking again, with its own speeds.
    for (int i = 0; i < 60 && Thwacker()->GetState() == ThwackerExtension::Striking; ++i) Step();
    EXPECT_EQ(Thwacker()->GetState(), ThwackerExtension::Looking);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    EXPECT_EQ(Motion(), "walking");
    EXPECT_EQ(walking->FrameSpeeds(), own);
}

// frame + 1 < 5 holds only for frame 3 or less, so even if the motion moves on one frame the
// thwacker sees at most 4. The far tin is touched only from frame 9, past danger_frames_end, so
// neither tin may be killed.
TEST_F(ThwackingTest, CollisionsOutsideTheDangerFramesDoNothing) {
    WalkingRobot();
    Step();
    Object* tin = Add("tin", robot->GetPosition() + Vector2(60.0f, 0.0f));
    Step();
    ASSERT_EQ(Thwacker()->GetState(), ThwackerExtension::Striking);
    Object* late = Add("tin", Vector2(-900.0f, 0.0f));  // far away: never aimed at
    for (int i = 0; i < 60 && Thwacker()->GetState() == ThwackerExtension::Striking; ++i) {
        // The motion may move on by one frame before the thwacker looks:
        // touch only where neither frame is dangerous.
        const std::int64_t frame = Thwacker()->CurrentFrame();
        Step(frame + 1 < 5 ? tin : (frame > 8 ? late : nullptr));
    }
    EXPECT_FALSE(tin->Killed());
    EXPECT_TRUE(tin->GetVisibility());
    EXPECT_FALSE(late->Killed());
}

// The rock's thwacked_by_puffbot is false, so five reported touches leave the thwacker Looking.
// Later, during a strike aimed at the tin, touches reported only for the rock kill neither object.
TEST_F(ThwackingTest, IgnoresWhatItMayNotThwack) {
    WalkingRobot();
    Step();
    Object* rock = Add("rock", robot->GetPosition() + Vector2(60.0f, 0.0f));
    for (int i = 0; i < 5; ++i) {
        Step(rock);
        EXPECT_EQ(Thwacker()->GetState(), ThwackerExtension::Looking);
    }
    EXPECT_NE(Motion(), "thwack");
    // Even touched during a thwack aimed at something else. (Behind the
    // robot, so that it does not stand in the way.)
    rock->ForcePosition(robot->GetPosition() - Vector2(60.0f, 0.0f));
    Object* tin = Add("tin", robot->GetPosition() + Vector2(60.0f, 0.0f));
    Step();
    ASSERT_EQ(Thwacker()->GetState(), ThwackerExtension::Striking);
    for (int i = 0; i < 60 && Thwacker()->GetState() == ThwackerExtension::Striking; ++i) Step(rock);
    EXPECT_FALSE(rock->Killed());
    EXPECT_TRUE(rock->GetVisibility());
    EXPECT_FALSE(tin->Killed());
}

// The mood tin is hidden and stops updating like a plain tin, yet Killed stays false.
TEST_F(ThwackingTest, StruckMoodBodyIsHiddenAndStoppedButNotKilled) {
    WalkingRobot();
    Step();
    Object* zubo = Add("mood", robot->GetPosition() + Vector2(60.0f, 0.0f));
    Step();
    ASSERT_EQ(Thwacker()->GetState(), ThwackerExtension::Striking);
    for (int i = 0; i < 60 && zubo->GetVisibility(); ++i) Step(zubo);
    EXPECT_FALSE(zubo->GetVisibility());
    EXPECT_FALSE(zubo->Updating());
    EXPECT_FALSE(zubo->Killed());
}

// KnockDown takes effect within the call, with no Step in between: the thwacker is back to Waiting
// and the walker has no frame speeds.
TEST_F(ThwackingTest, KnockDownSendsTheThwackerBackToWaitingWithItsOwnSpeeds) {
    WalkingExtension* walking = WalkingRobot();
    Thwacker()->SetThwackSpeed(0.25f);
    Step();
    Add("tin", robot->GetPosition() + Vector2(60.0f, 0.0f));
    Step();
    ASSERT_EQ(Thwacker()->GetState(), ThwackerExtension::Striking);
    walking->KnockDown(Vector2(0.0f, -3.0f));
    EXPECT_EQ(Thwacker()->GetState(), ThwackerExtension::Waiting);
    EXPECT_TRUE(walking->FrameSpeeds().empty());
}

// There is no beam here, so the robot falls from (40, 0). Even with the tin reported touching on
// all ten steps, the thwacker stays Waiting and the tin survives.
TEST_F(ThwackingTest, WaitsWhileTheWalkerIsNotWalking) {
    Object* tin = Add("tin", Vector2(100.0f, 0.0f));
    robot = Add("robot", Vector2(40.0f, 0.0f));  // falling, nothing below
    for (int i = 0; i < 10; ++i) Step(tin);
    EXPECT_EQ(Thwacker()->GetState(), ThwackerExtension::Waiting);
    EXPECT_FALSE(tin->Killed());
}

}  // namespace
}  // namespace zubo
