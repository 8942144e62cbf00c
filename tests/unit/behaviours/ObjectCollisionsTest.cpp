/*
 * Exercises the object collision functions (mask building, the detection pass, the placement
 * check, picking and the rebuild check) on StandIn objects rather than full game objects. The same
 * functions take Object in the other test file, so they accept any type with the members StandIn
 * offers. Make gives each object a one-frame motion model from a fixture sprite and turns its body
 * physics off. Tests then add extensions configured from settings strings. BuildObjectMask must
 * run before a detection pass can see an object, except in ObjectBlocked, which builds a missing
 * mask itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/PositionExtension.h"
#include "data/LuaDataFile.h"
#include "behaviours/ObjectCollisions.h"
#include "physics/PhysicsWorld.h"
#include "unit/graphics/GraphicsTestSupport.h"
#include "unit/physics/MaskArt.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using graphics_test::Fixture;
using graphics_test::LogRecorder;
using graphics_test::NullEngine;

using testing_support::ReadSettings;

// Draws a mask as one string per row, '#' for a set pixel and '.' for a clear one, in the form the
// tests compare with test::ArtFromMask.
std::vector<std::string> Rows(const CollisionMask& mask) {
    std::vector<std::string> rows(mask.Height(), std::string(mask.Width(), '.'));
    for (std::uint32_t y = 0; y < mask.Height(); ++y)
        for (std::uint32_t x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) rows[y][x] = '#';
    return rows;
}

// An object as the collision code sees it: the members Object offers.
class StandIn {
public:
    StandIn(PhysicsWorld& world, std::int32_t id, std::string blueprint, Vector2 at)
        : id_(id), blueprint_(std::move(blueprint)), body_(world, at) {}

    std::int32_t Id() const { return id_; }
    Body& GetBody() { return body_; }
    const Body& GetBody() const { return body_; }
    const std::string& GetBlueprintName() const { return blueprint_; }
    // Linear search: the first extension of the asked type wins, and nullptr is how the collision
    // code learns an extension is absent, for example a missing PositionExtension.
    ObjectExtensionBase* GetExtension(int type) const {
        for (const auto& e : extensions_)
            if (e->GetType() == type) return e.get();
        return nullptr;
    }
    anim::MotionModel* GetMotionModel() const { return model_.get(); }
    int NumTiles() const { return tiles_; }
    bool GetFlipped() const { return flipped_; }
    bool GetVisibility() const { return visible_; }

    // Settings are applied before the extension is stored. The returned reference stays valid as
    // more are added, because the vector moves only the unique_ptr, not the extension.
    template <class Kind>
    Kind& Add(const std::string& settings = "{}") {
        auto extension = std::make_unique<Kind>();
        ReadSettings(*extension, settings);
        Kind& added = *extension;
        extensions_.push_back(std::move(extension));
        return added;
    }
    // A motion model showing one frame.
    void Show(const anim::FrameRef& frame) {
        // Replaces any earlier model, so the object shows only the given frame.
        model_ = std::make_unique<anim::MotionModel>();
        anim::Motion* motion = model_->AddMotion("idle", std::vector<anim::MotionEntrySettings>{});
        motion->AddEntry("idle", std::make_unique<anim::Animation>(std::vector<anim::FrameRef>{frame}, "idle"), 1, 1);
    }

    // Public so tests can flip, hide or retile an object directly between calls.
    bool flipped_ = false;
    bool visible_ = true;
    int tiles_ = 1;

private:
    std::int32_t id_;
    std::string blueprint_;
    Body body_;
    std::unique_ptr<anim::MotionModel> model_;
    std::vector<std::unique_ptr<ObjectExtensionBase>> extensions_;
};

class ObjectCollisionsTest : public testing::Test {
protected:
    // Each object is owned through a unique_ptr, so the returned reference survives later calls.
    // Body physics is off so positions stay where the test put them.
    StandIn& Make(std::int32_t id, const char* blueprint, Vector2 at, const char* frame = "ell8.tga") {
        objects_.push_back(std::make_unique<StandIn>(world_, id, blueprint, at));
        StandIn& object = *objects_.back();
        object.Show(engine_.Cache().LoadSprite(Fixture(frame)));
        object.GetBody().EnablePhysics(false);
        return object;
    }
    // Pointers come in creation order; the expected order of reports in the tests follows it.
    std::vector<StandIn*> All() const {
        std::vector<StandIn*> all;
        for (const auto& o : objects_) all.push_back(o.get());
        return all;
    }

    // objects_ is declared last, so it is destroyed before the world and engine its bodies and
    // frames came from.
    NullEngine engine_;
    PhysicsWorld world_;
    std::vector<std::unique_ptr<StandIn>> objects_;
};

TEST_F(ObjectCollisionsTest, BodyMaskIsTheFramePictureAndItsMirrorWhenFlipped) {
    StandIn& object = Make(1, "ell", Vector2(50, 50));
    object.Add<PhysicsExtension>();
    BuildObjectMask(object);
    ASSERT_NE(object.GetBody().Shape().Mask(), nullptr);
    const auto picture = engine_.Cache().LoadSprite(Fixture("ell8.tga"));
    EXPECT_EQ(test::ArtFromMask(*object.GetBody().Shape().Mask()), Rows(*picture->GetCollisionMask()));

    // Flipping alone leaves the old mask; the second BuildObjectMask picks up the mirror.
    object.flipped_ = true;
    BuildObjectMask(object);
    auto mirror = engine_.Cache().LoadSprite(Fixture("ell8_flop.tga"));
    // The mirrored picture is only loaded here, never shown by an object, so its mask is built
    // explicitly before it is read.
    mirror->BuildCollisionMask();
    EXPECT_EQ(test::ArtFromMask(*object.GetBody().Shape().Mask()), Rows(*mirror->GetCollisionMask()));
}

TEST_F(ObjectCollisionsTest, NoMaskWithoutPhysicsOrWithCollisionsOff) {
    // No PhysicsExtension: BuildObjectMask leaves the shape without a mask.
    StandIn& bare = Make(1, "ell", Vector2(50, 50));
    BuildObjectMask(bare);
    EXPECT_EQ(bare.GetBody().Shape().Mask(), nullptr);
    StandIn& off = Make(2, "ell", Vector2(50, 50));
    off.Add<PhysicsExtension>().EnableCollisions(false);
    BuildObjectMask(off);
    EXPECT_EQ(off.GetBody().Shape().Mask(), nullptr);
}

TEST_F(ObjectCollisionsTest, PassReportsAllowedPairsToBothObjects) {
    LogRecorder log;
    StandIn& three = Make(3, "crate", Vector2(50, 50));
    // Boxes at x 50, 52 and 51 overlap; the pebble at 300 meets none. Only 3 and 7 are both
    // foreground, so the backdrop's pairs are dropped by the layer filter.
    StandIn& seven = Make(7, "barrel", Vector2(52, 50));
    StandIn& behind = Make(9, "backdrop", Vector2(51, 50));
    StandIn& loose = Make(11, "pebble", Vector2(300, 50));
    for (StandIn* o : All()) o->Add<PhysicsExtension>();
    three.Add<PositionExtension>("{ foreground = true, background = false }");
    seven.Add<PositionExtension>("{ foreground = true, background = false }");
    behind.Add<PositionExtension>("{ foreground = false, background = true }");
    // The pebble has no PositionExtension: foreground, with a warning.
    for (StandIn* o : All()) BuildObjectMask(*o);

    std::vector<CollisionReport> world;
    DetectObjectCollisions(All(), &world);

    ASSERT_EQ(world.size(), 1u);
    EXPECT_EQ(world[0].id1, 3);
    EXPECT_EQ(world[0].id2, 7);
    // Each side's step report names the other object as id2, so 3 sees 7 and 7 sees 3.
    auto* physics3 = PhysicsOf(three);
    auto* physics7 = PhysicsOf(seven);
    ASSERT_EQ(physics3->Reports().StepCount(), 1u);
    EXPECT_EQ(physics3->Reports().StepReport(0).id2, 7);
    ASSERT_EQ(physics7->Reports().StepCount(), 1u);
    EXPECT_EQ(physics7->Reports().StepReport(0).id2, 3);
    EXPECT_EQ(PhysicsOf(behind)->Reports().StepCount(), 0u);
    // The pebble lies far from the others: no pair with it reaches the
    // filter, so it is not warned about.
    EXPECT_TRUE(log.texts.empty());

    // A script reads the history; the next pass starts it afresh.
    EXPECT_EQ(physics3->GetCollisionReports().size(), 1u);
    // Moving the pebble and the barrel apart makes the second pass find no pairs at all.
    loose.GetBody().ForcePosition(Vector2(600, 50));
    seven.GetBody().ForcePosition(Vector2(200, 50));
    DetectObjectCollisions(All(), &world);
    // Reading the history marks it, so the new pass clears it; the barrel's history was never read
    // and still holds the first pass's report.
    EXPECT_EQ(physics3->GetCollisionReports().size(), 0u);
    EXPECT_EQ(physics7->GetCollisionReports().size(), 1u);  // never read before
}

TEST_F(ObjectCollisionsTest, OnlyPairsWhoseBoxesMeetAreFilteredAndWarnedAbout) {
    // Forty objects without a PositionExtension, in twenty close pairs that
    // lie far from one another.
    for (int k = 0; k < 20; ++k) {
        // Partners stand 2 apart and pairs 200 apart, so only the 20 partner pairs have meeting
        // boxes.
        Make(2 * k, "pebble", Vector2(50.0f + 200.0f * static_cast<float>(k), 50));
        Make(2 * k + 1, "pebble", Vector2(52.0f + 200.0f * static_cast<float>(k), 50));
    }
    for (StandIn* o : All()) {
        o->Add<PhysicsExtension>();
        BuildObjectMask(*o);
    }
    LogRecorder log;
    std::vector<CollisionReport> world;
    DetectObjectCollisions(All(), &world);

    // Every close pair is a hit, and nothing else.
    ASSERT_EQ(world.size(), 20u);
    // Reports come out pair by pair in creation order, with the lower id first.
    for (std::size_t k = 0; k < world.size(); ++k) {
        EXPECT_EQ(world[k].id1, static_cast<std::int32_t>(2 * k));
        EXPECT_EQ(world[k].id2, static_cast<std::int32_t>(2 * k + 1));
        EXPECT_EQ(PhysicsOf(*objects_[2 * k])->Reports().StepCount(), 1u);
        EXPECT_EQ(PhysicsOf(*objects_[2 * k + 1])->Reports().StepCount(), 1u);
    }
    // Two warnings for each close pair, not two for each of the 780 pairs.
    const std::string warning = "Warning: The item pebbleis missing the PositionExtension - using default values";
    // 40 objects make 40 × 39 / 2 = 780 pairs, but only the 20 close pairs reach the layer filter.
    // Each warns once per object: 20 × 2 = 40.
    EXPECT_EQ(log.texts, std::vector<std::string>(40, warning));
}

TEST_F(ObjectCollisionsTest, AttachedObjectsAndPlatformPairsDoNotCollide) {
    StandIn& host = Make(1, "shelf", Vector2(50, 50));
    StandIn& guest = Make(2, "lamp", Vector2(51, 50));
    StandIn& other = Make(3, "floor", Vector2(52, 50));
    for (StandIn* o : All()) {
        o->Add<PhysicsExtension>();
        o->Add<PositionExtension>("{ foreground = true }");
    }
    // Attaches the lamp to id 1, the shelf, which rules out the pair 1–2. Shelf and floor are both
    // platforms, which rules out 1–3, leaving only 2–3.
    guest.Add<CanBeAttachedExtension>().SetAttachment(true, 1);
    host.Add<PlatformExtension>();
    other.Add<PlatformExtension>();
    for (StandIn* o : All()) BuildObjectMask(*o);

    std::vector<CollisionReport> world;
    DetectObjectCollisions(All(), &world);
    ASSERT_EQ(world.size(), 1u);  // only the lamp and the floor
    EXPECT_EQ(world[0].id1, 2);
    EXPECT_EQ(world[0].id2, 3);
}

TEST_F(ObjectCollisionsTest, PlacementCheckUsesBlockingPiecesOnly) {
    StandIn& dragged = Make(1, "crate", Vector2(50, 50));
    StandIn& wall = Make(2, "wall", Vector2(53, 50));
    for (StandIn* o : All()) {
        o->Add<PhysicsExtension>();
        o->Add<PositionExtension>("{ foreground = true }");
    }
    // Both pieces block, 3 pixels apart, so their frames overlap.
    dragged.Add<LevelEditorExtension>("{ blocks_items = true }");
    auto& wallEditor = wall.Add<LevelEditorExtension>("{ blocks_items = true }");
    BuildObjectMask(wall);

    // The dragged piece has no mask yet: the check builds it.
    EXPECT_TRUE(ObjectBlocked(dragged, All()));
    EXPECT_NE(dragged.GetBody().Shape().Mask(), nullptr);
    // Clearing the wall's flag is enough to unblock. With the flag restored, hiding the wall also
    // unblocks, so an invisible piece is skipped.
    wallEditor.GetSettings().blocksItems = false;
    EXPECT_FALSE(ObjectBlocked(dragged, All()));
    wallEditor.GetSettings().blocksItems = true;
    wall.visible_ = false;
    EXPECT_FALSE(ObjectBlocked(dragged, All()));
}

TEST_F(ObjectCollisionsTest, PickingFollowsTheShownFrameWhenCollisionsAreOff) {
    StandIn& object = Make(1, "ell", Vector2(50, 50));
    PhysicsExtension& physics = object.Add<PhysicsExtension>();
    BuildObjectMask(object);
    // The L covers x 46..54, y 46..54: bar on the left, foot at the bottom.
    EXPECT_TRUE(PointOnObject(object, Vector2(46.5f, 47)));
    EXPECT_FALSE(PointOnObject(object, Vector2(52, 47)));

    // With collisions off the body mask no longer serves; now mirrored,
    // the shown frame has its bar on the right.
    physics.EnableCollisions(false);
    object.flipped_ = true;
    EXPECT_FALSE(PointOnObject(object, Vector2(46.5f, 47)));
    EXPECT_TRUE(PointOnObject(object, Vector2(53.5f, 47)));

    StandIn& bare = Make(2, "ell", Vector2(50, 50));
    // Without a PhysicsExtension no mask exists, so the point misses even inside the frame.
    EXPECT_FALSE(PointOnObject(bare, Vector2(46.5f, 47)));  // no physics, no mask
}

TEST_F(ObjectCollisionsTest, RebuildCheckFollowsTheFacing) {
    StandIn& object = Make(2, "ell", Vector2(50, 50));  // id 2: checked every step
    object.Add<PhysicsExtension>();
    BuildObjectMask(object);
    // Copied by value, so the rebuild cannot change what it is compared with.
    const Bitmask before = *object.GetBody().Shape().Mask();
    // Facing left differs from the facing the mask was built for, so CheckObjectMask rebuilds it.
    object.GetBody().SetFacing(Vector2(-1, 0));
    CheckObjectMask(object);
    EXPECT_NE(test::ArtFromMask(*object.GetBody().Shape().Mask()), test::ArtFromMask(before));
}

}  // namespace
}  // namespace zubo
