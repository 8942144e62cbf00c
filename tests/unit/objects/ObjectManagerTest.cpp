#include <gtest/gtest.h>

#include "behaviours/LevelEditorExtension.h"
#include "data/LuaDataFile.h"
#include "objects/ObjectList.h"
#include "physics/Body.h"
#include "physics/Collision.h"
#include "behaviours/PhysicsExtension.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using ObjectManagerTest = testing_support::ObjectWorld;

std::vector<std::int32_t> Ids(const std::vector<Object*>& objects) {
    std::vector<std::int32_t> ids;
    for (const Object* o : objects) ids.push_back(o->Id());
    return ids;
}

TEST_F(ObjectManagerTest, DrawingOrderFromTheFile) {
    EXPECT_EQ(manager->GetDrawingIndex("plank"), 1);
    EXPECT_EQ(manager->GetDrawingIndex("crate"), 2);  // the entry without a name takes no index
    EXPECT_EQ(manager->GetDrawingIndex("silent"), 0);
}

TEST_F(ObjectManagerTest, FlushSortsByDrawingIndexThenId) {
    ObjectList list(*manager);
    Object* crateA = Create("crate");   // id 0
    Object* plank = Create("plank");    // id 1
    Object* silent = Create("silent");  // id 2, unlisted
    Object* crateB = Create("crate");   // id 3
    list.AddObject(crateB);
    list.AddObject(crateA);
    list.AddObject(plank);
    // Found before the flush, but not in the list yet.
    EXPECT_EQ(list.GetObjectByID(3), crateB);
    EXPECT_TRUE(list.GetObjects().empty());
    list.Flush();
    list.AddObject(silent);
    list.Flush();
    EXPECT_EQ(Ids(list.GetObjects()), (std::vector<std::int32_t>{2, 1, 0, 3}));

    list.RemoveObject(crateA);
    EXPECT_EQ(list.GetObjects().size(), 4u);  // removals wait for the flush too
    list.Flush();
    EXPECT_EQ(Ids(list.GetObjects()), (std::vector<std::int32_t>{2, 1, 3}));
    EXPECT_EQ(list.GetObjectByID(0), nullptr);
    manager->DeleteObject(crateA);
}

TEST_F(ObjectManagerTest, FlushSortsAgainWhenALoadChangedAnId) {
    ObjectList list(*manager);
    Object* a = Create("crate");  // id 0
    Object* b = Create("crate");  // id 1
    Object* c = Create("crate");  // id 2
    for (Object* o : {a, b, c}) list.AddObject(o);
    list.Flush();
    ASSERT_EQ(Ids(list.GetObjects()), (std::vector<std::int32_t>{0, 1, 2}));

    // The first object takes the id of a level entry; nothing is added.
    const std::string text = "Entry = { Object = { id = 9, posx = 0, posy = 0, facingx = 1, facingy = 0,"
                             " num_tiles = 1, flipped = false } }";
    LuaDataFile entry(text.c_str(), text.size());
    ASSERT_TRUE(entry.PushTable("Entry"));
    ASSERT_TRUE(a->Load(entry));
    entry.PopTable();
    list.Flush();
    EXPECT_EQ(Ids(list.GetObjects()), (std::vector<std::int32_t>{1, 2, 9}));

    // A changed id and a removal in one flush.
    c->SetId(-1);
    list.RemoveObject(b);
    list.Flush();
    EXPECT_EQ(Ids(list.GetObjects()), (std::vector<std::int32_t>{-1, 9}));
}

TEST_F(ObjectManagerTest, CopiesNeverReuseALiveId) {
    Object* a = Create("crate");  // id 0
    Object* b = Create("crate");  // id 1
    b->SetId(2);                  // as read from a level file
    Object* c = Create("crate");  // next id 2: now held twice
    ASSERT_EQ(c->Id(), 2);
    a->ForcePosition(Vector2(5, 6));
    a->SetFacing(Vector2(0, -1));
    a->SetNumTiles(4);
    a->SetFlipped(true);
    a->Get<PhysicsExtension>()->EnableCollisions(false);

    Object* copy = manager->CopyObject(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Id(), 3);
    EXPECT_EQ(copy->GetPosition(), Vector2(5, 6));
    EXPECT_EQ(copy->GetVelocity(), Vector2(0, 0));
    // Its collision shape is at rest where it stands too; else the first
    // collision would answer the jump from where the copy was made as speed.
    EXPECT_EQ(copy->GetBody().Shape().PreviousPosition(), Vector2(5, 6));
    EXPECT_NEAR(copy->StoredFacing().y, -1.0f, 1e-6f);
    EXPECT_EQ(copy->NumTiles(), 4);
    EXPECT_TRUE(copy->GetFlipped());
    // Extensions are cloned from the source, current settings included.
    ASSERT_EQ(copy->Extensions().size(), a->Extensions().size());
    EXPECT_FALSE(copy->Get<PhysicsExtension>()->CollisionsEnabled());
    EXPECT_EQ(copy->Get<PhysicsExtension>()->GetOwner(), copy);
    Object* again = manager->CopyObject(*copy);
    EXPECT_EQ(again->Id(), 4);
}

TEST_F(ObjectManagerTest, ObjectAtPrefersUnlockedPieces) {
    ObjectList list(*manager);
    Object* lockedLow = Create("plank");  // drawing index 1, locked by its blueprint
    Object* gadget = Create("plank");
    Object* lockedTop = Create("crate");  // drawing index 2: drawn above both planks
    gadget->Get<LevelEditorExtension>()->GetSettings().locked = false;
    lockedTop->Get<LevelEditorExtension>()->GetSettings().locked = true;
    for (Object* o : {lockedLow, gadget, lockedTop}) {
        o->ForcePosition(Vector2(200, 200));
        o->GetBody().RefreshShape();
        // A solid 8 x 8 mask around the position, whatever the frame shows.
        Bitmask& mask = o->GetBody().Shape().EnsureMask();
        mask.Resize(8, 8);
        for (std::uint32_t y = 0; y < 8; ++y)
            for (std::uint32_t x = 0; x < 8; ++x) mask.Set(x, y);
        list.AddObject(o);
    }
    list.Flush();
    ASSERT_EQ(list.GetObjects(), (std::vector<Object*>{lockedLow, gadget, lockedTop}));
    EXPECT_EQ(list.ObjectAt(Vector2(200, 200)), gadget);  // below a locked piece, still picked
    gadget->SetVisibility(false);
    EXPECT_EQ(list.ObjectAt(Vector2(200, 200)), lockedLow);  // the lower of the two locked ones
    EXPECT_EQ(list.ObjectAt(Vector2(-500, -500)), nullptr);
}

TEST_F(ObjectManagerTest, ClearDeletesTheLevelsObjects) {
    ObjectList list(*manager);
    list.AddObject(Create("crate"));
    list.AddObject(Create("plank"));
    list.Clear();
    EXPECT_TRUE(list.GetObjects().empty());
    EXPECT_TRUE(manager->AllObjects().empty());
}

TEST_F(ObjectManagerTest, ShutdownReportsObjectsNobodyDeleted) {
    Create("crate");
    Create("plank");
    LogRecorder log;
    std::vector<Object*> left = manager->AllObjects();
    manager.reset();
    EXPECT_EQ(log.texts, (std::vector<std::string>{"crate was not deleted!", "plank was not deleted!",
                                                   "not all objects were deleted! "}));
    for (Object* o : left) delete o;
    manager = std::make_unique<ObjectManager>(physics);
}

}  // namespace
}  // namespace zubo
