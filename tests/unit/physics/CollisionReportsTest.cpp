/*
 * Tests how one hit is recorded from each object's side and how a per-object report store keeps
 * reports across steps. A single collision between two bodies yields one report: the first object
 * stores it as is, and the second stores the mirrored copy from ForOther. The remaining tests
 * drive BeginStep, Add and ReadHistory in sequence. They check that the history comes back newest
 * first and holds at most the ten newest reports. The step list holds only what was added since
 * the last BeginStep, and a history is emptied only after it has been read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "physics/Collide.h"
#include "physics/CollisionReports.h"
#include "physics/PhysicsWorld.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

// The collision count doubles as a serial number, so the order in which reports come back can be
// read as a list of numbers.
CollisionReport Numbered(std::int32_t n) {
    CollisionReport report;
    report.collisionCount = n;
    report.id1 = 1;
    report.id2 = n;
    return report;
}

// Reduces reports to their collision counts in stored order, so one EXPECT_EQ compares a whole
// list.
std::vector<std::int32_t> Counts(const std::vector<CollisionReport>& reports) {
    std::vector<std::int32_t> counts;
    for (const CollisionReport& r : reports) counts.push_back(r.collisionCount);
    return counts;
}

TEST(CollisionReports, EachObjectHoldsThePairFromItsOwnSide) {
    // Object 3 runs into object 7 and bounces back: full restitution,
    // equal masses, so 3 stops and 7 leaves at 4 per step.
    PhysicsWorld world;
    Body three(world, Vector2(0, 0));
    three.SetPosition(Vector2(4, 0));
    Body seven(world, Vector2(10, 0));
    for (Body* body : {&three, &seven}) {
        body->Shape().EnsureMask() = test::SolidMask(8, 8);
        body->SetRestitution(1);
    }
    const CollisionResult hit = Collide(three, seven, false);
    ASSERT_TRUE(hit.hit);

    CollisionReports reportsOf3, reportsOf7;
    const CollisionReport report = ReportHit(3, three, 7, seven, hit);
    reportsOf3.Add(report);
    // ForOther swaps the ids and negates the relative velocity but keeps the point and count, as
    // the held7 checks below confirm.
    reportsOf7.Add(report.ForOther());

    ASSERT_EQ(reportsOf3.HistoryCount(), 1u);
    const CollisionReport& held3 = reportsOf3.HistoryReport(0);
    EXPECT_EQ(held3.id1, 3);
    EXPECT_EQ(held3.id2, 7);
    EXPECT_EQ(held3.relativeVelocity, Vector2(4, 0));
    EXPECT_EQ(held3.collisionCount, 16);
    EXPECT_EQ(held3.collisionPoint, hit.point);

    ASSERT_EQ(reportsOf7.StepCount(), 1u);
    const CollisionReport& held7 = reportsOf7.StepReport(0);
    EXPECT_EQ(held7.id1, 7);
    EXPECT_EQ(held7.id2, 3);
    EXPECT_EQ(held7.relativeVelocity, Vector2(-4, 0));
    EXPECT_EQ(held7.collisionCount, 16);
    EXPECT_EQ(held7.collisionPoint, hit.point);
}

TEST(CollisionReports, HistoryKeepsTheTenNewestNewestFirstUntilRead) {
    CollisionReports reports;
    for (int step = 1; step <= 12; ++step) {
        reports.BeginStep();
        reports.Add(Numbered(step));
    }
    // Twelve steps each add one report; only the last ten are kept, so counts 1 and 2 have dropped
    // out.
    const std::vector<std::int32_t> newestTen = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    EXPECT_EQ(Counts(reports.History()), newestTen);
    EXPECT_EQ(Counts(reports.StepReports()), std::vector<std::int32_t>{12});  // only this step's

    // Reading twice in one step gives the same list.
    EXPECT_EQ(Counts(reports.ReadHistory()), newestTen);
    EXPECT_EQ(Counts(reports.ReadHistory()), newestTen);
    EXPECT_TRUE(reports.HistoryWasRead());

    // The step after a read starts empty and gathers afresh.
    reports.BeginStep();
    // The history was read in the previous step, so BeginStep empties it along with the step list;
    // compare the next test, where unread history survives.
    EXPECT_EQ(reports.HistoryCount(), 0u);
    EXPECT_EQ(reports.StepCount(), 0u);
    EXPECT_FALSE(reports.HistoryWasRead());
    reports.Add(Numbered(13));
    reports.Add(Numbered(14));
    EXPECT_EQ(Counts(reports.ReadHistory()), (std::vector<std::int32_t>{14, 13}));
    EXPECT_EQ(Counts(reports.StepReports()), (std::vector<std::int32_t>{14, 13}));
    EXPECT_EQ(reports.StepReport(0).collisionCount, 14);
}

TEST(CollisionReports, UnreadHistoryOutlivesSteps) {
    CollisionReports reports;
    reports.BeginStep();
    reports.Add(Numbered(1));
    // Each BeginStep empties the step list, but report 1 stays in the history because nothing has
    // read it yet.
    reports.BeginStep();
    reports.BeginStep();
    EXPECT_EQ(reports.StepCount(), 0u);
    EXPECT_EQ(Counts(reports.ReadHistory()), std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace zubo
