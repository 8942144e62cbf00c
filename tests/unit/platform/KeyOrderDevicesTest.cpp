// The SDL devices' account of key presses in the order they came, with the
// modifiers of each, and of the controller's sticks.

#include <gtest/gtest.h>
#include <SDL.h>

#include <string>
#include <vector>

#include "gui/KeyNames.h"
#include "platform/KeyCodes.h"

namespace zubo::platform {
namespace {

void PushKey(Uint32 type, SDL_Scancode scanCode, Uint16 mod = KMOD_NONE, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scanCode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The presses since the previous read, as "Name" with "+shift", "+ctrl" and
// "+alt" for the modifiers.
std::vector<std::string> Presses(InputDevices& devices) {
    SDL_PumpEvents();
    std::array<bool, kGameKeyCount> down{};
    devices.Read(down);
    std::vector<KeyPress> presses;
    devices.ReadPresses(presses);
    std::vector<std::string> names;
    for (const KeyPress& p : presses) {
        EXPECT_TRUE(down[p.code]) << KeyName(p.code) << " pressed but not down";
        names.push_back(std::string(KeyName(p.code)) + (p.shift ? "+shift" : "") + (p.control ? "+ctrl" : "") +
                        (p.alt ? "+alt" : ""));
    }
    return names;
}

using PressedKeys = std::vector<std::string>;

TEST(SdlKeyOrder, KeysTypedBetweenTwoReadsComeInTheOrderTyped) {
    std::unique_ptr<InputDevices> devices = CreateSdlInputDevices();
    EXPECT_EQ(Presses(*devices), PressedKeys{});
    // "Tester" typed within one frame, shift held for the T only; the
    // letters' order is not the order of their codes, and T and E come twice.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_T, KMOD_LSHIFT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_T, KMOD_LSHIFT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    for (SDL_Scancode key : {SDL_SCANCODE_E, SDL_SCANCODE_S, SDL_SCANCODE_T, SDL_SCANCODE_E, SDL_SCANCODE_R}) {
        PushKey(SDL_KEYDOWN, key);
        PushKey(SDL_KEYUP, key);
    }
    EXPECT_EQ(Presses(*devices), (PressedKeys{"LShift+shift", "T+shift", "E", "S", "T", "E", "R"}));
    // Handed over once.
    EXPECT_EQ(Presses(*devices), PressedKeys{});
    // Repeats of a held key and keys the game does not know are left out;
    // control and alt are kept with the key.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z, KMOD_RCTRL);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    EXPECT_EQ(Presses(*devices), (PressedKeys{"Z+ctrl", "Backspace+alt", "LeftArrow"}));
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(SdlKeyOrder, PressesPiledUpWhileNobodyReadsKeepTheNewest) {
    std::unique_ptr<InputDevices> devices = CreateSdlInputDevices();
    Presses(*devices);
    for (int i = 0; i < 1000; ++i) PushKey(SDL_KEYDOWN, i % 2 ? SDL_SCANCODE_A : SDL_SCANCODE_B);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Q);
    const PressedKeys presses = Presses(*devices);
    ASSERT_FALSE(presses.empty());
    EXPECT_LT(presses.size(), 1000u);
    EXPECT_EQ(presses.back(), "Q");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST(StickMapping, AxesToSlotsAndReadingsToPositions) {
    struct Slot {
        int axis;
        int slot;
    };
    const Slot slots[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0},        {SDL_CONTROLLER_AXIS_LEFTY, 1},
        {SDL_CONTROLLER_AXIS_RIGHTX, 2},       {SDL_CONTROLLER_AXIS_RIGHTY, 3},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -1},
        {SDL_CONTROLLER_AXIS_INVALID, -1},     {99, -1},
    };
    for (const Slot& s : slots) EXPECT_EQ(StickSlotFromControllerAxis(s.axis), s.slot) << s.axis;

    struct Position {
        int reading;
        float position;
    };
    const float travel = 32767 - kStickDeadZone;
    const Position positions[] = {
        {0, 0.0f},
        {kStickDeadZone, 0.0f},       // the edge of the dead zone is still the middle
        {-kStickDeadZone, 0.0f},
        {kStickDeadZone + 1, 1.0f / travel},
        {-kStickDeadZone - 1, -1.0f / travel},
        {kStickDeadZone + 12384, 12384.0f / travel},
        {-(kStickDeadZone + 12384), -12384.0f / travel},
        {32767, 1.0f},
        {-32767, -1.0f},
        {-32768, -1.0f},              // one step further, held to the end
    };
    for (const Position& p : positions) EXPECT_FLOAT_EQ(StickPosition(p.reading), p.position) << p.reading;
}

TEST(StickMapping, TheVirtualControllersSticksAreRead) {
    std::unique_ptr<InputDevices> devices = CreateSdlInputDevices();
    StickPositions sticks{};
    sticks.fill(5);
    devices->ReadSticks(sticks);
    EXPECT_EQ(sticks, (StickPositions{0, 0, 0, 0}));  // no controller

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Stick pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 2000);  // within the dead zone
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    SDL_PumpEvents();
    std::array<bool, kGameKeyCount> down{};
    devices->Read(down);  // picks up the controller
    SDL_JoystickUpdate();
    devices->ReadSticks(sticks);
    EXPECT_TRUE(devices->ControllerAttached());
    EXPECT_EQ(sticks, (StickPositions{1, 0, 0, -1}));
    // The triggers are buttons, not stick motion.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickUpdate();
    devices->ReadSticks(sticks);
    EXPECT_EQ(sticks, (StickPositions{1, 0, 0, -1}));
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace zubo::platform
