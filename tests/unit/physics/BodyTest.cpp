/*
 * Tests Body, which keeps two particles joined by a stick in the world: a rear particle that gives
 * Position and a front particle that gives Facing. The tests check how placement, facing,
 * acceleration, contacts and the physics switch change those particles. Motion is position-based:
 * velocity is position minus previous position per step, so each method is judged by which of the
 * two it moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/Body.h"
#include "physics/PhysicsWorld.h"

namespace zubo {
namespace {

// One step of a 30 Hz simulation.
constexpr float kStep = 1.0f / 30.0f;

float Distance(const Particle& a, const Particle& b) { return (a.position - b.position).Length(); }

// The front starts 10 units along +x from the rear with no velocity; the destructor removes both
// particles and the stick from the world.
TEST(Body, StartsAsTwoParticlesTenUnitsApartRegisteredWithTheWorld) {
    PhysicsWorld world;
    {
        Body body(world, Vector2(100, 200));
        EXPECT_EQ(body.Rear().position, Vector2(100, 200));
        EXPECT_EQ(body.Front().position, Vector2(110, 200));
        EXPECT_EQ(body.Front().previousPosition, body.Front().position);
        EXPECT_EQ(body.Position(), Vector2(100, 200));
        EXPECT_EQ(body.Velocity(), Vector2(0, 0));
        EXPECT_EQ(body.Facing(), Vector2(1, 0));
        EXPECT_EQ(body.Stick().RestLength(), 10.0f);
        EXPECT_EQ(body.Shape().Position(), Vector2(100, 200));
        EXPECT_TRUE(body.Rotates());
        EXPECT_TRUE(body.PhysicsEnabled());
        EXPECT_EQ(body.Mass(), 10.0f);
        EXPECT_EQ(body.Turned(), 0.0f);
        EXPECT_EQ(body.StaticFriction(), 0.0f);
        EXPECT_EQ(body.KineticFriction(), 0.0f);
        EXPECT_EQ(world.ParticleCount(), 2u);
        EXPECT_EQ(world.ConstraintCount(), 1u);
    }
    EXPECT_EQ(world.ParticleCount(), 0u);
    EXPECT_EQ(world.ConstraintCount(), 0u);
}

TEST(Body, FallsUnderGravityFromTheStepAfterTheForceWasApplied) {
    // Gravity g * 10 per second squared, including zero and upward values; for g 50 the fall per
    // step is 500 / 900, about 0.556.
    for (int g : {0, 50, -30, 100}) {
        PhysicsWorld world;
        const float acceleration = static_cast<float>(g) * 10.0f;
        world.AddForce(std::make_unique<GravityForce>(acceleration));
        Body body(world, Vector2(100, 200));
        // One step of constant acceleration moves a resting particle by a * dt squared.
        const float fall = acceleration * kStep * kStep;

        world.Step(kStep);  // gathers gravity for the next step only
        EXPECT_EQ(body.Position(), Vector2(100, 200)) << g;
        world.Step(kStep);
        EXPECT_EQ(body.Position().x, 100.0f);
        EXPECT_NEAR(body.Position().y - 200.0f, fall, 1e-4f) << g;
        world.Step(kStep);
        // The second moving step adds the first step's fall plus one more fall, so the total is 1
        // + 2 = 3 falls.
        EXPECT_NEAR(body.Position().y - 200.0f, 3.0f * fall, 1e-4f) << g;
        EXPECT_NEAR(body.Front().position.y, body.Position().y, 1e-4f);
        EXPECT_FLOAT_EQ(Distance(body.Front(), body.Rear()), 10.0f);
    }
}

// SetPosition moves only the current positions, so the jump from (100, 200) to (300, 150) becomes
// a velocity of (200, -50); ForcePosition moves the previous positions too.
TEST(Body, SetPositionBecomesVelocityWhileForcePositionDoesNot) {
    PhysicsWorld world;
    Body jumped(world, Vector2(100, 200));
    Body placed(world, Vector2(100, 200));
    jumped.SetPosition(Vector2(300, 150));
    placed.ForcePosition(Vector2(300, 150));
    EXPECT_EQ(jumped.Position(), Vector2(300, 150));
    EXPECT_EQ(placed.Position(), Vector2(300, 150));
    EXPECT_EQ(jumped.Shape().Position(), Vector2(300, 150));
    EXPECT_EQ(placed.Shape().Position(), Vector2(300, 150));
    EXPECT_EQ(placed.Front().position, Vector2(310, 150));  // the facing is kept

    world.Step(kStep);
    EXPECT_EQ(jumped.Position(), Vector2(500, 100));  // flies on with the jump
    EXPECT_EQ(jumped.Velocity(), Vector2(200, -50));
    EXPECT_EQ(placed.Position(), Vector2(300, 150));
    EXPECT_EQ(placed.Velocity(), Vector2(0, 0));
}

// SetPosition shifts the particles by target minus the shape's position, which only RefreshShape
// updates: the shape still at (0, 0) turns (10, 0) into a shift of (10, 0) from x 5, giving 15.
TEST(Body, SetPositionShiftsByTheShapesPositionNotTheParticles) {
    PhysicsWorld world;
    Body body(world, Vector2(0, 0));
    body.Translate(Vector2(5, 0));  // the shape stays at (0, 0) until refreshed
    body.SetPosition(Vector2(10, 0));
    EXPECT_EQ(body.Position(), Vector2(15, 0));
    body.RefreshShape();
    body.SetPosition(Vector2(20, 0));
    EXPECT_EQ(body.Position(), Vector2(20, 0));
}

// After the step the body is at (6, 8); Translate moves position and previous position alike, to
// (6 - 50, 8 + 25).
TEST(Body, TranslateKeepsTheVelocity) {
    PhysicsWorld world;
    Body body(world, Vector2(0, 0));
    body.SetPosition(Vector2(3, 4));
    world.Step(kStep);
    const Vector2 velocity = body.Velocity();
    body.Translate(Vector2(-50, 25));
    EXPECT_EQ(body.Position(), Vector2(-44, 33));
    EXPECT_EQ(body.Velocity(), velocity);
}

// The front is put at rear plus the given direction times the current rear-to-front distance, so
// (0, -2) at distance 10 lands at (0, -20), while Facing reports the unit direction.
TEST(Body, SetFacingUsesTheDirectionAsGiven) {
    PhysicsWorld world;
    Body body(world, Vector2(0, 0));
    body.SetFacing(Vector2(0, 1));
    EXPECT_EQ(body.Front().position, Vector2(0, 10));
    EXPECT_EQ(body.Facing(), Vector2(0, 1));
    body.SetFacing(Vector2(0, -2));  // not normalised
    EXPECT_EQ(body.Front().position, Vector2(0, -20));
    EXPECT_EQ(body.Facing(), Vector2(0, -1));

    // With the ends coinciding, Facing falls back to (1, 0).
    body.Front().position = body.Rear().position;
    EXPECT_EQ(body.Facing(), Vector2(1, 0));
    body.SetFacing(Vector2(0, 3));  // distance 1 when the ends coincide
    EXPECT_EQ(body.Front().position, Vector2(0, 3));
}

// Disabling also disables the stick; steps and ApplyAcceleration leave the body alone, and on
// re-enabling the next step resumes with the old velocity and the acceleration gathered before.
TEST(Body, DisabledBodyNeitherMovesNorTakesGravityAndResumesLater) {
    PhysicsWorld world;
    world.AddForce(std::make_unique<GravityForce>(500.0f));
    Body body(world, Vector2(0, 0));
    body.SetPosition(Vector2(6, 0));  // a velocity of (6, 0)
    world.Step(kStep);
    const Vector2 velocity = body.Velocity();
    const Vector2 gathered = body.Rear().acceleration;

    body.EnablePhysics(false);
    EXPECT_FALSE(body.Stick().enabled);
    const Vector2 where = body.Position();
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    body.ApplyAcceleration(Vector2(100, 100));
    EXPECT_EQ(body.Position(), where);
    EXPECT_EQ(body.Rear().acceleration, gathered);

    body.EnablePhysics(true);
    world.Step(kStep);
    EXPECT_EQ(body.Position(), where + velocity + kStep * kStep * gathered);
}

// Filters are asked for the front particle first; returning true blocks that particle's
// acceleration, and accepted accelerations add up, (2, 3) twice giving (4, 6).
TEST(Body, ApplyAccelerationAsksTheFiltersForEachParticleInTurn) {
    PhysicsWorld world;
    Body body(world, Vector2(0, 0));
    std::vector<const Particle*> asked;
    const auto key = world.AddFilter([&](Particle& p, const Vector2&) {
        asked.push_back(&p);
        return &p == &body.Front();
    });
    body.ApplyAcceleration(Vector2(2, 3));
    EXPECT_EQ(asked, (std::vector<const Particle*>{&body.Front(), &body.Rear()}));
    EXPECT_EQ(body.Front().acceleration, Vector2(0, 0));
    EXPECT_EQ(body.Rear().acceleration, Vector2(2, 3));

    world.RemoveFilter(key);
    body.ApplyAcceleration(Vector2(2, 3));
    EXPECT_EQ(body.Front().acceleration, Vector2(2, 3));
    EXPECT_EQ(body.Rear().acceleration, Vector2(4, 6));
}

// ApplyContact puts the rear at the separated position and the previous position at that minus the
// velocity, (100, 95) - (2, -1) = (98, 96). The front keeps its offset, the push is added to both
// particles, and the record stays on the shape until RefreshShape.
TEST(Body, ApplyContactSetsPositionVelocityAndPush) {
    PhysicsWorld world;
    Body body(world, Vector2(100, 100));
    ContactRecord contact;
    contact.separatedPosition = Vector2(100, 95);
    contact.velocity = Vector2(2, -1);
    contact.acceleration = Vector2(0.5f, 0);
    contact.turnAngle = 0.0005f;  // too small to turn the body
    body.ApplyContact(contact);

    EXPECT_EQ(body.Position(), Vector2(100, 95));
    EXPECT_EQ(body.Front().position, Vector2(110, 95));
    EXPECT_EQ(body.Velocity(), Vector2(2, -1));
    EXPECT_EQ(body.Rear().position - body.Rear().previousPosition, Vector2(2, -1));
    EXPECT_EQ(body.Shape().Position(), Vector2(100, 95));
    EXPECT_EQ(body.Shape().PreviousPosition(), Vector2(98, 96));
    EXPECT_EQ(body.Front().acceleration, Vector2(0.5f, 0));
    EXPECT_EQ(body.Rear().acceleration, Vector2(0.5f, 0));
    EXPECT_EQ(body.Facing(), Vector2(1, 0));
    EXPECT_EQ(body.Turned(), 0.0f);
    ASSERT_EQ(body.Shape().Contacts().size(), 1u);

    body.RefreshShape();
    EXPECT_TRUE(body.Shape().Contacts().empty());
}

// About pi / 2 turns the facing from (1, 0) to (0, 1) or (0, -1) while keeping the stick at 10;
// -0.001 is below the turning threshold, and SetRotates(false) ignores the angle.
TEST(Body, ContactsTurnOnlyRotatingBodiesByMoreThanTheThreshold) {
    const float quarter = 1.5707964f;
    struct Case {
        bool rotates;
        float turn;
        bool turns;
    };
    for (const Case c : {Case{true, quarter, true}, Case{true, -quarter, true}, Case{true, -0.001f, false},
                         Case{false, quarter, false}}) {
        PhysicsWorld world;
        Body body(world, Vector2(0, 0));
        body.SetRotates(c.rotates);
        ContactRecord contact;
        contact.turnAngle = c.turn;
        body.ApplyContact(contact);
        if (c.turns) {
            EXPECT_NEAR(body.Facing().x, 0.0f, 1e-6f);
            EXPECT_NEAR(body.Facing().y, c.turn > 0 ? 1.0f : -1.0f, 1e-6f);
            EXPECT_FLOAT_EQ(Distance(body.Front(), body.Rear()), 10.0f);
            EXPECT_EQ(body.Turned(), c.turn);
        } else {
            EXPECT_EQ(body.Facing(), Vector2(1, 0)) << c.turn;
            EXPECT_EQ(body.Turned(), 0.0f);
        }
    }
}

// With physics off, ApplyContact changes nothing: no move, no record, no turn.
TEST(Body, DisabledBodyIgnoresContacts) {
    PhysicsWorld world;
    Body body(world, Vector2(0, 0));
    body.EnablePhysics(false);
    ContactRecord contact;
    contact.separatedPosition = Vector2(50, 50);
    contact.turnAngle = 1.0f;
    body.ApplyContact(contact);
    EXPECT_EQ(body.Position(), Vector2(0, 0));
    EXPECT_TRUE(body.Shape().Contacts().empty());
    EXPECT_EQ(body.Turned(), 0.0f);
}

}  // namespace
}  // namespace zubo
