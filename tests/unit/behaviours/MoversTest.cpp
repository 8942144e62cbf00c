// Things that move other than by walking: fliers, forces against gravity,
// the suction timer, rolling walkers and teleporter pairs, on small
// fixtures in a hand-run simulation step (collisions, physics, updates).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/FlyingExtension.h"
#include "behaviours/InternalForceExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/RollingExtension.h"
#include "behaviours/SuckableExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "physics/Body.h"
#include "physics/Gravity.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;

using testing_support::kStep;
// Gravity strength shared by the level and by the SimulationGravity that WithGravity builds, so
// both pull with the same value.
constexpr float kGravity = 300.0f;

using testing_support::WriteBlueprint;

// Every movable blueprint starts from this mass-2 foreground body; walls and beams use mass 0 and
// are also taken out of physics by the tests that place them.
const char* kBody = "PhysicsExtension = { mass = 2 },\nPositionExtension = { foreground = true },\n";

// The fixture writes blueprint files into the scratch Data/Objects folder and holds a PlayLevel.
// Only objects pushed into level.objects take part in Steps, which is why everything is placed
// through Add.
class Movers : public testing_support::ObjectWorld {
protected:
    // The base set-up runs first, because scratch, extensions and manager used below come from
    // ObjectWorld.
    void SetUp() override {
        ObjectWorld::SetUp();
        const fs::path data = fs::path(scratch.Path()) / "Data";
        objects = data / "Objects";
        const std::string body = kBody;
        WriteBlueprint(objects / "block.lua", body);
        // A mass-0 block; each test that places one also disables its physics, so it acts as a
        // fixed obstacle of 64 units.
        WriteBlueprint(objects / "wall.lua",
                       "PhysicsExtension = { mass = 0 },\nPositionExtension = { foreground = true },\n");
        // The flier moves 3 units a step (the flier test checks this) and cancels its whole
        // weight, so it keeps its height under gravity.
        WriteBlueprint(objects / "bird.lua", body + "FlyingExtension = { speed = 3, flip_when_collide = true },\n"
                                                    "InternalForceExtension = { counteractGravityPercent = 1 },");
        WriteBlueprint(objects / "balloon.lua", body + "InternalForceExtension = { counteractGravityPercent = 1 },");
        WriteBlueprint(objects / "half_balloon.lua",
                       body + "InternalForceExtension = { counteractGravityPercent = 0.5 },");
        WriteBlueprint(objects / "plain_balloon.lua", body + "InternalForceExtension = {},");
        // A tolerance of 0.5 seconds, the window checked by the suction test.
        WriteBlueprint(objects / "sponge.lua", body + "SuckableExtension = { tolerance = 0.5 },");
        // box and ghost differ only in teleportable, which decides whether a pad swallows them.
        WriteBlueprint(objects / "box.lua", body + "LevelEditorExtension = { teleportable = true },");
        WriteBlueprint(objects / "ghost.lua", body + "LevelEditorExtension = { teleportable = false },");
        // Radius 40 is the swallowing distance. The delay of 0.12 seconds falls between 3 steps
        // (0.1 s) and 4 steps (0.133 s) at the 15-steps-per-half-second rate. A queue_size of 1
        // lets the full-queue test fill a pad with one box. The motion names are the animations
        // the pad plays.
        WriteBlueprint(objects / "teleporter.lua",
                       "PositionExtension = { foreground = false, background = true },\n"
                       "LevelEditorExtension = { teleportable = false },\n"
                       "TeleporterExtension = { enabled = true, radius = 40, delay = 0.12, queue_size = 1 },",
                       {"idle", "teleport_start", "teleport_middle", "teleport_end"});
        // A walkable surface; the rolling test gives it length and a slope and then recomputes it.
        WriteBlueprint(objects / "beam.lua", "WalkableExtension = {},\nPhysicsExtension = { mass = 0 },\n"
                                             "PositionExtension = { foreground = true },");
        // Round: its foot is 32 below its middle; its feeler sweeps at its foot.
        WriteBlueprint(objects / "roller.lua",
                       body + "RollingExtension = {},\n"
                              "WalkingExtension = { speed = 0, walking_offset = 32, collision_offet_x = -15,"
                              " collision_offet_y = 32, length = 30, min_fall_time = 0.1, isHit = false,"
                              " useRotation = false, doesJump = false, max_degrees = 45 },",
                       {"standing", "walking"});
        // What a blueprint silent about the factor gets: the default file's,
        // here 0.5 (read into the prototype as the default file is).
        const std::string defaults = "InternalForceExtension = { counteractGravityPercent = 0.5 }";
        LuaDataFile file(defaults.c_str(), defaults.size());
        ASSERT_TRUE(file.PushTable("InternalForceExtension"));
        // This must run before any Create, so that plain_balloon, whose table is empty, is built
        // from a prototype that already holds 0.5.
        extensions.GetPrototype("InternalForceExtension")->ReadSettings(file);
        file.PopTable();

        // Installs the object manager and the level for code reached from the extensions; TearDown
        // clears them again in reverse order.
        SetObjectManager(manager.get());
        SetCurrentLevel(&level);
    }
    // gravity is reset before the base tear-down, since it was made from physics.
    void TearDown() override {
        SetCurrentLevel(nullptr);
        gravity.reset();
        SetObjectManager(nullptr);
        ObjectWorld::TearDown();
    }

    // Puts the object at an exact position, switches its updates on, and registers it with the
    // level so Steps will collide and update it.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level.objects.push_back(object);
        return object;
    }
    // A step as the simulation takes it: collisions, physics, updates.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Each step runs in the order collisions, physics, updates, so the Update calls see
            // the positions physics.Step has just produced.
            DetectObjectCollisions(level.objects, nullptr);
            physics.Step(kStep);
            for (std::size_t k = 0; k < level.objects.size(); ++k) level.objects[k]->Update(kStep);
        }
    }
    // Only tests that call this get a SimulationGravity; the teleporter and suction tests run
    // without one.
    void WithGravity() { gravity = std::make_unique<SimulationGravity>(physics, kGravity); }
    // A teleporter of the colour.
    Object* Teleporter(Vector2 position, int colour) {
        Object* teleporter = Add("teleporter", position);
        // Physics is off so the pad is never pushed by what it swallows.
        teleporter->EnablePhysics(false);
        // Pads of the same colour become partners; the tests use colour 3 for a pair and 7 and 8
        // for two pads with no partner.
        teleporter->Get<TeleporterExtension>()->SetPair(colour, false);
        return teleporter;
    }
    // A box moving at the velocity (units per step), without gravity.
    Object* Moving(const std::string& name, Vector2 position, Vector2 velocity) {
        // The box is forced to one step behind and then moved forward, so the step between the two
        // positions is the velocity. For (20,0) with (-1.5,0.5), it is forced to (21.5,-0.5) and
        // then set to (20,0).
        Object* box = Add(name, position);
        box->ForcePosition(position - velocity);
        box->SetPosition(position);
        return box;
    }

    fs::path objects;
    // Built with the same gravity constant as the SimulationGravity.
    testing_support::PlayLevel level{kGravity};
    std::unique_ptr<SimulationGravity> gravity;
};

// Fliers ------------------------------------------------------------------------

struct FlierCase {
    const char* what;
    bool flipped;  // flying right
    float wallX;   // the wall's middle; the bird starts at x = 0
};

// A flier heads for a wall, moving exactly 3 units a step at a fixed height. It flips on contact,
// and it then flies back at the same speed, in both directions.
TEST_F(Movers, AFlierTurnsAtACollisionAheadAndFliesBackAtTheSameSpeed) {
    WithGravity();
    const FlierCase cases[] = {
        {"flying left", false, -150.0f},
        {"flying right", true, 150.0f},
    };
    for (const FlierCase& c : cases) {
        SCOPED_TRACE(c.what);
        level.objects.clear();
        Object* wall = Add("wall", Vector2(c.wallX, 0.0f));
        wall->EnablePhysics(false);
        Object* bird = Add("bird", Vector2(0.0f, 0.0f));
        bird->SetFlipped(c.flipped);
        FlyingExtension* flying = bird->Get<FlyingExtension>();
        EXPECT_EQ(flying->GetState(), static_cast<std::int32_t>(FlyingExtension::FS_Left)) << "every bird starts so";
        // +1 when flying right (flipped), -1 when flying left, the sign of x travel per step.
        const float ahead = c.flipped ? 1.0f : -1.0f;
        int turnedAt = -1;
        // The wall's near contact point is 150 - 64 = 86 units away, about 29 steps at 3 a step,
        // well within the 60-step limit.
        for (int i = 0; i < 60 && turnedAt < 0; ++i) {
            const Vector2 from = bird->GetPosition();
            Steps(1);
            if (bird->GetFlipped() != c.flipped) {
                turnedAt = i;
            } else {
                // ASSERT ends this case at the first step that is not a clean 3-unit move.
                ASSERT_NEAR(bird->GetPosition().x, from.x + 3.0f * ahead, 1e-3f) << "step " << i;
                ASSERT_NEAR(bird->GetPosition().y, from.y, 1e-3f) << "it holds its height, step " << i;
            }
        }
        ASSERT_GE(turnedAt, 0) << "it never turned";
        // It met the wall: 32 + 32 from the wall's middle.
        EXPECT_NEAR(bird->GetPosition().x, c.wallX - 64.0f * ahead, 8.0f);
        Steps(4);
        // After four more steps the state names the new direction: a bird that flew right
        // (flipped) now reports FS_Left.
        EXPECT_EQ(flying->GetState(),
                  static_cast<std::int32_t>(c.flipped ? FlyingExtension::FS_Left : FlyingExtension::FS_Right));
        const Vector2 from = bird->GetPosition();
        Steps(10);
        // 10 steps at 3 units are 30 units, opposite to ahead.
        EXPECT_NEAR(bird->GetPosition().x - from.x, -30.0f * ahead, 1e-3f) << "back at the same speed";
        EXPECT_NEAR(bird->GetPosition().y, from.y, 1e-3f) << "it holds its height";
    }
}

// Out-of-range states, from a script or from C++, leave the state unchanged; a script call also
// logs a warning. In-range values set from a script can be read back there.
TEST_F(Movers, AFlierStateOutOfRangeFromAScriptIsWarnedAboutAndLeavesTheStateAlone) {
    Object* bird = Add("bird", Vector2(0.0f, 0.0f));
    FlyingExtension* flying = bird->Get<FlyingExtension>();
    LuaDataFile& script = bird->Script().Data();
    ASSERT_TRUE(script.RunString("this:GetFlyingExtension():SetState(FlyingExtension.FS_Down)"));
    ASSERT_EQ(flying->GetState(), static_cast<std::int32_t>(FlyingExtension::FS_Down));
    LogRecorder log;
    // The log is cleared for each value, so each warning check sees only that value's message.
    for (const char* bad : {"4", "99", "FlyingExtension.FS_Count"}) {
        log.texts.clear();
        // The script call itself still succeeds; the rejection shows only as the logged text and
        // the unchanged state.
        EXPECT_TRUE(script.RunString(std::string("this:GetFlyingExtension():SetState(") + bad + ")")) << bad;
        EXPECT_EQ(flying->GetState(), static_cast<std::int32_t>(FlyingExtension::FS_Down)) << bad;
        EXPECT_TRUE(log.Contains("is not a flying direction")) << bad;
    }
    // An all-ones unsigned value passed from C++ is refused in the same way; no log check is made
    // for it.
    flying->SetState(0xFFFFFFFFu);
    EXPECT_EQ(flying->GetState(), static_cast<std::int32_t>(FlyingExtension::FS_Down));
    ASSERT_TRUE(script.RunString("this:GetFlyingExtension():SetState(FlyingExtension.FS_Up)"
                                 " up = this:GetFlyingExtension():GetState()"));
    EXPECT_EQ(flying->GetState(), static_cast<std::int32_t>(FlyingExtension::FS_Up));
    // GetState read from Lua gives 0 for FS_Up.
    EXPECT_EQ(Global(*bird, "up"), 0.0);
}

// Forces against gravity ---------------------------------------------------------

TEST_F(Movers, TheCounteractFactorTakesThatShareOfTheWeight) {
    // Each balloon's drop after 20 steps is compared with a free-falling block's, scaled by its
    // share: a factor of 1 stays put and a factor of 0.5 falls half as far.
    WithGravity();
    struct Case {
        const char* blueprint;
        float share;  // of the fall of a block without the force
    } const cases[] = {
        {"balloon", 0.0f},
        {"half_balloon", 0.5f},
        {"plain_balloon", 0.5f},  // the default file's 0.5, not -0.5
    };
    // The block at x = -1000 and the balloons 200 apart are placed so no two touch while falling.
    Object* block = Add("block", Vector2(-1000.0f, 0.0f));
    std::vector<Object*> balloons;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        balloons.push_back(Add(cases[i].blueprint, Vector2(200.0f * static_cast<float>(i), 0.0f)));
    Steps(20);
    const float fall = block->GetPosition().y;
    // Guards against comparing shares of a drop close to zero.
    ASSERT_GT(fall, 10.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].blueprint);
        // The tolerance is 2% of the fall plus half a unit.
        EXPECT_NEAR(balloons[i]->GetPosition().y, cases[i].share * fall, 0.02f * fall + 0.5f);
        // y grows as things fall (fall is positive), so a counteraction below zero pushes up, and
        // each of the three cases has one.
        EXPECT_LT(balloons[i]->Get<InternalForceExtension>()->GetCounteraction(), 0.0f);
    }
}

// Suction -----------------------------------------------------------------------

TEST_F(Movers, RecentlySuckedLastsTolerance) {
    // The tolerance of 0.5 seconds is 15 steps: still sucked after 14 steps, over after 16, and a
    // new SetSucked restarts the window.
    Object* sponge = Add("sponge", Vector2(0.0f, 0.0f));
    SuckableExtension* suckable = sponge->Get<SuckableExtension>();
    EXPECT_FALSE(suckable->WasRecentlySucked());
    suckable->SetSucked();
    EXPECT_TRUE(suckable->WasRecentlySucked());
    // 0.5 seconds are 15 steps.
    Steps(14);
    EXPECT_TRUE(suckable->WasRecentlySucked());
    Steps(2);
    EXPECT_FALSE(suckable->WasRecentlySucked());
    // Sucked again, it starts over.
    suckable->SetSucked();
    // 10 steps are under the 15 of a fresh window.
    Steps(10);
    EXPECT_TRUE(suckable->WasRecentlySucked());
}

// Rolling -----------------------------------------------------------------------

TEST_F(Movers, ARollingWalkerRollsDownASlopeOnItsSurfaceAndDropsOffTheEnd) {
    // A roller drops onto a sloped beam, rolls down it 32 units from the line without rotating and
    // gains speed each step. At the end it falls off with rotation back on.
    WithGravity();
    Object* beam = Add("beam", Vector2(0.0f, 200.0f));
    beam->EnablePhysics(false);
    beam->SetNumTiles(8);
    // With y growing downward, (1, 0.35) slopes down to the right.
    const Vector2 slope = Vector2(1.0f, 0.35f).Normalize();  // downhill to the right
    beam->SetFacing(slope);
    WalkableExtension* surface = beam->Get<WalkableExtension>();
    // Recomputed after the size and facing change, so Start, End and Direction follow the slope.
    surface->Recompute();
    Object* roller = Add("roller", Vector2(100.0f, 100.0f));
    WalkingExtension* walking = roller->Get<WalkingExtension>();
    RollingExtension* rolling = roller->Get<RollingExtension>();
    // The rolling extension holds a physics filter; the next test checks that it is added and
    // removed with the object.
    EXPECT_NE(rolling->FilterKey(), 0);
    // The roller starts 100 above the beam's middle; up to 90 steps are allowed for it to land.
    for (int i = 0; i < 90 && walking->GetState() == WalkingExtension::Falling; ++i) Steps(1);
    ASSERT_EQ(walking->GetState(), WalkingExtension::Rolling);
    EXPECT_TRUE(rolling->IsRolling());
    EXPECT_FALSE(roller->GetBody().Rotates());

    // Its distance from the surface's line.
    const auto height = [&] {
        const Vector2 d = surface->Direction();
        const Vector2 rel = roller->GetPosition() - surface->Start();
        return -(rel.x * d.y * -1.0f + rel.y * d.x);
    };
    float x = roller->GetPosition().x;
    float speed = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        ASSERT_EQ(walking->GetState(), WalkingExtension::Rolling) << "step " << i;
        // 32 is the walking_offset, the foot's distance below the middle, so the roller stays on
        // the surface within one unit.
        EXPECT_NEAR(height(), 32.0f, 1.0f) << "step " << i;
        const float now = roller->GetPosition().x - x;
        // Each step's x travel must not drop below the last one's.
        EXPECT_GT(now, speed - 1e-3f) << "it speeds up downhill, step " << i;
        speed = now;
        x = roller->GetPosition().x;
    }
    EXPECT_GT(speed, 0.5f);
    // Gravity acts only along the slope: the speed is along it too.
    const Vector2 v = roller->GetVelocity();
    // The cross product of velocity and slope is near zero when the velocity is parallel to the
    // slope; the tolerance is 5% of the speed.
    EXPECT_NEAR(v.x * slope.y - v.y * slope.x, 0.0f, 0.05f * v.Length());

    // It keeps rolling for up to 300 steps, until it leaves the beam.
    for (int i = 0; i < 300 && walking->GetState() == WalkingExtension::Rolling; ++i) Steps(1);
    EXPECT_EQ(walking->GetState(), WalkingExtension::Falling);
    EXPECT_GT(roller->GetPosition().x, surface->End().x - 20.0f);
    EXPECT_TRUE(roller->GetBody().Rotates());
    EXPECT_FALSE(rolling->IsRolling());
}

// Creating a roller adds one physics filter and deleting it removes that filter again.
TEST_F(Movers, TheRollingFilterGoesWithItsExtension) {
    const std::size_t before = physics.FilterCount();
    Object* roller = Add("roller", Vector2(0.0f, 0.0f));
    EXPECT_EQ(physics.FilterCount(), before + 1);
    // Taken out of the level before deletion, so the level never holds a deleted object.
    level.objects.pop_back();
    manager->DeleteObject(roller);
    EXPECT_EQ(physics.FilterCount(), before);
}

// Teleporters -------------------------------------------------------------------

struct TeleportCase {
    const char* blueprint;
    bool teleported;
};

// A teleportable box inside the radius is hidden, frozen and queued on the first step. It comes
// out at the partner after the delay with the velocity it had. The ghost is never swallowed.
TEST_F(Movers, ATeleportedObjectComesOutAtThePartnerWithItsVelocityOnlyWhenTeleportable) {
    for (const TeleportCase& c : {TeleportCase{"box", true}, TeleportCase{"ghost", false}}) {
        SCOPED_TRACE(c.blueprint);
        level.objects.clear();
        Object* in = Teleporter(Vector2(0.0f, 0.0f), 3);
        Object* out = Teleporter(Vector2(600.0f, 0.0f), 3);
        Object* box = Moving(c.blueprint, Vector2(20.0f, 0.0f), Vector2(-1.5f, 0.5f));
        Steps(1);
        // Moving left at 1.5 a step from 20, after 11 steps the ghost is near x = 3.5, past the
        // pad's middle, and the pad's queue stays empty.
        if (!c.teleported) {
            EXPECT_TRUE(box->GetVisibility());
            Steps(10);
            EXPECT_TRUE(box->GetVisibility());
            EXPECT_LT(box->GetPosition().x, 10.0f);
            EXPECT_TRUE(in->Get<TeleporterExtension>()->Queue().empty());
            continue;
        }
        EXPECT_FALSE(box->GetVisibility());
        EXPECT_FALSE(box->Updating());
        EXPECT_FALSE(box->GetBody().PhysicsEnabled());
        EXPECT_EQ(in->Get<TeleporterExtension>()->Queue().size(), 1u);
        const Vector2 velocity = box->GetVelocity();
        // Three steps are 0.1 s, below the 0.12 s delay; the fourth reaches 0.133 s.
        Steps(2);  // 0.12 seconds not yet passed
        EXPECT_FALSE(box->GetVisibility());
        Steps(1);
        EXPECT_TRUE(box->GetVisibility());
        EXPECT_TRUE(box->Updating());
        EXPECT_TRUE(box->GetBody().PhysicsEnabled());
        EXPECT_TRUE(in->Get<TeleporterExtension>()->Queue().empty());
        EXPECT_EQ(out->Get<TeleporterExtension>()->Arrived(), std::vector<std::int32_t>{box->Id()});
        EXPECT_NEAR(box->GetPosition().x, 600.0f, 1e-3f);
        EXPECT_NEAR(box->GetPosition().y, 0.0f, 1e-3f);
        EXPECT_NEAR(box->GetVelocity().x, velocity.x, 1e-4f);
        EXPECT_NEAR(box->GetVelocity().y, velocity.y, 1e-4f);
        EXPECT_EQ(in->Get<TeleporterExtension>()->PartnerId(), out->Id());
    }
}

// A pad standing on the ground has its middle close to the ground: what it
// lets out comes out at the first free place straight above the middle, and
// waits inside while there is none within twice the radius.
TEST_F(Movers, AnObjectComesOutAboveAPartnerWhoseMiddleIsInTheGround) {
    struct Case {
        float groundY;  // the middle of a 64-unit square under the partner
        bool out;
        float outY;
    };
    // Ground at 40 spans 8 to 72, and 8 less 32 gives a clear middle at -24. Ground at -60 spans
    // -92 to -28; a clear place would need a middle at -124, farther than twice the radius of 40,
    // so the box stays queued.
    for (const Case& c : {Case{40.0f, true, -24.0f}, Case{-60.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.groundY);
        level.objects.clear();
        Object* in = Teleporter(Vector2(0.0f, 0.0f), 3);
        Object* out = Teleporter(Vector2(600.0f, 0.0f), 3);
        Object* ground = Add("wall", Vector2(600.0f, c.groundY));
        ground->EnablePhysics(false);
        Object* box = Moving("box", Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
        // Six steps are 0.2 s, past the delay.
        Steps(6);
        EXPECT_EQ(box->GetVisibility(), c.out);
        EXPECT_EQ(in->Get<TeleporterExtension>()->Queue().empty(), c.out);
        if (!c.out) continue;
        EXPECT_NEAR(box->GetPosition().x, 600.0f, 1e-3f);
        // Within one try of where the square just clears the ground.
        EXPECT_LE(box->GetPosition().y, c.outY + 1.0f);
        EXPECT_GE(box->GetPosition().y, c.outY - 5.0f);
        (void)out;
    }
}

// Released at the partner and still within its radius, the box is remembered as arrived and left
// alone. Moved away it is forgotten, and coming back it is swallowed into the partner's own queue.
TEST_F(Movers, AReleasedObjectIsNotSwallowedAgainOnArrivalButIsOnceItHasLeftAndComeBack) {
    Object* in = Teleporter(Vector2(0.0f, 0.0f), 3);
    Object* out = Teleporter(Vector2(600.0f, 0.0f), 3);
    Object* box = Moving("box", Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    // Five steps pass the 0.12 s delay.
    Steps(5);
    ASSERT_TRUE(box->GetVisibility());
    ASSERT_NEAR(box->GetPosition().x, 600.0f, 1e-3f);
    Steps(20);
    EXPECT_TRUE(box->GetVisibility()) << "sitting on the partner, it stays out";
    EXPECT_TRUE(out->Get<TeleporterExtension>()->Queue().empty());
    // Walked away (beyond the radius and its margin) it is forgotten...
    box->ForcePosition(Vector2(700.0f, 0.0f));
    Steps(1);
    EXPECT_TRUE(out->Get<TeleporterExtension>()->Arrived().empty());
    // ...and swallowed when it comes back.
    box->ForcePosition(Vector2(610.0f, 0.0f));
    Steps(1);
    EXPECT_FALSE(box->GetVisibility());
    EXPECT_EQ(out->Get<TeleporterExtension>()->Queue().size(), 1u);
    (void)in;
}

// With queue_size 1, a pad holding a box it cannot release leaves a second box where it is. When
// room appears the first comes out, and the second is swallowed on the next step.
TEST_F(Movers, AFullQueueLeavesFurtherObjectsWhereTheyAre) {
    Teleporter(Vector2(0.0f, 0.0f), 3);
    Object* partner = Teleporter(Vector2(600.0f, 0.0f), 3);
    // A wall on the partner, and one on top of it, keep the first box inside
    // (it would come out above a wall on the partner alone).
    Object* wall = Add("wall", Vector2(600.0f, 0.0f));
    wall->EnablePhysics(false);
    Object* above = Add("wall", Vector2(600.0f, -64.0f));
    above->EnablePhysics(false);
    Object* first = Moving("box", Vector2(-10.0f, 0.0f), Vector2(0.0f, 0.0f));
    // Starting at 300, the second box is out of range on the first step, so only the first is
    // swallowed.
    Object* second = Moving("box", Vector2(300.0f, 0.0f), Vector2(0.0f, 0.0f));
    Steps(1);
    ASSERT_FALSE(first->GetVisibility());
    second->ForcePosition(Vector2(10.0f, 0.0f));
    Steps(10);
    EXPECT_TRUE(second->GetVisibility());
    EXPECT_NEAR(second->GetPosition().x, 10.0f, 1e-3f);
    EXPECT_FALSE(first->GetVisibility()) << "no room at the partner";
    // Room again: the first comes out, and the second goes in.
    wall->ForcePosition(Vector2(600.0f, 1000.0f));
    above->ForcePosition(Vector2(600.0f, 1100.0f));
    Steps(1);
    EXPECT_TRUE(first->GetVisibility());
    EXPECT_NEAR(first->GetPosition().x, 600.0f, 1e-3f);
    Steps(1);
    EXPECT_FALSE(second->GetVisibility());
    (void)partner;
}

// A pad with no partner keeps what it swallows and warns only once. A script release puts the
// object out at the pad itself.
TEST_F(Movers, ATeleporterWithoutAPartnerKeepsWhatItSwallowed) {
    LogRecorder log;
    Object* lonely = Teleporter(Vector2(0.0f, 0.0f), 7);
    // A different colour, so it does not partner the pad at 0.
    Teleporter(Vector2(600.0f, 0.0f), 8);  // another colour
    Object* box = Moving("box", Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
    Steps(60);
    EXPECT_FALSE(box->GetVisibility());
    EXPECT_EQ(lonely->Get<TeleporterExtension>()->Queue().size(), 1u);
    EXPECT_EQ(lonely->Get<TeleporterExtension>()->PartnerId(), 0);
    int warnings = 0;
    // Counts log lines that contain the warning text.
    for (const std::string& text : log.texts) warnings += text.find("has no partner") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "warned once, not every step";
    // A script can still let it out here.
    EXPECT_EQ(lonely->Get<TeleporterExtension>()->ReleaseObject(), box);
    EXPECT_TRUE(box->GetVisibility());
    EXPECT_TRUE(lonely->Get<TeleporterExtension>()->Queue().empty());
    // With the queue empty, a second release returns nullptr.
    EXPECT_EQ(lonely->Get<TeleporterExtension>()->ReleaseObject(), nullptr);
    Steps(5);
    // The released box sits on the pad but, as with arrival at a partner, is not taken back at
    // once.
    EXPECT_TRUE(box->GetVisibility()) << "released here, it is not swallowed at once";
}

// The pad plays teleport_start when something comes near, teleport_middle while it holds it, and
// teleport_end when the object comes out.
TEST_F(Movers, TheTeleporterPlaysStartMiddleAndEnd) {
    Object* in = Teleporter(Vector2(0.0f, 0.0f), 3);
    Teleporter(Vector2(600.0f, 0.0f), 3);
    anim::MotionModel* motions = in->GetMotionModel();
    Object* box = Moving("box", Vector2(70.0f, 0.0f), Vector2(0.0f, 0.0f));
    Steps(1);
    // At 70 the box is outside the swallowing radius of 40, yet the pad has already started.
    EXPECT_EQ(motions->GetCurrentMotionName(), "teleport_start") << "something near";
    box->ForcePosition(Vector2(20.0f, 0.0f));
    Steps(1);
    ASSERT_FALSE(box->GetVisibility());
    Steps(1);
    EXPECT_EQ(motions->GetCurrentMotionName(), "teleport_middle");
    // The swallowing step plus three more make four steps, 0.133 s, past the delay, so the box is
    // out.
    Steps(2);
    ASSERT_TRUE(box->GetVisibility());
    EXPECT_EQ(motions->GetCurrentMotionName(), "teleport_end");
}

}  // namespace
}  // namespace zubo
