// The keyboard's scan codes and the controller's buttons as the game's key
// codes, and the devices read through SDL: taps between two reads, a
// controller plugged in and pulled out while the game runs.

#include <gtest/gtest.h>
#include <SDL.h>

#include <array>
#include <set>
#include <string>

#include "gui/KeyNames.h"
#include "platform/KeyCodes.h"

namespace zubo::platform {
namespace {

// Each pair is checked both ways through the name's game code; 0 from KeyCodeFromName means an
// unknown name, and the assert stops there instead of comparing against 0.
TEST(KeyMapping, ScanCodesAndGameCodesMatchBothWays) {
    struct Case {
        SDL_Scancode scanCode;
        const char* name;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, "LeftArrow"},   {SDL_SCANCODE_RIGHT, "RightArrow"}, {SDL_SCANCODE_UP, "UpArrow"},
        {SDL_SCANCODE_DOWN, "DownArrow"},   {SDL_SCANCODE_RETURN, "Enter"},     {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_LSHIFT, "LShift"},    {SDL_SCANCODE_RSHIFT, "RShift"},    {SDL_SCANCODE_LCTRL, "LControl"},
        {SDL_SCANCODE_RCTRL, "RControl"},   {SDL_SCANCODE_LALT, "LAlt"},        {SDL_SCANCODE_RALT, "RAlt"},
        {SDL_SCANCODE_0, "0"},              {SDL_SCANCODE_1, "1"},              {SDL_SCANCODE_5, "5"},
        {SDL_SCANCODE_9, "9"},              {SDL_SCANCODE_A, "A"},              {SDL_SCANCODE_B, "B"},
        {SDL_SCANCODE_Q, "Q"},              {SDL_SCANCODE_W, "W"},              {SDL_SCANCODE_Y, "Y"},
        {SDL_SCANCODE_Z, "Z"},              {SDL_SCANCODE_MINUS, "Minus"},      {SDL_SCANCODE_BACKSPACE, "Backspace"},
        {SDL_SCANCODE_DELETE, "Delete"},    {SDL_SCANCODE_INSERT, "Insert"},    {SDL_SCANCODE_SPACE, "Space"},
        {SDL_SCANCODE_PAUSE, "Pause"},      {SDL_SCANCODE_COMMA, "Comma"},      {SDL_SCANCODE_PERIOD, "Period"},
    };
    for (const Case& c : cases) {
        const int code = KeyCodeFromName(c.name);
        ASSERT_NE(code, 0) << c.name;
        EXPECT_EQ(GameKeyFromScanCode(c.scanCode), code) << c.name;
        EXPECT_EQ(ScanCodeFromGameKey(code), c.scanCode) << c.name;
    }
}

TEST(KeyMapping, EveryKeyboardCodeHasOneScanCodeAndComesBack) {
    std::set<int> scanCodes;
    // Codes 0 to 3 and those from kFirstControllerKey on have no scan code; every other code needs
    // a non-zero scan code of its own that maps back to it, and insert's second is false when an
    // earlier code already took it.
    for (int code = 0; code < kGameKeyCount; ++code) {
        const int scanCode = ScanCodeFromGameKey(code);
        if (code < 4 || code >= kFirstControllerKey) {
            EXPECT_EQ(scanCode, 0) << KeyName(code);  // the mouse and the controller
            continue;
        }
        EXPECT_NE(scanCode, 0) << KeyName(code);
        EXPECT_EQ(GameKeyFromScanCode(scanCode), code) << KeyName(code);
        EXPECT_TRUE(scanCodes.insert(scanCode).second) << KeyName(code) << " shares its scan code";
    }
}

TEST(KeyMapping, KeysTheGameDoesNotKnowGiveNoCode) {
    // Besides SDL keys the game leaves out, the list holds 0 and values such as -1 and 100000,
    // which must give 0 as well.
    for (int scanCode : {0, int(SDL_SCANCODE_F1), int(SDL_SCANCODE_TAB), int(SDL_SCANCODE_CAPSLOCK),
                         int(SDL_SCANCODE_SEMICOLON), int(SDL_SCANCODE_KP_1), int(SDL_SCANCODE_LGUI),
                         int(SDL_SCANCODE_HOME), int(SDL_SCANCODE_EQUALS), -1, 511, 100000})
        EXPECT_EQ(GameKeyFromScanCode(scanCode), 0) << scanCode;
    // The keypad's enter is a second return key, one way only.
    EXPECT_EQ(GameKeyFromScanCode(SDL_SCANCODE_KP_ENTER), KeyCodeFromName("Enter"));
}

TEST(ControllerMapping, ButtonsAndTriggersGiveCodes60To75) {
    struct Case {
        int button;  // an SDL controller button, or -1 for an axis
        int axis;
        const char* name;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_Y, -1, "Triangle"},
        {SDL_CONTROLLER_BUTTON_B, -1, "Circle"},
        {SDL_CONTROLLER_BUTTON_A, -1, "Cross"},
        {SDL_CONTROLLER_BUTTON_X, -1, "Square"},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, "L2"},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "R2"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, "L1"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, "R1"},
        {SDL_CONTROLLER_BUTTON_BACK, -1, "Select"},
        {SDL_CONTROLLER_BUTTON_START, -1, "Start"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, "L3"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, -1, "R3"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, -1, "PadUp"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, "PadRight"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, "PadDown"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, "PadLeft"},
    };
    std::set<int> codes;
    for (const Case& c : cases) {
        // A non-negative button selects the button lookup; otherwise the case is a trigger axis.
        const int code = c.button >= 0 ? GameKeyFromControllerButton(c.button) : GameKeyFromControllerAxis(c.axis);
        EXPECT_EQ(code, KeyCodeFromName(c.name)) << c.name;
        codes.insert(code);
    }
    // Sixteen distinct codes with least 60 and greatest 75 must be every number from 60 to 75,
    // with no gap and no clash.
    EXPECT_EQ(codes.size(), 16u);
    EXPECT_EQ(*codes.begin(), 60);
    EXPECT_EQ(*codes.rbegin(), 75);
    // The guide button, the sticks' directions and anything else: no code.
    for (int button : {int(SDL_CONTROLLER_BUTTON_GUIDE), int(SDL_CONTROLLER_BUTTON_MISC1), -1, 99})
        EXPECT_EQ(GameKeyFromControllerButton(button), 0) << button;
    for (int axis : {int(SDL_CONTROLLER_AXIS_LEFTX), int(SDL_CONTROLLER_AXIS_LEFTY), int(SDL_CONTROLLER_AXIS_RIGHTX),
                     int(SDL_CONTROLLER_AXIS_RIGHTY), -1, 99})
        EXPECT_EQ(GameKeyFromControllerAxis(axis), 0) << axis;
}

// The codes down at one read, by name.
std::set<std::string> DownNames(InputDevices& devices) {
    // Pumping moves pushed and device events into SDL's queue before Read, so each call is one
    // read covering everything since the previous call.
    SDL_PumpEvents();
    // All false to start, and names are collected only for codes Read marks down.
    std::array<bool, kGameKeyCount> down{};
    devices.Read(down);
    std::set<std::string> names;
    for (int code = 0; code < kGameKeyCount; ++code)
        if (down[code]) names.insert(KeyName(code));
    return names;
}

using Names = std::set<std::string>;

TEST(SdlInputDevices, AKeyTappedBetweenTwoReadsIsDownAtTheFirstOnly) {
    std::unique_ptr<InputDevices> devices = CreateSdlInputDevices();
    EXPECT_EQ(DownNames(*devices), Names{});
    // Builds a keyboard event by hand, with state matching the type and repeat as given.
    auto push = [](Uint32 type, SDL_Scancode scanCode, int repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scanCode;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    push(SDL_KEYDOWN, SDL_SCANCODE_Z, 0);
    push(SDL_KEYUP, SDL_SCANCODE_Z, 0);
    push(SDL_KEYDOWN, SDL_SCANCODE_F1, 0);  // no key of the game
    // Z was released again before this read, yet its press still shows as down here; F1, unknown
    // to the game, adds nothing.
    EXPECT_EQ(DownNames(*devices), Names{"Z"});
    // The next read forgets the tap.
    EXPECT_EQ(DownNames(*devices), Names{});
    // The system's repeats of a held key are no new taps.
    push(SDL_KEYDOWN, SDL_SCANCODE_A, 1);
    EXPECT_EQ(DownNames(*devices), Names{});
    // SDL's event queue is shared by every test in the process, so leftovers are cleared here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Each test gets fresh SDL devices; TearDown detaches any controller still attached, even after a
// failed assert, before the devices are destroyed.
class VirtualController : public ::testing::Test {
protected:
    void SetUp() override {
        devices = CreateSdlInputDevices();
        ASSERT_TRUE(devices);
    }
    void TearDown() override {
        Detach();
        devices.reset();
    }

    // A standard controller with every button and axis; SDL makes its
    // mapping from the button and axis order.
    void Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        // A negative index means SDL could not attach the device; the message shows SDL's reason.
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // Opened so the test can set the virtual buttons and axes.
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // A trigger's axis runs from -32768 (let go) to 32767 (pulled in).
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    // Resetting both handles lets a second Detach, from TearDown after a test already detached, do
    // nothing.
    void Detach() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }

    std::unique_ptr<InputDevices> devices;
    // -1 while no virtual controller is attached.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, EachButtonAndTriggerReadsAsItsCode) {
    EXPECT_FALSE(devices->ControllerAttached());
    EXPECT_EQ(DownNames(*devices), Names{});
    Attach();
    // Attach leaves both triggers at -32768, let go, so this first read finds nothing down;
    // ControllerAttached is asked only after it.
    EXPECT_EQ(DownNames(*devices), Names{});
    ASSERT_TRUE(devices->ControllerAttached());
    struct Case {
        int button;
        int axis;
        const char* name;  // null: no code
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, -1, "Cross"},           {SDL_CONTROLLER_BUTTON_B, -1, "Circle"},
        {SDL_CONTROLLER_BUTTON_X, -1, "Square"},          {SDL_CONTROLLER_BUTTON_Y, -1, "Triangle"},
        {SDL_CONTROLLER_BUTTON_BACK, -1, "Select"},       {SDL_CONTROLLER_BUTTON_GUIDE, -1, nullptr},
        {SDL_CONTROLLER_BUTTON_START, -1, "Start"},       {SDL_CONTROLLER_BUTTON_LEFTSTICK, -1, "L3"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, -1, "R3"},     {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, "L1"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, "R1"},  {SDL_CONTROLLER_BUTTON_DPAD_UP, -1, "PadUp"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, "PadDown"}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, "PadLeft"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, "PadRight"},
        {-1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, "L2"},      {-1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "R2"},
        {-1, SDL_CONTROLLER_AXIS_LEFTX, nullptr},         {-1, SDL_CONTROLLER_AXIS_RIGHTY, nullptr},
    };
    // Each control is pressed alone, read, released and read again, so a control that stuck or
    // showed another's code would fail.
    for (const Case& c : cases) {
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 1);
        else SDL_JoystickSetVirtualAxis(joystick, c.axis, 30000);
        EXPECT_EQ(DownNames(*devices), c.name ? Names{c.name} : Names{}) << (c.name ? c.name : "none");
        if (c.button >= 0) SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        else SDL_JoystickSetVirtualAxis(joystick, c.axis, c.name ? -32768 : 0);
        EXPECT_EQ(DownNames(*devices), Names{});
    }
    // A trigger pulled in a quarter of the way is not down; three quarters is.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -16384);
    EXPECT_EQ(DownNames(*devices), Names{});
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384);
    EXPECT_EQ(DownNames(*devices), Names{"L2"});
}

TEST_F(VirtualController, PulledOutWithAButtonDownAndPluggedInAgain) {
    Attach();
    EXPECT_EQ(DownNames(*devices), Names{});
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_EQ(DownNames(*devices), Names{"Start"});
    Detach();
    // Start was down when the controller went away, yet the next read must not keep it down.
    EXPECT_EQ(DownNames(*devices), Names{});
    EXPECT_FALSE(devices->ControllerAttached());
    EXPECT_EQ(DownNames(*devices), Names{});
    Attach();
    // The controller attached again starts with nothing down, and its buttons are read from the
    // new device.
    EXPECT_EQ(DownNames(*devices), Names{});
    EXPECT_TRUE(devices->ControllerAttached());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    EXPECT_EQ(DownNames(*devices), Names{"PadLeft"});
}

}  // namespace
}  // namespace zubo::platform
