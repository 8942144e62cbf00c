#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/Collide.h"
#include "physics/PhysicsWorld.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

using test::MaskFromArt;
using test::SolidMask;

// A body whose shape moved from `previous` to `now` in the last step.
std::unique_ptr<Body> MovingBody(PhysicsWorld& world, Vector2 previous, Vector2 now, const Bitmask& mask) {
    auto body = std::make_unique<Body>(world, previous);
    body->SetPosition(now);
    body->Shape().EnsureMask() = mask;
    return body;
}

// The velocity the contact gave: the rear particle's, which a turn of the
// facing leaves alone.
Vector2 Moving(const Body& body) { return body.Rear().position - body.Rear().previousPosition; }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(Collide, HeadOnBlocksMeetWhereTheyFirstTouch) {
    // A (8 by 8) moved from x 0 to 4 into B (8 by 8) resting at x 10.
    PhysicsWorld world;
    auto a = MovingBody(world, Vector2(0, 0), Vector2(4, 0), SolidMask(8, 8));
    auto b = MovingBody(world, Vector2(10, 0), Vector2(10, 0), SolidMask(8, 8));

    const CollisionResult hit = Collide(*a, *b, false);

    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.count, 16u);                  // two columns of eight
    EXPECT_EQ(hit.point, Vector2(6.5f, -0.5f));  // their mean pixel
    // Bisection finds the last free placement: A's corner at x -2, two
    // columns short of B's.
    EXPECT_NEAR(a->Position().x, 2.0f, 1e-5f);
    EXPECT_EQ(a->Position().y, 0.0f);
    EXPECT_EQ(b->Position(), Vector2(10, 0));
    EXPECT_FALSE(Overlaps(*a, *b));
    // Equal masses, no bounce: both go on at half the speed.
    EXPECT_EQ(Moving(*a), Vector2(2, 0));
    EXPECT_EQ(Moving(*b), Vector2(2, 0));
    // The contact lies a little above the line of motion: A turns one way,
    // B the other.
    EXPECT_NEAR(a->Turned(), std::acos(10.0 / (4.0 * std::sqrt(6.5))) * 0.01 * 2.0, 1e-6);
    EXPECT_NEAR(b->Turned(), -std::acos(14.0 / (4.0 * std::sqrt(12.5))) * 0.01 * 2.0, 1e-6);
    ASSERT_EQ(a->Shape().Contacts().size(), 1u);
    EXPECT_EQ(a->Shape().Contacts()[0].normal, Vector2(1, 0));
    EXPECT_EQ(b->Shape().Contacts()[0].normal, Vector2(1, 0));
}

TEST(Collide, VelocitiesFollowMassAndRestitution) {
    struct Case {
        const char* name;
        float massA, massB, restitutionA, restitutionB;
        bool physicsB;
        Vector2 velocityA, velocityB;
    };
    const Case cases[] = {
        {"equal masses, no bounce", 10, 10, 0, 0, true, Vector2(2, 0), Vector2(2, 0)},
        {"equal masses, full bounce", 10, 10, 1, 1, true, Vector2(0, 0), Vector2(4, 0)},
        {"light onto heavy: shares 3/4 and 1/4", 10, 30, 0, 0, true, Vector2(1, 0), Vector2(1, 0)},
        {"light onto heavy, full bounce", 10, 30, 1, 1, true, Vector2(-2, 0), Vector2(2, 0)},
        {"onto an immovable body", 10, 0, 0, 0, true, Vector2(0, 0), Vector2(0, 0)},
        {"half bounce off an immovable body", 10, 0, 0.5f, 0, true, Vector2(-2, 0), Vector2(0, 0)},
        {"onto a body with physics off", 10, 10, 0, 0, false, Vector2(0, 0), Vector2(0, 0)},
        {"two immovable bodies keep going", 0, 0, 0, 0, true, Vector2(4, 0), Vector2(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        auto a = MovingBody(world, Vector2(0, 0), Vector2(4, 0), SolidMask(8, 8));
        auto b = MovingBody(world, Vector2(10, 0), Vector2(10, 0), SolidMask(8, 8));
        a->SetMass(c.massA);
        b->SetMass(c.massB);
        a->SetRestitution(c.restitutionA);
        b->SetRestitution(c.restitutionB);
        b->EnablePhysics(c.physicsB);

        ASSERT_TRUE(Collide(*a, *b, false).hit);
        EXPECT_NEAR((Moving(*a) - c.velocityA).Length(), 0.0f, 1e-5f);
        EXPECT_NEAR((Moving(*b) - c.velocityB).Length(), 0.0f, 1e-5f);
        EXPECT_TRUE(Finite(a->Position()) && Finite(b->Position()) && Finite(a->Facing()));
    }
}

TEST(Collide, BodiesAlreadyOverlappingAStepAgoArePushedApartAlongTheNormal) {
    PhysicsWorld world;
    auto a = MovingBody(world, Vector2(3, 0), Vector2(4, 0), SolidMask(8, 8));
    auto b = MovingBody(world, Vector2(10, 0), Vector2(10, 0), SolidMask(8, 8));

    ASSERT_TRUE(Collide(*a, *b, false).hit);
    // Half a unit each way per push, until the masks part.
    EXPECT_EQ(a->Position(), Vector2(3, 0));
    EXPECT_EQ(b->Position(), Vector2(11, 0));
    // Both leave slower than the resting speed and come to rest.
    EXPECT_EQ(Moving(*a), Vector2(0, 0));
    EXPECT_EQ(Moving(*b), Vector2(0, 0));
}

TEST(Collide, StillBodiesOnTopOfEachOtherStayFinite) {
    PhysicsWorld world;
    auto a = MovingBody(world, Vector2(5, 5), Vector2(5, 5), SolidMask(8, 8));
    auto b = MovingBody(world, Vector2(5, 5), Vector2(5, 5), SolidMask(8, 8));
    const CollisionResult hit = Collide(*a, *b, false);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.count, 64u);
    EXPECT_TRUE(Finite(a->Position()) && Finite(b->Position()));
    EXPECT_TRUE(Finite(a->Facing()) && Finite(b->Facing()));
    EXPECT_FALSE(Overlaps(*a, *b));
}

TEST(Collide, MissesLeaveTheBodiesAlone) {
    PhysicsWorld world;
    struct Case {
        const char* name;
        Vector2 positionB;
        Bitmask maskA, maskB;
    };
    const Case cases[] = {
        {"boxes apart", Vector2(20, 0), SolidMask(8, 8), SolidMask(8, 8)},
        {"boxes overlap, pixels do not", Vector2(2, 0), MaskFromArt({"#...", "#..."}), MaskFromArt({"...#", "...#"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = MovingBody(world, Vector2(-2, 0), Vector2(0, 0), c.maskA);
        auto b = MovingBody(world, c.positionB, c.positionB, c.maskB);
        EXPECT_FALSE(Collide(*a, *b, false).hit);
        EXPECT_FALSE(Overlaps(*a, *b));
        EXPECT_EQ(Moving(*a), Vector2(2, 0));
        EXPECT_TRUE(a->Shape().Contacts().empty());
    }
}

TEST(Collide, ImmovableBodiesAreReportedButNotMoved) {
    // Physics off, or mass 0 (immovable) with physics on, as fixed pieces
    // have in the first step of a run.
    struct Case {
        const char* name;
        bool physicsOff;
        bool query;
    };
    const Case cases[] = {{"physics off", true, false}, {"physics off, query", true, true}, {"mass 0", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        auto a = MovingBody(world, Vector2(0, 0), Vector2(4, 0), SolidMask(8, 8));
        auto b = MovingBody(world, Vector2(10, 0), Vector2(10, 0), SolidMask(8, 8));
        for (Body* body : {a.get(), b.get()}) {
            if (c.physicsOff) body->EnablePhysics(false);
            else body->SetMass(0.0f);
        }
        const CollisionResult hit = Collide(*a, *b, c.query);
        EXPECT_TRUE(hit.hit);
        EXPECT_EQ(hit.count, 16u);
        EXPECT_EQ(hit.point, Vector2(6.5f, -0.5f));
        EXPECT_EQ(a->Position(), Vector2(4, 0));
        EXPECT_EQ(b->Position(), Vector2(10, 0));
        EXPECT_TRUE(a->Shape().Contacts().empty());
        EXPECT_TRUE(b->Shape().Contacts().empty());
    }
}

TEST(Collide, MissingMaskNamesTheBody) {
    PhysicsWorld world;
    auto masked = MovingBody(world, Vector2(0, 0), Vector2(0, 0), SolidMask(8, 8));
    Body bare(world, Vector2(0, 0));
    for (bool bareFirst : {true, false}) {
        Body& first = bareFirst ? bare : *masked;
        Body& second = bareFirst ? *masked : bare;
        const std::string expected = bareFirst ? "object1" : "object2";
        try {
            Collide(first, second, false);
            ADD_FAILURE() << "no error";
        } catch (const MissingMaskError& e) {
            EXPECT_EQ(e.what(), expected);
            EXPECT_EQ(e.FirstBody(), bareFirst);
        }
        EXPECT_THROW(Overlaps(first, second), MissingMaskError);
    }
    EXPECT_FALSE(PointInBody(bare, Vector2(0, 0)));
    EXPECT_TRUE(PointInBody(*masked, Vector2(-4, -4)));
    EXPECT_FALSE(PointInBody(*masked, Vector2(4, 4)));
}

TEST(Collide, TiledBodiesAreSeparatedByTheirMaskCentres) {
    // A plank whose mask centre is 20 units ahead of its position.
    PhysicsWorld world;
    auto plank = MovingBody(world, Vector2(-20, 0), Vector2(-16, 0), SolidMask(48, 8));
    plank->Shape().SetOffset(Vector2(20, 0));
    auto block = MovingBody(world, Vector2(30, 0), Vector2(30, 0), SolidMask(8, 8));
    ASSERT_TRUE(Collide(*plank, *block, false).hit);
    // The mask centre went back from 4 to 2, so the body did too.
    EXPECT_NEAR(plank->Position().x, -18.0f, 1e-5f);
    EXPECT_FALSE(Overlaps(*plank, *block));
}

// A slab (4 by 24) settling at 0.2 per step onto a lift that rises at 6
// per step, under a slope of gradient m: the normal is about (-m, 1).
// With static friction 1 the slab sticks when |m| < 1 and slides when not.
TEST(Collide, SlowBodiesStickOnShallowSlopesAndSlideOnSteepOnes) {
    struct Case {
        float gradient;
        bool sticks;
    };
    for (const Case& c : {Case{0.25f, true}, Case{-0.25f, true}, Case{3.0f, false}, Case{-3.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "gradient " << c.gradient);
        Bitmask slope(60, 40);
        for (std::uint32_t y = 0; y < 40; ++y)
            for (std::uint32_t x = 0; x < 60; ++x)
                if (static_cast<float>(y) >= 20.0f + c.gradient * (static_cast<float>(x) - 30.0f)) slope.Set(x, y);

        PhysicsWorld world;
        // The slope's surface passes (100, 100); the slab's bottom is at 102.
        auto slab = MovingBody(world, Vector2(100, 89.8f), Vector2(100, 90), SolidMask(4, 24));
        auto lift = MovingBody(world, Vector2(100, 106), Vector2(100, 100), slope);
        lift->SetMass(0);
        slab->SetStaticFriction(1);
        lift->SetStaticFriction(1);

        ASSERT_TRUE(Collide(*slab, *lift, false).hit);
        const Vector2 n = slab->Shape().Contacts().at(0).normal;
        EXPECT_EQ(std::fabs(n.x) < std::fabs(n.y), c.sticks);
        if (c.sticks) {
            EXPECT_EQ(Moving(*slab), Vector2(0, 0));
        } else {
            // Pushed off along the normal, faster than the resting speed.
            EXPECT_GT(Moving(*slab).LengthSqr(), 0.8f);
            EXPECT_LT(Moving(*slab).Dot(n), 0.0f);
        }
        EXPECT_EQ(Moving(*lift), Vector2(0, -6));
    }
}

TEST(Collide, FrictionPushesAgainstTheSliding) {
    // A block sliding right along a floor that it sinks into by one row.
    PhysicsWorld world;
    auto block = MovingBody(world, Vector2(96, 96), Vector2(100, 98), SolidMask(8, 8));
    auto floor = MovingBody(world, Vector2(100, 105), Vector2(100, 105), SolidMask(64, 8));
    floor->SetMass(0);
    block->SetKineticFriction(0.2f);
    floor->SetKineticFriction(0.4f);
    ASSERT_TRUE(Collide(*block, *floor, false).hit);
    const ContactRecord& contact = block->Shape().Contacts().at(0);
    EXPECT_EQ(contact.normal, Vector2(0, 1));
    // Load 500, mean kinetic friction 0.3, against the motion to the right.
    EXPECT_NEAR(contact.acceleration.x, -150.0f, 1e-3f);
    EXPECT_EQ(contact.acceleration.y, 0.0f);
    // The normal part of the velocity is gone, the sliding stays.
    EXPECT_EQ(Moving(*block), Vector2(4, 0));
}

}  // namespace
}  // namespace zubo
