/*
 * Tests PairAllowed rule by rule, starting from a baseline crate/barrel pair that is allowed. It
 * also checks the warning PairAllowed logs for an object with no position. It then tests Blocked
 * on solid 8 by 8 bodies that a fixture creates in a PhysicsWorld with physics off. Each Blocked
 * case changes one flag, fact or position, expects the dragged piece to be unblocked, and then
 * restores the state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogRecorder.h"
#include "diagnostics/Log.h"
#include "physics/PairFilter.h"
#include "physics/Placement.h"
#include "physics/PhysicsWorld.h"
#include "unit/physics/MaskArt.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;

// Stand-ins for two objects: only their addresses are used.
int objectA, objectB;
// Only the addresses matter: two distinct pointers make two different objects, and the same-object
// case reuses kA.
const void* const kA = &objectA;
const void* const kB = &objectB;

PairFacts Facts(const void* object, std::int32_t id, const char* blueprint) {
    PairFacts facts;
    facts.object = object;
    facts.id = id;
    facts.blueprint = blueprint;
    // hasPosition is set, so the missing-position warning stays out of every test except the one
    // that clears it. The group flags keep their defaults, which these cases treat as foreground
    // only.
    facts.hasPosition = true;
    return facts;
}

TEST(PairAllowed, EachRuleRefusesItsPairs) {
    struct Case {
        const char* name;
        void (*change)(PairFacts& a, PairFacts& b);
        bool allowed;
    };
    // Each case changes the allowed baseline (crate id 3, barrel id 7) in one way.
    const Case cases[] = {
        {"two ordinary objects", [](PairFacts&, PairFacts&) {}, true},
        {"the same object", [](PairFacts&, PairFacts& b) { b.object = kA; }, false},
        {"collisions off", [](PairFacts&, PairFacts& b) { b.collisionsOff = true; }, false},
        {"two platforms", [](PairFacts& a, PairFacts& b) { a.platform = b.platform = true; }, false},
        {"one platform", [](PairFacts& a, PairFacts&) { a.platform = true; }, true},
        {"foreground and background",
         [](PairFacts&, PairFacts& b) {
             b.foreground = false;
             b.background = true;
         },
         false},
        {"both background",
         [](PairFacts& a, PairFacts& b) {
             a.foreground = b.foreground = false;
             a.background = b.background = true;
         },
         true},
        {"in both groups meets foreground",
         [](PairFacts& a, PairFacts&) { a.background = true; }, true},
        {"in no group", [](PairFacts& a, PairFacts&) { a.foreground = false; }, false},
        {"walker on the other's surface",
         [](PairFacts& a, PairFacts&) {
             a.walker = true;
             a.surfaceOwner = kB;
         },
         false},
        {"other walker on this one's surface",
         [](PairFacts&, PairFacts& b) {
             b.walker = true;
             b.surfaceOwner = kA;
         },
         false},
        {"first walker decides: its surface is elsewhere",
         [](PairFacts& a, PairFacts& b) {
             a.walker = true;
             b.walker = true;
             // a walks too but has no surfaceOwner. The pair is allowed, so when both are walkers
             // only a's surface is consulted.
             b.surfaceOwner = kA;
         },
         true},
        {"attached to the other",
         [](PairFacts&, PairFacts& b) {
             b.attached = true;
             // 3 is a's id, so b is attached to a and the pair is refused.
             b.attachedTo = 3;
         },
         false},
        {"attached elsewhere",
         [](PairFacts& a, PairFacts&) {
             a.attached = true;
             // 9 matches neither id, so the attachment does not matter.
             a.attachedTo = 9;
         },
         true},
        {"attachment id without being attached", [](PairFacts& a, PairFacts&) { a.attachedTo = 7; }, true},
        {"scared main character and a standing puffbot",
         [](PairFacts& a, PairFacts& b) {
             // The refusal depends on the exact blueprint names and on the puffbot standing. The
             // walking and happy cases below are allowed.
             a.blueprint = "zubo_scared";
             b.blueprint = "puffbot";
             b.walker = b.standing = true;
         },
         false},
        {"standing puffbot and scared main character, other order",
         [](PairFacts& a, PairFacts& b) {
             b.blueprint = "zubo_scared";
             a.blueprint = "puffbot";
             a.walker = a.standing = true;
         },
         false},
        {"scared main character and a walking puffbot",
         [](PairFacts& a, PairFacts& b) {
             a.blueprint = "zubo_scared";
             b.blueprint = "puffbot";
             b.walker = true;
         },
         true},
        {"happy main character and a standing puffbot",
         [](PairFacts& a, PairFacts& b) {
             a.blueprint = "zubo_happy";
             b.blueprint = "puffbot";
             b.walker = b.standing = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairFacts a = Facts(kA, 3, "crate");
        PairFacts b = Facts(kB, 7, "barrel");
        c.change(a, b);
        EXPECT_EQ(PairAllowed(a, b), c.allowed);
    }
}

TEST(PairAllowed, MissingPositionCountsAsForegroundAndWarnsEveryTime) {
    LogRecorder log;
    PairFacts a = Facts(kA, 3, "crate");
    PairFacts b = Facts(kB, 7, "barrel");
    a.hasPosition = false;
    // Without a position, a counts as foreground whatever its flags say.
    a.foreground = false;  // ignored without the extension
    EXPECT_TRUE(PairAllowed(a, b));
    b.foreground = false;
    b.background = true;
    EXPECT_FALSE(PairAllowed(a, b));
    // Compared character for character with the logged text. One warning is expected for each call
    // that reaches the group check.
    const std::string warning = "Warning: The item crateis missing the PositionExtension - using default values";
    EXPECT_EQ(log.texts, (std::vector<std::string>{warning, warning}));

    // Rules before the groups end it without a warning.
    log.texts.clear();
    // The collisions-off rule is checked before the groups, so this refusal logs nothing.
    b.collisionsOff = true;
    EXPECT_FALSE(PairAllowed(a, b));
    EXPECT_TRUE(log.texts.empty());
}

// Piece is held through unique_ptr, so candidate's pointers to body and facts stay valid as
// pieces_ grows.
struct Piece {
    std::unique_ptr<Body> body;
    PairFacts facts;
    PlacementCandidate candidate;
};

class BlockedTest : public testing::Test {
protected:
    // A solid 8 by 8 piece at the position; no mask when `masked` is off.
    Piece& Add(const void* object, std::int32_t id, const char* blueprint, Vector2 at, bool masked = true) {
        auto piece = std::make_unique<Piece>();
        piece->body = std::make_unique<Body>(world_, at);
        // Physics is off, so Blocked tests can check that no body moved.
        piece->body->EnablePhysics(false);
        // Assigns through EnsureMask, so the body gets a solid 8 by 8 mask.
        if (masked) piece->body->Shape().EnsureMask() = test::SolidMask(8, 8);
        piece->facts = Facts(object, id, blueprint);
        // Both candidate flags start true, so each case turns off exactly one of them.
        piece->candidate = PlacementCandidate{piece->body.get(), &piece->facts, true, true};
        pieces_.push_back(std::move(piece));
        return *pieces_.back();
    }
    // The result includes the dragged piece's own candidate. The apart case shows that a piece
    // does not block itself.
    std::vector<PlacementCandidate> InPlay() const {
        std::vector<PlacementCandidate> all;
        for (const auto& p : pieces_) all.push_back(p->candidate);
        return all;
    }

    // pieces_ is declared after world_, so its bodies are destroyed before the world they were
    // made with.
    PhysicsWorld world_;
    std::vector<std::unique_ptr<Piece>> pieces_;
    // Addresses for objects beyond kA and kB.
    int others_[4] = {};
};

TEST_F(BlockedTest, OverlappingBlockingPiecesBlockAndOthersDoNot) {
    Piece& dragged = Add(kA, 1, "crate", Vector2(0, 0));
    Piece& wall = Add(kB, 2, "wall", Vector2(6, 0));
    // The two 8-wide squares are 6 apart, so they share 2 columns.
    EXPECT_TRUE(Blocked(dragged.candidate, InPlay()));
    // Nothing moved: the pieces have physics off.
    EXPECT_EQ(dragged.body->Position(), Vector2(0, 0));
    EXPECT_EQ(wall.body->Position(), Vector2(6, 0));

    struct Case {
        const char* name;
        void (*change)(Piece& dragged, Piece& wall);
    };
    const Case cases[] = {
        {"the wall does not block items", [](Piece&, Piece& w) { w.candidate.blocksItems = false; }},
        {"the dragged piece does not block items", [](Piece& d, Piece&) { d.candidate.blocksItems = false; }},
        {"the wall is hidden", [](Piece&, Piece& w) { w.candidate.visible = false; }},
        {"the dragged piece is hidden", [](Piece& d, Piece&) { d.candidate.visible = false; }},
        {"the pair filter refuses", [](Piece&, Piece& w) { w.facts.collisionsOff = true; }},
        {"apart", [](Piece&, Piece& w) { w.body->ForcePosition(Vector2(20, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is undone after its check, including the wall's position, so the next case
        // starts from the blocked pair.
        const PlacementCandidate draggedBefore = dragged.candidate;
        const PlacementCandidate wallBefore = wall.candidate;
        const PairFacts wallFacts = wall.facts;
        c.change(dragged, wall);
        EXPECT_FALSE(Blocked(dragged.candidate, InPlay()));
        dragged.candidate = draggedBefore;
        wall.candidate = wallBefore;
        wall.facts = wallFacts;
        wall.body->ForcePosition(Vector2(6, 0));
    }
}

TEST_F(BlockedTest, PiecesWithoutMaskAreNamedAndSkipped) {
    LogRecorder log;
    Piece& dragged = Add(kA, 1, "crate", Vector2(0, 0));
    // ghost has no mask and sits between the crate and the wall. It is logged and skipped, and the
    // wall still blocks.
    Add(kB, 2, "ghost", Vector2(2, 0), false);
    const void* third = &others_[0];
    Add(third, 3, "wall", Vector2(6, 0));
    EXPECT_TRUE(Blocked(dragged.candidate, InPlay()));
    EXPECT_EQ(log.texts, std::vector<std::string>{"ghost has no collision!"});

    log.texts.clear();
    // Without its own mask the crate cannot be blocked. The expected log has two messages naming
    // crate and none naming ghost.
    dragged.body->Shape().DropMask();
    EXPECT_FALSE(Blocked(dragged.candidate, InPlay()));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"crate has no collision!", "crate has no collision!"}));
}

}  // namespace
}  // namespace zubo
