/*
 * Tests PhysicsExtension on full Objects made from blueprints by the ObjectWorld fixture. It
 * covers the mass and mask given at creation, and copies that carry facing, tiles and mirroring
 * into their own matching mask. It also covers the rebuild check that Update runs on id-dependent
 * steps, and reports reaching Lua scripts. The same ObjectBlocked and PointOnObject as in the
 * StandIn tests run here on real objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/Body.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PhysicsExtension.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

using PhysicsExtensionTest = testing_support::ObjectWorld;

TEST_F(PhysicsExtensionTest, ObjectsGetTheirMaterialAndMaskWhenMade) {
    Object* crate = Create("crate");  // mass 5 in its blueprint
    ASSERT_NE(crate, nullptr);
    const Body& body = crate->GetBody();
    EXPECT_EQ(body.Mass(), 5.0f);
    ASSERT_NE(body.Shape().Mask(), nullptr);
    const Sprite* frame = crate->CurrentFrame();
    ASSERT_NE(frame, nullptr);
    // Unturned and untiled, the mask is exactly the frame's texture size, 64 pixels wide for the
    // crate.
    EXPECT_EQ(static_cast<int>(body.Shape().Mask()->Width()), frame->TextureWidth());
    EXPECT_EQ(static_cast<int>(body.Shape().Mask()->Height()), frame->TextureHeight());
    EXPECT_GT(body.Shape().Mask()->CountSet(), 0u);

    // Copies carry the settings and build their own mask.
    Object* copy = manager->CopyObject(*crate);
    EXPECT_EQ(copy->GetBody().Mass(), 5.0f);
    ASSERT_NE(copy->GetBody().Shape().Mask(), nullptr);
    EXPECT_EQ(copy->GetBody().Shape().Mask()->CountSet(), body.Shape().Mask()->CountSet());
}

TEST_F(PhysicsExtensionTest, ResetFitsTheMaskToWhereTheCopyStands) {
    Object* source = Create("crate");
    // An eighth of a turn: the 64-pixel square needs 64 × √2 ≈ 90.5 pixels, built as 90.
    source->SetFacing(Vector2(0.70710678f, 0.70710678f));
    source->Get<PhysicsExtension>()->BuildMask(source->GetBody(), CollisionViewOf(*source));
    ASSERT_EQ(source->GetBody().Shape().Mask()->Width(), 90u);
    source->Get<PhysicsExtension>()->Reports().Add(CollisionReport{});

    // The copy's mask fits the facing it took from its source.
    Object* copy = manager->CopyObject(*source);
    PhysicsExtension* physics = copy->Get<PhysicsExtension>();
    EXPECT_EQ(copy->GetBody().Shape().Mask()->Width(), 90u);
    physics->Reports().Add(CollisionReport{});
    // Reset clears the report history but keeps the mask fitted to the copy's turned facing, and
    // keeps the mass.
    physics->Reset();
    EXPECT_EQ(copy->GetBody().Shape().Mask()->Width(), 90u);
    EXPECT_EQ(physics->Reports().HistoryCount(), 0u);
    EXPECT_EQ(copy->GetBody().Mass(), 5.0f);
}

TEST_F(PhysicsExtensionTest, CopiesCollideAndArePickedWithTheirSourcesTilesAndMirroring) {
    Object* source = Create("crate");
    // (0.6, 0.8) is a unit vector at an angle no quarter turn reaches. With three tiles the turned
    // mask is well over 100 pixels wide.
    source->SetFacing(Vector2(0.6f, 0.8f));
    source->SetNumTiles(3);
    source->SetFlipped(true);
    source->Get<PhysicsExtension>()->RebuildMask();
    const Bitmask& wanted = *source->GetBody().Shape().Mask();
    ASSERT_GT(wanted.Width(), 100u);  // three tiles, turned

    Object* copy = manager->CopyObject(*source);
    const Bitmask& mask = *copy->GetBody().Shape().Mask();
    ASSERT_EQ(mask.Width(), wanted.Width());
    ASSERT_EQ(mask.Height(), wanted.Height());
    // Compares the raw mask words, so every pixel must match, not just the size.
    EXPECT_EQ(std::vector<std::uint32_t>(mask.Words(), mask.Words() + mask.WordCount()),
              std::vector<std::uint32_t>(wanted.Words(), wanted.Words() + wanted.WordCount()));
    EXPECT_EQ(copy->GetBody().Shape().Offset(), source->GetBody().Shape().Offset());
    const CollisionState& state = copy->Get<PhysicsExtension>()->State();
    EXPECT_TRUE(state.BuiltFlipped());
    EXPECT_EQ(state.BuiltTiles(), 3);
}

TEST_F(PhysicsExtensionTest, UpdatesRebuildTheMaskWhenTilesOrMirroringChange) {
    Object* crate = Create("crate");  // id 0: checked every third step
    crate->SetUpdate(true);
    ASSERT_EQ(crate->GetBody().Shape().Mask()->Width(), 64u);
    crate->SetNumTiles(2);
    // Three steps cover one check step for id 0, so the two tiles have taken effect: 2 × 64 = 128.
    for (int step = 0; step < 3; ++step) crate->Update(1.0f / 30.0f);
    EXPECT_EQ(crate->GetBody().Shape().Mask()->Width(), 128u);
    crate->SetFlipped(true);
    for (int step = 0; step < 3; ++step) crate->Update(1.0f / 30.0f);
    EXPECT_TRUE(crate->Get<PhysicsExtension>()->State().BuiltFlipped());
}

TEST_F(PhysicsExtensionTest, UpdatesRebuildTheMaskAfterATurnOnTheirSteps) {
    Object* crate = Create("crate");  // id 0: checked every third step
    ASSERT_EQ(crate->Id(), 0);
    crate->SetUpdate(true);
    const std::uint32_t width = crate->GetBody().Shape().Mask()->Width();
    ASSERT_EQ(width, 64u);

    // An eighth of a turn: the turned square needs 64 x sqrt(2) pixels.
    crate->SetFacing(Vector2(0.70710678f, 0.70710678f));
    // The first two steps are not check steps, so the width stays 64 until the third.
    crate->Update(1.0f / 30.0f);
    crate->Update(1.0f / 30.0f);
    EXPECT_EQ(crate->GetBody().Shape().Mask()->Width(), width);
    crate->Update(1.0f / 30.0f);
    EXPECT_EQ(crate->GetBody().Shape().Mask()->Width(), 90u);
    EXPECT_EQ(crate->GetBody().Shape().Mask()->Height(), 90u);
}

TEST_F(PhysicsExtensionTest, CollisionPassReportsToScripts) {
    Object* first = Create("crate");
    Object* second = Create("crate");
    first->ForcePosition(Vector2(100, 100));
    second->ForcePosition(Vector2(105, 100));
    // RefreshShape moves each shape to its forced position. At 5 pixels apart the two crates
    // overlap.
    for (Object* o : {first, second}) o->GetBody().RefreshShape();

    std::vector<CollisionReport> world;
    DetectObjectCollisions(std::vector<Object*>{first, second}, &world);
    ASSERT_EQ(world.size(), 1u);

    // A script of the second object reads its reports: ids from its side.
    ASSERT_TRUE(second->Script().Data().RunString(
        "local reports = this:GetCollisionReports()\n"
        "count = 0\n"
        "for i, r in ipairs(reports) do count = count + 1; mine = r.id_1; theirs = r.id_2 end"));
    // −1 stays put if a global is missing, so a script that ran no loop fails the checks.
    double count = -1, mine = -1, theirs = -1;
    second->Script().Data().GetNumber("count", count);
    second->Script().Data().GetNumber("mine", mine);
    second->Script().Data().GetNumber("theirs", theirs);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mine, second->Id());
    EXPECT_EQ(theirs, first->Id());
}

TEST_F(PhysicsExtensionTest, PlacementCheckAndPickingOnObjects) {
    Object* dragged = Create("crate");
    Object* wall = Create("crate");
    for (Object* o : {dragged, wall})
        o->Get<LevelEditorExtension>()->GetSettings().blocksItems = true;
    dragged->ForcePosition(Vector2(100, 100));
    wall->ForcePosition(Vector2(110, 100));
    const std::vector<Object*> inPlay = {dragged, wall};
    EXPECT_TRUE(ObjectBlocked(*dragged, inPlay));
    // After the move the wall's shape is refreshed so the check sees it 490 pixels away.
    wall->ForcePosition(Vector2(600, 100));
    wall->GetBody().RefreshShape();
    EXPECT_FALSE(ObjectBlocked(*dragged, inPlay));

    // The wall's centre at (600, 100) lies on the crate; the old spot no longer does.
    EXPECT_TRUE(PointOnObject(*wall, Vector2(600, 100)));
    EXPECT_FALSE(PointOnObject(*wall, Vector2(100, 100)));
}

}  // namespace
}  // namespace zubo
