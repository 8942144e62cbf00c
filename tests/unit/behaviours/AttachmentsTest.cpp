// Hosts and the pieces that hang on them: where a piece goes on a line or an
// arc, attaching and detaching, riding along in a run and falling free when
// the host goes, and keeping the attachment through a saved level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "behaviours/Attachments.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/StretchingExtension.h"
#include "data/LuaDataFile.h"
#include "physics/Body.h"
#include "physics/Gravity.h"
#include "unit/objects/ObjectTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;

using testing_support::kStep;
// Used for the arc's end angle and for the marker checks below, where the arc spans 0 to pi.
constexpr float kPi = 3.14159265f;

using testing_support::WriteBlueprint;

// Fixture with a playable level. It writes four blueprints into the scratch data folder, registers
// the object manager and the level globally, and steps physics and every level object together.
class Attachments : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        // rail offers a line with y_radius 10 that can hold several pieces. wheel offers an arc of
        // half axes 40 and 20 from angle 0 to pi. zigzag names a shape the code does not know.
        // hanger declares attacheable_type rail and force_facing.
        const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
        const std::string body = "PhysicsExtension = { mass = 2 },\nPositionExtension = { foreground = true },\n";
        WriteBlueprint(objects / "rail.lua", body +
                       "CanHaveThingsAttachedExtension = { shape = \"line\", y_radius = 10, multiple = true },");
        WriteBlueprint(objects / "wheel.lua", body +
                       "CanHaveThingsAttachedExtension = { shape = \"arc\", x_radius = 40, y_radius = 20,"
                       " start_angle = 0, end_angle = 3.1415927 },");
        WriteBlueprint(objects / "zigzag.lua", body +
                       "CanHaveThingsAttachedExtension = { shape = \"zigzag\" },");
        WriteBlueprint(objects / "hanger.lua", body +
                       "CanBeAttachedExtension = { attacheable_type = \"rail\", force_facing = true },");
        // Registered for the length of each test. TearDown clears them in reverse order, after
        // dropping gravity.
        SetObjectManager(manager.get());
        SetCurrentLevel(&level);
    }
    void TearDown() override {
        SetCurrentLevel(nullptr);
        // Gravity is dropped before the manager is unset. Tests that create gravity also reset it
        // themselves.
        gravity.reset();
        SetObjectManager(nullptr);
        ObjectWorld::TearDown();
    }

    // Places the object with ForcePosition, switches it to run mode with SetUpdate(true) and adds
    // it to level.objects, the list that Steps updates.
    Object* Add(const std::string& name, Vector2 position) {
        Object* object = Create(name);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level.objects.push_back(object);
        return object;
    }
    // Each step advances physics first and then updates every level object, so extension updates
    // see the positions after that physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.Step(kStep);
            for (Object* object : level.objects) object->Update(kStep);
        }
    }

    testing_support::PlayLevel level{300.0f};
    // Created only by the tests that need things to fall, and reset before the fixture tears down.
    std::unique_ptr<SimulationGravity> gravity;
};

// One AttachPoint case: the host blueprint and its facing, the piece's position, and the point and
// facing expected back.
struct PlaceCase {
    const char* host;
    Vector2 hostFacing;
    Vector2 piece;
    Vector2 point;
    Vector2 facing;
};

TEST_F(Attachments, ThePlaceOnAHostLiesOnItsLineOrOnItsEnlargedEllipse) {
    const PlaceCase cases[] = {
        // A line: the foot on the line, y_radius above it; the host's facing.
        {"rail", {1, 0}, {130, 160}, {130, 90}, {1, 0}},
        // Not limited to the tiles.
        {"rail", {1, 0}, {-400, 100}, {-400, 90}, {1, 0}},
        // A line turned downwards: "above" turns with it.
        {"rail", {0, 1}, {160, 130}, {110, 130}, {0, 1}},
        // An arc of half axes 40 + 15 and 20 + 15: straight up, to the right, to the left.
        {"wheel", {1, 0}, {200, 100}, {155, 100}, {0, 1}},
        {"wheel", {1, 0}, {100, 0}, {100, 65}, {1, 0}},
        {"wheel", {1, 0}, {0, 100}, {45, 100}, {0, 1}},
    };
    // Each case adds a fresh host at (100, 100). On the rail, the piece at (130, 160) drops to the
    // line at x 130 and rises y_radius 10 above it, giving (130, 90). On the wheel, the half axes
    // grow to 55 and 35, so (200, 100) gives 100 + 55 = 155 and (100, 0) gives 100 - 35 = 65.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " piece at " + std::to_string(c.piece.x) + "," + std::to_string(c.piece.y));
        Object* host = Add(c.host, Vector2(100, 100));
        // Turning the host to face (0, 1) turns the offset as well: the foot at (100, 130) moves
        // 10 along x to (110, 130).
        host->SetFacing(c.hostFacing);
        Vector2 point, facing;
        // For the known shapes AttachPoint fills in point and facing and returns true.
        EXPECT_TRUE(AttachPoint(*host, c.piece, point, facing));
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(facing.x, c.facing.x, 1e-3f);
        EXPECT_NEAR(facing.y, c.facing.y, 1e-3f);
    }
}

TEST_F(Attachments, AHostOfAnUnknownShapeSaysSoAndOffersNoPlace) {
    LogRecorder log;
    Object* host = Add("zigzag", Vector2(100, 100));
    Object* piece = Add("hanger", Vector2(110, 60));
    Vector2 point, facing;
    // An unknown shape gives false, leaves the default facing (1, 0) and logs the shape error.
    // AttachmentTest gives false as well.
    EXPECT_FALSE(AttachPoint(*host, piece->GetPosition(), point, facing));
    EXPECT_EQ(facing, Vector2(1, 0));
    EXPECT_TRUE(log.Contains("incorrect shape for attaching extension"));
    EXPECT_FALSE(AttachmentTest(*host, piece->GetPosition(), point, facing));

    // Its marker does not move in the building mode either, and nothing breaks.
    log.texts.clear();
    // SetUpdate(false) puts the host in building mode, where Update moves its highlight marker.
    // For this shape it logs the same error.
    host->SetUpdate(false);
    host->Update(kStep);
    EXPECT_TRUE(log.Contains("incorrect shape for attaching extension"));
}

TEST_F(Attachments, AttachingPlacesThePieceAndBothRememberIt) {
    Object* host = Add("rail", Vector2(100, 100));
    Object* piece = Add("hanger", Vector2(140, 150));
    piece->SetFacing(Vector2(0, 1));
    // The piece at (140, 150) lands on the line point (140, 90). Its velocity is zeroed, and
    // force_facing replaces its (0, 1) facing with x 1.
    Attach(*piece, *host);
    const auto* attachable = piece->Get<CanBeAttachedExtension>();
    EXPECT_TRUE(attachable->IsAttached());
    EXPECT_EQ(attachable->AttachedTo(), host->Id());
    EXPECT_EQ(piece->GetPosition(), Vector2(140, 90));
    EXPECT_EQ(piece->GetVelocity(), Vector2(0, 0));
    EXPECT_NEAR(piece->StoredFacing().x, 1.0f, 1e-5f);  // force_facing
    EXPECT_EQ(host->Get<CanHaveThingsAttachedExtension>()->AttachedIds(), std::vector<std::int32_t>{piece->Id()});
    // The two never collide.
    EXPECT_FALSE(PairAllowed(PairFactsOf(*piece), PairFactsOf(*host)));
    // Both argument orders are checked, so the rule does not depend on which body comes first.
    EXPECT_FALSE(PairAllowed(PairFactsOf(*host), PairFactsOf(*piece)));

    // The facing is spoiled again before Detach. The check that follows shows the facing is forced
    // back to x 1.
    piece->SetFacing(Vector2(0, 1));
    Detach(*piece);
    EXPECT_FALSE(attachable->IsAttached());
    // A detached piece reports 0 as its host id, and the host's list is emptied.
    EXPECT_EQ(attachable->AttachedTo(), 0);
    EXPECT_TRUE(host->Get<CanHaveThingsAttachedExtension>()->AttachedIds().empty());
    EXPECT_NEAR(piece->StoredFacing().x, 1.0f, 1e-5f);
    // Once the piece is detached, collision between the two is allowed again.
    EXPECT_TRUE(PairAllowed(PairFactsOf(*piece), PairFactsOf(*host)));
}

// How a host lets go: killed in the run, or the piece taken off it.
enum class LetGo { kKill, kDetach };

TEST_F(Attachments, APieceRidesWithItsHostAndFallsFreeAtTheNextStepWhenTheHostGoes) {
    // Runs the same scene twice, once killing the host and once detaching the piece. Each pass
    // starts with an empty level and a new gravity.
    for (LetGo how : {LetGo::kKill, LetGo::kDetach}) {
        SCOPED_TRACE(how == LetGo::kKill ? "host killed" : "piece detached");
        level.objects.clear();
        gravity = std::make_unique<SimulationGravity>(physics, 300.0f);
        Object* host = Add("rail", Vector2(100, 100));
        host->EnablePhysics(false);  // carried by hand below
        Object* piece = Add("hanger", Vector2(100, 150));
        Attach(*piece, *host);
        // The offset the piece hangs at. It landed at (100, 90) under a host at (100, 100), so the
        // offset is (0, -10).
        const Vector2 hanging = piece->GetPosition() - host->GetPosition();
        for (int i = 0; i < 20; ++i) {
            // The host is moved (3, -1) by hand on each step. The piece must keep the same offset
            // within 1e-3, so it follows the host within that same step.
            host->ForcePosition(host->GetPosition() + Vector2(3, -1));
            Steps(1);
            const Vector2 offset = piece->GetPosition() - host->GetPosition();
            ASSERT_NEAR(offset.x, hanging.x, 1e-3f) << "step " << i;
            ASSERT_NEAR(offset.y, hanging.y, 1e-3f) << "step " << i;
        }
        if (how == LetGo::kKill)
            host->KillMe();
        else
            Detach(*piece);
        // One step is enough: after it the piece no longer counts as attached.
        Steps(1);
        EXPECT_FALSE(piece->Get<CanBeAttachedExtension>()->IsAttached());
        const float y = piece->GetPosition().y;
        // Ten more steps of gravity must move the piece more than 2 units along +y, away from its
        // hanging place.
        Steps(10);
        EXPECT_GT(piece->GetPosition().y, y + 2.0f) << "it falls";
        // Reset inside the loop so that the next pass builds its own gravity.
        gravity.reset();
    }
}

TEST_F(Attachments, PiecesOnAPlankThatBreaksFallWithNothingLeftToHangOn) {
    // A breakable plank that offers a line: one piece hangs on the tile that
    // breaks, one on a tile that breaks off whole.
    const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
    // Written out by hand instead of through WriteBlueprint, because it needs a motion model, a
    // stretching extension and a script. OnInit turns physics off unless broken_off is set, so the
    // whole shelf stays put while the pieces broken off it fall.
    std::ofstream(objects / "shelf.lua")
        << "ObjectData =\n{\n\tMotionModel =\n\t{\n\t\tMotions =\n\t\t{\n"
        << "\t\t\t{ Name = \"idle\", Animations = { { Name = \"plank\", Path = "
           "\"DATA:Animations/Pieces/plank.anim\", MinFreq = 1, MaxFreq = 1 } } },\n"
        << "\t\t},\n\t\tDefaultAnimation = \"idle\",\n\t},\n"
        << "\tExtensions =\n\t{\n"
        << "\t\tStretchingExtension = { max_tiles = 8, explodable = true, edge_anim = \"none\" },\n"
        << "\t\tCanHaveThingsAttachedExtension = { shape = \"line\", y_radius = 10, multiple = true },\n"
        << "\t\tPhysicsExtension = { mass = 0 },\n\t\tPositionExtension = { foreground = true },\n\t},\n}\n"
        << "function OnInit()\n\tif not broken_off then\n\t\tthis:EnablePhysics(false)\n\tend\nend\n"
        << "function Update()\nend\nfunction OnDestroy()\nend\n";
    gravity = std::make_unique<SimulationGravity>(physics, 300.0f);
    Object* shelf = Add("shelf", Vector2(100, 100));
    // Four tiles of width w, starting at x 100. onBlast hangs on the tile that starts at 100 + w,
    // and onPiece on the tile that starts at 100 + 3w.
    shelf->SetNumTiles(4);
    shelf->EnablePhysics(false);
    const float w = shelf->Width();
    ASSERT_GT(w, 0.0f);
    Object* onBlast = Add("hanger", Vector2(100 + w, 140));
    Object* onPiece = Add("hanger", Vector2(100 + 3 * w, 140));
    Attach(*onBlast, *shelf);
    Attach(*onPiece, *shelf);
    // A few steps let both pieces settle on the line before the break.
    Steps(5);
    const float before = onBlast->GetPosition().y;
    ASSERT_NEAR(onPiece->GetPosition().y, before, 1e-3f) << "both hang on the shelf";

    // The second tile is blown away; the first and the last two break off.
    shelf->Get<StretchingExtension>()->BreakApart(shelf->GetPosition() + Vector2(w, 0), w / 4.0f);
    // BreakApart, centred on the second tile with radius w / 4, kills the shelf. The shelf is then
    // taken out of level.objects so that Steps stops updating it.
    ASSERT_TRUE(shelf->Killed());
    level.objects.erase(std::remove(level.objects.begin(), level.objects.end(), shelf), level.objects.end());
    Object* brokenOff = nullptr;
    // Keeps the last shelf-named object in level order. The offset check below expects it to be
    // the piece starting at 100 + 2w, which carries onPiece one tile further along.
    for (Object* object : level.objects)
        if (object != shelf && object->GetBlueprintName() == "shelf") brokenOff = object;
    ASSERT_NE(brokenOff, nullptr);
    const float pieceBefore = brokenOff->GetPosition().y;
    // Over fifteen steps the broken-off piece, which has physics from OnInit, must drop more than
    // 10.
    Steps(15);
    EXPECT_GT(brokenOff->GetPosition().y, pieceBefore + 10.0f) << "the piece broken off falls too";
    // What hung on the blown-away tile falls free; what hung on a tile that
    // broke off whole hangs on that piece now and falls with it.
    EXPECT_FALSE(onBlast->Get<CanBeAttachedExtension>()->IsAttached());
    EXPECT_TRUE(onPiece->Get<CanBeAttachedExtension>()->IsAttached());
    EXPECT_EQ(onPiece->Get<CanBeAttachedExtension>()->AttachedTo(), brokenOff->Id());
    EXPECT_EQ(brokenOff->Get<CanHaveThingsAttachedExtension>()->AttachedIds(),
              std::vector<std::int32_t>{onPiece->Id()});
    for (Object* piece : {onBlast, onPiece}) EXPECT_GT(piece->GetPosition().y, before + 10.0f) << "it falls";
    // onPiece at 100 + 3w sits one tile width past the piece's origin at 100 + 2w, so it kept its
    // place on its tile.
    EXPECT_NEAR(onPiece->GetPosition().x - brokenOff->GetPosition().x, w, 1e-2f) << "on its tile of the piece";
    gravity.reset();
}

// One break of a five-tile plank hung on a rail: which tile, 0 to 4, is blown away, and which of
// the two side pieces must result.
struct HungPlankCase {
    const char* name;
    int blownTile;     // of five
    bool leftPiece;    // made, and hung on the rail in the plank's place
    bool rightPiece;   // made, and falling free
};

// A plank that hangs on a rail and breaks: the left piece hangs on the rail
// in its place, the right one falls free; the plank comes off the rail.
TEST_F(Attachments, APlankThatHangsOnARailAndBreaksLeavesItsLeftPieceThere) {
    // Blowing tile 2 leaves tiles 0-1 and tiles 3-4. Blowing tile 0 leaves only a right piece, and
    // blowing tile 4 leaves only a left one.
    const HungPlankCase cases[] = {
        {"both pieces", 2, true, true},
        {"only a right piece", 0, false, true},
        {"only a left piece", 4, true, false},
    };
    const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
    // Like the shelf, except that here the plank itself is the attachable piece, hung on a
    // rail-type host.
    std::ofstream(objects / "board.lua")
        << "ObjectData =\n{\n\tMotionModel =\n\t{\n\t\tMotions =\n\t\t{\n"
        << "\t\t\t{ Name = \"idle\", Animations = { { Name = \"plank\", Path = "
           "\"DATA:Animations/Pieces/plank.anim\", MinFreq = 1, MaxFreq = 1 } } },\n"
        << "\t\t},\n\t\tDefaultAnimation = \"idle\",\n\t},\n"
        << "\tExtensions =\n\t{\n"
        << "\t\tStretchingExtension = { max_tiles = 8, explodable = true, edge_anim = \"none\" },\n"
        << "\t\tCanBeAttachedExtension = { attacheable_type = \"rail\" },\n"
        << "\t\tPhysicsExtension = { mass = 0 },\n\t\tPositionExtension = { foreground = true },\n\t},\n}\n"
        << "function OnInit()\n\tif not broken_off then\n\t\tthis:EnablePhysics(false)\n\tend\nend\n"
        << "function Update()\nend\nfunction OnDestroy()\nend\n";
    gravity = std::make_unique<SimulationGravity>(physics, 300.0f);
    for (const HungPlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects left from the previous case are deleted through the manager, not just dropped
        // from the list.
        for (Object* object : level.objects) manager->DeleteObject(object);
        level.objects.clear();
        Object* rail = Add("rail", Vector2(100, 100));
        rail->EnablePhysics(false);
        // Placed at (100, 90), which is already the rail's point for x 100 with y_radius 10, so
        // attaching does not move it.
        Object* board = Add("board", Vector2(100, 90));
        board->SetNumTiles(5);
        board->EnablePhysics(false);
        Attach(*board, *rail);
        Steps(2);
        const float w = board->Width();
        const Vector2 at = board->GetPosition();
        // The blast centre lies blownTile tile widths right of the plank's position, with radius w
        // / 4.
        board->Get<StretchingExtension>()->BreakApart(at + Vector2(c.blownTile * w, 0), w / 4.0f);
        ASSERT_TRUE(board->Killed());
        level.objects.erase(std::remove(level.objects.begin(), level.objects.end(), board), level.objects.end());
        Object* left = nullptr;
        Object* right = nullptr;
        // A piece counts as the left one when it starts within 1 unit of the plank's old x, that
        // is, when it keeps tile 0.
        for (Object* object : level.objects) {
            if (object->GetBlueprintName() != "board") continue;
            (std::fabs(object->GetPosition().x - at.x) < 1.0f ? left : right) = object;
        }
        EXPECT_EQ(left != nullptr, c.leftPiece);
        EXPECT_EQ(right != nullptr, c.rightPiece);
        // The killed plank is off the rail. The rail's list holds exactly the left piece's id, or
        // nothing at all.
        EXPECT_FALSE(board->Get<CanBeAttachedExtension>()->IsAttached());
        std::vector<std::int32_t> onRail;
        if (left) onRail.push_back(left->Id());
        EXPECT_EQ(rail->Get<CanHaveThingsAttachedExtension>()->AttachedIds(), onRail);
        Steps(15);
        // After 15 steps the left piece still hangs on the rail at the plank's height. The right
        // piece, which is not attached, has dropped more than 10.
        if (left) {
            EXPECT_TRUE(left->Get<CanBeAttachedExtension>()->IsAttached());
            EXPECT_EQ(left->Get<CanBeAttachedExtension>()->AttachedTo(), rail->Id());
            EXPECT_NEAR(left->GetPosition().y, at.y, 1e-2f) << "it hangs where the plank hung";
        }
        if (right) {
            EXPECT_FALSE(right->Get<CanBeAttachedExtension>()->IsAttached());
            EXPECT_GT(right->GetPosition().y, at.y + 10.0f) << "it falls";
        }
    }
    gravity.reset();
}

TEST_F(Attachments, ASavedLevelKeepsEachPieceOnItsHost) {
    Object* host = Add("rail", Vector2(100, 100));
    Object* piece = Add("hanger", Vector2(150, 140));
    Attach(*piece, *host);
    // Host and piece are saved as the subtables host and piece of a single table named Saved, then
    // read back into fresh objects placed at the origin.
    const fs::path file = fs::path(scratch.Path()) / "saved.lua";
    {
        LuaDataFile writer;
        ASSERT_TRUE(writer.CreateForWriting(file.string()));
        writer.NewTable("Saved");
        ASSERT_TRUE(writer.PushTable("Saved"));
        for (auto [name, object] : {std::pair{"host", host}, std::pair{"piece", piece}}) {
            writer.NewTable(name);
            ASSERT_TRUE(writer.PushTable(name));
            object->Save(writer);
            writer.PopTable();
        }
        writer.PopTable();
        ASSERT_TRUE(writer.WriteTable(file.string(), "Saved"));
    }
    level.objects.clear();
    // The new objects start out unattached and in other places, so Load alone must restore the ids
    // and the link.
    Object* newHost = Add("rail", Vector2(0, 0));
    Object* newPiece = Add("hanger", Vector2(0, 0));
    ASSERT_FALSE(newPiece->Get<CanBeAttachedExtension>()->IsAttached());
    LuaDataFile reader(file.string());
    ASSERT_TRUE(reader.PushTable("Saved"));
    for (auto [name, object] : {std::pair{"host", newHost}, std::pair{"piece", newPiece}}) {
        ASSERT_TRUE(reader.PushTable(name));
        ASSERT_TRUE(object->Load(reader));
        reader.PopTable();
    }
    reader.PopTable();

    const auto* attachable = newPiece->Get<CanBeAttachedExtension>();
    EXPECT_TRUE(attachable->IsAttached());
    EXPECT_EQ(attachable->AttachedTo(), host->Id());
    // Load restores the saved id on the new host, which is why the piece's AttachedTo matches it.
    EXPECT_EQ(newHost->Id(), host->Id());
    EXPECT_EQ(newHost->Get<CanHaveThingsAttachedExtension>()->AttachedIds(),
              std::vector<std::int32_t>{piece->Id()});
    // And it rides with the reloaded host.
    Steps(1);
    // After one step the host is moved 20 along x. The piece must keep its saved offset of (50,
    // -10), since it sat at (150, 90) on the line under a host at (100, 100).
    newHost->ForcePosition(newHost->GetPosition() + Vector2(20, 0));
    Steps(1);
    EXPECT_NEAR(newPiece->GetPosition().x - newHost->GetPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(newPiece->GetPosition().y - newHost->GetPosition().y, -10.0f, 1e-3f);
}

TEST_F(Attachments, TheHighlightMarkerRunsBackAndForthOverTheShape) {
    Object* rail = Add("rail", Vector2(0, 0));
    // Three tiles, with SetUpdate(false) for building mode, where each Update moves the highlight
    // marker.
    rail->SetNumTiles(3);
    rail->SetUpdate(false);
    auto* line = rail->Get<CanHaveThingsAttachedExtension>();
    std::vector<float> seen;
    // Records the marker position after each of 20 updates.
    for (int i = 0; i < 20; ++i) {
        rail->Update(kStep);
        seen.push_back(line->MarkerParameter());
    }
    // Quarters of a tile up to num_tiles - 1 and a little past it, then back.
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    // The line marker moves 0.25 per update. Eight updates reach num_tiles - 1 = 2.0, the ninth
    // overshoots to 2.25 and turns back, eight more bring it to 0.0, then it goes to -0.25 and
    // back to 0.
    EXPECT_FLOAT_EQ(seen[7], 2.0f);
    EXPECT_FLOAT_EQ(seen[8], 2.25f);
    EXPECT_FLOAT_EQ(seen[9], 2.0f);
    EXPECT_FLOAT_EQ(seen[17], 0.0f);
    EXPECT_FLOAT_EQ(seen[18], -0.25f);
    EXPECT_FLOAT_EQ(seen[19], 0.0f);

    Object* wheel = Add("wheel", Vector2(0, 0));
    wheel->SetUpdate(false);
    auto* arc = wheel->Get<CanHaveThingsAttachedExtension>();
    // On the arc from 0 to pi the step is pi / 108, so a sweep out and back takes about 216
    // updates, fewer than the 300 run here.
    EXPECT_NEAR(arc->MarkerStep(), kPi / 108.0f, 1e-5f);
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        wheel->Update(kStep);
        highest = std::max(highest, arc->MarkerParameter());
        // The marker may go at most one step below 0 before it turns.
        ASSERT_GE(arc->MarkerParameter(), -std::fabs(arc->MarkerStep()) - 1e-4f);
    }
    // The peak lies between pi and one step past it, the same overshoot seen on the line.
    EXPECT_GT(highest, kPi - 1e-3f);
    EXPECT_LT(highest, kPi + kPi / 108.0f + 1e-3f);
}

TEST_F(Attachments, TheHostForgetsPiecesThatNoLongerExist) {
    Object* host = Add("rail", Vector2(100, 100));
    Object* piece = Add("hanger", Vector2(100, 150));
    Attach(*piece, *host);
    // The piece was added last, so pop_back drops it from the level before the manager deletes it.
    // The host still lists the piece's id at this point.
    level.objects.pop_back();
    manager->DeleteObject(piece);
    host->SetUpdate(false);
    // A building-mode update removes ids whose objects no longer exist.
    host->Update(kStep);
    EXPECT_TRUE(host->Get<CanHaveThingsAttachedExtension>()->AttachedIds().empty());
}

}  // namespace
}  // namespace zubo
