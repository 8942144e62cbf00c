#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "physics/Collide.h"
#include "physics/CollisionDetection.h"
#include "physics/PhysicsWorld.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

struct Scene {
    PhysicsWorld world;
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<CollisionReports>> reports;
    std::vector<Collider> colliders;

    Body& Add(std::int32_t id, Vector2 previous, Vector2 now, bool masked = true, bool reported = true) {
        bodies.push_back(std::make_unique<Body>(world, previous));
        Body& body = *bodies.back();
        body.SetPosition(now);
        if (masked) body.Shape().EnsureMask() = test::SolidMask(8, 8);
        reports.push_back(reported ? std::make_unique<CollisionReports>() : nullptr);
        colliders.push_back(Collider{&body, id, reports.back().get()});
        return body;
    }
};

TEST(DetectCollisions, ReportsEachHitToTheWorldAndToBothObjects) {
    Scene scene;
    scene.Add(3, Vector2(0, 0), Vector2(4, 0)).SetRestitution(1);   // runs into 7
    scene.Add(7, Vector2(10, 0), Vector2(10, 0)).SetRestitution(1);
    scene.Add(9, Vector2(100, 0), Vector2(100, 0));                  // far away
    scene.Add(11, Vector2(4, 0), Vector2(4, 0), false);              // on top of 3, no mask
    scene.Add(12, Vector2(6, 2), Vector2(6, 2), true, false);        // on 7 (refused by the filter), and 3
    // An old report that the step must clear.
    scene.reports[2]->Add(CollisionReport{});

    std::vector<CollisionReport> world;
    DetectionStats stats;
    std::vector<std::pair<std::size_t, std::size_t>> asked;
    DetectCollisions(
        scene.colliders,
        [&asked](std::size_t i, std::size_t j) {
            asked.emplace_back(i, j);
            return !(i == 1 && j == 4);
        },
        &world, &stats);

    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0].id1, 3);
    EXPECT_EQ(world[0].id2, 7);
    EXPECT_EQ(world[0].relativeVelocity, Vector2(4, 0));
    // 3 came to rest, and now lies on the object without physics reports.
    EXPECT_EQ(world[1].id1, 3);
    EXPECT_EQ(world[1].id2, 12);
    EXPECT_EQ(stats.hits, 2u);
    // The filter is asked only about masked pairs whose boxes meet.
    EXPECT_EQ(asked, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 1}, {0, 4}, {1, 4}}));
    EXPECT_EQ(stats.pairsAllowed, 2u);

    const auto of3 = scene.reports[0]->StepReports();
    ASSERT_EQ(of3.size(), 2u);
    EXPECT_EQ(of3[0].id2, 12);  // newest first
    EXPECT_EQ(of3[1].id2, 7);
    const auto of7 = scene.reports[1]->History();
    ASSERT_EQ(of7.size(), 1u);
    EXPECT_EQ(of7[0].id1, 7);
    EXPECT_EQ(of7[0].id2, 3);
    EXPECT_EQ(of7[0].relativeVelocity, Vector2(-4, 0));
    EXPECT_EQ(of7[0].collisionPoint, world[0].collisionPoint);
    EXPECT_EQ(scene.reports[2]->StepCount(), 0u);
    EXPECT_EQ(scene.reports[3]->StepCount(), 0u);
}

// The pass written out pair by pair: every pair i < j in list order, a box
// test in the same arithmetic, the filter, the narrow phase and the
// response, the boxes read afresh from the bodies for every pair.
void PassPairByPair(const std::vector<Collider>& colliders, const PairFilter& allowed,
                    std::vector<CollisionReport>& world) {
    for (const Collider& c : colliders)
        if (c.reports) c.reports->BeginStep();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Body& a = *colliders[i].body;
            Body& b = *colliders[j].body;
            const Bitmask* ma = a.Shape().Mask();
            const Bitmask* mb = b.Shape().Mask();
            if (!ma || !mb) continue;
            const Vector2 ca = a.Shape().MaskCentre(), cb = b.Shape().MaskCentre();
            if (!(std::fabs(ca.y - cb.y) <= (static_cast<float>(ma->Height()) + static_cast<float>(mb->Height())) / 2.0f) ||
                !(std::fabs(ca.x - cb.x) <= (static_cast<float>(ma->Width()) + static_cast<float>(mb->Width())) / 2.0f))
                continue;
            if (!allowed(i, j)) continue;
            const Contact contact = FindContact(a, b, ResponseMoves(a, b, false));
            if (!contact.hit) continue;
            const CollisionResult hit = Respond(a, b, contact, false);
            const CollisionReport report = ReportHit(colliders[i].id, a, colliders[j].id, b, hit);
            world.push_back(report);
            if (colliders[i].reports) colliders[i].reports->Add(report);
            if (colliders[j].reports) colliders[j].reports->Add(report.ForOther());
        }
    }
}

// A crowd of bodies of many sizes, moving, heaped so that many boxes meet
// and responses move bodies into and out of the boxes of those after them;
// some without a mask, some at no place at all.
void Crowd(Scene& scene, unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(0.0f, 120.0f), move(-6.0f, 6.0f);
    std::uniform_int_distribution<std::uint32_t> side(1, 40);
    for (int n = 0; n < count; ++n) {
        const Vector2 now(place(random), place(random) / 2.0f);
        const Vector2 before = now - Vector2(move(random), move(random));
        const bool masked = n % 11 != 5;
        Body& body = scene.Add(n + 1, before, now, masked, n % 7 != 3);
        if (masked) body.Shape().EnsureMask() = test::SolidMask(side(random), side(random));
        body.SetRestitution(static_cast<float>(n % 4) / 4.0f);
        if (n % 9 == 0) body.SetMass(0.0f);
        if (n == count / 2) body.SetPosition(Vector2(std::numeric_limits<float>::quiet_NaN(), 10.0f));
    }
}

TEST(DetectCollisions, AnswersAsThePassWrittenOutPairByPair) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const int count = 3 + static_cast<int>(seed) * 9;  // groups of every length
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << count << " bodies");
        Scene fast, written;
        Crowd(fast, seed, count);
        Crowd(written, seed, count);
        std::vector<std::pair<std::size_t, std::size_t>> askedFast, askedWritten;
        const auto filter = [](std::vector<std::pair<std::size_t, std::size_t>>& asked) {
            return [&asked](std::size_t i, std::size_t j) {
                asked.emplace_back(i, j);
                return (i + 2 * j) % 5 != 0;
            };
        };
        std::vector<CollisionReport> worldFast, worldWritten;
        DetectionStats stats;
        DetectCollisions(fast.colliders, filter(askedFast), &worldFast, &stats);
        PassPairByPair(written.colliders, filter(askedWritten), worldWritten);

        EXPECT_EQ(askedFast, askedWritten);
        EXPECT_GE(worldWritten.size(), static_cast<std::size_t>(count) / 4);  // heaped enough to test anything
        ASSERT_EQ(worldFast.size(), worldWritten.size());
        EXPECT_EQ(stats.hits, worldWritten.size());
        for (std::size_t k = 0; k < worldFast.size(); ++k) {
            EXPECT_EQ(worldFast[k].id1, worldWritten[k].id1) << "report " << k;
            EXPECT_EQ(worldFast[k].id2, worldWritten[k].id2) << "report " << k;
            EXPECT_EQ(worldFast[k].collisionPoint, worldWritten[k].collisionPoint) << "report " << k;
            EXPECT_EQ(worldFast[k].relativeVelocity, worldWritten[k].relativeVelocity) << "report " << k;
        }
        for (std::size_t n = 0; n < fast.bodies.size(); ++n) {
            const Vector2 a = fast.bodies[n]->Position(), b = written.bodies[n]->Position();
            // Bit for bit, the place at no place included.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "body " << n;
        }
    }
}

}  // namespace
}  // namespace zubo
