#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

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

}  // namespace
}  // namespace zubo
