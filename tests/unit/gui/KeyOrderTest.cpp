// Keys typed faster than the frame rate: the presses the devices report in
// order reach the listeners and the event queue in that order, with the
// modifiers each key went down under; and the controller's sticks become
// analog motion events.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/Keyboard.h"

namespace zubo {
namespace {

constexpr int kKeyB = kKeyA + 1, kKeyC = kKeyA + 2, kKeyR = kKeyA + 17, kKeyS = kKeyA + 18;

// Devices that report the keys down and the presses since the last poll, as
// the real keyboard does: a key tapped within one frame is down at that
// poll, and the presses are handed over once.
struct OrderedDevices {
    std::set<int> held;
    std::vector<Keyboard::Press> presses;
    Keyboard::Sticks sticks;

    // Types the text within one frame: each character's key goes down and
    // up again, under shift for capitals.
    void Type(const std::string& text) {
        for (char c : text) {
            Keyboard::Press press;
            if (c >= 'a' && c <= 'z') press.code = kKeyA + (c - 'a');
            else if (c >= 'A' && c <= 'Z') press = {kKeyA + (c - 'A'), true, false, false};
            else if (c >= '0' && c <= '9') press.code = kKey0 + (c - '0');
            else if (c == ' ') press.code = kKeySpace;
            else if (c == '\b') press.code = kKeyBackspace;
            else if (c == '\n') press.code = kKeyEnter;
            else if (c == '<') press.code = kKeyLeftArrow;
            else ADD_FAILURE() << "no key for " << c;
            presses.push_back(press);
        }
    }
    Keyboard::FullSource Source() {
        return [this](Keyboard::State& state, Keyboard::Reading& reading) {
            for (int code : held) state[code] = true;
            for (const Keyboard::Press& p : presses) state[p.code] = true;
            reading.presses = presses;
            reading.sticks = sticks;
            presses.clear();
        };
    }
};

// The characters of the key events queued, in order.
std::string TypedText(GuiManager& gui) {
    std::string text;
    RawInputEvent e;
    while (gui.PollEvent(e)) {
        if (e.type != RawInputEvent::Key) continue;
        if (e.character) text += e.character;
        else text += std::string("[") + KeyName(e.key) + "]";
    }
    return text;
}

TEST(KeyOrder, WordsTypedWithinOneFrameKeepTheirOrder) {
    struct Case {
        std::string typed;    // within one frame
        std::string queued;   // the key events' characters
    };
    const Case cases[] = {
        {"tester", "tester"},
        {"zubo", "zubo"},
        {"aa", "aa"},                  // one key twice: two presses
        {"Tester", "Tester"},          // shift with the first key only
        {"tEsTeR", "tEsTeR"},
        {"ab\bc", "ab[Backspace]c"},  // a backspace between letters
        {"ab<c", "ab[LeftArrow]c"},    // a special key between letters
        {"level 2\n", "level 2[Enter]"},
    };
    for (const Case& c : cases) {
        OrderedDevices devices;
        GuiManager gui;
        gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
        devices.Type(c.typed);
        gui.Update();
        EXPECT_EQ(TypedText(gui), c.queued) << c.typed;
        // The next frame, with nothing typed, brings nothing more.
        gui.Update();
        EXPECT_EQ(TypedText(gui), "") << c.typed;
    }
}

TEST(KeyOrder, ListenersHearEachPressInOrderAndKeysHeldAreNotRepeated) {
    OrderedDevices devices;
    Keyboard keyboard(devices.Source());
    std::vector<std::string> heard;
    keyboard.AddCharacterListener([&](int code) {
        const Keyboard::Press* press = keyboard.CurrentPress();
        heard.push_back(std::string("character ") + KeyName(code) + (press && press->shift ? " shifted" : ""));
    });
    keyboard.AddSpecialListener([&](int code) { heard.push_back(std::string("special ") + KeyName(code)); });
    devices.presses = {{kKeyS, false, false, false},
                       {kKeyEscape, false, false, false},
                       {kKeyB, true, false, false},
                       {kKeyS, false, false, false},
                       {62, false, false, false}};  // a controller code is no keyboard press
    devices.held = {kKeyS, kKeyEscape};
    keyboard.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"character S", "special Escape", "character B shifted",
                                               "character S"}));
    EXPECT_EQ(keyboard.CurrentPress(), nullptr);
    EXPECT_TRUE(keyboard.KeyPressed(kKeyS));
    // Still held at the next poll, with no new press: nothing is told.
    heard.clear();
    keyboard.Poll();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(keyboard.KeyPressed(kKeyS));
    // Let go and pressed again between two polls: down at both, yet a press.
    devices.presses = {{kKeyS, false, false, false}};
    keyboard.Poll();
    EXPECT_EQ(heard, std::vector<std::string>{"character S"});
}

TEST(KeyOrder, KeysOnlyTheStateShowsFollowTheOrderedOnesByCode) {
    OrderedDevices devices;
    Keyboard keyboard(devices.Source());
    std::vector<int> heard;
    keyboard.AddCharacterListener([&](int code) { heard.push_back(code); });
    keyboard.AddSpecialListener([&](int code) { heard.push_back(code); });
    // Z and Escape came in order; A, Delete and C are down without a
    // reported press (a device that only knows the state).
    devices.presses = {{kKeyZ, false, false, false}, {kKeyEscape, false, false, false}};
    devices.held = {kKeyDelete, kKeyC, kKeyA};
    keyboard.Poll();
    EXPECT_EQ(heard, (std::vector<int>{kKeyZ, kKeyEscape, kKeyA, kKeyC, kKeyDelete}));
}

TEST(KeyOrder, HotKeysUseTheModifiersTheKeyWentDownUnder) {
    OrderedDevices devices;
    GuiManager gui;
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    std::vector<std::string> ran;
    gui.SetCommandRunner([&](const std::string& command) { ran.push_back(command); });
    gui.Bind("CTRL+Z", "Undo()");
    gui.Bind("SHIFT+R", "Restart()");
    // Control+Z tapped and let go within a frame, then a plain z: one undo.
    devices.presses = {{kKeyLControl, false, false, false},
                       {kKeyZ, false, true, false},
                       {kKeyZ, false, false, false},
                       {kKeyR, true, false, false}};
    gui.Update();
    EXPECT_EQ(ran, (std::vector<std::string>{"Undo()", "Restart()"}));
    EXPECT_EQ(TypedText(gui), "[LControl]zzR");
}

TEST(AnalogMotion, EachStickThatMovedQueuesOneEventWithItsPosition) {
    OrderedDevices devices;
    GuiManager gui;
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    gui.SetCursor(100, 200);
    gui.EndFrame();
    struct Step {
        Keyboard::Sticks sticks;
        // The events queued: stick, x, y.
        std::vector<std::tuple<int, float, float>> events;
    };
    const int left = RawInputEvent::LeftStick, right = RawInputEvent::RightStick;
    const Step steps[] = {
        {{0, 0, 0, 0}, {}},                                     // at rest: nothing
        {{0.5f, 0, 0, 0}, {{left, 0.5f, 0}}},                   // left pushed right
        {{0.5f, 0, 0, 0}, {}},                                  // held still
        {{0.5f, -1, 0, 0.25f}, {{left, 0.5f, -1}, {right, 0, 0.25f}}},
        {{0.5f, -1, -0.75f, 0.25f}, {{right, -0.75f, 0.25f}}},
        {{0, 0, 0, 0}, {{left, 0, 0}, {right, 0, 0}}},          // both let go
        {{0, 0, 0, 0}, {}},
    };
    int poll = 0;
    for (const Step& step : steps) {
        devices.sticks = step.sticks;
        gui.Update();
        std::vector<std::tuple<int, float, float>> events;
        RawInputEvent e;
        while (gui.PollEvent(e)) {
            ASSERT_EQ(e.type, RawInputEvent::AnalogMotion) << "poll " << poll;
            // Like key events they carry the cursor position.
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 200);
            events.emplace_back(e.stick, e.analogX, e.analogY);
        }
        EXPECT_EQ(events, step.events) << "poll " << poll;
        ++poll;
    }
}

TEST(AnalogMotion, ALongLoadDropsStaleStickEventsButKeepsKeys) {
    OrderedDevices devices;
    GuiManager gui;
    gui.SetKeyboard(std::make_unique<Keyboard>(devices.Source()));
    devices.sticks = {1, 0, 0, 0};
    devices.Type("q");
    gui.Update();
    gui.DiscardMouseEvents();
    RawInputEvent e;
    ASSERT_TRUE(gui.PollEvent(e));
    EXPECT_EQ(e.type, RawInputEvent::Key);
    EXPECT_FALSE(gui.PollEvent(e));
}

}  // namespace
}  // namespace zubo
