// Screens: loading widgets from a screen file, finding and hitting them,
// turning raw input into interface events and dispatching them.

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/CompositeExts.h"
#include "gui/KeyNames.h"
#include "gui/ModalDialog.h"

namespace zubo {
namespace {

using namespace gui_test;

// Each test gets a freshly loaded basic_screen.lua, so changes to widgets never leak between
// tests.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.Load(Fixture("basic_screen.lua"))); }

    // Counts the clicks of the named widget's button.
    int& Count(const std::string& name) {
        // std::map keeps references to its values valid across later inserts. A test can therefore
        // hold several counts at once.
        int& count = clicks[name];
        // The lambda captures the reference, so the count must outlive the binding. The fixture's
        // map does.
        EXPECT_TRUE(BindClick(screen, name, [&count](Widget&) { ++count; })) << name;
        return count;
    }

    Screen screen;
    std::map<std::string, int> clicks;
};

TEST_F(ScreenTest, NamesAreFoundWithoutRegardToCaseAndChildrenToo) {
    ASSERT_NE(screen.FindWidget("Front"), nullptr);
    EXPECT_EQ(screen.FindWidget("FRONT"), screen.FindWidget("front"));
    Widget* inner = screen.FindWidget("innerbutton");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), screen.FindWidget("Panel"));
    EXPECT_EQ(inner->AbsolutePosition().x, 410.0f);
    EXPECT_EQ(inner->AbsolutePosition().y, 110.0f);
    EXPECT_EQ(screen.FindWidget("Nobody"), nullptr);
    // Bounds and the background come from the screen file's own settings.
    EXPECT_EQ(screen.Bounds().x, 1024.0f);
    EXPECT_EQ(screen.GetString("background", ""), "meadow.tga");
    EXPECT_EQ(screen.TooltipWidget(), screen.FindWidget("Tip"));
}

// Relative takes its position from the relative setting against its parent. Both has an explicit
// position as well, and that wins. Loose has no parent, so it falls back to 0, 0.
TEST_F(ScreenTest, RelativePositionsNeedAParentAndGiveWayToPositions) {
    Widget* relative = screen.FindWidget("Relative");
    EXPECT_EQ(relative->Position().x, 100.0f);
    EXPECT_EQ(relative->Position().y, 50.0f);
    Widget* both = screen.FindWidget("Both");
    EXPECT_EQ(both->Position().x, 3.0f);
    EXPECT_EQ(both->Position().y, 4.0f);
    Widget* loose = screen.FindWidget("Loose");
    EXPECT_EQ(loose->Position().x, 0.0f);
    EXPECT_EQ(loose->Position().y, 0.0f);
}

TEST_F(ScreenTest, HitsGoToTheTopmostWidgetAndToChildrenBeforeParents) {
    struct Case {
        float x, y;
        const char* widget;  // null: nothing
    };
    const Case cases[] = {
        {150, 120, "Front"},         // over Back too: the earlier widget is on top
        {100, 100, "Front"},         // edges count
        {200, 150, "Front"},
        {201, 151, "Back"},
        {420, 115, "InnerButton"},
        {510, 115, "Panel"},         // the hidden child is not hit
        {420, 105, "Panel"},
        {420, 205, "DisabledChild"}, // a disabled child is hit
        {505, 205, "Panel"},         // beside Edge's small hit region
        {515, 215, "Edge"},
        {800, 700, nullptr},
        {650, 450, nullptr},         // the dialog is hidden until shown
    };
    // Front is listed earlier, so it wins where the two overlap. Front still holds 200, 150, and
    // Back holds 201, 151, so the far edge of Front's region is inclusive.
    for (const Case& c : cases) {
        Widget* hit = screen.WidgetAt(Vector2(c.x, c.y));
        if (!c.widget) {
            // gtest builds the streamed message only when the check fails. hit->Name() is
            // therefore reached only when hit is not null.
            EXPECT_EQ(hit, nullptr) << c.x << ", " << c.y << " hit " << hit->Name();
        } else {
            ASSERT_NE(hit, nullptr) << c.x << ", " << c.y;
            EXPECT_EQ(hit->Name(), c.widget) << c.x << ", " << c.y;
        }
    }
}

TEST_F(ScreenTest, AClickRunsOnlyTheTopmostButtonAndDisabledChildrenPassItToTheirParent) {
    int& front = Count("Front");
    int& back = Count("Back");
    int& panel = Count("Panel");
    int& disabled = Count("DisabledChild");
    EXPECT_TRUE(Press(screen, 150, 120));
    Release(screen, 150, 120);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // An update of 1 s outlasts the double-click window of 0.2 s seen below. The next press is
    // then a plain press.
    screen.Update(1.0f);
    // The hit lands on DisabledChild, but its parent Panel runs the click.
    EXPECT_TRUE(Press(screen, 420, 205));
    Release(screen, 420, 205);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(panel, 1);
    screen.Update(1.0f);
    // Press returns false when no widget took the event.
    EXPECT_FALSE(Press(screen, 900, 700));  // nothing there: the mode gets it
}

TEST_F(ScreenTest, HiddenWidgetsAndTheirChildrenAreNeitherHitNorRun) {
    int& inner = Count("InnerButton");
    // Hiding the parent takes its children out of hit testing and clicks too.
    screen.FindWidget("Panel")->Hide();
    EXPECT_EQ(screen.WidgetAt(Vector2(420, 115)), nullptr);
    EXPECT_FALSE(Press(screen, 420, 115));
    EXPECT_EQ(inner, 0);
}

TEST_F(ScreenTest, AdditionsAndRemovalsWaitForTheNextUpdate) {
    auto widget = std::make_unique<Widget>(&screen, "Newcomer");
    widget->SetSize(10, 10);
    widget->SetHitRegion(Vector2(0, 0), Vector2(10, 10));
    widget->SetPosition(Vector2(900, 700));
    // AddWidget only queues the widget. It cannot be found or hit until Update.
    screen.AddWidget(std::move(widget));
    EXPECT_EQ(screen.FindWidget("Newcomer"), nullptr);
    EXPECT_EQ(screen.WidgetAt(Vector2(905, 705)), nullptr);
    screen.Update(0.0f);
    ASSERT_NE(screen.FindWidget("Newcomer"), nullptr);
    EXPECT_EQ(screen.WidgetAt(Vector2(905, 705)), screen.FindWidget("Newcomer"));
    // Added last: it lies below the others.
    EXPECT_EQ(screen.Widgets().back().get(), screen.FindWidget("Newcomer"));

    Widget* front = screen.FindWidget("Front");
    Move(screen, 150, 120);
    EXPECT_EQ(screen.Hovered(), front);
    // Removal clears the hover at once. The widget itself stays findable until the next Update.
    screen.RemoveWidget(front);
    EXPECT_EQ(screen.Hovered(), nullptr);
    EXPECT_EQ(screen.FindWidget("Front"), front);  // still there until the update
    screen.Update(0.0f);
    EXPECT_EQ(screen.FindWidget("Front"), nullptr);
    EXPECT_EQ(screen.WidgetAt(Vector2(150, 120))->Name(), "Back");
}

TEST_F(ScreenTest, ADuplicateNameReplacesTheEarlierWidget) {
    LogRecorder log;
    // Names compare without regard to case, so "FRONT" duplicates Front. The earlier widget is
    // replaced at Update, and this is logged.
    auto twin = std::make_unique<Widget>(&screen, "FRONT");
    twin->SetSize(5, 5);
    Widget* raw = twin.get();
    screen.AddWidget(std::move(twin));
    screen.Update(0.0f);
    EXPECT_TRUE(log.Has("Adding widget with duplicate name 'FRONT'. Replacing..."));
    EXPECT_EQ(screen.FindWidget("Front"), raw);
}

// A composite holds its children: a new widget named like one of them must
// not free it (a level's screen naming a list box's thumb did).
TEST_F(ScreenTest, ADuplicateOfAChildsNameLeavesTheChildInPlace) {
    Widget* inner = screen.FindWidget("InnerButton");
    ASSERT_NE(inner, nullptr);
    Widget* panel = screen.FindWidget("Panel");
    LogRecorder log;
    auto twin = std::make_unique<Widget>(&screen, "innerbutton");
    twin->SetSize(5, 5);
    screen.AddWidget(std::move(twin));
    // The child is kept and the newcomer is not put in its place. The press at 415, 115 below
    // still reaches the original child.
    screen.Update(0.0f);
    EXPECT_TRUE(log.Contains("has the name of another widget's child; the child stays"));
    EXPECT_FALSE(log.Contains("Replacing..."));
    EXPECT_EQ(screen.FindWidget("InnerButton"), inner);
    EXPECT_EQ(inner->Parent(), panel);
    int& clicks = Count("InnerButton");
    EXPECT_TRUE(Press(screen, 415, 115));
    Release(screen, 415, 115);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTest, AShownDialogTakesAllInputUntilItCloses) {
    int& front = Count("Front");
    int& ok = Count("DialogOk");
    // The dialog binds to the widget named "Dialog". Showing it pushes that widget on the focus
    // stack.
    ModalDialog dialog(screen, "Dialog");
    std::vector<int> results;
    dialog.SetResultHandler([&](int r) { results.push_back(r); });
    dialog.Show();
    dialog.Show();  // twice: pushed once
    ASSERT_EQ(screen.FocusStack().size(), 1u);
    EXPECT_TRUE(screen.ShowsModalDialog());
    // A shown dialog moves to the front of the widget list, above everything else.
    EXPECT_EQ(screen.Widgets().front().get(), screen.FindWidget("Dialog"));

    // Outside the dialog: delivered to no widget, so the mode gets it.
    EXPECT_FALSE(Press(screen, 150, 120));
    Release(screen, 150, 120);
    EXPECT_EQ(front, 0);
    // Updates between presses keep each press out of the double-click window.
    screen.Update(1.0f);
    // The dialog's background sinks clicks.
    EXPECT_TRUE(Press(screen, 700, 410));
    Release(screen, 700, 410);
    screen.Update(1.0f);
    EXPECT_TRUE(Press(screen, 620, 470));
    // Ok's click has already run on the press, before the release.
    EXPECT_EQ(ok, 1);
    Release(screen, 620, 470);

    // Keys go to the shown dialog wherever the cursor is: another key is
    // taken and does nothing, Escape closes with Cancel.
    EXPECT_TRUE(Key(screen, kKeyA, 'a', 100, 700));
    EXPECT_TRUE(dialog.IsShown());
    // Escape reports kCancel, pops the focus stack and hides the dialog widget.
    Key(screen, kKeyEscape, 0, 100, 700);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(results, std::vector<int>{ModalExt::kCancel});
    EXPECT_TRUE(screen.FocusStack().empty());
    EXPECT_TRUE(screen.FindWidget("Dialog")->Hidden());
    // Without this update the next press would fall in the double-click window.
    screen.Update(1.0f);
    Press(screen, 150, 120);
    EXPECT_EQ(front, 1);
}

TEST_F(ScreenTest, ADialogWhoseWidgetIsMissingDoesNotCaptureTheInput) {
    LogRecorder log;
    int& front = Count("Front");
    // The name is unbound, so the proxy stands in with a dummy. Show then pushes nothing, and
    // input still reaches Front.
    ModalDialog ghost(screen, "NoSuchDialog");
    EXPECT_TRUE(log.Has(" ProxyWidget failed to bind to 'NoSuchDialog'"));
    ghost.Show();
    EXPECT_TRUE(screen.FocusStack().empty());
    Press(screen, 150, 120);
    EXPECT_EQ(front, 1);
}

TEST_F(ScreenTest, TheMessageBoxShowsTheTextAndReportsTheButtonPressed) {
    std::vector<int> results;
    screen.ShowMessage("Zubo must be placed in the play area to begin.", [&](int r) { results.push_back(r); });
    ASSERT_NE(screen.GetMessageBox(), nullptr);
    EXPECT_EQ(screen.GetMessageBox()->Text(), "Zubo must be placed in the play area to begin.");
    EXPECT_TRUE(screen.ShowsModalDialog());
    // The handler runs once with kCancel, and the box stops capturing input.
    Press(screen, 510, 410);  // "MessageBoxCancel"
    EXPECT_EQ(results, std::vector<int>{ModalExt::kCancel});
    EXPECT_FALSE(screen.ShowsModalDialog());
    // The handler heard that showing only.
    Release(screen, 510, 410);
    screen.Update(1.0f);
    // The second showing passes no handler. The first handler is not reused, so results stays at
    // one entry.
    screen.ShowMessage("Again");
    Press(screen, 310, 410);  // "MessageBoxOk"
    EXPECT_EQ(results, std::vector<int>{ModalExt::kCancel});
}

TEST_F(ScreenTest, FiltersSeeEveryEventFirstEvenWhenADialogBlocksIt) {
    std::vector<int> seen;
    // The returned id is what RemoveFilter takes. The filter sees both events of the press and
    // release although the shown dialog blocks them.
    const int id = screen.AddFilter([&](const UIEvent& e) { seen.push_back(e.kind); });
    screen.FindWidget("Dialog")->Get<ModalExt>()->Show();
    Press(screen, 150, 120);
    Release(screen, 150, 120);
    EXPECT_EQ(seen, (std::vector<int>{kUIRaw, kClick}));
    screen.RemoveFilter(id);
    Press(screen, 150, 120);
    // After removal, the filter hears nothing more.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ScreenTest, ASecondPressSoonAfterAClickIsADoubleClick) {
    std::vector<int> kinds;
    screen.AddFilter([&](const UIEvent& e) {
        if (e.kind != kCursorMotion) kinds.push_back(e.kind);
    });
    Press(screen, 150, 120);
    Release(screen, 150, 120);
    // 0.15 s is within the 0.2 s window, so the next press becomes a double click.
    screen.Update(0.15f);
    Press(screen, 150, 120);  // double
    Press(screen, 150, 120);  // the timer went back to 0.2: a plain press
    Release(screen, 150, 120);
    screen.Update(0.25f);
    Press(screen, 150, 120);  // too late
    // The trace runs: the press gives raw, the release gives click, the second press gives a
    // double click, and the third press gives raw because the timer was reset. The release gives
    // click, then after 0.25 s the last press gives raw again.
    EXPECT_EQ(kinds, (std::vector<int>{kUIRaw, kClick, kDoubleClick, kUIRaw, kClick, kUIRaw}));
}

TEST_F(ScreenTest, DraggingStartsBeyondFourUnitsAndDropsWhereTheWidgetWasLeft) {
    Widget* dragger = screen.FindWidget("Dragger");
    std::vector<int> kinds;
    screen.AddFilter([&](const UIEvent& e) {
        if (e.kind != kCursorEnter && e.kind != kCursorLeave) kinds.push_back(e.kind);
    });
    Move(screen, 10, 610);
    Press(screen, 10, 610);
    // Distance is exactly 4. The drag needs more than 4, so none starts.
    Move(screen, 14, 610);  // exactly 4 units: no drag
    EXPECT_FALSE(screen.Dragging());
    // The offset is sqrt(3*3 + 3*3) = sqrt(18), about 4.24, which is over 4.
    Move(screen, 13, 613);  // 3 and 3: more than 4 units
    EXPECT_TRUE(screen.Dragging());
    EXPECT_TRUE(dragger->Get<DragExt>()->IsDragging());
    Move(screen, 30, 650);
    EXPECT_EQ(dragger->Position().x, 17.0f);
    EXPECT_EQ(dragger->Position().y, 637.0f);
    Release(screen, 30, 650);
    EXPECT_FALSE(screen.Dragging());
    EXPECT_FALSE(dragger->Get<DragExt>()->IsDragging());
    // The first motion is the hover at 10, 610, then the press gives raw and the 4-unit move gives
    // motion. The move that starts the drag reports DragStart in place of motion, later moves
    // report DragUpdate, and the release ends with DragEnd.
    EXPECT_EQ(kinds, (std::vector<int>{kCursorMotion, kUIRaw, kCursorMotion, kDragStart, kDragUpdate, kDragEnd}));
}

TEST_F(ScreenTest, HoverSendsLeaveToTheOldWidgetAndEnterToTheNew) {
    std::vector<std::pair<int, std::string>> seen;
    screen.AddFilter([&](const UIEvent& e) {
        if (e.kind == kCursorEnter || e.kind == kCursorLeave) seen.emplace_back(e.kind, e.target->Name());
    });
    // 150, 120 enters Front and 160, 125 stays inside it, so it adds no events. 300, 300 leaves
    // Front and enters Back, and 900, 700 leaves Back.
    Move(screen, 150, 120);
    Move(screen, 160, 125);
    Move(screen, 300, 300);
    Move(screen, 900, 700);
    const std::vector<std::pair<int, std::string>> expected = {
        {kCursorEnter, "Front"}, {kCursorLeave, "Front"}, {kCursorEnter, "Back"}, {kCursorLeave, "Back"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ScreenTest, ButtonsCycleThroughTheirModes) {
    ButtonExt* back = screen.FindWidget("Back")->Get<ButtonExt>();
    ButtonExt* front = screen.FindWidget("Front")->Get<ButtonExt>();
    std::vector<unsigned> modes;
    // Each pass clicks Back and then Front, with updates between, so no press is a double click.
    for (int i = 0; i < 4; ++i) {
        Press(screen, 300, 300);
        Release(screen, 300, 300);
        screen.Update(1.0f);
        modes.push_back(back->Mode());
        Press(screen, 150, 120);
        Release(screen, 150, 120);
        screen.Update(1.0f);
        EXPECT_EQ(front->Mode(), 0u);
    }
    // Back steps through three modes, 1, 2, then back to 0. Front keeps mode 0 throughout.
    EXPECT_EQ(modes, (std::vector<unsigned>{1, 2, 0, 1}));
}

TEST_F(ScreenTest, TooltipsWaitThenStayOnScreen) {
    Widget* tip = screen.TooltipWidget();
    // Placing the tip at 990, 750 would run past the limits. The expected position keeps its right
    // edge at 1000 and its bottom at 760.
    screen.ShowObjectTooltip(Vector2(990, 750), "Switch", "A lever. Click it during the run to throw it.");
    EXPECT_TRUE(screen.TooltipShown());
    EXPECT_EQ(screen.FindWidget("TipHeader")->Get<TextExt>()->Text(), "Switch");
    // Fitted to its children (120 x 50), then pulled back onto the screen.
    EXPECT_EQ(tip->Width(), 120.0f);
    EXPECT_EQ(tip->Height(), 50.0f);
    EXPECT_EQ(tip->Position().x, 1000.0f - 120.0f);
    EXPECT_EQ(tip->Position().y, 760.0f - 50.0f);
    EXPECT_TRUE(tip->Hidden());
    // After 0.3 s the tip is still hidden; by 0.6 s it shows, so the delay lies between the two.
    screen.Update(0.3f);
    EXPECT_TRUE(tip->Hidden());
    screen.Update(0.3f);
    EXPECT_FALSE(tip->Hidden());
    screen.Update(100.0f);
    EXPECT_FALSE(tip->Hidden());  // no life time: it stays
    screen.HideObjectTooltip();
    EXPECT_TRUE(tip->Hidden());
    EXPECT_FALSE(screen.TooltipShown());
    // With an empty header and text, no tooltip is shown.
    screen.ShowObjectTooltip(Vector2(10, 10), "", "");
    EXPECT_FALSE(screen.TooltipShown());
}

TEST_F(ScreenTest, ClearEmptiesTheScreen) {
    screen.ShowMessage("hello");
    // Clear drops the message box and the loaded path and settings too. The screen can then load
    // again from nothing.
    screen.Clear();
    EXPECT_TRUE(screen.Widgets().empty());
    EXPECT_TRUE(screen.FocusStack().empty());
    EXPECT_EQ(screen.GetMessageBox(), nullptr);
    EXPECT_EQ(screen.LoadedPath(), "");
    EXPECT_EQ(screen.GetString("background", "none"), "none");
    EXPECT_TRUE(screen.Load(Fixture("basic_screen.lua")));
    EXPECT_NE(screen.FindWidget("Front"), nullptr);
}

TEST_F(ScreenTest, ProxiesFollowAReloadAndStandInForMissingWidgets) {
    // The proxy looks the name up again after a reload, so it follows the new widget.
    ProxyWidget front(screen, "Front");
    EXPECT_EQ(front.Get(), screen.FindWidget("Front"));
    screen.Clear();
    screen.Load(Fixture("basic_screen.lua"));
    EXPECT_EQ(front.Get(), screen.FindWidget("Front"));
    LogRecorder log;
    // A missing name gets a dummy called "<name>_DUMMY" that is not on the screen.
    ProxyWidget missing(screen, "Absent");
    ASSERT_NE(missing.Get(), nullptr);
    EXPECT_EQ(missing.Get()->Name(), "Absent_DUMMY");
    missing.Get()->Hide();  // no effect on the screen
    // A default proxy has nothing bound. Modal() returns null and logs the message below.
    ProxyWidget unbound;
    EXPECT_EQ(unbound.Modal(), nullptr);
    EXPECT_TRUE(log.Has("Proxy widget has no widget; likely attempted to be used before Bind attempt."));
}

TEST(ScreenFiles, AnUnreadableFileLeavesAnEmptyScreen) {
    LogRecorder log;
    Screen screen;
    const std::string path = Fixture("no_such_screen.lua");
    EXPECT_FALSE(screen.Load(path));
    EXPECT_TRUE(log.Has("GUI: Failed to load screen '" + path + "'"));
    EXPECT_TRUE(screen.Widgets().empty());
    // An empty screen takes no event.
    EXPECT_FALSE(screen.HandleEvent(Raw(RawInputEvent::ButtonDown, 10, 10)));
}

TEST(ScreenFiles, BadWidgetsAreReportedWithTheFileAndSkipped) {
    LogRecorder log;
    Screen screen;
    const std::string path = Fixture("bad_screen.lua");
    ASSERT_TRUE(screen.Load(path));
    // True when one single log line contains every part; parts spread over different lines do not
    // count.
    auto mentions = [&](const std::vector<std::string>& parts) {
        for (const std::string& t : log.texts) {
            bool all = true;
            for (const std::string& p : parts) all = all && t.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    };
    EXPECT_TRUE(log.Has("GUI: no screen_bounds defined for '" + path + "'."));
    EXPECT_TRUE(log.Contains("Widget has empty name!"));
    EXPECT_TRUE(log.Contains("Widget 'Flat' has empty dimension (0.000000 by 10.000000)"));
    EXPECT_TRUE(mentions({path, "Strange", "wobble_ext"}));
    EXPECT_TRUE(mentions({path, "WrongTypes", "width"}));
    EXPECT_TRUE(mentions({path, "BadButton", "button_ext"}));
    EXPECT_TRUE(mentions({"List", "Missing"}));
    EXPECT_TRUE(mentions({path, "not a table"}));
    EXPECT_TRUE(log.Contains("RadioExt 'Lonely' must have a parentext to work properly."));
    EXPECT_TRUE(mentions({"Wheel", "Ghost"}));
    EXPECT_TRUE(mentions({path, "Loop", "deeper"}));

    // A widget with an unknown extension loads without it. A button whose button_ext fails still
    // loads, just without a ButtonExt.
    EXPECT_NE(screen.FindWidget("Strange"), nullptr);  // loaded without the unknown part
    EXPECT_NE(screen.FindWidget("BadButton"), nullptr);
    EXPECT_EQ(screen.FindWidget("BadButton")->Get<ButtonExt>(), nullptr);
    // Widgets with a zero dimension or with wrong field types are left out entirely.
    EXPECT_EQ(screen.FindWidget("Flat"), nullptr);
    EXPECT_EQ(screen.FindWidget("WrongTypes"), nullptr);
    EXPECT_NE(screen.FindWidget("Loop"), nullptr);
    // Two widgets whose names differ only in case: the later one remains.
    ASSERT_NE(screen.FindWidget("Good"), nullptr);
    // Of two widgets whose names differ only in case, the later one is kept.
    EXPECT_EQ(screen.FindWidget("Good")->Width(), 20.0f);
    EXPECT_EQ(screen.TooltipWidget(), nullptr);
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

using namespace gui_test;

// Counts a widget and all its descendants through ParentExt. The const_cast is there because Get
// is called on a non-const Widget.
int CountWidgets(const Widget& widget) {
    int count = 1;
    if (const ParentExt* parent = const_cast<Widget&>(widget).Get<ParentExt>())
        for (const auto& child : parent->Children()) count += CountWidgets(*child);
    return count;
}

// A widget that lists itself twice as its child would double at every level
// down to the nesting limit; one load builds at most the cap, then goes on.
TEST(ScreenWidgetCap, AWidgetThatIsItsOwnChildBuildsNoMoreThanTheCap) {
    const std::string path = ::testing::TempDir() + "/self_child_screen.lua";
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The Lua table w lists itself twice as a child, so each level doubles the number of
        // widgets built.
        std::fputs("local w = { name = 'Loop', position = { 0, 0 }, width = 10, height = 10 }\n"
                   "w.parent_ext = { children = { w, w } }\n"
                   "widgets = { w }\n",
                   file);
        std::fclose(file);
    }
    LogRecorder log;
    Screen screen;
    screen.Load(path);
    // The log reports the cap of 4096 when the load reaches it.
    EXPECT_TRUE(log.Contains("builds more than 4096 widgets"));
    Widget* loop = screen.FindWidget("Loop");
    ASSERT_NE(loop, nullptr);
    while (loop->Parent()) loop = loop->Parent();
    // Built up to the cap, and not one more.
    EXPECT_EQ(CountWidgets(*loop), Screen::kMaxLoadedWidgets);
    // Not reached if an ASSERT above fails. The temporary file is then left behind.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace zubo
