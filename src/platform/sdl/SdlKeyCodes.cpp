/*
 * Translates between SDL's keyboard scan codes, controller buttons and axes and the game's own
 * small integer codes, and scales raw stick readings to the range -1 … 1. Key and button lookups
 * are linear searches over constant tables, so one table serves both directions for keys and the
 * two stay in step. Lookups return 0 when nothing matches, and the stick-slot lookup returns -1.
 */
#include <SDL.h>

#include "platform/KeyCodes.h"

namespace zubo::platform {
namespace {

// Game code → scan code for every keyboard key the game knows (codes 4 … 59).
struct KeyPlace {
    int code;
    SDL_Scancode scanCode;
};

// Each game code and each scan code appears once here, so GameKeyFromScanCode and
// ScanCodeFromGameKey undo each other for every entry.
constexpr KeyPlace kKeyPlaces[] = {
    {4, SDL_SCANCODE_LEFT},      {5, SDL_SCANCODE_RIGHT},    {6, SDL_SCANCODE_UP},
    {7, SDL_SCANCODE_DOWN},      {8, SDL_SCANCODE_RETURN},   {9, SDL_SCANCODE_ESCAPE},
    {10, SDL_SCANCODE_LSHIFT},   {11, SDL_SCANCODE_RSHIFT},  {12, SDL_SCANCODE_LCTRL},
    {13, SDL_SCANCODE_RCTRL},    {14, SDL_SCANCODE_LALT},    {15, SDL_SCANCODE_RALT},
    {16, SDL_SCANCODE_0},        {17, SDL_SCANCODE_1},       {18, SDL_SCANCODE_2},
    {19, SDL_SCANCODE_3},        {20, SDL_SCANCODE_4},       {21, SDL_SCANCODE_5},
    {22, SDL_SCANCODE_6},        {23, SDL_SCANCODE_7},       {24, SDL_SCANCODE_8},
    {25, SDL_SCANCODE_9},        {26, SDL_SCANCODE_A},       {27, SDL_SCANCODE_B},
    {28, SDL_SCANCODE_C},        {29, SDL_SCANCODE_D},       {30, SDL_SCANCODE_E},
    {31, SDL_SCANCODE_F},        {32, SDL_SCANCODE_G},       {33, SDL_SCANCODE_H},
    {34, SDL_SCANCODE_I},        {35, SDL_SCANCODE_J},       {36, SDL_SCANCODE_K},
    {37, SDL_SCANCODE_L},        {38, SDL_SCANCODE_M},       {39, SDL_SCANCODE_N},
    {40, SDL_SCANCODE_O},        {41, SDL_SCANCODE_P},       {42, SDL_SCANCODE_Q},
    {43, SDL_SCANCODE_R},        {44, SDL_SCANCODE_S},       {45, SDL_SCANCODE_T},
    {46, SDL_SCANCODE_U},        {47, SDL_SCANCODE_V},       {48, SDL_SCANCODE_W},
    {49, SDL_SCANCODE_X},        {50, SDL_SCANCODE_Y},       {51, SDL_SCANCODE_Z},
    {52, SDL_SCANCODE_MINUS},    {53, SDL_SCANCODE_BACKSPACE}, {54, SDL_SCANCODE_DELETE},
    {55, SDL_SCANCODE_INSERT},   {56, SDL_SCANCODE_SPACE},   {57, SDL_SCANCODE_PAUSE},
    {58, SDL_SCANCODE_COMMA},    {59, SDL_SCANCODE_PERIOD},
};

// Controller buttons 0 … 15 in the game's order (codes 60 … 75); the
// triggers are axes and are listed apart.
struct ButtonPlace {
    int code;
    SDL_GameControllerButton button;
};

// Codes 64 and 65 are missing on purpose: they belong to the triggers, which
// GameKeyFromControllerAxis reports.
constexpr ButtonPlace kButtonPlaces[] = {
    {60, SDL_CONTROLLER_BUTTON_Y},             // Triangle: the top face button
    {61, SDL_CONTROLLER_BUTTON_B},             // Circle: the right one
    {62, SDL_CONTROLLER_BUTTON_A},             // Cross: the bottom one
    {63, SDL_CONTROLLER_BUTTON_X},             // Square: the left one
    {66, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},  // L1
    {67, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, // R1
    {68, SDL_CONTROLLER_BUTTON_BACK},          // Select
    {69, SDL_CONTROLLER_BUTTON_START},         // Start
    {70, SDL_CONTROLLER_BUTTON_LEFTSTICK},     // L3: the left stick pressed in
    {71, SDL_CONTROLLER_BUTTON_RIGHTSTICK},    // R3
    {72, SDL_CONTROLLER_BUTTON_DPAD_UP},       {73, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {74, SDL_CONTROLLER_BUTTON_DPAD_DOWN},     {75, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
};

}  // namespace

int GameKeyFromScanCode(int scanCode) {
    // The keypad's enter key is a second return key.
    if (scanCode == SDL_SCANCODE_KP_ENTER) return 8;
    for (const KeyPlace& place : kKeyPlaces)
        if (place.scanCode == scanCode) return place.code;
    return 0;
}

// Home and End give caret codes, not game key codes, and every other scan code gives 0.
int CaretKeyFromScanCode(int scanCode) {
    switch (scanCode) {
    case SDL_SCANCODE_HOME: return kCaretHomeKey;
    case SDL_SCANCODE_END: return kCaretEndKey;
    default: return 0;
    }
}

int ScanCodeFromGameKey(int code) {
    for (const KeyPlace& place : kKeyPlaces)
        if (place.code == code) return place.scanCode;
    // 0 is SDL_SCANCODE_UNKNOWN, so a game code without a key maps to no key.
    return 0;
}

int GameKeyFromControllerButton(int button) {
    for (const ButtonPlace& place : kButtonPlaces)
        if (place.button == button) return place.code;
    // Buttons the table leaves out, such as the guide button, give 0.
    return 0;
}

int GameKeyFromControllerAxis(int axis) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) return 64;   // L2
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return 65;  // R2
    return 0;
}

// Slots run left X, left Y, right X, right Y. Triggers and unknown axes give -1.
int StickSlotFromControllerAxis(int axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return 0;
    case SDL_CONTROLLER_AXIS_LEFTY: return 1;
    case SDL_CONTROLLER_AXIS_RIGHTX: return 2;
    case SDL_CONTROLLER_AXIS_RIGHTY: return 3;
    default: return -1;
    }
}

// Values inside the dead zone give 0, and the rest is scaled linearly from the dead zone's edge to
// 32767, keeping the sign. For example, a value halfway between kStickDeadZone and 32767 gives
// 0.5, its negative gives -0.5, and 32767 gives 1.0.
float StickPosition(int axisValue) {
    const int magnitude = axisValue < 0 ? -axisValue : axisValue;
    if (magnitude <= kStickDeadZone) return 0.0f;
    float position = static_cast<float>(magnitude - kStickDeadZone) / static_cast<float>(32767 - kStickDeadZone);
    // For -32768 the magnitude is 32768, one past the scale's end, so the result is clamped to 1
    // and then negated to -1.
    if (position > 1.0f) position = 1.0f;  // -32768 reaches one step further than 32767
    return axisValue < 0 ? -position : position;
}

}  // namespace zubo::platform
