/*
 * Tests when a body's collision mask is rebuilt from the frame it shows, and how a mask can be
 * built only when it is first read. CheckDue staggers checks by id over a three-step cycle, and a
 * forced check makes every step due. On a due step, Check rebuilds only if the frame, facing,
 * mirroring or tile count differs from the last build, which is recorded in BuiltFrame,
 * BuiltFlipped and BuiltTiles. Picking tests choose between the body's mask and the visible frame.
 * The MaskWhenRead tests check that a deferred mask uses the frame's pixels as they were when it
 * was asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/CollisionState.h"
#include "physics/MaskBuilder.h"
#include "physics/PixelCollision.h"
#include "physics/PhysicsWorld.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

TEST(CollisionState, EveryBodyIsCheckedEveryThirdStepInTurnByItsId) {
    // The id sets the first check; every body is then checked every third
    // step, whatever its id.
    const std::vector<std::string> expected = {"..#..#..#", ".#..#..#.", "#..#..#..", "..#..#..#"};
    // Each id gets a fresh state, so its pattern starts at step 0. Ids 0 and 3 give the same
    // string, so the phase repeats every three ids: id 1 is first due at step 1, and id 0 at step
    // 2.
    for (std::int32_t id = 0; id < 4; ++id) {
        CollisionState state;
        std::string due;
        for (int step = 0; step < 9; ++step) due += state.CheckDue(id) ? '#' : '.';
        EXPECT_EQ(due, expected[static_cast<std::size_t>(id)]) << "id " << id;
    }
    CollisionState forced;
    // With the force flag set, CheckDue is true at every step whatever the id.
    forced.SetForceCheck(true);
    for (int step = 0; step < 4; ++step) EXPECT_TRUE(forced.CheckDue(0));
}

class CollisionStateTest : public testing::Test {
protected:
    // Splits a bitmask into tiles equal parts across its width: an 8-wide mask with tiles 2 gives
    // tiles 4 wide and 2 high. The trailing false is the mirroring flag.
    CollisionView View(const void* frame, const Bitmask& pixels, int tiles = 1) {
        return CollisionView{frame, MaskFrame{pixels.Bits(), pixels.Width() / static_cast<std::uint32_t>(tiles),
                                               pixels.Height(), tiles},
                             false};
    }

    PhysicsWorld world_;
    Body body_{world_, Vector2(100, 100)};
    // The left half is set and the right half clear, so any turn or mirror shows in which pixels
    // are set.
    const Bitmask wide_ = test::MaskFromArt({"####....", "####...."});
    // Only their addresses matter: they serve as two distinct frame identities.
    int frameA_ = 0, frameB_ = 0;
};

TEST_F(CollisionStateTest, RebuildsOnlyWhenFrameOrFacingChanged) {
    CollisionState state;
    const CollisionView a = View(&frameA_, wide_);
    state.Build(body_, a);
    ASSERT_NE(body_.Shape().Mask(), nullptr);
    EXPECT_EQ(body_.Shape().Mask()->Width(), 8u);
    EXPECT_EQ(state.BuiltFrame(), &frameA_);

    // A forced check runs at every step.
    state.SetForceCheck(true);
    // Checks are forced, but nothing changed since Build, so nothing is rebuilt.
    EXPECT_FALSE(state.Check(body_, 2, a));
    // Facing (0, 1) turns the 8 by 2 mask a quarter, so its width becomes 2.
    body_.SetFacing(Vector2(0, 1));
    EXPECT_TRUE(state.Check(body_, 2, a));
    EXPECT_EQ(body_.Shape().Mask()->Width(), 2u);  // turned a quarter
    EXPECT_FALSE(state.Check(body_, 2, a));
    // The view differs only in its frame pointer, and that alone triggers a rebuild.
    EXPECT_TRUE(state.Check(body_, 2, View(&frameB_, wide_)));
    EXPECT_EQ(state.BuiltFrame(), &frameB_);

    // Between checks a change waits for the next one (id 0: every third step).
    CollisionState slow;
    slow.Build(body_, a);
    body_.SetFacing(Vector2(1, 0));
    // With id 0 only the third step is due, so the facing change is applied on the third call.
    EXPECT_FALSE(slow.Check(body_, 0, a));
    EXPECT_FALSE(slow.Check(body_, 0, a));
    EXPECT_TRUE(slow.Check(body_, 0, a));
}

TEST_F(CollisionStateTest, MirroringOrTilesChangedAlsoRebuild) {
    const Bitmask tile = test::MaskFromArt({"##..", "##.."});
    const MaskFrame one{tile.Bits(), 4, 2, 1};
    // Same pixels with three tiles of 4 by 2: the built mask is 12 wide, the tiles side by side.
    const MaskFrame three{tile.Bits(), 4, 2, 3};
    struct Case {
        const char* name;
        CollisionView next;
        std::uint32_t width;
        bool leftSet;  // the top-left pixel after the rebuild
    };
    const std::vector<Case> cases = {
        {"mirrored", CollisionView{&frameA_, one, true}, 4, false},
        {"three tiles", CollisionView{&frameA_, three, false}, 12, true},
        {"three tiles mirrored", CollisionView{&frameA_, three, true}, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionState state;
        const CollisionView plain{&frameA_, one, false};
        state.Build(body_, plain);
        state.SetForceCheck(true);
        // Every case starts from a plain build with the top-left pixel set, so a change in leftSet
        // shows the rebuild happened.
        ASSERT_TRUE(body_.Shape().Mask()->Get(0, 0));
        EXPECT_FALSE(state.Check(body_, 2, plain));
        // Same frame, same facing: only the mirroring or the tiles differ.
        EXPECT_TRUE(state.Check(body_, 2, c.next));
        EXPECT_EQ(body_.Shape().Mask()->Width(), c.width);
        EXPECT_EQ(body_.Shape().Mask()->Get(0, 0), c.leftSet);
        EXPECT_EQ(state.BuiltFlipped(), c.next.flipped);
        EXPECT_EQ(state.BuiltTiles(), c.next.pixels.numTiles);
        // The new view is now recorded as built, so checking it again does not rebuild.
        EXPECT_FALSE(state.Check(body_, 2, c.next));
    }
}

TEST_F(CollisionStateTest, TiledFramesPutTheMaskCentreAlongTheFacing) {
    CollisionState state;
    state.Build(body_, View(&frameA_, wide_, 2));  // two tiles of 4 by 2
    // The offset (2, 0) added to the body's place (100, 100) gives the mask centre (102, 100).
    EXPECT_EQ(body_.Shape().Offset(), Vector2(2, 0));
    EXPECT_EQ(body_.Shape().MaskCentre(), Vector2(102, 100));
}

TEST_F(CollisionStateTest, WithoutAFrameTheMaskStays) {
    CollisionState state;
    state.Build(body_, View(&frameA_, wide_));
    // An empty view has no frame, so Build leaves both the mask and BuiltFrame unchanged.
    state.Build(body_, CollisionView{});
    ASSERT_NE(body_.Shape().Mask(), nullptr);
    EXPECT_EQ(body_.Shape().Mask()->Width(), 8u);
    EXPECT_EQ(state.BuiltFrame(), &frameA_);
}

TEST_F(CollisionStateTest, PickingUsesTheBodyMaskOrTheVisibleFrame) {
    CollisionState state;
    state.Build(body_, View(&frameA_, wide_));
    // The mask covers x 96..104, y 99..101; its left half is set.
    EXPECT_TRUE(state.PointIn(body_, true, CollisionView{}, Vector2(97, 100)));
    // x 102 falls in the clear right half.
    EXPECT_FALSE(state.PointIn(body_, true, CollisionView{}, Vector2(102, 100)));

    // Showing a different frame than it collides with: the shown one counts.
    const Bitmask mirrored = test::MaskFromArt({"....####", "....####"});
    // With the body's mask not chosen, the visible mirrored frame is tested instead, so the set
    // and clear halves swap.
    EXPECT_FALSE(state.PointIn(body_, false, View(&frameB_, mirrored), Vector2(97, 100)));
    EXPECT_TRUE(state.PointIn(body_, false, View(&frameB_, mirrored), Vector2(102, 100)));
    // With neither the body's mask chosen nor a frame shown, no point counts as inside.
    EXPECT_FALSE(state.PointIn(body_, false, CollisionView{}, Vector2(102, 100)));
    // The body's own mask is untouched.
    EXPECT_TRUE(body_.Shape().Mask()->Get(0, 0));
}

TEST_F(CollisionStateTest, CopiesKeepWhatWasBuiltButNotTheReports) {
    CollisionState state;
    state.Build(body_, View(&frameA_, wide_));
    state.SetForceCheck(true);
    state.Reports().Add(CollisionReport{});
    // The copy keeps the built frame and the force flag but starts with empty reports.
    const CollisionState copy(state);
    EXPECT_EQ(copy.BuiltFrame(), &frameA_);
    EXPECT_TRUE(copy.ForceCheck());
    EXPECT_EQ(copy.Reports().HistoryCount(), 0u);
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// A mask asked for is turned only when first read, but is the mask the
// frame gave when it was asked for: its size and offset are known at once,
// and a frame that changes or goes meanwhile does not change it.
TEST(MaskWhenRead, IsTheMaskOfTheFrameAsItWasWhenAskedFor) {
    // The art is asymmetric in both axes, so a wrong turn or mirror changes the picture.
    const std::vector<std::string> art = {"##########", "##........", "##.......#", "##......##"};
    const struct {
        Vector2 facing;
        bool flipped;
        int tiles;
    } cases[] = {{Vector2(1, 0), false, 1}, {Vector2(0.6f, 0.8f), false, 1}, {Vector2(-0.28f, -0.96f), true, 1},
                 {Vector2(0.8f, -0.6f), false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing.x << "," << c.facing.y << " tiles " << c.tiles);
        std::vector<std::string> row;
        // With two tiles each row is doubled to 20 wide, while the MaskFrame still gives 10 per
        // tile.
        for (const std::string& line : art) row.push_back(c.tiles == 2 ? line + line : line);
        Bitmask frame = test::MaskFromArt(row);
        const MaskFrame pixels{frame.Bits(), 10, frame.Height(), c.tiles};

        Bitmask expected;
        // Building at once gives the reference mask and offset that the deferred build must match.
        const Vector2 expectedOffset = BuildMask(pixels, c.facing, c.flipped, expected);

        PixelCollision shape(Vector2(5, 5));
        shape.BuildMaskWhenRead(pixels, c.facing, c.flipped);
        std::uint32_t width = 0, height = 0;
        // Size and offset are already known before anything reads the mask.
        ASSERT_TRUE(shape.MaskSize(width, height));
        EXPECT_EQ(width, expected.Width());
        EXPECT_EQ(height, expected.Height());
        EXPECT_EQ(shape.Offset().x, expectedOffset.x);
        EXPECT_EQ(shape.Offset().y, expectedOffset.y);

        frame.Clear();  // the frame's pixels change before anything reads the mask
        // This first read turns the mask; matching the reference shows the pixels were taken when
        // it was asked for, not after Clear.
        const Bitmask* turned = shape.Mask();
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(test::ArtFromMask(*turned), test::ArtFromMask(expected));
    }
}

TEST(MaskWhenRead, AMaskWrittenWholeReplacesATurnStillWaiting) {
    const Bitmask frame = test::MaskFromArt({"####....", "####...."});
    PixelCollision shape(Vector2(0, 0));
    std::uint32_t width = 0, height = 0;
    EXPECT_FALSE(shape.MaskSize(width, height));
    shape.BuildMaskWhenRead(MaskFrame{frame.Bits(), 8, 2, 1}, Vector2(0, 1), false);
    // Writing the mask through EnsureMask discards the pending turn, so the 3 by 3 hand-written
    // mask is what reads back.
    Bitmask& written = shape.EnsureMask();
    written.Resize(3, 3);
    written.Set(1, 1);
    EXPECT_EQ(test::ArtFromMask(*shape.Mask()), test::ArtFromMask(test::MaskFromArt({"...", ".#.", "..."})));
    shape.DropMask();
    // After DropMask no mask is pending or built, so MaskSize is false again.
    EXPECT_FALSE(shape.MaskSize(width, height));
}

}  // namespace
}  // namespace zubo
