// The building modes with teleporter pairs and with pieces that hang on
// hosts: a teleporter comes with its partner, the pair goes and comes back
// together, a hook dropped by a rail snaps onto it, and undo puts every
// piece back on the host it hung on.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/TeleporterExtension.h"
#include "building/CreatorActions.h"
#include "building/Toolbar.h"
#include "gui/CompositeExts.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

// Fixture for the building modes. Its helpers drive a Creator with raw left-button events, the way
// the window would, and then inspect the pieces in play, their hosts and their riders.
class CreatorMovers : public testing_support::WorldFixture {
protected:
    // The GUI cursor is set before the event is built, so the cursor and the event's coordinates
    // agree when the mode handles it. Coordinates are truncated to int, so 412.7 becomes 412.
    void Send(Creator& mode, int type, const Vector2& at) {
        gui.SetCursor(static_cast<int>(at.x), static_cast<int>(at.y));
        RawInputEvent event;
        event.type = type;
        event.x = static_cast<int>(at.x);
        event.y = static_cast<int>(at.y);
        event.button = RawInputEvent::Left;
        mode.OfferInput(event);
    }
    // Takes the blueprint's item out of the toolbar at `from`, carries it to
    // `to` and lets go; the new piece.
    Object* Place(Creator& mode, const std::string& blueprint, const Vector2& from, const Vector2& to) {
        // Scans the whole toolbar and keeps the last item whose icon has the blueprint. A missing
        // blueprint leaves -1, which fails the test through EXPECT_GE and makes the helper return
        // nullptr.
        int index = -1;
        for (int i = 0; i < mode.GetToolbar().List()->Count(); ++i)
            if (Object* icon = mode.GetToolbar().ItemObject(i); icon && icon->GetBlueprintName() == blueprint) index = i;
        EXPECT_GE(index, 0) << blueprint;
        if (index < 0) return nullptr;
        // The cursor goes to `from` before the item is taken, so the piece is picked up there
        // rather than wherever the previous event left the cursor.
        gui.SetCursor(static_cast<int>(from.x), static_cast<int>(from.y));
        mode.TakeFromToolbar(index);
        CreatorAction* action = mode.CurrentAction();
        EXPECT_NE(action, nullptr);
        if (!action) return nullptr;
        // The piece is read from the action before the motion and release, since those events end
        // the carry. The first object of the action is taken as the placed piece.
        Object* piece = action->Objects().front();
        // One motion, then a release at `to`. Most calls pass the same point twice, so the piece
        // is dropped exactly where it was taken.
        Send(mode, RawInputEvent::CursorMotion, to);
        Send(mode, RawInputEvent::ButtonUp, to);
        return piece;
    }
    // Press, a motion to the midpoint, a motion to the end, then release. From (300, 300) to (300,
    // 730), the midpoint is (300, 515).
    void Drag(Creator& mode, const Vector2& from, const Vector2& to) {
        Send(mode, RawInputEvent::ButtonDown, from);
        Send(mode, RawInputEvent::CursorMotion, (from + to) * 0.5f);
        Send(mode, RawInputEvent::CursorMotion, to);
        Send(mode, RawInputEvent::ButtonUp, to);
    }
    // True only for an object that is both in the mode's list and visible. An object that is not
    // in the list counts as out of play, whatever its visibility.
    bool InPlay(Creator& mode, const Object* object) {
        for (Object* o : mode.Objects().GetObjects())
            if (o == object) return o->GetVisibility();
        return false;
    }
    // Both helpers dereference the extension without a check, so they may only be given hooks
    // (Hanging) or rails (Riders).
    static const CanBeAttachedExtension& Hanging(const Object* hook) { return *hook->Get<CanBeAttachedExtension>(); }
    static const std::vector<std::int32_t>& Riders(const Object* rail) {
        return rail->Get<CanHaveThingsAttachedExtension>()->AttachedIds();
    }
};

TEST_F(CreatorMovers, ATeleporterComesWithItsPartnerOfTheSameColourAndUndoTakesBoth) {
    LevelEditor& editor = StartEditor();
    Object* first = Place(editor, "teleporter", Vector2(300, 300), Vector2(300, 300));
    ASSERT_NE(first, nullptr);
    // History().front() is the newest action, here the teleporter's add, which knows the partner
    // it created.
    auto* action = dynamic_cast<AddObjectAction*>(editor.History().front().get());
    ASSERT_NE(action, nullptr);
    Object* partner = action->Partner();
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(InPlay(editor, first));
    EXPECT_TRUE(InPlay(editor, partner));
    EXPECT_EQ(partner->GetBlueprintName(), "teleporter");
    // The partner sits 1.1 of the first piece's widths to the right at the same height. A width of
    // 40 would put it at x 344.
    EXPECT_NEAR(partner->GetPosition().x, 300 + 1.1f * first->Width(), 0.01f);
    EXPECT_NEAR(partner->GetPosition().y, 300, 0.01f);
    const auto* a = first->Get<TeleporterExtension>();
    const auto* b = partner->Get<TeleporterExtension>();
    EXPECT_NE(a->Colour(), 0);
    EXPECT_EQ(a->Colour(), b->Colour());
    // Of the pair, only the partner is marked cloned; the piece taken from the toolbar is not.
    EXPECT_FALSE(a->Cloned());
    EXPECT_TRUE(b->Cloned());
    EXPECT_EQ(TeleporterPartner(editor.Objects().GetObjects(), *first), partner);
    // Only the one taken from the toolbar stays selected.
    ASSERT_EQ(editor.Selection().size(), 1u);
    EXPECT_EQ(editor.Selection().front(), first);

    // A second pair gets a colour of its own.
    Object* third = Place(editor, "teleporter", Vector2(300, 500), Vector2(300, 500));
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->Get<TeleporterExtension>()->Colour(), a->Colour());

    // One undo per Place. The first pair leaves the level as a single step, so two undos clear all
    // three pieces checked.
    editor.Undo();
    editor.Undo();
    EXPECT_FALSE(InPlay(editor, first));
    EXPECT_FALSE(InPlay(editor, partner));
    EXPECT_FALSE(InPlay(editor, third));
}

TEST_F(CreatorMovers, DeletingOneEndDeletesThePairAndUndoBringsBothBack) {
    LevelEditor& editor = StartEditor();
    Object* first = Place(editor, "teleporter", Vector2(300, 300), Vector2(300, 300));
    ASSERT_NE(first, nullptr);
    Object* partner = TeleporterPartner(editor.Objects().GetObjects(), *first);
    ASSERT_NE(partner, nullptr);
    const Vector2 at = partner->GetPosition();
    // Onto the bottom panel: the partner alone is dragged, both go.
    Drag(editor, at, Vector2(at.x, 730));
    EXPECT_FALSE(InPlay(editor, first));
    EXPECT_FALSE(InPlay(editor, partner));
    // The placing and the delete are both in the history. front() is the newer one, so the delete
    // is what a single undo reverts.
    ASSERT_GE(editor.History().size(), 2u);
    EXPECT_STREQ(editor.History().front()->GetName(), "Delete");
    editor.Undo();
    EXPECT_TRUE(InPlay(editor, first));
    EXPECT_TRUE(InPlay(editor, partner));
    // Undo puts the partner back at the height it had before the drag, not at 730.
    EXPECT_NEAR(partner->GetPosition().y, at.y, 0.01f);
}

TEST_F(CreatorMovers, AHookDroppedByARailSnapsOnAndUndoTakesItOff) {
    LevelEditor& editor = StartEditor();
    Object* rail = Place(editor, "rail", Vector2(400, 300), Vector2(400, 300));
    ASSERT_NE(rail, nullptr);
    // Near its place 40 below the rail: it snaps there.
    Object* hook = Place(editor, "hook", Vector2(200, 500), Vector2(412, 352));
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(InPlay(editor, hook)) << "a hook on a rail is a valid drop";
    EXPECT_TRUE(Hanging(hook).IsAttached());
    EXPECT_EQ(Hanging(hook).AttachedTo(), rail->Id());
    EXPECT_EQ(Riders(rail), std::vector<std::int32_t>{hook->Id()});
    // The x of 412 is kept as dropped, while the y snaps from 352 to 340, 40 under the rail's 300.
    EXPECT_NEAR(hook->GetPosition().x, 412, 0.01f);
    EXPECT_NEAR(hook->GetPosition().y, 340, 0.01f);
    // Markers show only while a hook is moved.
    EXPECT_FALSE(rail->Get<CanHaveThingsAttachedExtension>()->Highlighted());

    // Undoing the placing takes the hook out of play and also removes its id from the rail's
    // riders.
    editor.Undo();
    EXPECT_FALSE(InPlay(editor, hook));
    EXPECT_FALSE(Hanging(hook).IsAttached());
    EXPECT_TRUE(Riders(rail).empty());

    // Far from any rail a hook, which must hang, is refused.
    Object* loose = Place(editor, "hook", Vector2(200, 500), Vector2(700, 200));
    ASSERT_NE(loose, nullptr);
    // Place still returns the refused piece, but it is neither in play nor listed on the rail.
    EXPECT_FALSE(InPlay(editor, loose));
    EXPECT_TRUE(Riders(rail).empty());
}

TEST_F(CreatorMovers, AHookMovedToAnotherRailGoesBackToTheFirstOnUndo) {
    LevelEditor& editor = StartEditor();
    Object* left = Place(editor, "rail", Vector2(300, 300), Vector2(300, 300));
    Object* right = Place(editor, "rail", Vector2(700, 300), Vector2(700, 300));
    Object* hook = Place(editor, "hook", Vector2(200, 500), Vector2(305, 345));
    ASSERT_TRUE(left && right && hook);
    ASSERT_EQ(Hanging(hook).AttachedTo(), left->Id());
    const Vector2 start = hook->GetPosition();
    // Grab it by its trolley and carry it under the other rail.
    Send(editor, RawInputEvent::ButtonDown, start + Vector2(0, -22));
    // A press on the hook's trolley starts a MoveAction, and that is what lights the markers on
    // the rails.
    auto* move = dynamic_cast<MoveAction*>(editor.CurrentAction());
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(right->Get<CanHaveThingsAttachedExtension>()->Highlighted()) << "free to take it";
    EXPECT_TRUE(left->Get<CanHaveThingsAttachedExtension>()->Highlighted()) << "its own host";
    // From the start at (305, 340), 200 to the right is x 505, midway between the rails at 300 and
    // 700.
    Send(editor, RawInputEvent::CursorMotion, start + Vector2(200, -10));
    EXPECT_FALSE(Hanging(hook).IsAttached()) << "in between it hangs nowhere";
    // 305 + 395 = 700, the right rail's x. The grip stays 22 above the hook, plus 8, so the drop
    // falls near the snap point under that rail.
    Send(editor, RawInputEvent::CursorMotion, start + Vector2(395, -22 + 8));
    Send(editor, RawInputEvent::ButtonUp, start + Vector2(395, -22 + 8));
    EXPECT_EQ(Hanging(hook).AttachedTo(), right->Id());
    EXPECT_EQ(Riders(right), std::vector<std::int32_t>{hook->Id()});
    EXPECT_TRUE(Riders(left).empty());
    // On the new rail the hook snaps to 340 again, 40 under its y of 300.
    EXPECT_NEAR(hook->GetPosition().y, 340, 0.01f);
    EXPECT_FALSE(right->Get<CanHaveThingsAttachedExtension>()->Highlighted());

    // Undo restores both host lists and the exact start position, not just the attachment.
    editor.Undo();
    EXPECT_EQ(Hanging(hook).AttachedTo(), left->Id());
    EXPECT_EQ(Riders(left), std::vector<std::int32_t>{hook->Id()});
    EXPECT_TRUE(Riders(right).empty());
    EXPECT_NEAR(hook->GetPosition().x, start.x, 0.01f);
    EXPECT_NEAR(hook->GetPosition().y, start.y, 0.01f);

    // Redo hangs it on the other rail again.
    editor.Redo();
    EXPECT_EQ(Hanging(hook).AttachedTo(), right->Id());
    EXPECT_EQ(Riders(right), std::vector<std::int32_t>{hook->Id()});
    EXPECT_TRUE(Riders(left).empty());

    // Dropped far from both, it is refused and stays where it hung.
    editor.Undo();
    // The drag grips the hook 22 above its position, the same trolley point as before, and ends at
    // (150, 150), far from both rails.
    const Vector2 back = hook->GetPosition();
    Drag(editor, back + Vector2(0, -22), Vector2(150, 150));
    EXPECT_EQ(Hanging(hook).AttachedTo(), left->Id());
    EXPECT_EQ(Riders(left), std::vector<std::int32_t>{hook->Id()});
    EXPECT_NEAR(hook->GetPosition().x, back.x, 0.01f);
}

TEST_F(CreatorMovers, MovingARailCarriesItsHooks) {
    LevelEditor& editor = StartEditor();
    Object* rail = Place(editor, "rail", Vector2(300, 300), Vector2(300, 300));
    Object* hook = Place(editor, "hook", Vector2(200, 500), Vector2(300, 345));
    ASSERT_TRUE(rail && hook);
    ASSERT_TRUE(Hanging(hook).IsAttached());
    // The hook hangs at (300, 340) and moves by the rail's same (100, 50) offset to (400, 390),
    // staying attached.
    Drag(editor, rail->GetPosition(), rail->GetPosition() + Vector2(100, 50));
    EXPECT_NEAR(rail->GetPosition().x, 400, 0.01f);
    EXPECT_NEAR(hook->GetPosition().x, 400, 0.01f);
    EXPECT_NEAR(hook->GetPosition().y, 390, 0.01f);
    EXPECT_EQ(Hanging(hook).AttachedTo(), rail->Id());
}

TEST_F(CreatorMovers, ANudgedRailCarriesItsHooksAndUndoMovesThemBack) {
    LevelEditor& editor = StartEditor();
    Object* rail = Place(editor, "rail", Vector2(300, 300), Vector2(300, 300));
    Object* hook = Place(editor, "hook", Vector2(200, 500), Vector2(300, 345));
    ASSERT_TRUE(rail && hook);
    ASSERT_TRUE(Hanging(hook).IsAttached());
    const Vector2 railAt = rail->GetPosition(), hookAt = hook->GetPosition();
    // The hook placed last was left selected, so clearing first means only the rail is nudged and
    // the hook moves solely as its rider.
    editor.ClearSelection();
    editor.SelectObject(rail);
    RawInputEvent key;
    key.type = RawInputEvent::Key;
    key.key = kKeyRightArrow;
    editor.OfferInput(key);
    key.key = kKeyDownArrow;
    editor.OfferInput(key);
    // Each arrow key moves the selection by one pixel, and the rider follows both nudges.
    EXPECT_NEAR(rail->GetPosition().x, railAt.x + 1, 0.01f);
    EXPECT_NEAR(hook->GetPosition().x, hookAt.x + 1, 0.01f);
    EXPECT_NEAR(hook->GetPosition().y, hookAt.y + 1, 0.01f);
    EXPECT_EQ(Hanging(hook).AttachedTo(), rail->Id());
    // Each key press is its own history entry, so it takes two undos to reach the starting
    // positions.
    editor.Undo();
    editor.Undo();
    EXPECT_NEAR(rail->GetPosition().x, railAt.x, 0.01f);
    EXPECT_NEAR(hook->GetPosition().x, hookAt.x, 0.01f);
    EXPECT_NEAR(hook->GetPosition().y, hookAt.y, 0.01f);
}

// The player's building mode on a level whose solution holds a teleporter
// pair and a hook on a locked rail: the pair is one toolbar item, the hook
// comes off the rail into the toolbar.
class BuilderMovers : public CreatorMovers {
protected:
    // The current level is cleared before the builder is destroyed, so it never points at a freed
    // builder; the base teardown runs last.
    void TearDown() override {
        SetCurrentLevel(nullptr);
        builder.reset();
        CreatorMovers::TearDown();
    }
    Builder& LoadBuilder() {
        // One level entry per call. The two %s at the end take the locked flag and any extra
        // extension tables, written inside Extensions.
        const char* object = " object%d = { blueprint = '%s', Object = { posx = %d, posy = %d, id = %d, facingx = 1,"
                             " facingy = 0, num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = false,"
                             " locked = %s }%s } } },";
        std::string objects;
        // snprintf cuts an entry that would pass 511 characters, so each entry must stay short
        // enough for the buffer.
        char line[512];
        const auto add = [&](int id, const char* blueprint, int x, int y, const char* locked, const char* more) {
            std::snprintf(line, sizeof line, object, id, blueprint, x, y, id, locked, more);
            objects += line;
        };
        // The five objects are a locked platform, a locked rail listing hook 3 as its rider, the
        // hook attached to rail 2, and two colour-1 teleporters, the second one cloned.
        add(1, "platform", 512, 640, "true", "");
        add(2, "rail", 300, 200, "true", ", CanHaveThingsAttachedExtension = { object0 = 3 }");
        add(3, "hook", 300, 240, "false", ", CanBeAttached = { is_attached = true, attached_to = 2 }");
        add(4, "teleporter", 600, 300, "false", ", TeleporterExtension = { colour = 1, cloned = false }");
        add(5, "teleporter", 700, 300, "false", ", TeleporterExtension = { colour = 1, cloned = true }");
        WriteLevelFile("pairs.lua", "Level = { Version = 1000, Properties = { BackgroundPicture = 'meadow.tga',"
                                    " ForegroundPicture = '', gravity = 50, BuildMusic = {} }, Objects = {" +
                                        objects + " }, Night = 4294967295 }\n");
        world->Start(false);
        builder = std::make_unique<Builder>(*manager);
        // The builder becomes the current level before the load, and TearDown undoes this in the
        // reverse order.
        SetCurrentLevel(builder.get());
        EXPECT_TRUE(builder->LoadLevel("pairs"));
        // A zero-length screen update before the builder is handed to the test.
        builder->GetScreen().Update(0.0f);
        return *builder;
    }
    // Returns the one visible piece with the blueprint, or nullptr if there is none. A second
    // match fails the test, and the last match is returned.
    Object* Only(Creator& mode, const std::string& blueprint) {
        Object* found = nullptr;
        for (Object* o : mode.Objects().GetObjects())
            if (o->GetBlueprintName() == blueprint && o->GetVisibility()) {
                EXPECT_EQ(found, nullptr) << "more than one " << blueprint;
                found = o;
            }
        return found;
    }

    std::unique_ptr<Builder> builder;
};

TEST_F(BuilderMovers, ThePairIsOneToolbarItemAndTheHookLeavesItsRail) {
    Builder& mode = LoadBuilder();
    EXPECT_EQ(mode.GetToolbar().Count("teleporter"), 1) << "the cloned partner is no item of its own";
    EXPECT_EQ(mode.GetToolbar().Count("hook"), 1);
    Object* rail = Only(mode, "rail");
    ASSERT_NE(rail, nullptr);
    EXPECT_TRUE(Riders(rail).empty()) << "the hook went to the toolbar";
    // Both ends of the pair went to the toolbar as its single item, so no teleporter is visible in
    // the level.
    EXPECT_EQ(Only(mode, "teleporter"), nullptr);

    // Taken out, the teleporter brings its partner; dropping either end on
    // the bottom panel hides both and gives back one item.
    Object* first = Place(mode, "teleporter", Vector2(500, 300), Vector2(500, 300));
    ASSERT_NE(first, nullptr);
    // Taking the only teleporter item leaves the count at 0, while both ends come into play.
    EXPECT_EQ(mode.GetToolbar().Count("teleporter"), 0);
    Object* partner = TeleporterPartner(mode.Objects().GetObjects(), *first);
    ASSERT_NE(partner, nullptr);
    Drag(mode, partner->GetPosition(), Vector2(partner->GetPosition().x, 730));
    EXPECT_FALSE(InPlay(mode, first));
    EXPECT_FALSE(InPlay(mode, partner));
    EXPECT_EQ(mode.GetToolbar().Count("teleporter"), 1);
    // In the player's mode, a drop onto the panel is recorded as a "Return" rather than the
    // editor's "Delete".
    EXPECT_STREQ(mode.History().front()->GetName(), "Return");
    mode.Undo();
    EXPECT_TRUE(InPlay(mode, first));
    EXPECT_TRUE(InPlay(mode, partner));
    EXPECT_EQ(mode.GetToolbar().Count("teleporter"), 0);

    // A hook, which must hang, snaps onto the rail in the player's mode too.
    Object* hook = Place(mode, "hook", Vector2(200, 500), Vector2(330, 236));
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(InPlay(mode, hook));
    EXPECT_EQ(Hanging(hook).AttachedTo(), rail->Id());
    EXPECT_EQ(mode.GetToolbar().Count("hook"), 0);
    // Undoing the placing takes the hook off the rail and puts it back as the toolbar's hook item.
    mode.Undo();
    EXPECT_FALSE(InPlay(mode, hook));
    EXPECT_TRUE(Riders(rail).empty());
    EXPECT_EQ(mode.GetToolbar().Count("hook"), 1);
}

}  // namespace
}  // namespace zubo
