// The building modes as the player drives them with the pointer and keys:
// taking pieces out of the toolbar, dragging, dropping back, undo and redo,
// rotating, the history's depth and the play button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "behaviours/LevelEditorExtension.h"
#include "building/CreatorActions.h"
#include "gui/CompositeExts.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/ModalDialog.h"
#include "gui/Screen.h"
#include "gui/WidgetExts.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

class CreatorTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SetGuiManager(&gui);
    }
    void TearDown() override {
        builder.reset();
        SetGuiManager(nullptr);
        WorldFixture::TearDown();
    }

    // The player's building mode with the robot level: the platform stays,
    // the robot waits in the toolbar.
    Builder& LoadBuilder() {
        WriteLevelFile("robot.lua", RobotLevel());
        world->Start(false);
        builder = std::make_unique<Builder>(*manager);
        EXPECT_TRUE(builder->LoadLevel("robot"));
        builder->GetScreen().Update(0.0f);
        return *builder;
    }

    // A raw event as the window hands it over, offered to the mode.
    void Send(Creator& mode, int type, float x, float y) {
        gui.SetCursor(static_cast<int>(x), static_cast<int>(y));
        RawInputEvent event;
        event.type = type;
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(y);
        event.button = RawInputEvent::Left;
        mode.OfferInput(event);
    }
    void Key(Creator& mode, int key, std::initializer_list<int> held = {}) {
        for (int h : held) gui.SetKeyHeld(h, true);
        RawInputEvent event;
        event.type = RawInputEvent::Key;
        event.key = key;
        mode.OfferInput(event);
        for (int h : held) gui.SetKeyHeld(h, false);
    }
    // Presses on the toolbar item, drags to the point and lets go.
    void DragFromToolbar(Creator& mode, int index, const Vector2& to) {
        ListBoxExt* list = mode.GetToolbar().List();
        ASSERT_NE(list, nullptr);
        Widget* item = list->Item(index);
        ASSERT_NE(item, nullptr);
        const Vector2 at = item->AbsolutePosition() + Vector2(item->Width() / 2, item->Height() / 2);
        Send(mode, RawInputEvent::ButtonDown, at.x, at.y);
        Send(mode, RawInputEvent::CursorMotion, (at.x + to.x) / 2, (at.y + to.y) / 2);
        Send(mode, RawInputEvent::CursorMotion, to.x, to.y);
        Send(mode, RawInputEvent::ButtonUp, to.x, to.y);
    }
    void Drag(Creator& mode, const Vector2& from, const Vector2& to) {
        Send(mode, RawInputEvent::ButtonDown, from.x, from.y);
        Send(mode, RawInputEvent::CursorMotion, to.x, to.y);
        Send(mode, RawInputEvent::ButtonUp, to.x, to.y);
    }
    Object* Find(Creator& mode, const std::string& blueprint) {
        for (Object* o : mode.Objects().GetObjects())
            if (o->GetBlueprintName() == blueprint && o->GetVisibility()) return o;
        return nullptr;
    }

    GuiManager gui;
    std::unique_ptr<Builder> builder;
};

TEST_F(CreatorTest, PieceFromTheToolbarIntoTheLevelAndBack) {
    Builder& mode = LoadBuilder();
    ASSERT_EQ(mode.GetToolbar().Count("puffbot"), 1);
    ASSERT_EQ(Find(mode, "puffbot"), nullptr);
    ASSERT_EQ(mode.GetToolbar().List()->Count(), 1);
    EXPECT_EQ(mode.GetToolbar().List()->ItemText(0), "\xD7" "1");
    {
        // The count stays in the slot's corner, clear of the icon drawn in
        // the slot's middle.
        ListBoxExt* list = mode.GetToolbar().List();
        const Object* icon = list->ItemObject(0);
        ASSERT_NE(icon, nullptr);
        const std::string count = list->ItemText(0);
        const float slot = list->Owner().Height();
        // At most 8 pixels a character, 16 a line, in the regular face.
        const std::size_t lastLine = count.rfind('\n') == std::string::npos ? 0 : count.rfind('\n') + 1;
        const float countRight = 8.0f * static_cast<float>(count.size() - lastLine);
        const float countBottom = 16.0f * static_cast<float>(1 + std::count(count.begin(), count.end(), '\n'));
        const float iconLeft = (slot - icon->Width() * icon->Scale().x) / 2.0f;
        const float iconTop = (slot - icon->Height() * icon->Scale().y) / 2.0f;
        EXPECT_TRUE(countRight <= iconLeft || countBottom <= iconTop)
            << "count to " << countRight << ", " << countBottom << "; icon from " << iconLeft << ", " << iconTop;
    }

    DragFromToolbar(mode, 0, Vector2(300, 200));
    Object* robot = Find(mode, "puffbot");
    ASSERT_NE(robot, nullptr);
    EXPECT_NEAR(robot->GetPosition().x, 300, 0.01);
    EXPECT_NEAR(robot->GetPosition().y, 200, 0.01);
    EXPECT_EQ(robot->Scale().x, 1.0f);
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 0);
    EXPECT_EQ(mode.History().size(), 1u);
    EXPECT_STREQ(mode.History().front()->GetName(), "Create");
    EXPECT_FALSE(mode.ActionInProgress());

    // Dragged down onto the bottom panel it goes back: a move and a return.
    // (the robot's body lies below its position)
    ASSERT_EQ(mode.Objects().ObjectAt(Vector2(300, 230)), robot);
    Drag(mode, Vector2(300, 230), Vector2(300, 730));
    EXPECT_EQ(Find(mode, "puffbot"), nullptr);
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 1);
    ASSERT_EQ(mode.History().size(), 3u);
    EXPECT_STREQ(mode.History()[0]->GetName(), "Return");
    EXPECT_STREQ(mode.History()[1]->GetName(), "Move");

    // One undo reverts the return and the move that caused it.
    mode.Undo();
    robot = Find(mode, "puffbot");
    ASSERT_NE(robot, nullptr);
    EXPECT_NEAR(robot->GetPosition().y, 200, 0.01);
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 0);
    EXPECT_EQ(mode.History().size(), 1u);

    // Redo (Ctrl+Y) drops it back again; Ctrl+Z undoes both again.
    Key(mode, kKeyZ - 1, {kKeyLControl});
    EXPECT_EQ(Find(mode, "puffbot"), nullptr);
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 1);
    EXPECT_EQ(mode.History().size(), 3u);
    Key(mode, kKeyZ, {kKeyLControl});
    EXPECT_NE(Find(mode, "puffbot"), nullptr);
    // Undoing the placing puts the piece back into the toolbar.
    Key(mode, kKeyZ, {kKeyRControl});
    EXPECT_EQ(Find(mode, "puffbot"), nullptr);
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 1);
    EXPECT_EQ(mode.GetToolbar().List()->Count(), 1);
    EXPECT_TRUE(mode.History().empty());
    EXPECT_EQ(mode.RedoCount(), 3u);
}

TEST_F(CreatorTest, BlockedDropIsUndone) {
    Builder& mode = LoadBuilder();
    // Place one, then a second onto it: the new piece goes back to the
    // toolbar. A third placed apart and moved onto the first goes back to
    // where the drag started.
    DragFromToolbar(mode, 0, Vector2(200, 200));
    Object* robot = Find(mode, "puffbot");
    ASSERT_NE(robot, nullptr);
    mode.GetToolbar().Add("puffbot", 1);
    mode.GetScreen().Update(0.0f);
    DragFromToolbar(mode, 0, Vector2(200, 200));
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 1) << "a drop onto another robot is refused";
    const std::size_t kept = mode.History().size();
    DragFromToolbar(mode, 0, Vector2(600, 200));
    ASSERT_EQ(mode.History().size(), kept + 1);
    ASSERT_NE(mode.Objects().ObjectAt(Vector2(600, 230)), nullptr);
    Drag(mode, Vector2(600, 230), Vector2(205, 230));
    int robots = 0;
    for (Object* o : mode.Objects().GetObjects())
        if (o->GetBlueprintName() == "puffbot" && o->GetVisibility()) {
            ++robots;
            EXPECT_TRUE(std::fabs(o->GetPosition().x - 200) < 0.01 || std::fabs(o->GetPosition().x - 600) < 0.01)
                << o->GetPosition().x;
        }
    EXPECT_EQ(robots, 2);
    EXPECT_EQ(mode.History().size(), kept + 1);
}

TEST_F(CreatorTest, PiecesThatLeaveTheLevelForGoodAreFreed) {
    Builder& mode = LoadBuilder();
    // Robots that are neither in play nor a toolbar icon.
    const auto loose = [&] {
        int count = 0;
        const std::vector<Object*>& inPlay = mode.Objects().GetObjects();
        for (Object* o : manager->AllObjects()) {
            if (o->GetBlueprintName() != "puffbot" || std::find(inPlay.begin(), inPlay.end(), o) != inPlay.end())
                continue;
            bool icon = false;
            for (int i = 0; i < mode.GetToolbar().List()->Count(); ++i) icon = icon || mode.GetToolbar().ItemObject(i) == o;
            if (!icon) ++count;
        }
        return count;
    };
    DragFromToolbar(mode, 0, Vector2(200, 200));
    ASSERT_NE(Find(mode, "puffbot"), nullptr);
    // Undone, the piece waits for a redo; a new placing ends that wait.
    Key(mode, kKeyZ, {kKeyLControl});
    ASSERT_EQ(Find(mode, "puffbot"), nullptr);
    EXPECT_EQ(loose(), 1) << "kept for the redo";
    mode.GetScreen().Update(0.0f);
    DragFromToolbar(mode, 0, Vector2(600, 200));
    ASSERT_NE(Find(mode, "puffbot"), nullptr);
    ASSERT_EQ(mode.RedoCount(), 0u);
    EXPECT_EQ(loose(), 0) << "the undone piece is freed";
    // A drop onto the placed robot is refused and its piece freed.
    mode.GetToolbar().Add("puffbot", 1);
    mode.GetScreen().Update(0.0f);
    DragFromToolbar(mode, 0, Vector2(600, 200));
    EXPECT_EQ(mode.GetToolbar().Count("puffbot"), 1);
    EXPECT_EQ(loose(), 0) << "the refused piece is freed";
}

// A refused drop says why at the drop point, for a couple of seconds,
// whatever the pointer does meanwhile.
TEST_F(CreatorTest, RefusedDropSaysWhyInATooltipAtThePiece) {
    const struct {
        const char* piece;
        Vector2 at;
        const char* why;
    } cases[] = {
        {"puffbot", Vector2(200, 200), "Overlaps the puffbot"},  // onto the robot placed first
        {"hook", Vector2(700, 300), "Must hang from a rail"},
    };
    Builder& mode = LoadBuilder();
    DragFromToolbar(mode, 0, Vector2(200, 200));
    ASSERT_NE(Find(mode, "puffbot"), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        mode.GetToolbar().Add(c.piece, 1);
        mode.GetScreen().Update(0.0f);
        int item = -1;
        for (int i = 0; i < mode.GetToolbar().List()->Count(); ++i)
            if (Object* shown = mode.GetToolbar().ItemObject(i); shown && shown->GetBlueprintName() == c.piece) item = i;
        ASSERT_GE(item, 0);
        const std::size_t kept = mode.History().size();
        DragFromToolbar(mode, item, c.at);
        ASSERT_EQ(mode.History().size(), kept) << "the drop is refused";
        Screen& screen = mode.GetScreen();
        Widget* tip = screen.TooltipWidget();
        ASSERT_NE(tip, nullptr);
        // Shown at once, at the drop, and kept while the pointer moves on.
        screen.Update(0.05f);
        mode.FrameHook();
        EXPECT_TRUE(!tip->Hidden());
        EXPECT_EQ(screen.TooltipHeader(), c.why);
        EXPECT_LT((tip->AbsolutePosition() - c.at).Length(), 40.0f);
        Send(mode, RawInputEvent::CursorMotion, 512, 300);
        for (int i = 0; i < 30; ++i) {
            screen.Update(1.0f / 30.0f);
            mode.FrameHook();
        }
        EXPECT_TRUE(!tip->Hidden()) << "still there after a second";
        EXPECT_EQ(screen.TooltipHeader(), c.why);
        for (int i = 0; i < 60; ++i) {
            screen.Update(1.0f / 30.0f);
            mode.FrameHook();
        }
        EXPECT_TRUE(tip->Hidden()) << "gone after three seconds";
    }
}

// The level's number and name are in sight while building, and the goal box
// holds the level's own goal (the screen's own sentence for a level without).
TEST_F(CreatorTest, LevelTitleAndGoalAreShownWhileBuilding) {
    WriteLevelFile("LevelOrder.lua", "Levels = { 'first_bit', 'feed_me' }\n");
    WriteLevelFile("first_bit.lua", RobotLevel());
    WriteLevelFile("feed_me.lua", RobotLevel("150", "gravity = 50, Goal = 'Get the fish into its mouth.',"));
    world->Start(false);
    builder = std::make_unique<Builder>(*manager);
    const auto text = [&](const char* name) {
        Widget* widget = builder->GetScreen().FindWidget(name);
        const TextExt* label = widget ? widget->Get<TextExt>() : nullptr;
        return label ? label->Text() : std::string("<no ") + name + ">";
    };
    const std::string screenHint = text("HintText");
    ASSERT_FALSE(screenHint.empty());
    const struct {
        const char* level;
        const char* title;
        std::string goal;
    } cases[] = {
        {"feed_me", "2 \xB7 Feed me", "Get the fish into its mouth."},
        {"first_bit", "1 \xB7 First bit", screenHint},
        {"robot", "Robot", screenHint},  // not in the order
    };
    WriteLevelFile("robot.lua", RobotLevel());
    Screen& screen = builder->GetScreen();
    Widget* title = screen.FindWidget("LevelTitle");
    Widget* left = screen.FindWidget("LevelTitlePlateLeft");
    Widget* middle = screen.FindWidget("LevelTitlePlate");
    Widget* right = screen.FindWidget("LevelTitlePlateRight");
    ASSERT_TRUE(title && left && middle && right);
    EXPECT_TRUE(left->Hidden() && middle->Hidden() && right->Hidden()) << "no plate before a level";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(builder->LoadLevel(c.level));
        EXPECT_EQ(text("LevelTitle"), c.title);
        EXPECT_EQ(text("HintText"), c.goal);
        // The name's plate lies under the words, a little wider than they
        // are, centred in the name's box and whole (the middle joins both ends).
        EXPECT_FALSE(left->Hidden() || middle->Hidden() || right->Hidden());
        const float words = title->Get<TextExt>()->Measure(c.title);
        const float centre = title->Position().x + title->Width() / 2;
        const float from = left->Position().x, to = right->Position().x + right->Width();
        EXPECT_NEAR((from + to) / 2, centre, 1.0f);
        EXPECT_LT(from, centre - words / 2 - 8.0f);
        EXPECT_GT(to, centre + words / 2 + 8.0f);
        EXPECT_LE(to - from, std::max(words + 60.0f, left->Width() + right->Width() + 2.0f)) << "sized to the words";
        EXPECT_LE(middle->Position().x, from + left->Width());
        EXPECT_GE(middle->Position().x + middle->Width(), right->Position().x);
    }
}

// The building screen's Undo and Redo buttons do what Ctrl+Z and Ctrl+Y do,
// and are greyed while there is nothing to undo or redo.
TEST_F(CreatorTest, UndoAndRedoButtonsAreGreyedWhenThereIsNothingToDo) {
    Builder& mode = LoadBuilder();
    Widget* undo = mode.GetScreen().FindWidget("UndoButton");
    Widget* redo = mode.GetScreen().FindWidget("RedoButton");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    const auto press = [&](Widget* button) {
        const Vector2 at = button->AbsolutePosition() + (button->HitTopLeft() + button->HitBottomRight()) * 0.5f;
        Send(mode, RawInputEvent::ButtonDown, at.x, at.y);
        Send(mode, RawInputEvent::ButtonUp, at.x, at.y);
        for (int i = 0; i < 60; ++i) mode.GetScreen().Update(1.0f / 30.0f);
        mode.FrameHook();
    };
    mode.FrameHook();
    EXPECT_TRUE(undo->Disabled());
    EXPECT_TRUE(redo->Disabled());
    DragFromToolbar(mode, 0, Vector2(300, 200));
    mode.FrameHook();
    EXPECT_FALSE(undo->Disabled());
    EXPECT_TRUE(redo->Disabled());
    press(undo);
    EXPECT_EQ(Find(mode, "puffbot"), nullptr);
    EXPECT_TRUE(undo->Disabled());
    EXPECT_FALSE(redo->Disabled());
    press(redo);
    EXPECT_NE(Find(mode, "puffbot"), nullptr);
    EXPECT_FALSE(undo->Disabled());
    EXPECT_TRUE(redo->Disabled());
}

TEST_F(CreatorTest, MoveAndRotateUndoAndRedo) {
    LevelEditor& mode = StartEditor();
    mode.GetScreen().Update(0.0f);
    Object* wall = manager->CreateObject("wall");
    ASSERT_NE(wall, nullptr);
    wall->EnablePhysics(false);
    wall->ForcePosition(Vector2(300, 300));
    mode.Objects().AddObject(wall);
    mode.Objects().Flush();

    Drag(mode, Vector2(300, 300), Vector2(340, 310));
    EXPECT_NEAR(wall->GetPosition().x, 340, 0.01);
    EXPECT_NEAR(wall->GetPosition().y, 310, 0.01);
    ASSERT_EQ(mode.Selection().size(), 1u);

    // Rotating by quarters from (1, 0): π/2, π, 3π/2 and round again.
    const Vector2 expected[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (const Vector2& facing : expected) {
        mode.StartAction(std::make_unique<RotateAction>(mode, wall));
        mode.FinishAction();
        EXPECT_NEAR(wall->StoredFacing().x, facing.x, 1e-4);
        EXPECT_NEAR(wall->StoredFacing().y, facing.y, 1e-4);
    }
    mode.Undo();
    EXPECT_NEAR(wall->StoredFacing().y, -1, 1e-4);
    mode.Undo();
    mode.Undo();
    mode.Undo();
    EXPECT_NEAR(wall->StoredFacing().x, 1, 1e-4);
    mode.Undo();  // the move
    EXPECT_NEAR(wall->GetPosition().x, 300, 0.01);
    mode.Redo();
    EXPECT_NEAR(wall->GetPosition().x, 340, 0.01);
    mode.Redo();
    EXPECT_NEAR(wall->StoredFacing().y, 1, 1e-4);
    // A new action clears what could be redone.
    Key(mode, kKeyRightArrow);
    EXPECT_EQ(mode.RedoCount(), 0u);
    EXPECT_NEAR(wall->GetPosition().x, 341, 0.01);
    Key(mode, kKeyZ, {kKeyLControl, kKeyLShift});  // Ctrl+Shift+Z redoes: nothing left
    EXPECT_NEAR(wall->GetPosition().x, 341, 0.01);
    mode.Undo();  // a nudge is undone by moving back
    EXPECT_NEAR(wall->GetPosition().x, 340, 0.01);
}

TEST_F(CreatorTest, FacingOffADivisionSnapsPastTheNearest) {
    const struct {
        Vector2 facing;
        int divisions;
        float angle;
    } cases[] = {
        {{1, 0}, 4, 1.5707963f},
        {{0.999f, 0.0447f}, 4, 1.5707963f},
        {{0.0f, -1.0f}, 4, 0.0f},
        {{0.7071f, 0.7071f}, 8, 1.5707963f},
        {{-1, 0}, 16, 3.14159265f + 0.39269908f},
    };
    for (const auto& c : cases) {
        const Vector2 next = RotateAction::NextFacing(c.facing, c.divisions);
        EXPECT_NEAR(next.x, std::cos(c.angle), 1e-3) << c.facing.x << "," << c.facing.y;
        EXPECT_NEAR(next.y, std::sin(c.angle), 1e-3) << c.facing.x << "," << c.facing.y;
    }
}

TEST_F(CreatorTest, HistoryKeepsTwentyAndUndoStopsThere) {
    LevelEditor& mode = StartEditor();
    Object* wall = manager->CreateObject("wall");
    ASSERT_NE(wall, nullptr);
    wall->EnablePhysics(false);
    wall->ForcePosition(Vector2(300, 300));
    mode.Objects().AddObject(wall);
    mode.Objects().Flush();
    mode.SelectObject(wall);
    for (int i = 0; i < 25; ++i) Key(mode, kKeyDownArrow);
    EXPECT_NEAR(wall->GetPosition().y, 325, 0.01);
    EXPECT_EQ(mode.History().size(), Creator::kHistoryDepth);
    for (int i = 0; i < 30; ++i) mode.Undo();
    // The five oldest nudges fell out of the history and stay.
    EXPECT_NEAR(wall->GetPosition().y, 305, 0.01);
    EXPECT_TRUE(mode.History().empty());
}

TEST_F(CreatorTest, UnlimitedEntryNeverShrinks) {
    LevelEditor& mode = StartEditor();
    mode.GetScreen().Update(0.0f);
    ListBoxExt* list = mode.GetToolbar().List();
    ASSERT_NE(list, nullptr);
    int index = -1;
    for (int i = 0; i < list->Count(); ++i)
        if (list->ItemObject(i) && list->ItemObject(i)->GetBlueprintName() == "wall") index = i;
    ASSERT_GE(index, 0);
    const int items = list->Count();
    for (int i = 0; i < 3; ++i) {
        mode.TakeFromToolbar(index);
        mode.FinishAction();
        mode.GetToolbar().Take("wall");
    }
    EXPECT_EQ(mode.GetToolbar().Count("wall"), Toolbar::kUnlimited);
    EXPECT_EQ(list->Count(), items);
    EXPECT_EQ(list->ItemObject(index)->GetBlueprintName(), "wall");
    // Icons bigger than the shelf are shown smaller; the pieces taken are not.
    for (int i = 0; i < list->Count(); ++i) {
        Object* icon = list->ItemObject(i);
        if (icon) {
            EXPECT_LE(icon->Height() * icon->Scale().y, list->Owner().Height() + 0.5f);
        }
    }
}

TEST_F(CreatorTest, PlayWithoutZuboShowsTheMessage) {
    Builder& mode = LoadBuilder();
    mode.Play();
    EXPECT_FALSE(world->Simulating());
    ASSERT_NE(mode.GetScreen().GetMessageBox(), nullptr);
    EXPECT_EQ(mode.GetScreen().GetMessageBox()->Text(), "Zubo must be placed in the play area to begin.");
}

// The toolbar lies over the level: pointing at a shelf item names the piece
// on the shelf, never the ground behind the panel, and a press there picks
// nothing in the level; off the panel the ground is named again.
TEST_F(CreatorTest, PointingAtTheToolbarNeverPicksTheLevelBehindIt) {
    Builder& mode = LoadBuilder();
    Widget* item = mode.GetToolbar().List()->Item(0);
    ASSERT_NE(item, nullptr);
    const Vector2 at = item->AbsolutePosition() + Vector2(item->Width() / 2, item->Height() / 2);
    Object* wall = manager->CreateObject("wall");
    ASSERT_NE(wall, nullptr);
    wall->EnablePhysics(false);
    wall->ForcePosition(at);
    wall->Get<LevelEditorExtension>()->GetSettings().locked = false;
    mode.Objects().AddObject(wall);
    mode.Objects().Flush();
    ASSERT_EQ(mode.Objects().ObjectAt(at), wall) << "the wall lies behind the shelf item";

    const struct {
        Vector2 point;
        const char* header;
    } rows[] = {{at, "Puffbot"}, {Vector2(512, 600), "Platform"}, {at, "Puffbot"}};
    for (const auto& row : rows) {
        Send(mode, RawInputEvent::CursorMotion, row.point.x, row.point.y);
        mode.FrameHook();
        mode.FrameHook();
        EXPECT_TRUE(mode.GetScreen().TooltipShown()) << row.header;
        EXPECT_EQ(mode.GetScreen().TooltipHeader(), row.header);
    }
    // Off everything the tooltip goes.
    Send(mode, RawInputEvent::CursorMotion, 100, 100);
    mode.FrameHook();
    EXPECT_FALSE(mode.GetScreen().TooltipShown());

    // A press on the bare panel selects nothing behind it.
    const Vector2 bare(20, 740);
    wall->ForcePosition(bare);
    mode.Objects().Flush();
    ASSERT_EQ(mode.Objects().ObjectAt(bare), wall);
    Send(mode, RawInputEvent::ButtonDown, bare.x, bare.y);
    EXPECT_FALSE(mode.ActionInProgress());
    Send(mode, RawInputEvent::ButtonUp, bare.x, bare.y);
    EXPECT_TRUE(mode.Selection().empty());
    EXPECT_TRUE(mode.History().empty());
}

TEST_F(CreatorTest, LockedAndImmobilePiecesAreNotDragged) {
    Builder& mode = LoadBuilder();
    Object* platform = Find(mode, "platform");
    ASSERT_NE(platform, nullptr);
    const Vector2 before = platform->GetPosition();
    Drag(mode, before, before + Vector2(50, -100));
    EXPECT_EQ(platform->GetPosition().x, before.x);
    EXPECT_EQ(platform->GetPosition().y, before.y);
    EXPECT_TRUE(mode.Selection().empty());
    EXPECT_TRUE(mode.History().empty());
}

TEST_F(CreatorTest, RubberBandSelectsWhatItSpans) {
    LevelEditor& mode = StartEditor();
    Object* walls[2];
    const Vector2 at[2] = {{300, 300}, {500, 300}};
    for (int i = 0; i < 2; ++i) {
        walls[i] = manager->CreateObject("wall");
        ASSERT_NE(walls[i], nullptr);
        walls[i]->EnablePhysics(false);
        walls[i]->ForcePosition(at[i]);
        mode.Objects().AddObject(walls[i]);
    }
    mode.Objects().Flush();
    Send(mode, RawInputEvent::ButtonDown, 250, 100);
    Send(mode, RawInputEvent::CursorMotion, 260, 110);
    EXPECT_TRUE(mode.RubberBandActive());
    Send(mode, RawInputEvent::CursorMotion, 400, 400);
    ASSERT_EQ(mode.Selection().size(), 1u);
    EXPECT_EQ(mode.Selection()[0], walls[0]);
    EXPECT_TRUE(walls[0]->Get<LevelEditorExtension>()->GetSettings().selected);
    Send(mode, RawInputEvent::CursorMotion, 600, 400);
    EXPECT_EQ(mode.Selection().size(), 2u);
    Send(mode, RawInputEvent::CursorMotion, 450, 400);
    ASSERT_EQ(mode.Selection().size(), 1u);
    EXPECT_FALSE(walls[1]->Get<LevelEditorExtension>()->GetSettings().selected);
    Send(mode, RawInputEvent::ButtonUp, 450, 400);
    EXPECT_FALSE(mode.RubberBandActive());
}

// Selecting a piece clicks: its "select_sound" (the shipped default for
// every piece) as a sound of the interface, once per selection.
TEST_F(CreatorTest, SelectingAPiecePlaysItsSelectSoundAsAnInterfaceSound) {
    struct Recorder : SilentSound {
        void PlaySound(const std::string& name, bool, float volume, const Vector2&) override {
            played.emplace_back(name, volume);
        }
        std::vector<std::pair<std::string, float>> played;
    } recorder;
    LevelEditor& mode = StartEditor();
    SetSoundInterface(&recorder);
    Object* wall = manager->CreateObject("wall");
    ASSERT_NE(wall, nullptr);
    wall->EnablePhysics(false);
    wall->ForcePosition(Vector2(300, 300));
    mode.Objects().AddObject(wall);
    mode.Objects().Flush();
    mode.SelectObject(wall);
    mode.SelectObject(wall);  // already selected: no second click
    EXPECT_EQ(recorder.played, (std::vector<std::pair<std::string, float>>{{"select_piece", 0.0f}}));
    SetSoundInterface(&sound);
}

}  // namespace
}  // namespace zubo
