// List boxes with their scroll bar, radial menus and radio groups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "gui/CompositeExts.h"

namespace zubo {
namespace {

using namespace gui_test;

class CompositeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.Load(Fixture("composite_screen.lua")));
        list = screen.FindWidget("List")->Get<ListBoxExt>();
        bar = screen.FindWidget("ListBar")->Get<ScrollBarExt>();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(bar, nullptr);
    }

    void Click(float x, float y) {
        Press(screen, x, y);
        Release(screen, x, y);
        screen.Update(1.0f);
    }

    std::vector<int> VisibleItems() const {
        std::vector<int> shown;
        for (int i = 0; i < list->Count(); ++i)
            if (!list->Item(i)->Hidden()) shown.push_back(i);
        return shown;
    }

    Screen screen;
    ListBoxExt* list = nullptr;
    ScrollBarExt* bar = nullptr;
};

TEST_F(CompositeTest, AListShowsWhatFitsAndTheScrollBarCoversTheRest) {
    ASSERT_EQ(list->Count(), 10);
    EXPECT_EQ(list->ItemText(3), "three");
    // Items of height 20 in a list 50 high: 0, 1 and 2 (the third sticks out).
    EXPECT_EQ(VisibleItems(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bar->RangeStart(), 0);
    EXPECT_EQ(bar->RangeEnd(), 7);
    EXPECT_FALSE(screen.FindWidget("ListBar")->Hidden());
    EXPECT_EQ(list->Item(1)->Position().y, 20.0f);
    EXPECT_EQ(list->Item(10), nullptr);
}

TEST_F(CompositeTest, PressingAnItemSelectsItAndTellsBoth) {
    std::vector<int> selections, presses;
    list->OnSelectionChanged([&](Widget& w, int i) {
        EXPECT_EQ(w.Name(), "List");
        selections.push_back(i);
    });
    list->OnItemPressed([&](Widget& item, int i) {
        EXPECT_EQ(item.Get<TextExt>()->Text(), list->ItemText(i));
        presses.push_back(i);
    });
    Click(150, 125);  // item 1
    Click(150, 125);  // again: no new selection
    Click(150, 105);  // item 0
    EXPECT_EQ(selections, (std::vector<int>{1, 0}));
    EXPECT_EQ(presses, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(list->Selected(), 0);
    // Removing the selected item keeps the selected index.
    list->RemoveItem(0);
    EXPECT_EQ(list->Count(), 9);
    EXPECT_EQ(list->Selected(), 0);
    EXPECT_EQ(list->ItemText(0), "one");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_TRUE(screen.FindWidget("ListBar")->Hidden());
    screen.Update(0.0f);  // the removed items go now
    EXPECT_EQ(screen.FindWidget("ListBoxTextItem"), nullptr);
}

TEST_F(CompositeTest, TheScrollBarScrollsTheList) {
    bar->SetValue(3);
    EXPECT_EQ(list->FirstVisible(), 3);
    EXPECT_EQ(VisibleItems(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(list->Item(3)->Position().y, 0.0f);
    // Values outside the range are clamped.
    bar->SetValue(50);
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_EQ(VisibleItems(), (std::vector<int>{7, 8, 9}));
    // The buttons step by a tenth of the range, at least one.
    Click(285, 105);  // "ListDown", at the top
    EXPECT_EQ(bar->Value(), 6);
    Click(285, 135);  // "ListUp", at the bottom
    EXPECT_EQ(bar->Value(), 7);
    EXPECT_EQ(list->FirstVisible(), 7);
}

TEST_F(CompositeTest, TheScrollerFollowsTheValueAndIsDraggedAlongItsTrack) {
    Widget* thumb = screen.FindWidget("ListThumb");
    screen.Update(0.0f);
    EXPECT_EQ(thumb->Position().y, 10.0f);  // the track's start
    bar->SetValue(7);
    screen.Update(0.0f);
    EXPECT_EQ(thumb->Position().y, 30.0f);  // its end
    bar->SetValue(0);
    screen.Update(0.0f);

    Move(screen, 285, 115);
    Press(screen, 285, 115);
    Move(screen, 285, 125);  // the drag starts
    Move(screen, 285, 135);  // the scroller moves by 10: half way
    EXPECT_EQ(thumb->Position().y, 20.0f);
    EXPECT_EQ(thumb->Position().x, 0.0f);
    EXPECT_EQ(bar->Value(), 4);
    EXPECT_EQ(list->FirstVisible(), 4);
    Move(screen, 300, 400);  // far beyond: held at the end of the track
    EXPECT_EQ(thumb->Position().y, 30.0f);
    EXPECT_EQ(thumb->Position().x, 0.0f);
    EXPECT_EQ(bar->Value(), 7);
    Release(screen, 300, 400);
    screen.Update(1.0f);

    // A click on the bar itself jumps to that point of the track.
    bar->SetValue(0);
    screen.Update(0.0f);
    Click(285, 121);  // 11 into the track of 10 .. 30: a little past the middle
    EXPECT_EQ(bar->Value(), 3);
}

TEST_F(CompositeTest, AScrollBarWithAnEmptyRangeKeepsItsScrollerAtTheStart) {
    bar->SetRange(0, 0);
    screen.Update(0.0f);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(screen.FindWidget("ListThumb")->Position().y, 10.0f);
}

TEST_F(CompositeTest, TheRadialMenuSpreadsItsVisibleItemsOverTheCircle) {
    RadialExt* wheel = screen.FindWidget("Wheel")->Get<RadialExt>();
    ASSERT_EQ(wheel->Items().size(), 5u);
    auto centreAngle = [](const Widget* w) {
        const float x = w->Position().x + 10.0f, y = w->Position().y + 10.0f;
        EXPECT_NEAR(std::sqrt(x * x + y * y), 100.0f, 0.01f) << w->Name();
        float degrees = std::atan2(y, x) * 180.0f / static_cast<float>(M_PI);
        return degrees < -0.01f ? degrees + 360.0f : degrees;
    };
    // Five items of which two are hidden: the three are at 0, 72 and 144.
    EXPECT_NEAR(centreAngle(screen.FindWidget("W0")), 0.0f, 0.01f);
    EXPECT_NEAR(centreAngle(screen.FindWidget("W2")), 72.0f, 0.01f);
    EXPECT_NEAR(centreAngle(screen.FindWidget("W4")), 144.0f, 0.01f);
    wheel->SetItemEnabled(screen.FindWidget("W1"), true);
    EXPECT_FALSE(screen.FindWidget("W1")->Hidden());
    EXPECT_NEAR(centreAngle(screen.FindWidget("W1")), 72.0f, 0.01f);
    EXPECT_NEAR(centreAngle(screen.FindWidget("W4")), 216.0f, 0.01f);
    // An item is hit at its place round the menu.
    EXPECT_EQ(screen.WidgetAt(Vector2(600, 400)), screen.FindWidget("W0"));
    wheel->SetAllEnabled(false);
    for (Widget* item : wheel->Items()) EXPECT_TRUE(item->Hidden());
    EXPECT_EQ(screen.WidgetAt(Vector2(600, 400)), nullptr);
}

TEST_F(CompositeTest, ARadioGroupKeepsOneButtonSelected) {
    auto modes = [&] {
        std::vector<unsigned> m;
        for (const char* name : {"Slow", "Medium", "Fast"}) m.push_back(screen.FindWidget(name)->Get<ButtonExt>()->Mode());
        return m;
    };
    EXPECT_EQ(modes(), (std::vector<unsigned>{0, 1, 0}));
    std::vector<int> picked;
    screen.FindWidget("Speeds")->Get<RadioExt>()->OnSelected([&](int i) { picked.push_back(i); });
    Click(850, 120);  // "Fast"
    EXPECT_EQ(modes(), (std::vector<unsigned>{0, 0, 1}));
    Click(710, 120);  // "Slow"
    EXPECT_EQ(modes(), (std::vector<unsigned>{1, 0, 0}));
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));
}

// A child destroyed under a list box, scroll bar or menu leaves it: the
// composite holds it no more and goes on with the rest (it held a dangling
// pointer, read and written every tick).
struct DestroyedChildCase {
    const char* child;
    // The widgets the composite holds.
    std::function<std::vector<const Widget*>(Screen&)> held;
    std::size_t heldAfter;  // how many it still holds afterwards
};

std::vector<const Widget*> BarParts(Screen& screen) {
    const ScrollBarExt* bar = screen.FindWidget("ListBar")->Get<ScrollBarExt>();
    return {bar->UpButton(), bar->DownButton(), bar->Scroller()};
}

std::vector<const Widget*> ListParts(Screen& screen) {
    const ListBoxExt* list = screen.FindWidget("List")->Get<ListBoxExt>();
    std::vector<const Widget*> parts{list->ScrollBar()};
    for (int i = 0; i < list->Count(); ++i) parts.push_back(list->Item(i));
    return parts;
}

template <class Ext>
std::vector<const Widget*> MenuItems(Screen& screen, const char* menu) {
    const std::vector<Widget*>& items = screen.FindWidget(menu)->Get<Ext>()->Items();
    return {items.begin(), items.end()};
}

std::size_t NonNull(const std::vector<const Widget*>& widgets) {
    return static_cast<std::size_t>(std::count_if(widgets.begin(), widgets.end(), [](const Widget* w) { return w; }));
}

TEST_F(CompositeTest, ADestroyedChildLeavesTheCompositeThatHeldIt) {
    const std::vector<DestroyedChildCase> cases = {
        {"ListThumb", BarParts, 2},
        {"ListUp", BarParts, 2},
        {"ListBar", ListParts, 10},
        {"ListBoxTextItem", ListParts, 10},
        {"W2", [](Screen& s) { return MenuItems<RadialExt>(s, "Wheel"); }, 4},
        {"Medium", [](Screen& s) { return MenuItems<RadioExt>(s, "Speeds"); }, 2},
    };
    for (const DestroyedChildCase& c : cases) {
        SCOPED_TRACE(c.child);
        Screen fresh;
        ASSERT_TRUE(fresh.Load(Fixture("composite_screen.lua")));
        Widget* child = fresh.FindWidget(c.child);
        ASSERT_NE(child, nullptr);
        const std::vector<const Widget*> before = c.held(fresh);
        ASSERT_NE(std::find(before.begin(), before.end(), child), before.end());
        fresh.RemoveWidget(child);
        fresh.Update(1.0f);
        const std::vector<const Widget*> after = c.held(fresh);
        ASSERT_EQ(std::find(after.begin(), after.end(), child), after.end());
        EXPECT_EQ(NonNull(after), c.heldAfter);
        // The composites go on: scrolled, stepped, laid out, clicked.
        if (Widget* bar = fresh.FindWidget("ListBar")) {
            bar->Get<ScrollBarExt>()->SetValue(4);
            bar->Get<ScrollBarExt>()->StepUp();
        }
        fresh.FindWidget("List")->Get<ListBoxExt>()->Scroll(2);
        fresh.FindWidget("Wheel")->Get<RadialExt>()->SetAllEnabled(true);
        fresh.FindWidget("Wheel")->Get<RadialExt>()->Layout();
        fresh.FindWidget("Speeds")->Get<RadioExt>()->Select(2);
        for (const Vector2& at : {Vector2(150, 105), Vector2(290, 135), Vector2(850, 120), Vector2(600, 400)}) {
            Press(fresh, at.x, at.y);
            Release(fresh, at.x, at.y);
            fresh.Update(1.0f);
        }
        EXPECT_EQ(fresh.FindWidget("Fast")->Get<ButtonExt>()->Mode(), 1u);
    }
}

TEST(RadioGroups, AnIndexAsLargeAsTheCountSelectsNothing) {
    LogRecorder log;
    Screen screen;
    ASSERT_TRUE(screen.Load(Fixture("composite_screen.lua")));
    EXPECT_TRUE(log.Has("RadioExt: index (1d) is greater than the number of radio buttons (1d), fool."));
    EXPECT_EQ(screen.FindWidget("Only")->Get<ButtonExt>()->Mode(), 0u);
}

}  // namespace
}  // namespace zubo
