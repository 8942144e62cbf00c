/*
 * Checks PhysicsWorld through its public calls: Step's Verlet update, the passes that spend each
 * constraint's iteration budget, stick constraints and their random push apart, acceleration
 * filters, particle removal and the Physics subsystem row. Two test doubles append names to a
 * vector owned by the test, so the order of calls within one Step can be compared as a list.
 * Random draws come from a fixed Sequence or, when no source is set, from std::srand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SubsystemTable.h"
#include "physics/PhysicsWorld.h"

namespace zubo {
namespace {

// Hands out a fixed sequence of numbers.
RandomSource Sequence(std::vector<int> numbers) {
    // The index lives behind the shared_ptr, so every copy of the returned lambda advances one
    // shared position; at() throws std::out_of_range once more numbers are drawn than were given,
    // which fails the test.
    auto next = std::make_shared<std::size_t>(0);
    return [numbers, next] { return numbers.at((*next)++); };
}

// Satisfy only logs the name, so the test sees how often and in which order one Step calls each
// constraint.
struct RecordingConstraint : Constraint {
    RecordingConstraint(std::string n, int budget, std::vector<std::string>& j)
        : Constraint({}), name(std::move(n)), journal(j) {
        // Both counts start at the budget; Step spends iterationsLeft, and the test expects it
        // restored afterwards.
        iterations = iterationsLeft = budget;
    }
    void Satisfy(const RandomSource&) override { journal.push_back(name); }
    std::string name;
    std::vector<std::string>& journal;
};

// Apply logs "force" and copies the watched particle's position at that moment, showing what
// forces see once the constraints have run.
struct RecordingForce : Force {
    explicit RecordingForce(std::vector<std::string>& j, Particle* p) : journal(j), watched(p) {}
    void Apply(PhysicsWorld&) override {
        journal.push_back("force");
        seen = watched->position;
    }
    std::vector<std::string>& journal;
    Particle* watched;
    Vector2 seen;
};

TEST(PhysicsWorld, IntegrationIsVerletWithTheSquaredStep) {
    PhysicsWorld world;
    Particle* moving = world.AddParticle(std::make_unique<Particle>(Vector2(1, 2)));
    moving->previousPosition = Vector2(0.5f, 1);
    moving->acceleration = Vector2(4, -8);
    Particle* off = world.AddParticle(std::make_unique<Particle>(Vector2(7, 7)));
    off->previousPosition = Vector2(6, 6);
    off->acceleration = Vector2(1, 1);
    off->enabled = false;

    world.Step(0.5f);  // x + (x - p) + d*d*a
    // With d = 0.5, x = (1, 2), p = (0.5, 1) and a = (4, -8): x + (x - p) = (1.5, 3), plus 0.25 ·
    // (4, -8) = (1, -2), gives (2.5, 1).
    EXPECT_EQ(moving->position, Vector2(2.5f, 1));
    EXPECT_EQ(moving->previousPosition, Vector2(1, 2));
    EXPECT_EQ(moving->acceleration, Vector2(0, 0));
    // A disabled particle is left exactly as it was.
    EXPECT_EQ(off->position, Vector2(7, 7));
    EXPECT_EQ(off->previousPosition, Vector2(6, 6));
    EXPECT_EQ(off->acceleration, Vector2(1, 1));
}

TEST(PhysicsWorld, RelaxationSpendsBudgetsInPassesOverTheListAndResetsThem) {
    PhysicsWorld world;
    std::vector<std::string> journal;
    Particle* p = world.AddParticle(std::make_unique<Particle>(Vector2()));
    auto* x = world.AddConstraint(std::make_unique<RecordingConstraint>("x", 2, journal));
    world.AddConstraint(std::make_unique<RecordingConstraint>("y", 1, journal));
    auto* z = world.AddConstraint(std::make_unique<RecordingConstraint>("z", 3, journal));
    auto* off = world.AddConstraint(std::make_unique<RecordingConstraint>("off", 2, journal));
    off->enabled = false;
    world.AddForce(std::make_unique<RecordingForce>(journal, p));

    // Each pass calls, in the order added, every enabled constraint with iterations left: budgets
    // x 2, y 1, z 3 give the passes x y z, then x z, then z, and the disabled one is skipped.
    world.Step(1.0f / 30.0f);
    // Forces come after the relaxation.
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "y", "z", "x", "z", "z", "force"}));
    EXPECT_EQ(x->iterationsLeft, 2);
    EXPECT_EQ(z->iterationsLeft, 3);
    EXPECT_EQ(off->iterationsLeft, 2);

    journal.clear();
    off->enabled = true;
    world.Step(1.0f / 30.0f);
    // Now enabled, off with its budget of 2 joins the first two passes right after z.
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "y", "z", "off", "x", "z", "off", "z", "force"}));
}

TEST(PhysicsWorld, SticksAreSatisfiedOnceAStepInListOrderAndForcesSeeTheResult) {
    PhysicsWorld world;
    // A chain a-b-c, both sticks stretched from rest length 10 to 20.
    Particle* a = world.AddParticle(std::make_unique<Particle>(Vector2(0, 0)));
    Particle* b = world.AddParticle(std::make_unique<Particle>(Vector2(20, 0)));
    Particle* c = world.AddParticle(std::make_unique<Particle>(Vector2(40, 0)));
    // Adding each stick puts it on both ends' constraints lists, so b, shared by both sticks, ends
    // with two, as checked below.
    world.AddConstraint(std::make_unique<StickConstraint>(a, b, 10.0f));
    world.AddConstraint(std::make_unique<StickConstraint>(b, c, 10.0f));
    std::vector<std::string> journal;
    auto* force = static_cast<RecordingForce*>(world.AddForce(std::make_unique<RecordingForce>(journal, b)));

    world.Step(1.0f / 30.0f);
    // First a-b: each end moves half of the error of 10, so b comes to 15;
    // then b-c (error 15): b moves 7.5 on to 22.5, c back to 32.5.
    EXPECT_EQ(a->position, Vector2(5, 0));
    EXPECT_EQ(b->position, Vector2(22.5f, 0));
    EXPECT_EQ(c->position, Vector2(32.5f, 0));
    // The force ran after both sticks, so it saw b's final 22.5.
    EXPECT_EQ(force->seen, b->position);
    EXPECT_EQ(a->constraints.size(), 1u);
    EXPECT_EQ(b->constraints.size(), 2u);
}

TEST(PhysicsWorld, StickLeavesDisabledEndsAlone) {
    PhysicsWorld world;
    Particle* a = world.AddParticle(std::make_unique<Particle>(Vector2(0, 0)));
    Particle* b = world.AddParticle(std::make_unique<Particle>(Vector2(30, 0)));
    world.AddConstraint(std::make_unique<StickConstraint>(a, b, 10.0f));
    // Disabling one end stops the whole stick: a, though free and the stick stretched from 10 to
    // 30, stays where it was.
    b->enabled = false;
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(a->position, Vector2(0, 0));
    EXPECT_EQ(b->position, Vector2(30, 0));
}

TEST(PhysicsWorld, CoincidingStickEndsArePushedApartAtRandom) {
    struct Case {
        int r1, r2;       // drawn in this order
        Vector2 push;     // R*(r2 mod 20 - 10)/4, R*(r1 mod 20 - 10)/4 with R = 10
    };
    // For r1 = 37 and r2 = 5: x = 10 · (5 mod 20 - 10) / 4 = -12.5 and y = 10 · (37 mod 20 - 10) /
    // 4 = 17.5, so the second draw sets x.
    const Case cases[] = {
        {37, 5, {-12.5f, 17.5f}},
        {0, 19, {22.5f, -25.0f}},
        {123456, 654321, {-22.5f, 15.0f}},
    };
    for (const Case& c : cases) {
        PhysicsWorld world;
        // A fresh world per case, so the draws start at r1; a step that drew a third number would
        // throw from the sequence.
        world.SetRandomSource(Sequence({c.r1, c.r2}));
        Particle* a = world.AddParticle(std::make_unique<Particle>(Vector2(5, 5)));
        Particle* b = world.AddParticle(std::make_unique<Particle>(Vector2(5, 5)));
        world.AddConstraint(std::make_unique<StickConstraint>(a, b, 10.0f));
        world.Step(1.0f / 30.0f);
        EXPECT_EQ(a->position, Vector2(5, 5) + c.push) << c.r1 << " " << c.r2;
        EXPECT_EQ(b->position, Vector2(5, 5) - c.push) << c.r1 << " " << c.r2;
    }
}

TEST(PhysicsWorld, DefaultRandomSourceIsTheStandardGenerator) {
    std::srand(2024);
    const int r1 = std::rand();
    const int r2 = std::rand();
    const Vector2 push(10.0f * static_cast<float>(r2 % 20 - 10) * 0.25f,
                       10.0f * static_cast<float>(r1 % 20 - 10) * 0.25f);
    // Reseeding with the same value makes the world, which has no source set, draw through
    // std::rand the same two numbers as above; both ends start at the origin, so each position is
    // plus or minus the push.
    std::srand(2024);
    PhysicsWorld world;
    Particle* a = world.AddParticle(std::make_unique<Particle>(Vector2(0, 0)));
    Particle* b = world.AddParticle(std::make_unique<Particle>(Vector2(0, 0)));
    world.AddConstraint(std::make_unique<StickConstraint>(a, b, 10.0f));
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(a->position, push);
    EXPECT_EQ(b->position, -push);
}

TEST(PhysicsWorld, FiltersHaveKeysFromOneAndAreAllAsked) {
    PhysicsWorld world;
    Particle* first = world.AddParticle(std::make_unique<Particle>(Vector2()));
    Particle* second = world.AddParticle(std::make_unique<Particle>(Vector2()));
    Particle* off = world.AddParticle(std::make_unique<Particle>(Vector2()));
    off->enabled = false;
    int asked = 0;
    const auto k1 = world.AddFilter([&](Particle& p, const Vector2&) { ++asked; return &p == first; });
    // Like a rolling object: takes only the x part of what is offered.
    const auto k2 = world.AddFilter([&](Particle& p, const Vector2& a) {
        ++asked;
        if (&p != first) return false;
        p.acceleration += Vector2(a.x, 0);
        return true;
    });
    EXPECT_EQ(k1, 1);
    EXPECT_EQ(k2, 2);

    // A filter returning true keeps the world from adding the acceleration itself: first gets
    // nothing from k1 and only the x part from k2, second, claimed by neither, gets all of (3, 4),
    // and the disabled particle is offered to no filter.
    world.AccelerateAll(Vector2(3, 4));
    EXPECT_EQ(asked, 4);  // both filters for each enabled particle
    EXPECT_EQ(first->acceleration, Vector2(3, 0));
    EXPECT_EQ(second->acceleration, Vector2(3, 4));
    EXPECT_EQ(off->acceleration, Vector2(0, 0));

    world.RemoveFilter(k1);
    world.RemoveFilter(42);  // unknown keys change nothing
    EXPECT_EQ(world.FilterCount(), 1u);
    // Keys keep counting after a removal: key 1 is gone, yet the next filter gets 3.
    EXPECT_EQ(world.AddFilter([](Particle&, const Vector2&) { return false; }), 3);
}

TEST(PhysicsWorld, RemovingAParticleTakesItsConstraintsAlong) {
    PhysicsWorld world;
    Particle* a = world.AddParticle(std::make_unique<Particle>(Vector2(0, 0)));
    Particle* b = world.AddParticle(std::make_unique<Particle>(Vector2(0, 20)));
    world.AddConstraint(std::make_unique<StickConstraint>(a, b, 10.0f));
    // Removing a takes the stick with it and off b's list, so the next Step leaves b at (0, 20)
    // instead of pulling it to within 10 of a.
    world.RemoveParticle(a);
    EXPECT_EQ(world.ParticleCount(), 1u);
    EXPECT_EQ(world.ConstraintCount(), 0u);
    EXPECT_TRUE(b->constraints.empty());
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(b->position, Vector2(0, 20));
}

TEST(PhysicsWorld, PhysicsRowCreatesAndDeletesTheWorld) {
    for (const SubsystemRow& row : GameSubsystemRows()) {
        if (row.name != "Physics") continue;
        // The global world must not exist before start, so no earlier test may leave it running;
        // stop must delete it and set it back to null.
        ASSERT_EQ(GetPhysicsWorld(), nullptr);
        ASSERT_TRUE(row.start());
        ASSERT_NE(GetPhysicsWorld(), nullptr);
        EXPECT_EQ(GetPhysicsWorld()->ParticleCount(), 0u);
        EXPECT_EQ(GetPhysicsWorld()->ForceCount(), 0u);
        ASSERT_TRUE(row.stop());
        EXPECT_EQ(GetPhysicsWorld(), nullptr);
        return;
    }
    FAIL() << "no Physics row";
}

}  // namespace
}  // namespace zubo
