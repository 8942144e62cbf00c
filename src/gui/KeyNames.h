#pragma once
// The game's key codes and their names (hot keys are bound by name).

#include <string>

namespace zubo {

enum KeyCode {
    kKeyNull = 0,
    kKeyLeftMouse = 1,
    kKeyRightMouse = 2,
    kKeyMiddleMouse = 3,
    kKeyLeftArrow = 4,
    kKeyRightArrow = 5,
    kKeyUpArrow = 6,
    kKeyDownArrow = 7,
    kKeyEnter = 8,
    kKeyEscape = 9,
    kKeyLShift = 10,
    kKeyRShift = 11,
    kKeyLControl = 12,
    kKeyRControl = 13,
    kKeyLAlt = 14,
    kKeyRAlt = 15,
    kKey0 = 16,
    kKeyA = 26,
    kKeyP = 41,
    kKeyZ = 51,
    kKeyMinus = 52,
    kKeyBackspace = 53,
    kKeyDelete = 54,
    kKeyInsert = 55,
    kKeySpace = 56,
    kKeyPause = 57,
    kKeyComma = 58,
    kKeyPeriod = 59,
    kKeyCount = 76,
    // Past the bindable keys, without names: they only move a text box's
    // caret to the start or the end of its line.
    kKeyHome = kKeyCount,
    kKeyEnd = kKeyCount + 1,
};

// The name of a code ("Null" … "PadLeft"); empty outside the table.
const char* KeyName(int code);
// The code of a name, matched without regard to case; 0 when unknown.
int KeyCodeFromName(const std::string& name);
// The character a key types (shift selects the shifted one), or 0.
char KeyCharacter(int code, bool shift);

}  // namespace zubo
