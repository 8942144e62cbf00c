/*
 * Tests how a HoldingExtension takes other objects out of play and carries them along. Holding
 * hides an object, turns off its physics and collisions, and pins it to the holder's position each
 * step until it is released or one side is destroyed. The fixture writes a holder blueprint into
 * the scratch data, and Add places objects in the list that Steps updates after each physics step.
 * Free checks the three flags a released object must have back. Tests that delete an object first
 * remove it from that list, so Steps never updates a deleted object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "behaviours/HoldingExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "physics/Body.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using testing_support::kStep;

// The holder blueprint has one idle motion, a physics extension with mass 2, an empty holding
// extension table and empty script hooks.
const char* kHolder = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/default.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions = { PhysicsExtension = { mass = 2 }, HoldingExtension = {} },
}
function OnInit() end
function Update() end
function OnDestroy() end
)";

class HoldingTest : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        std::ofstream(scratch.Path() + "/Data/Objects/holder.lua") << kHolder;
    }
    // Places the object, turns its updates on and adds it to the list that Steps walks.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        object->ForcePosition(position);
        object->SetUpdate(true);
        objects.push_back(object);
        return object;
    }
    // Each step runs the physics world once, then calls every listed object's Update. A held
    // object is therefore moved after physics has had its turn.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(kStep);
            for (Object* object : objects) object->Update(kStep);
        }
    }
    // An object counts as free only when it is visible, its body simulates physics and its physics
    // extension collides. Holding clears all three.
    static bool Free(Object* object) {
        return object->GetVisibility() && object->GetBody().PhysicsEnabled() &&
               object->Get<PhysicsExtension>()->CollisionsEnabled();
    }
    std::vector<Object*> objects;
};

TEST_F(HoldingTest, HeldObjectFollowsItsHolderAndComesBackWithPhysics) {
    Object* holder = Add("holder", Vector2(0.0f, 0.0f));
    // Physics is off on the holder, so ForcePosition alone decides where it is.
    holder->GetBody().EnablePhysics(false);
    Object* crate = Add("crate", Vector2(200.0f, -50.0f));
    HoldingExtension* holding = holder->Get<HoldingExtension>();
    holding->HoldObject(crate);
    EXPECT_TRUE(holding->IsHolding(crate));
    EXPECT_FALSE(crate->GetVisibility());
    EXPECT_FALSE(crate->GetBody().PhysicsEnabled());
    EXPECT_FALSE(crate->Get<PhysicsExtension>()->CollisionsEnabled());

    for (const Vector2& to : {Vector2(10.0f, 0.0f), Vector2(-300.0f, 40.0f), Vector2(5.0f, 500.0f)}) {
        holder->ForcePosition(to);
        Steps(1);
        // After one step the crate sits exactly on the holder with zero velocity, wherever the
        // holder was forced.
        EXPECT_EQ(crate->GetPosition(), to);
        EXPECT_EQ(crate->GetVelocity(), Vector2(0.0f, 0.0f));
    }
    holding->ReleaseAll();
    EXPECT_FALSE(holding->IsHolding(crate));
    EXPECT_TRUE(holding->Held().empty());
    EXPECT_TRUE(Free(crate));
    // Free again, it moves on its own.
    const float y = crate->GetPosition().y;
    crate->ApplyImpulse(Vector2(0.0f, 5.0f));
    Steps(10);
    EXPECT_GT(crate->GetPosition().y, y);
    // Once released, the crate is no longer dragged when the holder moves.
    holder->ForcePosition(Vector2(-500.0f, 0.0f));
    Steps(1);
    EXPECT_NE(crate->GetPosition().x, -500.0f);
}

TEST_F(HoldingTest, DestroyedHeldObjectLeavesTheList) {
    Object* holder = Add("holder", Vector2(0.0f, 0.0f));
    Object* first = Add("crate", Vector2(0.0f, 0.0f));
    Object* second = Add("crate", Vector2(0.0f, 0.0f));
    HoldingExtension* holding = holder->Get<HoldingExtension>();
    holding->HoldObject(first);
    holding->HoldObject(second);
    // Index 1 is first. It leaves the list before deletion so that Steps does not update it.
    objects.erase(objects.begin() + 1);
    // Deleting a held object removes it from its holder's list, leaving only second.
    manager->DeleteObject(first);
    ASSERT_EQ(holding->Held().size(), 1u);
    EXPECT_EQ(holding->Held()[0], second);
    Steps(2);
    // Another holder may now take the one that is left once it is let go.
    holding->ReleaseAll();
    Object* other = Add("holder", Vector2(0.0f, 0.0f));
    other->Get<HoldingExtension>()->HoldObject(second);
    EXPECT_TRUE(other->Get<HoldingExtension>()->IsHolding(second));
}

TEST_F(HoldingTest, DestroyedHolderLetsGoOfAll) {
    Object* holder = Add("holder", Vector2(0.0f, 0.0f));
    Object* crate = Add("crate", Vector2(0.0f, 0.0f));
    holder->Get<HoldingExtension>()->HoldObject(crate);
    // The holder leaves the list first. Deleting it then frees the crate and clears HolderOf.
    objects.erase(objects.begin());
    manager->DeleteObject(holder);
    EXPECT_TRUE(Free(crate));
    EXPECT_EQ(HoldingExtension::HolderOf(crate), nullptr);
}

TEST_F(HoldingTest, HoldingTwiceIsLoggedOnce) {
    testing_support::LogRecorder log;
    Object* holder = Add("holder", Vector2(0.0f, 0.0f));
    Object* crate = Add("crate", Vector2(0.0f, 0.0f));
    HoldingExtension* holding = holder->Get<HoldingExtension>();
    holding->HoldObject(crate);
    holding->HoldObject(crate);
    // A repeated HoldObject logs once and does not add a second entry.
    EXPECT_EQ(log.Count("Already holding this object!"), 1u);
    EXPECT_EQ(holding->Held().size(), 1u);
}

// Bad requests: a warning, nothing held, nobody hidden.
TEST_F(HoldingTest, RefusesItselfAnotherHoldersObjectAndItsOwnHolder) {
    testing_support::LogRecorder log;
    Object* a = Add("holder", Vector2(0.0f, 0.0f));
    Object* b = Add("holder", Vector2(100.0f, 0.0f));
    Object* crate = Add("crate", Vector2(0.0f, 0.0f));
    HoldingExtension* ha = a->Get<HoldingExtension>();
    HoldingExtension* hb = b->Get<HoldingExtension>();

    ha->HoldObject(a);
    EXPECT_TRUE(log.Contains("Warning: holder cannot hold itself"));
    EXPECT_FALSE(ha->IsHolding(a));
    EXPECT_TRUE(Free(a));

    ha->HoldObject(crate);
    hb->HoldObject(crate);
    EXPECT_TRUE(log.Contains("Warning: crate is already held by holder"));
    EXPECT_FALSE(hb->IsHolding(crate));
    EXPECT_EQ(HoldingExtension::HolderOf(crate), ha);
    // Letting go from the second holder does not show what the first holds.
    hb->ReleaseAll();
    EXPECT_FALSE(crate->GetVisibility());

    // a holds b; b may not hold a back.
    ha->HoldObject(b);
    hb->HoldObject(a);
    EXPECT_TRUE(log.Contains("Warning: holder cannot hold holder, which holds it"));
    EXPECT_FALSE(hb->IsHolding(a));
    EXPECT_TRUE(a->GetVisibility());
    Steps(3);
    // After the steps, the held holder b sits at a's position.
    EXPECT_EQ(b->GetPosition(), a->GetPosition());
    ha->ReleaseAll();
    EXPECT_TRUE(Free(b));
    EXPECT_TRUE(Free(crate));
}

TEST_F(HoldingTest, CopiesHoldNothing) {
    Object* holder = Add("holder", Vector2(0.0f, 0.0f));
    Object* crate = Add("crate", Vector2(0.0f, 0.0f));
    holder->Get<HoldingExtension>()->HoldObject(crate);
    // A copied holder starts with an empty list, and the crate still belongs to the original
    // holder.
    Object* copy = manager->CopyObject(*holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Get<HoldingExtension>()->Held().empty());
    EXPECT_EQ(HoldingExtension::HolderOf(crate), holder->Get<HoldingExtension>());
}

}  // namespace
}  // namespace zubo
