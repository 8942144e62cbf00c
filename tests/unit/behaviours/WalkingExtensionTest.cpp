/*
 * Exercises the walking behaviour of level objects: falling, landing on a walkable surface,
 * rising, walking along straight beams and pixel platforms, and stopping, jumping, tripping or
 * turning at edges, slopes, hits and crowds. The WalkingTest fixture writes Lua blueprints into
 * the scratch data folder, creates objects through Add, and advances the world with Steps. Each
 * step runs physics first and then every object's update. Messages such as alerts and broken
 * surfaces go through Send, or a direct Dispatch, so they are handled before the next assertion.
 * Most tests reach a known state with Landed or Walking, then change the world and check the
 * WalkingExtension's state, surface, foot point and position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "graphics/Lights.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "physics/Body.h"
#include "physics/Gravity.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using testing_support::kStep;

// A walker on the robot's frames (128 x 128, pivot at the centre, feet 64
// below the position) with settings a test can read back.
const char* kWalkerBlueprint = R"(
local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Puffbot/" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end
ObjectData =
{
	MotionModel =
	{
		Motions = { motion("standing", "stand"), motion("walking", "walk"), motion("rise", "rise"),
		            motion("knock", "knock"), motion("jump_begin", "jump_begin"), motion("jump_end", "jump_end"),
		            motion("alert", "alert") },
		DefaultAnimation = "standing",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 3 },
		WalkingExtension =
		{
			speed = 2, walking_offset = 64, collision_offet_x = 0, collision_offet_y = 72, length = 34,
			trip_force_x = 2, trip_force_y = -3, jump_force_x = 2, jump_force_y = -6, min_fall_time = 0.5,
			knockdown_velocity_threshold = 25, knockdown_force_x = 2, knockdown_force_y = -4,
			knockdown_anger = 100, doesJump = %s, turnsAround = %s, useRotation = true, isHit = true,
			max_degrees = 40,
		},
		AlertableExtension = {},
		-- so that the tests can make it the main character
		EmotionExtension = { emotion = "happy" },
	},
}

function OnInit() end
function Update() end
function OnDestroy() end
)";

// A walker-shaped object without a walking extension.
const char* kBareBlueprint = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "standing", Animations = { { Name = "standing", Path = "DATA:Animations/Puffbot/stand.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "standing",
	},
	Extensions = { PhysicsExtension = { mass = 3 } },
}

function OnInit() end
function Update() end
function OnDestroy() end
)";

// Fixture shared by every walking test. It owns the message router, the play level that lists the
// objects to update, and an optional gravity that only tests needing a real pull create.
class WalkingTest : public testing_support::ObjectWorld {
protected:
    // The three walker blueprints differ only in doesJump and turnsAround, so a test picks the
    // edge behaviour by name: "walker" stops, "jumper" jumps, "turner" jumps and turns back. The
    // level and router are installed globally because the extensions look them up that way during
    // Create and Dispatch.
    void SetUp() override {
        ObjectWorld::SetUp();
        const std::string objects = scratch.Path() + "/Data/Objects/";
        Write(objects + "walker.lua", Walker("false", "false"));
        Write(objects + "jumper.lua", Walker("true", "false"));
        Write(objects + "turner.lua", Walker("true", "true"));
        Write(objects + "beam.lua", testing_support::kBeamBlueprint);
        Write(objects + "bare.lua", kBareBlueprint);
        SetCurrentLevel(&level);
        SetMessageRouter(&router);
    }
    // The global current level is cleared before the base fixture tears down. The gravity, built
    // from the fixture's physics, is released before that physics is torn down with the base.
    void TearDown() override {
        SetCurrentLevel(nullptr);
        gravity.reset();
        ObjectWorld::TearDown();
        SetMessageRouter(nullptr);
    }
    // Posting and dispatching at once makes the message take effect immediately, so the next
    // EXPECT sees the walker's reaction without needing a Steps call.
    template <class M>
    void Send(M message) {
        router.Post(std::move(message));
        router.Dispatch();
    }

    // Each call to find picks the first remaining "%s", so the first replacement fills doesJump
    // and the second fills turnsAround, matching their order in kWalkerBlueprint.
    static std::string Walker(const char* doesJump, const char* turnsAround) {
        std::string text = kWalkerBlueprint;
        text.replace(text.find("%s"), 2, doesJump);
        text.replace(text.find("%s"), 2, turnsAround);
        return text;
    }
    // The ofstream is a temporary that is destroyed at the end of the statement, so the file is
    // flushed and closed before any later Create reads it.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    // Returns nullptr when the blueprint cannot be created; callers that depend on the object
    // ASSERT on that. Every created object is pushed onto level.objects, which is what Steps
    // updates, so an object left out of that list is never ticked.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        if (!object) return nullptr;
        // Pieces stay put; walkers switch their physics themselves.
        if (!object->Get<WalkingExtension>()) object->GetBody().EnablePhysics(false);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level.objects.push_back(object);
        return object;
    }
    // A beam of eight tiles whose top runs from (-32, 184) to (480, 184).
    Object* Beam(int tiles = 8) {
        // Tiles are 64 wide and centred on the position, so 8 tiles from x = 0 span -32 to 480.
        // The walkable top lies 16 above the position, at y = 184.
        Object* beam = Add("beam", Vector2(0.0f, 200.0f));
        beam->SetNumTiles(tiles);
        // The surface is computed from the tile count, so it has to be recomputed after
        // SetNumTiles or the walker would see the one-tile edge.
        beam->Get<WalkableExtension>()->Recompute();
        return beam;
    }
    // Physics steps before the objects update, so a walker's update sees this step's bodies and
    // collision reports. The walker tests rely on this order.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(kStep);
            for (Object* object : level.objects) object->Update(kStep);
        }
    }
    // Lands a walker dropped just above the beam: its feeler sweeps the top.
    WalkingExtension* Landed(Object* walker) {
        WalkingExtension* walking = walker->Get<WalkingExtension>();
        // The bound of 40 steps keeps a walker that never lands from hanging the test; the
        // caller's later checks then fail instead.
        for (int i = 0; i < 40 && walking->GetState() == WalkingExtension::Falling; ++i) Steps(1);
        return walking;
    }
    // Lands and plays "rise" through to walking.
    WalkingExtension* Walking(Object* walker) {
        WalkingExtension* walking = Landed(walker);
        // "rise" must play out before the state becomes Walking. The limit of 200 steps only
        // guards against an animation that never ends, and the EXPECT reports that case.
        for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Rising; ++i) Steps(1);
        EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
        return walking;
    }

    // Every message a test sends goes through this router, which is installed globally in SetUp.
    MessageRouter router;
    testing_support::PlayLevel level;
    // Left empty by default, so walkers fall only under whatever the physics world does on its
    // own. Tests that need a real downward pull create it with strength 98.
    std::unique_ptr<SimulationGravity> gravity;
};

// Three tiles of 64 give an edge 192 long, from -32 to 160, at the beam's top y = 184.
TEST_F(WalkingTest, TheSurfaceRunsAlongTheTopOfTheFrameForEveryTile) {
    Object* beam = Beam(3);
    WalkableExtension* surface = beam->Get<WalkableExtension>();
    EXPECT_EQ(surface->Start(), Vector2(-32.0f, 184.0f));
    EXPECT_EQ(surface->End(), Vector2(160.0f, 184.0f));
    EXPECT_EQ(surface->NumTiles(), 3);

    // Facing left the same edge runs from the right end to the left.
    beam->SetFacing(Vector2(-1.0f, 0.0f));
    // Changing the facing does not move the edge by itself; Recompute derives it again from the
    // new orientation.
    surface->Recompute();
    EXPECT_NEAR(surface->Start().x, 32.0f, 1e-3f);
    EXPECT_NEAR(surface->Start().y, 184.0f, 1e-3f);
    EXPECT_NEAR(surface->End().x, -160.0f, 1e-3f);
    EXPECT_NEAR(surface->Direction().x, 1.0f, 1e-5f);

    // Turned a quarter down (facing x not above 0: the lower corner) the
    // edge turns with it.
    beam->SetFacing(Vector2(0.0f, 1.0f));
    // The edge keeps its length of 192 when turned, so with the beam facing straight down it now
    // runs vertically: End.y is Start.y plus 192.
    surface->Recompute();
    EXPECT_NEAR(surface->Start().x, -16.0f, 1e-3f);
    EXPECT_NEAR(surface->Start().y, 168.0f, 1e-3f);
    EXPECT_NEAR(surface->End().y, 168.0f + 192.0f, 1e-3f);
}

// Dropped at y = 140 with its feet 64 below, the walker lands on the beam top at 184, which puts
// its position at 184 - 64 = 120.
TEST_F(WalkingTest, AFallingWalkerLandsWithItsFeetOnTheSegmentAndRises) {
    Object* beam = Beam();
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = walker->Get<WalkingExtension>();
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    // Not before min_fall_time (0.5 s = 15 steps).
    Steps(14);
    // After 14 steps it has not yet fallen for min_fall_time, which the blueprint sets to 0.5 s,
    // or 15 steps.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_EQ(walking->GetSurface(), nullptr);
    // Two more steps bring the fall to 16 steps, past the 15-step minimum, so the landing is taken
    // and the state moves to Rising.
    Steps(2);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Rising);
    EXPECT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());
    EXPECT_NEAR(walking->FootPoint().y, 184.0f, 1e-3f);
    // The extension snaps the position so the feet sit on the segment: 184 - walking_offset 64 =
    // 120.
    EXPECT_NEAR(walker->GetPosition().y, 120.0f, 1e-3f);
    // Once grounded the extension places the walker itself, so physics is switched off to keep the
    // body from pulling it off the line.
    EXPECT_FALSE(walker->GetBody().PhysicsEnabled());
    // The "rise" motion is started on the update after landing, so one more step is needed before
    // it shows.
    Steps(1);
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "rise");
    Walking(walker);
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "walking");
}

// Landing needs gravity pointing down. Zero and upward gravity are both tried, each with a fresh
// walker dropped over the same beam.
TEST_F(WalkingTest, NoLandingWhileGravityIsNotDownwards) {
    Beam();
    for (float g : {0.0f, -10.0f}) {
        // level.gravity is the value the walker consults, not the physics world's gravity.
        level.gravity = g;
        Object* walker = Add("walker", Vector2(100.0f, 140.0f));
        Steps(30);
        EXPECT_EQ(walker->Get<WalkingExtension>()->GetState(), WalkingExtension::Falling) << g;
    }
}

TEST_F(WalkingTest, AWalkerOnAFlatSegmentWalksAtItsSpeed) {
    Beam();
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    Walking(walker);
    const Vector2 before = walker->GetPosition();
    Steps(10);
    // Ten steps at speed 2 per step give 20 along x, with y held on the level segment.
    EXPECT_NEAR(walker->GetPosition().x - before.x, 20.0f, 1e-3f);  // speed 2
    EXPECT_NEAR(walker->GetPosition().y, before.y, 1e-4f);
    // Flipped it walks the other way.
    walker->SetFlipped(true);
    // Flipped, five steps of -2 undo 10 of the earlier 20, leaving the walker 10 right of where it
    // started.
    Steps(5);
    EXPECT_NEAR(walker->GetPosition().x - before.x, 10.0f, 1e-3f);
}

TEST_F(WalkingTest, PerFrameSpeedsFollowTheWalkingAnimationsFrame) {
    Beam();
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    const anim::Animation* animation = walker->GetMotionModel()->GetCurrentMotion()->CurrentAnimation();
    ASSERT_NE(animation, nullptr);
    ASSERT_GT(animation->FrameCount(), 2u);
    // Each call adds the speed for the next animation frame, so frame i walks 0.5 + i per step.
    for (std::uint32_t i = 0; i < animation->FrameCount(); ++i) walking->SetWalkSpeed(0.5f + i);
    for (int i = 0; i < 12; ++i) {
        // The motion model is advanced before the frame is read and the walker updated, so the
        // frame checked is the one the walking update uses.
        physics.Step(kStep);
        walker->GetMotionModel()->Update(kStep);
        const std::uint32_t frame = animation->CurrentFrame();
        const float x = walker->GetPosition().x;
        walking->Update(kStep);
        EXPECT_NEAR(walker->GetPosition().x - x, 0.5f + frame, 1e-4f) << "frame " << frame;
    }

    // A frame past the end of the list stands still, with a warning.
    testing_support::LogRecorder log;
    // A second walker gets only one per-frame speed: frame 0 walks 3, and every later frame
    // indexes past the list.
    WalkingExtension* other = Walking(Add("walker", Vector2(300.0f, 140.0f)));
    other->SetWalkSpeed(3.0f);
    Object* second = level.objects.back();
    const anim::Animation* walk = second->GetMotionModel()->GetCurrentMotion()->CurrentAnimation();
    float moved = 0.0f;
    for (int i = 0; i < 24; ++i) {
        second->GetMotionModel()->Update(kStep);
        const float x = second->GetPosition().x;
        const std::uint32_t frame = walk->CurrentFrame();
        other->Update(kStep);
        moved = second->GetPosition().x - x;
        // Exact equality holds because frame 0 moves exactly 3, and the other frames fall back to
        // 0 with no arithmetic.
        EXPECT_EQ(moved, frame == 0 ? 3.0f : 0.0f) << frame;
    }
    // The fallback to 0 for an out-of-range frame is logged with this exact text.
    EXPECT_TRUE(log.Contains("Indexing out of vector while setting walk speed. Setting current speed to 0"));
}

TEST_F(WalkingTest, NoWalkFramesHoldTheWalkerStill) {
    Beam();
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    // Frame numbers given here count from 1, so 1 holds the walker still while the animation's
    // frame 0 plays.
    walking->SetNoWalkFrame(1);  // the first frame
    const anim::Animation* animation = walker->GetMotionModel()->GetCurrentMotion()->CurrentAnimation();
    int held = 0;
    for (int i = 0; i < 24; ++i) {
        walker->GetMotionModel()->Update(kStep);
        const float x = walker->GetPosition().x;
        const bool first = animation->CurrentFrame() == 0;
        walking->Update(kStep);
        // On held frames the walker does not move; on every other frame it walks at speed 2.
        EXPECT_NEAR(walker->GetPosition().x - x, first ? 0.0f : 2.0f, 1e-4f);
        held += first;
    }
    // Makes sure frame 0 was actually played in the 24 steps, so the zero-move branch was
    // exercised.
    EXPECT_GT(held, 0);
}

// Started at x = 400, eight tiles out, the walker reaches the right end (480) within a few dozen
// steps.
TEST_F(WalkingTest, AtTheEndOfTheSegmentANonJumperStepsBackAndStandsUntilAlerted) {
    Beam();
    Object* walker = Add("walker", Vector2(400.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Standing);
    // The feeler's end (34 ahead) passed the right end (480): 30 back from there.
    const float stoppedAt = walker->GetPosition().x;
    // The feeler reaches 34 ahead of the position, so the end is detected once the position passes
    // 480 - 34 = 446. The walker is then set back, leaving it below 446.
    EXPECT_LT(stoppedAt, 480.0f - 34.0f);
    // The set-back of 30 puts it near 416. The extra 2.5 allows for up to one step of speed 2
    // taken before the end was seen.
    EXPECT_GT(stoppedAt, 480.0f - 34.0f - 30.0f - 2.5f);
    Steps(20);
    // Standing is a full stop, so 20 more steps leave x bitwise unchanged.
    EXPECT_EQ(walker->GetPosition().x, stoppedAt);
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "standing");

    // Out of reach the alert is not heard; within it the walker turns to it.
    Send(AlertMessage(Vector2(stoppedAt - 500.0f, 120.0f), 100.0f));
    // An alert with reach 100 sent from 500 away does not reach the walker, so the state stays
    // Standing.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Standing);
    Send(AlertMessage(Vector2(stoppedAt - 50.0f, 120.0f), 100.0f));
    // From 50 away the alert is within reach, and the walker moves to Alerted.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Alerted);
    // The alert lies to its left, so the walker flips to face it.
    EXPECT_TRUE(walker->GetFlipped());
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "alert");
    // Alerted lasts while "alert" plays, after which the walker goes back to walking, now heading
    // left.
    for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Alerted; ++i) Steps(1);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    Steps(5);
    EXPECT_LT(walker->GetPosition().x, stoppedAt);
}

// Same start as the stopping test, but the jumper's doesJump makes the end of the segment start a
// jump.
TEST_F(WalkingTest, AtTheEndOfTheSegmentAJumperJumpsOffAndFalls) {
    Beam();
    Object* walker = Add("jumper", Vector2(400.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
    // Jumping begins on the ground; the walker has not left the segment yet.
    ASSERT_EQ(walking->GetState(), WalkingExtension::Jumping);
    Steps(1);
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "jump_begin");
    for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Jumping; ++i) Steps(1);
    // It takes off only when "jump_begin" finishes. Leaving the surface hands it back to physics.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_EQ(walking->GetSurface(), nullptr);
    EXPECT_TRUE(walker->GetBody().PhysicsEnabled());
    // The jump force is x 2, y -6. Screen y grows downwards, so the next steps carry it right and
    // up.
    EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "jump_end");
    // The jump pushes it forwards and up.
    const Vector2 before = walker->GetPosition();
    Steps(3);
    EXPECT_GT(walker->GetPosition().x, before.x);
    EXPECT_LT(walker->GetPosition().y, before.y);
}

// A turner still goes through Jumping at the end, but turnsAround ends that state by reversing on
// the ground instead of taking off.
TEST_F(WalkingTest, AJumperThatTurnsAroundWalksBackWithoutLeavingTheGround) {
    Beam();
    Object* walker = Add("turner", Vector2(400.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Jumping);
    for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Jumping; ++i) Steps(1);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    EXPECT_TRUE(walker->GetFlipped());
    // It stays on the segment, so physics remains off.
    EXPECT_FALSE(walker->GetBody().PhysicsEnabled());
    const Vector2 turnedAt = walker->GetPosition();
    Steps(5);
    // Flipped, it now walks back at 2 per step: 10 in 5 steps, while y stays at the landing height
    // 120.
    EXPECT_NEAR(walker->GetPosition().x, turnedAt.x - 10.0f, 1e-3f);
    EXPECT_NEAR(walker->GetPosition().y, 120.0f, 1e-3f);
}

TEST_F(WalkingTest, ASteepSegmentIsNotLandedOn) {
    // Tilted 45 degrees: steeper than the walker's 40.
    Object* beam = Add("beam", Vector2(0.0f, 200.0f));
    beam->SetNumTiles(8);
    // The unit facing (0.707, -0.707) tilts the beam by 45 degrees, more than the walker's
    // max_degrees of 40.
    beam->SetFacing(Vector2(0.70710678f, -0.70710678f));
    Object* walker = Add("walker", Vector2(100.0f, 0.0f));
    // Forty steps are well past min_fall_time, so the only thing keeping it falling is the slope
    // test.
    Steps(40);
    EXPECT_EQ(walker->Get<WalkingExtension>()->GetState(), WalkingExtension::Falling);
    EXPECT_EQ(walker->Get<WalkingExtension>()->GetSurface(), nullptr);
}

TEST_F(WalkingTest, LosingTheSurfaceMakesItFallUnderPhysicsAndLandAgain) {
    // A real pull is needed here, because after losing the beam the walker must fall 200 to the
    // lower beam.
    gravity = std::make_unique<SimulationGravity>(physics, 98.0f);
    Object* beam = Beam();
    // The lower beam sits at y = 400, so its top is at 384. It is not recomputed, so only its
    // one-tile edge is walkable, which is enough under x = 100.
    Object* lower = Add("beam", Vector2(0.0f, 400.0f));
    lower->SetNumTiles(8);
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    // Physics is switched off at first; the walker lands by its own feeler and only re-enables
    // physics when it loses the surface.
    walker->GetBody().EnablePhysics(false);
    // Sixteen steps pass the 15-step minimum fall, so the walker is on the upper beam.
    Steps(16);
    WalkingExtension* walking = walker->Get<WalkingExtension>();
    ASSERT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());

    // The beam breaks where the walker stands; no piece is left.
    Send(SurfaceChangedMessage::BreakApart(beam, Vector2(50.0f, 184.0f),
                                                                Vector2(150.0f, 184.0f), nullptr, nullptr));
    // The break removes 50 to 150 with no left or right piece, and the walker at x = 100 stands in
    // that span. It drops at once, with physics back on.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_EQ(walking->GetSurface(), nullptr);
    EXPECT_TRUE(walker->GetBody().PhysicsEnabled());
    // The broken beam is first in level.objects, so it is removed from updates.
    level.objects.erase(level.objects.begin());  // the beam is gone
    const float y = walker->GetPosition().y;
    Steps(5);
    EXPECT_GT(walker->GetPosition().y, y);  // gravity pulls it down
    // Up to 300 steps are allowed for the 200 fall and the minimum fall time before landing on the
    // lower beam.
    for (int i = 0; i < 300 && walking->GetState() == WalkingExtension::Falling; ++i) Steps(1);
    EXPECT_EQ(walking->GetSurface(), lower->Get<WalkableExtension>());
    // The lower beam's top: 400 - 16 = 384.
    EXPECT_NEAR(walking->FootPoint().y, 384.0f, 1e-2f);
}

TEST_F(WalkingTest, ABrokenPlankHandsTheWalkerToThePieceItStandsOn) {
    Object* beam = Beam();
    Object* right = Add("beam", Vector2(300.0f, 200.0f));
    // The walker lands at x = 400, over both the main beam and the right piece placed at x = 300.
    Object* walker = Add("walker", Vector2(400.0f, 140.0f));
    Steps(16);
    WalkingExtension* walking = walker->Get<WalkingExtension>();
    ASSERT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());
    // Exactly at the end of the vanished span nothing happens.
    Send(SurfaceChangedMessage::BreakApart(beam, Vector2(100.0f, 184.0f),
                                                                Vector2(400.0f, 184.0f), nullptr, right));
    // The vanished span ends at 400, exactly where the walker stands, and that does not count as
    // inside it, so the walker keeps its surface.
    EXPECT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());
    Send(SurfaceChangedMessage::BreakApart(beam, Vector2(100.0f, 184.0f),
                                                                Vector2(300.0f, 184.0f), nullptr, right));
    // With the span ending at 300, the walker at 400 is beyond it on the right and is handed to
    // the right piece.
    EXPECT_EQ(walking->GetSurface(), right->Get<WalkableExtension>());
    // A walker handed to a new piece this way starts rising again.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Rising);
}

TEST_F(WalkingTest, ABreakBeyondTheWalkerHandsItToTheLeftPiece) {
    Object* beam = Beam();
    // The left piece is placed far below so it cannot be confused with the walker's landing; only
    // the hand-over matters.
    Object* left = Add("beam", Vector2(0.0f, 600.0f));
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    ASSERT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());
    ASSERT_LT(walker->GetPosition().x, 400.0f);  // the span lies beyond it
    // The two pieces are passed left then right: here the left piece is given and the right is
    // null.
    Send(SurfaceChangedMessage::BreakApart(beam, Vector2(400.0f, 184.0f), Vector2(450.0f, 184.0f), left,
                                           nullptr));
    EXPECT_EQ(walking->GetSurface(), left->Get<WalkableExtension>());
    // Unlike the hand-over to the right piece, being given to the left piece keeps the walker
    // Walking.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
}

// One collision to feed the walker: the relative velocity reported and whether that hit should
// knock it down.
struct HitCase {
    Vector2 relativeVelocity;
    bool knocked;
};

TEST_F(WalkingTest, HitsAboveTheThresholdKnockTheWalkerDownAndAngerTheMainCharacter) {
    Beam();
    Object* crate = Add("crate", Vector2(160.0f, 120.0f));
    // Add switched physics off for the crate; only a body under physics can knock a walker down.
    crate->GetBody().EnablePhysics(true);  // only moving things knock down
    EmotionManager emotions(*manager, &level);
    level.emotions = &emotions;
    // With knockdown_velocity_threshold = 25, the cases sit either side of it on the squared
    // length: 3² + 4² = 25 is not above it, while 3² + 4.01² ≈ 25.08 is.
    for (const HitCase& hit : {HitCase{Vector2(3.0f, -4.0f), false}, HitCase{Vector2(3.0f, -4.01f), true}}) {
        Object* walker = Add("walker", Vector2(100.0f, 140.0f));
        // Only the walker that should be knocked is registered as the emotion object, so the anger
        // check sees the knock and nothing from the first case.
        if (hit.knocked) emotions.RegisterEmotionObject(walker);
        WalkingExtension* walking = Walking(walker);
        const float anger = emotions.GetEmotionLevel(Emotion::kAngry);
        CollisionReport report;
        report.id1 = walker->Id();
        report.id2 = crate->Id();
        report.relativeVelocity = hit.relativeVelocity;  // threshold 25
        report.collisionPoint = Vector2(130.0f, 120.0f);
        // A count of 10 is far below the crowd limit of 100, so the crowd rule plays no part here.
        report.collisionCount = 10;
        // BeginStep starts a fresh report list for this step, and the one report is added to it.
        // The walker alone is then updated, so no physics step replaces the reports.
        walker->Get<PhysicsExtension>()->Reports().BeginStep();
        walker->Get<PhysicsExtension>()->Reports().Add(report);
        const Vector2 before = walker->GetPosition();
        walking->Update(kStep);
        if (!hit.knocked) {
            EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
            EXPECT_EQ(emotions.GetEmotionLevel(Emotion::kAngry), anger);
            continue;
        }
        // The knock takes the walker off its surface and puts it under physics as Falling, playing
        // "knock".
        EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
        EXPECT_EQ(walking->GetSurface(), nullptr);
        EXPECT_TRUE(walker->GetBody().PhysicsEnabled());
        EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "knock");
        EXPECT_GT(emotions.GetEmotionLevel(Emotion::kAngry), anger);
        // The push (2, -4) is turned away from the crate on its right.
        physics.Step(kStep);
        EXPECT_LT(walker->GetPosition().x, before.x);
        EXPECT_LT(walker->GetPosition().y, before.y);
    }
    // Cleared because emotions is a local that is destroyed when the test ends.
    level.emotions = nullptr;
}

TEST_F(WalkingTest, ACrowdOfMoreThanAHundredPixelsTurnsTheWalkerAway) {
    Beam();
    // The crate keeps the physics Add disabled, so even the large relative velocity of 100 cannot
    // knock the walker down.
    Object* crate = Add("crate", Vector2(300.0f, 0.0f));
    // Held still, it cannot knock anyone down.
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    // Only a collision count above 100 turns the walker; exactly 100 leaves its facing alone.
    for (int count : {100, 101}) {
        CollisionReport report;
        report.id1 = walker->Id();
        report.id2 = crate->Id();
        report.relativeVelocity = Vector2(100.0f, 0.0f);
        // The contact is put 20 ahead of the walker, on the side it walks towards.
        report.collisionPoint = walker->GetPosition() + Vector2(20.0f, 0.0f);
        report.collisionCount = count;
        walker->Get<PhysicsExtension>()->Reports().BeginStep();
        walker->Get<PhysicsExtension>()->Reports().Add(report);
        walking->Update(kStep);
        EXPECT_EQ(walker->GetFlipped(), count == 101) << count;
        // Turning away from a crowd does not change the state; it keeps walking.
        EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    }
}

TEST_F(WalkingTest, AWalkerMissingSettingsWarnsAndWalksWithDefaults) {
    testing_support::LogRecorder log;
    Object* bare = Add("bare", Vector2(100.0f, 100.0f));
    // A prototype built with no settings at all, so the instance must fall back to the extension's
    // built-in defaults.
    WalkingExtension prototype;  // neither default file nor blueprint
    bare->AddExtension(prototype.Instantiate(bare));
    WalkingExtension* walking = bare->Get<WalkingExtension>();
    ASSERT_NE(walking, nullptr);
    // The missing-setting warnings are logged while the instance runs its first updates.
    Steps(3);
    EXPECT_TRUE(log.Contains("has no walking_offset"));
    EXPECT_TRUE(log.Contains("has no max_degrees"));
    EXPECT_EQ(walking->GetSettings().walkingOffset, WalkingExtension::kDefaultWalkingOffset);
    EXPECT_EQ(walking->GetSettings().length, WalkingExtension::kDefaultLength);
    // The default slope limit is 45 degrees, kept in radians.
    EXPECT_NEAR(walking->GetSettings().maxSlope, 45.0f * WalkingExtension::kRadiansPerDegree, 1e-6f);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);

    // A walker whose blueprint gives everything has nothing to warn about.
    testing_support::LogRecorder quiet;
    // The quiet recorder only sees what happens after it was created, so the warnings from the
    // bare walker above are not counted.
    Add("walker", Vector2(300.0f, 0.0f));
    Steps(2);
    EXPECT_FALSE(quiet.Contains("WalkingExtension of"));
}

TEST_F(WalkingTest, AWalkerWithoutRiseOrWalkMotionsStillLandsAndMoves) {
    Object* beam = Beam();
    // Add saw no WalkingExtension on "bare" and switched its physics off, so it is switched back
    // on below after the extension is added.
    Object* bare = Add("bare", Vector2(100.0f, 140.0f));  // only "standing"
    WalkingExtension prototype;
    bare->AddExtension(prototype.Instantiate(bare));
    bare->GetBody().EnablePhysics(true);
    WalkingExtension* walking = bare->Get<WalkingExtension>();
    // Its defaults: feet 24 below, a level feeler 30 long 32 below the
    // position, which sweeps the top when the walker is within 30 below it.
    bare->ForcePosition(Vector2(100.0f, 170.0f));
    // Seventeen steps pass the 15-step minimum fall time, so the landing is taken.
    Steps(17);
    ASSERT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>());
    // Without "rise" the walker goes on to Walking within two steps rather than waiting on an
    // animation.
    Steps(2);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    // Placed by the extension now, not by physics.
    EXPECT_FALSE(bare->GetBody().PhysicsEnabled());
}

TEST_F(WalkingTest, TheGroundGoingAwayDropsTheWalker) {
    Object* beam = Beam();
    Object* walker = Add("walker", Vector2(100.0f, 140.0f));
    WalkingExtension* walking = Walking(walker);
    // The beam is taken off the update list before deletion, so Steps never updates a deleted
    // object.
    level.objects.erase(level.objects.begin());
    manager->DeleteObject(beam);
    // Deleting the surface's owner drops the walker at once, before any step.
    EXPECT_EQ(walking->GetSurface(), nullptr);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_TRUE(walker->GetBody().PhysicsEnabled());
    Steps(3);
    // With nothing under it, the walker keeps falling.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
}

TEST_F(WalkingTest, CheckWalkerKnocksTheMainCharacterBackAndTurnsRobots) {
    Beam();
    EmotionManager emotions(*manager, &level);
    level.emotions = &emotions;
    Object* robot = Add("walker", Vector2(100.0f, 140.0f));
    Object* zubo = Add("walker", Vector2(300.0f, 140.0f));
    // zubo is registered as the main character; the robot is not.
    emotions.RegisterEmotionObject(zubo);
    Object* bare = Add("bare", Vector2(0.0f, 0.0f));
    Walking(robot);
    Walking(zubo);
    // An object with no walking extension is ignored, and CheckWalker returns false.
    EXPECT_FALSE(CheckWalker(*robot, *bare));
    EXPECT_FALSE(CheckWalker(*zubo, *robot));  // not a puffbot: nothing
    EXPECT_EQ(robot->Get<WalkingExtension>()->GetState(), WalkingExtension::Walking);

    // The robot checked against the main character knocks it down, although CheckWalker still
    // returns false.
    EXPECT_FALSE(CheckWalker(*robot, *zubo));
    EXPECT_EQ(zubo->Get<WalkingExtension>()->GetState(), WalkingExtension::Falling);
    // The knock leaves zubo Falling and playing "knock", just as a hard hit does.
    EXPECT_EQ(zubo->GetMotionModel()->GetCurrentMotionName(), "knock");
    // Not walking any more: a second check does nothing.
    EXPECT_FALSE(CheckWalker(*robot, *zubo));
    // Cleared before the local emotions manager goes away.
    level.emotions = nullptr;
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// A platform from a picture of its own: 640 x 256 pixels with its top-left
// corner at (0, 100), flat ground whose top row is y = 184 up to x = 400,
// then rising two pixels a column (steeper than 60 degrees) to the top.
class PlatformWalkingTest : public WalkingTest {
protected:
    // Adds a pixel-defined slope picture and a platform blueprint using it, on top of the walker
    // blueprints written by WalkingTest::SetUp.
    void SetUp() override {
        WalkingTest::SetUp();
        const std::string data = scratch.Path() + "/Data/";
        testing_support::WriteTga(data + "Images/slope.tga", 640, 256, [](int x, int y) {
            // Rows 84 and below are solid up to x = 400. Beyond that the top climbs 2 rows a
            // column until it reaches row 0 at x = 442.
            const int top = x <= 400 ? 84 : std::max(0, 84 - 2 * (x - 400));
            return y >= top;
        });
        // Mass 0 and a WalkableExtension let the platform carry walkers without itself moving.
        Write(data + "Objects/slope.lua", R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/default.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PlatformExtension = { base_image = "DATA:Images/slope.tga" },
		WalkableExtension = {},
		PhysicsExtension = { mass = 0 },
	},
}

function OnInit() end
function Update() end
function OnDestroy() end
)");
    }
    // Creates the slope platform and moves it so the picture's top-left corner lands at (0, 100):
    // row 84 becomes world y = 184.
    Object* Ground() {
        Object* ground = Add("slope", Vector2(0.0f, 0.0f));
        const auto& picture = ground->Get<PlatformExtension>()->Picture();
        EXPECT_NE(picture, nullptr);
        // ForcePosition places the pivot, so the pivot is added to the wanted corner position.
        if (picture) ground->ForcePosition(Vector2(0.0f, 100.0f) + picture->Pivot());
        return ground;
    }
    // The feet stand in the top row of pixels of the flat ground.
    static void OnTheFlat(const Vector2& foot) { EXPECT_EQ(std::floor(foot.y), 184.0f) << foot.x << "," << foot.y; }
};

TEST_F(PlatformWalkingTest, ThePlatformAnswersNearestPointTangentAndProbeFromItsPixels) {
    const PlatformExtension& ground = *Ground()->Get<PlatformExtension>();
    // From the air straight down onto the top row.
    EXPECT_EQ(ground.NearestSurfacePoint(Vector2(100.3f, 150.0f), Vector2(100.3f, 100.0f)), Vector2(100.3f, 184.0f));
    // Seven columns of flat top give a unit tangent along +x.
    const Vector2 flat = ground.Tangent(Vector2(100.5f, 184.5f), 7);
    EXPECT_NEAR(flat.x, 1.0f, 1e-6f);
    EXPECT_NEAR(flat.y, 0.0f, 1e-6f);
    // On the slope the column heights fall by 2 a column: over 7 columns the
    // direction is (7, -10) normalised.
    const Vector2 steep = ground.Tangent(Vector2(420.5f, 144.5f), 7);
    EXPECT_NEAR(steep.x, 7.0f / std::sqrt(149.0f), 1e-5f);
    EXPECT_NEAR(steep.y, -10.0f / std::sqrt(149.0f), 1e-5f);
    Vector2 hit;
    // The ray from y 100 down to 196 first meets solid pixels at the top row, world y 184.
    ASSERT_TRUE(ground.RayProbe(Vector2(100.0f, 100.0f), Vector2(100.0f, 196.0f), hit));
    EXPECT_EQ(hit, Vector2(100.0f, 184.0f));
    // This ray ends at 96, above the picture's top edge at 100, so it touches no pixels.
    EXPECT_FALSE(ground.RayProbe(Vector2(100.0f, 0.0f), Vector2(100.0f, 96.0f), hit));
    // x = 700 is past the picture's 640 columns.
    EXPECT_FALSE(ground.RayProbe(Vector2(700.0f, 100.0f), Vector2(700.0f, 196.0f), hit));
}

TEST_F(PlatformWalkingTest, AWalkerLandsOnThePixelsWalksAtItsSpeedAndStopsAtTheSteepSlope) {
    Object* ground = Ground();
    // Placed so that its feet are above the top row at 184, close enough for its probe to find
    // them.
    Object* walker = Add("walker", Vector2(300.0f, 100.0f));  // probe reaches 96 down
    WalkingExtension* walking = Walking(walker);
    ASSERT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
    OnTheFlat(walking->FootPoint());
    const float x = walker->GetPosition().x;
    Steps(5);
    EXPECT_NEAR(walker->GetPosition().x - x, 10.0f, 1e-3f);
    OnTheFlat(walking->FootPoint());
    // At up to 200 steps the walker reaches the slope starting at x = 400 and stops there.
    for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
    // The slope ahead is steeper than the 40 degrees allowed: 30 back, standing.
    EXPECT_EQ(walking->GetState(), WalkingExtension::Standing);
    // A slope 2 rows a column is steeper than 60 degrees, above the limit of 40. Once the feeler
    // meets it the walker is set back 30, which leaves its position well short of 400 - 20.
    EXPECT_LT(walker->GetPosition().x, 400.0f - 20.0f);
}

// A plank lying on the ground, or held a little above it: a walker steps
// up onto its end and walks along its top, and at its far end steps down
// onto the ground instead of leaping off; one too high is no step.
TEST_F(PlatformWalkingTest, AWalkerStepsOntoAPlankLyingAheadAndOffItsFarEnd) {
    struct Case {
        float above;  // the plank's top above the feet
        bool step;
    };
    Object* ground = Ground();
    // A plank top 6 or 40 above the feet is stepped onto; 70 above is too high and the walker
    // stays on the ground.
    for (const Case& c : {Case{6.0f, true}, Case{40.0f, true}, Case{70.0f, false}}) {
        SCOPED_TRACE(c.above);
        // Reduces the update list to the ground alone, dropping the previous case's plank and
        // walker.
        level.objects.assign(1, ground);
        // Two tiles from x = 168 to 296, the top 16 above the position.
        Object* plank = Add("beam", Vector2(200.0f, 184.0f - c.above + 16.0f));
        plank->SetNumTiles(2);
        plank->Get<WalkableExtension>()->Recompute();
        // A jumper is used so the test shows that at the plank's far end it steps down rather than
        // jumping.
        Object* walker = Add("jumper", Vector2(60.0f, 100.0f));
        WalkingExtension* walking = Walking(walker);
        ASSERT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
        while (walking->FootPoint().x < 230.0f && walking->GetState() == WalkingExtension::Walking) Steps(1);
        // At foot x 230 the walker is over the middle of the plank, from 168 to 296, so its
        // surface shows whether it stepped up.
        EXPECT_EQ(walking->GetSurface() == plank->Get<WalkableExtension>(), c.step);
        // On the plank the feet are at the plank's top, 184 - above; otherwise they stay on the
        // ground row.
        EXPECT_NEAR(walking->FootPoint().y, c.step ? 184.0f - c.above : 184.0f, 1.0f);
        while (walking->FootPoint().x < 330.0f && walking->GetState() == WalkingExtension::Walking) Steps(1);
        // Past the plank's far end at 296 it is back on the ground and still walking: no jump and
        // no fall.
        EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
        EXPECT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
        OnTheFlat(walking->FootPoint());
    }
}

TEST_F(PlatformWalkingTest, AJumperTurnsBackFromASlopeRisingAgainstIt) {
    Ground();
    Object* walker = Add("jumper", Vector2(300.0f, 100.0f));
    WalkingExtension* walking = Walking(walker);
    // Walking right, the jumper meets the slope past x = 400, which rises against it, and turns
    // back instead of jumping.
    for (int i = 0; i < 200 && !walker->GetFlipped(); ++i) Steps(1);
    ASSERT_TRUE(walker->GetFlipped());
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    const float x = walker->GetPosition().x;
    Steps(5);
    // After turning it walks left at 2 per step.
    EXPECT_NEAR(walker->GetPosition().x, x - 10.0f, 1e-3f);
    OnTheFlat(walking->FootPoint());
}

// A crater reaches the walkers whose feet are within its radius: they lose
// the ground and fall; one standing farther away walks on.
TEST_F(PlatformWalkingTest, ACraterUnderTheFeetDropsTheWalkerButNotOneFartherAway) {
    Object* ground = Ground();
    Object* near = Add("walker", Vector2(60.0f, 100.0f));
    Object* far = Add("walker", Vector2(200.0f, 100.0f));
    WalkingExtension* falling = Walking(near);
    WalkingExtension* walking = Walking(far);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Walking);
    // The crater centre is 4 below the near walker's feet, so the 24-radius hole cuts away the
    // ground it stands on.
    const Vector2 centre = falling->FootPoint() + Vector2(0.0f, 4.0f);
    const float radius = 24.0f;
    // The far walker's feet lie outside the radius, so its ground is untouched.
    ASSERT_GT((walking->FootPoint() - centre).Length(), radius);

    ground->Get<PlatformExtension>()->Crater(centre, radius);
    Vector2 hit;
    // A zero-length probe at the centre finds no pixel, which shows the hole was cut in the
    // picture.
    EXPECT_FALSE(ground->Get<PlatformExtension>()->RayProbe(centre, centre, hit));  // the hole is cut
    // The crater posts a surface-changed message; dispatching it is what makes the walkers react.
    router.Dispatch();
    EXPECT_EQ(falling->GetState(), WalkingExtension::Falling);
    EXPECT_EQ(falling->GetSurface(), nullptr);
    EXPECT_TRUE(near->GetBody().PhysicsEnabled());
    EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
    EXPECT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
    EXPECT_FALSE(far->GetBody().PhysicsEnabled());

    // It drops into the hole; the other walks on along the top row.
    gravity = std::make_unique<SimulationGravity>(physics, 98.0f);
    // Only now is a pull added, so the near walker falls into the hole while the far one, off
    // physics, keeps walking.
    const float y = near->GetPosition().y;
    const float x = far->GetPosition().x;
    Steps(5);
    EXPECT_GT(near->GetPosition().y, y);
    // Five steps at speed 2: the far walker still moves 10 along the intact top row.
    EXPECT_NEAR(far->GetPosition().x - x, 10.0f, 1e-3f);
    OnTheFlat(walking->FootPoint());
}

// The shipped pieces together: happy Zubo dropped over the meadow platform
// lands on its grass, walks along the picture's own pixels, and a crater
// under its feet makes it fall.
TEST_F(WalkingTest, ZuboWalksOnTheShippedPlatformAndFallsIntoACrater) {
    namespace fs = std::filesystem;
    // The shipped blueprints are copied into the scratch data folder so that Add finds them by
    // name.
    for (const char* shipped : {"platform", "HappyZubo"})
        fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + shipped + ".lua",
                      scratch.Path() + "/Data/Objects/" + shipped + ".lua", fs::copy_options::overwrite_existing);
    Object* platform = Add("platform", Vector2(512.0f, 500.0f));
    ASSERT_NE(platform, nullptr);
    WalkableExtension* ground = platform->Get<WalkableExtension>();
    const PlatformExtension& pixels = *platform->Get<PlatformExtension>();
    ASSERT_NE(pixels.Picture(), nullptr);

    // Zubo is dropped from 250 above the platform's position, so it needs a real pull to arrive
    // within 300 steps.
    gravity = std::make_unique<SimulationGravity>(physics, 98.0f);  // it falls a long way
    Object* zubo = Add("HappyZubo", Vector2(512.0f, 250.0f));
    ASSERT_NE(zubo, nullptr);
    WalkingExtension* walking = zubo->Get<WalkingExtension>();
    // Steps until the walker has landed, risen and started walking, or the limit of 300 runs out.
    for (int i = 0; i < 300 && walking->GetState() != WalkingExtension::Walking; ++i) Steps(1);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Walking);
    ASSERT_EQ(walking->GetSurface(), ground);
    // The feet stand on the top of the picture's column under them (to
    // within the pixel their position rounds into).
    const Vector2 foot = walking->FootPoint();
    Vector2 hit;
    // A vertical probe 40 either side of the feet finds the picture's surface in that column; the
    // feet are within 1.5 of it.
    ASSERT_TRUE(pixels.RayProbe(foot - Vector2(0.0f, 40.0f), foot + Vector2(0.0f, 40.0f), hit));
    EXPECT_NEAR(hit.y, foot.y, 1.5f);
    const float x = zubo->GetPosition().x;
    Steps(10);
    // The walk direction is not fixed here, so only the distance moved is checked.
    EXPECT_GT(std::fabs(zubo->GetPosition().x - x), 5.0f);

    // A crater right under the feet takes the ground away.
    platform->Get<PlatformExtension>()->Crater(walking->FootPoint(), 60.0f);
    // The crater's message must be dispatched before the walker can notice the lost ground.
    router.Dispatch();
    for (int i = 0; i < 5; ++i) Steps(1);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_TRUE(zubo->GetBody().PhysicsEnabled());
}

// ---------------------------------------------------------------------------
// Probes of walkers meeting moving ground, thwacks, jumps cut short, the
// dark, flipped planks and sloping platforms.

// The test walker with its feeler 8 above its feet instead of 8 below.
std::string Stilted(const std::string& walker) {
    // "collision_offet_y = 72" is 22 characters. Replacing it with 56 puts the feeler at 64 - 8,
    // so it lies 8 above the feet at walking_offset 64 instead of 8 below.
    std::string text = walker;
    text.replace(text.find("collision_offet_y = 72"), 22, "collision_offet_y = 56");
    return text;
}

// Copies a shipped blueprint from the repository data into the scratch Data/Objects folder,
// overwriting any earlier copy.
void CopyShipped(const std::string& scratch, const char* blueprint) {
    namespace fs = std::filesystem;
    fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + blueprint + ".lua",
                  scratch + "/Data/Objects/" + blueprint + ".lua", fs::copy_options::overwrite_existing);
}

// The three ways a test moves the ground out from under a walker.
enum class Away { BrokenOffPiece, PushedDown, PushedAlongItself };

// One ground-moving case: its trace name, how the ground moves and whether the walker should fall.
struct AwayCase {
    const char* name;
    Away how;
    bool falls;
};

TEST_F(WalkingTest, AWalkerWhoseGroundMovesAwayFromItsFeetLosesItAndFalls) {
    const AwayCase cases[] = {
        {"a piece broken off by a blast falls", Away::BrokenOffPiece, true},
        {"the beam is pushed down", Away::PushedDown, true},
        {"the beam slides along its own top", Away::PushedAlongItself, false},
    };
    // Only the shipped plank is used for the blast case; the other cases move a test beam.
    CopyShipped(scratch.Path(), "plank");
    SetObjectManager(manager.get());
    for (const AwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty world: the previous case's objects are deleted and the
        // update list cleared.
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Object* ground = Add(c.how == Away::BrokenOffPiece ? "plank" : "beam", Vector2(0.0f, 200.0f));
        ground->SetNumTiles(8);
        ground->Get<WalkableExtension>()->Recompute();
        Object* walker = Add("walker", Vector2(300.0f, 140.0f));
        WalkingExtension* walking = Walking(walker);
        ASSERT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
        const float y = walker->GetPosition().y;
        // Gravity is created after the walker has landed, so only the ground movement decides
        // whether it falls.
        gravity = std::make_unique<SimulationGravity>(physics, 98.0f);
        switch (c.how) {
            case Away::BrokenOffPiece: {
                // The second tile is blown away: the walker stands on the
                // right piece, which falls.
                const float w = ground->Width();
                // The blast is centred one tile width right of the position with a radius of half
                // a tile. It takes out the second tile and leaves the walker at x = 300 on the
                // piece to the right.
                ground->Get<StretchingExtension>()->BreakApart(ground->GetPosition() + Vector2(w, 0.0f), w / 2.0f);
                router.Dispatch();
                // The original plank is killed by the break and replaced by pieces, so it is also
                // taken off the update list.
                ASSERT_TRUE(ground->Killed());
                level.objects.erase(std::find(level.objects.begin(), level.objects.end(), ground));
                ASSERT_NE(walking->GetSurface(), nullptr) << "handed to the piece";
                ASSERT_NE(walking->GetSurface()->GetOwner(), ground);
                break;
            }
            case Away::PushedDown:
                // A drop of 60 puts the ground beyond the walker's feeler. The walker must notice
                // the loss on its own, since no message is sent.
                ground->ForcePosition(ground->GetPosition() + Vector2(0.0f, 60.0f));
                break;
            case Away::PushedAlongItself:
                // Sliding along its own top keeps the surface under the feet, so the walker stays
                // at the same height.
                ground->ForcePosition(ground->GetPosition() + Vector2(-20.0f, 0.0f));
                break;
        }
        Steps(30);
        if (c.falls) {
            EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
            EXPECT_EQ(walking->GetSurface(), nullptr);
            EXPECT_TRUE(walker->GetBody().PhysicsEnabled());
            EXPECT_GT(walker->GetPosition().y, y + 5.0f) << "it falls";
        } else {
            EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
            EXPECT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
            EXPECT_NEAR(walker->GetPosition().y, y, 1e-3f);
        }
        // Released per case, so the next case's walker lands without a pull before a new one is
        // created.
        gravity.reset();
    }
}

struct FeelerCase {
    const char* blueprint;
    bool warns;
};

// A walker's feeler must lie at or below its feet: it has to cross the
// surface the walker rests on. The shipped walkers land on a beam they are
// dropped onto from 20 above; a feeler above the feet is warned about.
TEST_F(WalkingTest, AWalkersFeelerLiesBelowItsFeetOrItIsWarnedAbout) {
    // Every shipped walker, one using only defaults and the test walker must land cleanly. Only
    // the stilted one, with its feeler above the feet, is warned about.
    const FeelerCase cases[] = {
        {"HappyZubo", false}, {"AngryZubo", false}, {"ScaredZubo", false},
        {"puffbot", false},   {"defaulted", false}, {"walker", false}, {"stilted", true},
    };
    Write(scratch.Path() + "/Data/Objects/stilted.lua", Stilted(Walker("false", "false")));
    for (const char* shipped : {"HappyZubo", "AngryZubo", "ScaredZubo", "puffbot"})
        CopyShipped(scratch.Path(), shipped);
    // A small walker that takes every walking setting from the default file.
    Write(scratch.Path() + "/Data/Objects/defaulted.lua", R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "standing", Animations = { { Name = "standing", Path = "DATA:Animations/default.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "standing",
	},
	Extensions = { PhysicsExtension = { mass = 3 }, WalkingExtension = {} },
}
function OnInit() end
function Update() end
function OnDestroy() end
)");
    gravity = std::make_unique<SimulationGravity>(physics, 98.0f);
    for (const FeelerCase& c : cases) {
        SCOPED_TRACE(c.blueprint);
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Object* beam = Beam();
        testing_support::LogRecorder log;
        Object* walker = Add(c.blueprint, Vector2(200.0f, 0.0f));
        ASSERT_NE(walker, nullptr);
        WalkingExtension* walking = walker->Get<WalkingExtension>();
        ASSERT_NE(walking, nullptr);
        const float offset = walking->GetSettings().walkingOffset;
        // Puts the feet 20 above the beam top at 184, whatever the blueprint's walking offset.
        walker->ForcePosition(Vector2(200.0f, 184.0f - 20.0f - offset));
        // Steps until a surface is found or 120 steps pass. The warning is checked either way.
        for (int i = 0; i < 120 && walking->GetSurface() == nullptr; ++i) Steps(1);
        EXPECT_EQ(log.Contains("feeler lies above its feet"), c.warns);
        if (c.warns) continue;
        // A feeler offset at least the walking offset means the feeler lies at or below the feet.
        EXPECT_GE(walking->GetSettings().collisionOffsetY, offset);
        ASSERT_EQ(walking->GetSurface(), beam->Get<WalkableExtension>()) << "it lands";
        EXPECT_NEAR(walking->FootPoint().y, 184.0f, 1e-2f);
    }
    gravity.reset();
}

struct EdgeCase {
    const char* blueprint;
    WalkingExtension::State after;
};

// While it thwacks a walker walks on, and stops or jumps at the end of its
// surface just as it does walking.
TEST_F(WalkingTest, AThwackingWalkerHeedsTheEdge) {
    // A non-jumper stops at the edge and a jumper starts a jump, just as when walking.
    const EdgeCase cases[] = {{"walker", WalkingExtension::Standing}, {"jumper", WalkingExtension::Jumping}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.blueprint);
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Beam();
        Object* walker = Add(c.blueprint, Vector2(400.0f, 140.0f));
        WalkingExtension* walking = Walking(walker);
        // Thwacking is entered directly, since no behaviour here triggers it.
        walking->SetState(WalkingExtension::Thwacking);
        for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Thwacking; ++i) Steps(1);
        // The edge is detected while still thwacking, once the feeler 34 ahead passes 480. The 2.5
        // covers the last step taken.
        EXPECT_EQ(walking->GetState(), c.after);
        // The feeler's end (34 ahead) had just passed the right end (480).
        EXPECT_LT(walker->GetPosition().x, 480.0f - 34.0f + 2.5f);
    }
}

// A walker reset or knocked down while "jump_begin" plays starts its next
// jump afresh: "jump_begin" plays again and it takes off.
TEST_F(WalkingTest, AJumpCutShortByResetOrKnockDownStartsAfreshNextTime) {
        // The same run is repeated once with Reset and once with KnockDown cutting the jump short.
        for (const bool knock : {false, true}) {
        SCOPED_TRACE(knock ? "KnockDown" : "Reset");
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Beam();
        Object* walker = Add("jumper", Vector2(400.0f, 140.0f));
        WalkingExtension* walking = Walking(walker);
        for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
        ASSERT_EQ(walking->GetState(), WalkingExtension::Jumping);
        Steps(1);
        ASSERT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "jump_begin");
        // A zero force knocks the walker down without pushing it anywhere.
        if (knock)
            walking->KnockDown(Vector2(0.0f, 0.0f));
        else
            walking->Reset();
        // Either way the walker leaves Jumping and falls.
        ASSERT_EQ(walking->GetState(), WalkingExtension::Falling);
        // It lands again where it stands, rises, walks and reaches the end.
        for (int i = 0; i < 400 && walking->GetState() != WalkingExtension::Jumping; ++i) Steps(1);
        // After landing again near the end, the walker walks to the edge and starts a new jump.
        ASSERT_EQ(walking->GetState(), WalkingExtension::Jumping);
        Steps(1);
        EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "jump_begin");
        for (int i = 0; i < 200 && walking->GetState() == WalkingExtension::Jumping; ++i) Steps(1);
        // Reaching Falling with "jump_end" playing shows that the second jump took off rather than
        // stalling in "jump_begin".
        EXPECT_EQ(walking->GetState(), WalkingExtension::Falling) << "it took off";
        EXPECT_EQ(walker->GetMotionModel()->GetCurrentMotionName(), "jump_end");
    }
}

struct DarkCase {
    const char* name;
    bool ownLight;
    bool lampNearby;
    WalkingExtension::State atTheEnd;
};

// At the end of its surface a jumper with a light jumps when it is lit by
// some light of the level and trips when it is not; its own light switch
// has nothing to do with it.
TEST_F(WalkingTest, AJumperInTheDarkTripsAndOneThatIsLitJumps) {
    // Only whether a level light reaches the walker decides the outcome. Its own light_enabled
    // setting is tried both ways in each lighting condition.
    const DarkCase cases[] = {
        {"own light on, in the dark", true, false, WalkingExtension::Falling},
        {"own light off, under a lamp", false, true, WalkingExtension::Jumping},
        {"own light off, in the dark", false, false, WalkingExtension::Falling},
        {"own light on, under a lamp", true, true, WalkingExtension::Jumping},
    };
    // Writes "lit" and "unlit" walker blueprints, jumpers differing only in whether their own
    // light is enabled.
    for (const bool on : {false, true}) {
        std::string text = Walker("true", "false");
        // "AlertableExtension = {}," is 24 characters and is replaced by itself followed by a
        // LightingExtension entry.
        text.replace(text.find("AlertableExtension = {},"), 24,
                     std::string("AlertableExtension = {}, LightingExtension = { light_enabled = ") +
                         (on ? "true" : "false") + ", outer_radius = 200, inner_radius = 50 },");
        Write(scratch.Path() + "/Data/Objects/" + (on ? "lit" : "unlit") + ".lua", text);
    }
    LightTable* table = GetLightTable();
    ASSERT_NE(table, nullptr);
    for (const DarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        // The light table is shared by all cases, so it is emptied before each one and once more
        // at the end.
        table->Clear();
        Beam();
        if (c.lampNearby) {
            // The lamp sits above and near the beam's right end, where the jumper reaches the
            // edge.
            const std::uint16_t lamp = CreateLight(*table, Vector2(450.0f, 100.0f), 0xffffffffu, 10000.0f, -100.0f);
            SetLightAttenuation(*table, lamp, 400.0f, 90.0f);
        }
        Object* walker = Add(c.ownLight ? "lit" : "unlit", Vector2(400.0f, 140.0f));
        ASSERT_NE(walker->Get<LightingExtension>(), nullptr);
        WalkingExtension* walking = Walking(walker);
        for (int i = 0; i < 100 && walking->GetState() == WalkingExtension::Walking; ++i) Steps(1);
        // In the dark the jumper trips and falls at the edge instead of jumping; when lit it
        // enters Jumping.
        EXPECT_EQ(walking->GetState(), c.atTheEnd);
    }
    table->Clear();
}

// A flipped plank is walked along the same top edge as an unflipped one.
TEST_F(WalkingTest, AFlippedBeamIsWalkedOnAlongItsTop) {
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "not flipped");
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Object* beam = Beam();
        // A flipped beam must still be recomputed, and its edge comes out the same as an unflipped
        // one's.
        beam->SetFlipped(flipped);
        WalkableExtension* surface = beam->Get<WalkableExtension>();
        surface->Recompute();
        // Flipping leaves the top edge from -32 to 480 at 184, in the same direction.
        EXPECT_EQ(surface->Start(), Vector2(-32.0f, 184.0f));
        EXPECT_EQ(surface->End(), Vector2(480.0f, 184.0f));
        Object* walker = Add("walker", Vector2(300.0f, 140.0f));
        WalkingExtension* walking = Walking(walker);
        EXPECT_EQ(walking->GetSurface(), surface);
        const float x = walker->GetPosition().x;
        Steps(5);
        // The walker still moves +10 in 5 steps, so the surface direction did not reverse.
        EXPECT_NEAR(walker->GetPosition().x - x, 10.0f, 1e-3f);
        EXPECT_NEAR(walking->FootPoint().y, 184.0f, 1e-3f);
    }
}

// One ramp case: the walker's max_degrees, the ramp's steepness as rise over run, and whether the
// walker should climb it.
struct SlopeCase {
    int maxDegrees;
    int rise, run;  // the slope climbs `rise` pixels every `run` columns
    bool walksUp;
};

// A platform slope is walked up when its angle with the level is within the
// walker's max_degrees, the same test a segment gets. The 7-column tangent
// measures a slope of 1 pixel a column as atan(5/7) = 35.5 degrees, 3 in 2
// as 47.0, 2 in 1 as 55.0 and 1 in 2 as 19.7.
TEST_F(WalkingTest, APlatformSlopeIsWalkedUpWhenItsAngleIsWithinTheLimit) {
    // Each limit is set just either side of the measured angle: 47.0 is under 50, 35.5 is over 35,
    // 19.7 is under 35, 55.0 is over 50 and 35.5 is under 40.
    const SlopeCase cases[] = {
        {50, 3, 2, true}, {35, 1, 1, false}, {35, 1, 2, true}, {50, 2, 1, false}, {40, 1, 1, true},
    };
    // Gives each case its own picture and blueprint names, so no case loads another's ramp.
    int row = 0;
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxDegrees << " degrees, " << c.rise << " in " << c.run);
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        const std::string name = "ramp" + std::to_string(row++);
        testing_support::WriteTga(scratch.Path() + "/Data/Images/" + name + ".tga", 640, 256, [&c](int x, int y) {
            // Integer arithmetic: for 3 in 2 at x = 403 the top is 84 - 9 / 2 = 80, so the ramp
            // rises in whole-pixel steps.
            const int top = x <= 400 ? 84 : std::max(0, 84 - (x - 400) * c.rise / c.run);
            return y >= top;
        });
        std::string platform = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/default.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions = { PlatformExtension = { base_image = "DATA:Images/NAME.tga" }, WalkableExtension = {}, PhysicsExtension = { mass = 0 } },
}
function OnInit() end
function Update() end
function OnDestroy() end
)";
        // "NAME" is 4 characters and is replaced by this case's picture name.
        platform.replace(platform.find("NAME"), 4, name);
        Write(scratch.Path() + "/Data/Objects/" + name + ".lua", platform);
        std::string walker = Walker("false", "false");
        // "max_degrees = 40" is 16 characters; only the slope limit changes for this case's
        // walker.
        walker.replace(walker.find("max_degrees = 40"), 16, "max_degrees = " + std::to_string(c.maxDegrees));
        Write(scratch.Path() + "/Data/Objects/" + name + "_walker.lua", walker);

        Object* ground = Add(name, Vector2(0.0f, 0.0f));
        const auto& picture = ground->Get<PlatformExtension>()->Picture();
        ASSERT_NE(picture, nullptr);
        // As in PlatformWalkingTest::Ground, this puts the picture's top-left corner at (0, 100),
        // so the flat top is at y = 184 and the ramp starts at x = 400.
        ground->ForcePosition(Vector2(0.0f, 100.0f) + picture->Pivot());
        Object* climber = Add(name + "_walker", Vector2(300.0f, 100.0f));
        WalkingExtension* walking = Walking(climber);
        ASSERT_EQ(walking->GetSurface(), ground->Get<WalkableExtension>());
        // 150 steps are enough for a walker from x = 300 at speed 2 to reach the ramp and, if
        // allowed, climb it.
        Steps(150);
        if (c.walksUp) {
            EXPECT_EQ(walking->GetState(), WalkingExtension::Walking);
            EXPECT_GT(climber->GetPosition().x, 410.0f);
            // Feet more than 20 above the flat row show that the walker climbed the ramp and did
            // not just stand at its foot.
            EXPECT_LT(walking->FootPoint().y, 184.0f - 20.0f) << "it has climbed";
        } else {
            EXPECT_EQ(walking->GetState(), WalkingExtension::Standing);
            // A ramp too steep stops the walker short of x = 400, in the Standing state.
            EXPECT_LT(climber->GetPosition().x, 400.0f);
        }
    }
}

}  // namespace
}  // namespace zubo
