// The keyboard poll: keys newly down become presses once, the listeners and
// their ids, and the GUI manager turning presses into key events and hot keys.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/Keyboard.h"

namespace zubo {
namespace {

// A keyboard whose devices report the codes in `down`.
struct FakeDevices {
    // The codes this fake reports as down. Tests edit the set between polls, and the source reads
    // it again at every poll.
    std::set<int> down;
    // The returned callback captures this, so the FakeDevices must outlive any Keyboard built from
    // it. The callback only ever sets entries to true, yet a key erased from down reads as up
    // below, so each poll must begin from a state with nothing down.
    Keyboard::Source Source() {
        return [this](Keyboard::State& state) {
            for (int code : down) state[code] = true;
        };
    }
};

TEST(Keyboard, AKeyHeldOverSeveralPollsIsPressedOnlyOnTheFirst) {
    FakeDevices devices;
    Keyboard keyboard(devices.Source());
    const int a = kKeyA;
    // Each row: the keys down at this poll, then whether A is pressed,
    // down and released after it.
    struct Step {
        bool aDown;
        bool pressed, down, released;
    };
    // Pressed holds only on the poll where A goes from up to down, and released only where it goes
    // from down to up. Rows 2 and 3 keep A down with no new press, so holding a key never repeats
    // it.
    const Step steps[] = {
        {false, false, false, false},
        {true, true, true, false},   // went down
        {true, false, true, false},  // held
        {true, false, true, false},  // still held: no repeat
        {false, false, false, true}, // let go
        {false, false, false, false},
        {true, true, true, false},   // pressed again
    };
    int poll = 0;
    for (const Step& step : steps) {
        // The set is changed before Poll, so this poll sees the row's keys.
        if (step.aDown) devices.down.insert(a);
        else devices.down.erase(a);
        keyboard.Poll();
        EXPECT_EQ(keyboard.KeyPressed(a), step.pressed) << "poll " << poll;
        EXPECT_EQ(keyboard.KeyDown(a), step.down) << "poll " << poll;
        EXPECT_EQ(keyboard.KeyReleased(a), step.released) << "poll " << poll;
        // A is the only code ever down in this test, so each Any query must agree with the
        // matching query for A.
        EXPECT_EQ(keyboard.AnyKeyPressed(), step.pressed) << "poll " << poll;
        EXPECT_EQ(keyboard.AnyKeyDown(), step.down) << "poll " << poll;
        EXPECT_EQ(keyboard.AnyKeyReleased(), step.released) << "poll " << poll;
        ++poll;
    }
}

TEST(Keyboard, TheMouseButtonsAndUnknownCodesAreNoKeys) {
    FakeDevices devices;
    // Code 0 and the three mouse button codes are reported down, yet AnyKeyDown stays false, so
    // none of the four counts as a key. The loop also checks -1, 76 and 1000, which lie outside
    // 4..75.
    devices.down = {0, kKeyLeftMouse, kKeyRightMouse, kKeyMiddleMouse};
    Keyboard keyboard(devices.Source());
    keyboard.Poll();
    for (int code : {0, 1, 2, 3, -1, 76, 1000}) {
        EXPECT_FALSE(keyboard.KeyPressed(code)) << code;
        EXPECT_FALSE(keyboard.KeyDown(code)) << code;
    }
    EXPECT_FALSE(keyboard.AnyKeyDown());
}

TEST(Keyboard, TheThreeMapsCoverEveryKeyCodeFrom4To75Once) {
    // The bools add as 0 or 1, so maps is how many predicates claim the code. That is none below 4
    // and exactly one from 4 up to kCodeCount - 1.
    for (int code = 0; code < Keyboard::kCodeCount; ++code) {
        const int maps = Keyboard::IsCharacterKey(code) + Keyboard::IsSpecialKey(code) + Keyboard::IsControllerKey(code);
        EXPECT_EQ(maps, code < 4 ? 0 : 1) << code << " " << KeyName(code);
    }
    struct Case {
        int code;
        bool character, special, controller;
    };
    // Backspace and Space count as character keys while Delete and Insert are special. Codes 60
    // and 75 belong to the controller.
    const Case cases[] = {
        {kKeyLeftArrow, false, true, false}, {kKeyRAlt, false, true, false},
        {kKey0, true, false, false},         {kKeyZ, true, false, false},
        {kKeyMinus, true, false, false},     {kKeyBackspace, true, false, false},
        {kKeyDelete, false, true, false},    {kKeyInsert, false, true, false},
        {kKeySpace, true, false, false},     {kKeyPeriod, true, false, false},
        {60, false, false, true},            {75, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Keyboard::IsCharacterKey(c.code), c.character) << KeyName(c.code);
        EXPECT_EQ(Keyboard::IsSpecialKey(c.code), c.special) << KeyName(c.code);
        EXPECT_EQ(Keyboard::IsControllerKey(c.code), c.controller) << KeyName(c.code);
    }
}

TEST(Keyboard, NewlyPressedKeysGoToTheirListenersCharactersFirst) {
    FakeDevices devices;
    Keyboard keyboard(devices.Source());
    std::vector<std::string> heard;
    keyboard.AddSpecialListener([&](int code) { heard.push_back(std::string("special ") + KeyName(code)); });
    keyboard.AddCharacterListener([&](int code) { heard.push_back(std::string("character ") + KeyName(code)); });
    // kKeyA + 1 is the code KeyName calls "B". Code 62 is a controller code, so it reaches neither
    // listener.
    devices.down = {kKeyEscape, kKeyA + 1, kKeyBackspace, kKeyDelete, 62};
    keyboard.Poll();
    // The special listener was added first, yet every character call comes before every special
    // call. That fixes the order of dispatch by list, not by order of registration.
    EXPECT_EQ(heard, (std::vector<std::string>{"character B", "character Backspace", "special Escape",
                                               "special Delete"}));
    // Held keys are not told again; a new one is.
    heard.clear();
    // Every earlier key is still in the set, so Space is the only code newly down at this poll.
    devices.down.insert(kKeySpace);
    keyboard.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"character Space"}));
    // The controller's buttons go to no listener but are pressed.
    EXPECT_TRUE(keyboard.KeyDown(62));
}

TEST(Keyboard, ListenerIdsFollowTheNewestInTheirList) {
    // No source: Poll has nothing to read, as the last checks show.
    Keyboard keyboard(nullptr);
    int calls = 0;
    auto count = [&](int) { ++calls; };
    // Ids start at 1 in each list.
    EXPECT_EQ(keyboard.AddCharacterListener(count), 1);
    EXPECT_EQ(keyboard.AddCharacterListener(count), 2);
    keyboard.RemoveCharacterListener(2);
    // After 2 is removed, the newest id left is 1, so the next id is 1 + 1 = 2 again. It is not a
    // counter that only grows.
    EXPECT_EQ(keyboard.AddCharacterListener(count), 2);
    // The special list counts on its own.
    EXPECT_EQ(keyboard.AddSpecialListener(count), 1);
    keyboard.RemoveCharacterListener(1);
    // Ids 1 and 2 were taken; removing 1 leaves 2 as the newest, so the next id is 3.
    EXPECT_EQ(keyboard.AddCharacterListener(count), 3);
    // Without devices nothing is ever pressed.
    keyboard.Poll();
    EXPECT_FALSE(keyboard.AnyKeyDown());
    // No key was pressed, so no listener ran, though three character listeners and one special
    // listener remain.
    EXPECT_EQ(calls, 0);
}

TEST(Keyboard, ARemovedListenerHearsNothing) {
    FakeDevices devices;
    Keyboard keyboard(devices.Source());
    std::vector<int> first, second;
    const int id = keyboard.AddCharacterListener([&](int code) { first.push_back(code); });
    keyboard.AddCharacterListener([&](int code) { second.push_back(code); });
    keyboard.RemoveCharacterListener(id);
    devices.down = {kKeyA};
    keyboard.Poll();
    EXPECT_TRUE(first.empty());
    // Removing one id leaves the other listener in place and still hearing the press.
    EXPECT_EQ(second, std::vector<int>{kKeyA});
}

TEST(GuiManagerKeyboard, EachPollTurnsNewlyPressedKeysIntoKeyEventsAndHotKeys) {
    FakeDevices devices;
    GuiManager gui;
    // The GuiManager owns the keyboard. devices is declared earlier, so it outlives the callback
    // that the keyboard holds.
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    std::vector<std::string> ran;
    gui.SetCommandRunner([&](const std::string& command) { ran.push_back(command); });
    gui.Bind("CTRL+Z", "Undo()");
    const int z = kKeyZ;
    // Control and Z both went down since the last pass: the hot key runs.
    devices.down = {kKeyLControl, z};
    // Update polls the keyboard. Control and Z become pressed in the same poll, and the test
    // expects Control to count as down when Z is turned into a hot key.
    gui.Update();
    EXPECT_EQ(ran, std::vector<std::string>{"Undo()"});
    // Held over two more passes: no repeat.
    gui.Update();
    gui.Update();
    EXPECT_EQ(ran.size(), 1u);
    // Z let go and pressed again without control: a plain key.
    devices.down = {};
    gui.Update();
    devices.down = {z};
    gui.Update();
    EXPECT_EQ(ran.size(), 1u);
    std::vector<std::pair<int, char>> events;
    RawInputEvent e;
    // Events from all five updates are still queued; this loop drains them in order.
    while (gui.PollEvent(e)) {
        EXPECT_EQ(e.type, RawInputEvent::Key);
        events.emplace_back(e.key, e.character);
    }
    // The first update queued Z before LControl; the press that ran the hot key still produced a
    // key event. Holding and releasing queued nothing. The last update queued Z again. The
    // character is a lower-case 'z' because no shift is down.
    EXPECT_EQ(events, (std::vector<std::pair<int, char>>{{z, 'z'}, {kKeyLControl, 0}, {z, 'z'}}));
}

TEST(GuiManagerKeyboard, ModifiersDownAtThePollCountAsHeld) {
    FakeDevices devices;
    GuiManager gui;
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    // Shift and A go down together, and A's character is the capital 'A'. Modifiers are therefore
    // read from the keys down at this poll, not the previous one.
    devices.down = {kKeyRShift, kKeyA};
    gui.Update();
    EXPECT_TRUE(gui.KeyHeld(kKeyRShift));
    RawInputEvent e;
    ASSERT_TRUE(gui.PollEvent(e));
    EXPECT_EQ(e.key, kKeyA);
    EXPECT_EQ(e.character, 'A');
    devices.down = {};
    gui.Update();
    // With the source reporting nothing, the next Update clears the held state.
    EXPECT_FALSE(gui.KeyHeld(kKeyRShift));
}

TEST(GuiManagerKeyboard, AReplacedKeyboardIsTheOneHeard) {
    FakeDevices devices;
    GuiManager gui;
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    // Both keyboards read the same devices, yet Enter yields exactly one key event below, so only
    // the second keyboard is polled.
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    devices.down = {kKeyEnter};
    gui.Update();
    int keys = 0;
    RawInputEvent e;
    while (gui.PollEvent(e)) keys += e.type == RawInputEvent::Key;
    EXPECT_EQ(keys, 1);
    // Passing null leaves the manager with no keyboard at all.
    gui.SetKeyboard(nullptr);
    EXPECT_EQ(gui.GetKeyboard(), nullptr);
}

}  // namespace
}  // namespace zubo
