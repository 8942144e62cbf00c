/*
 * Maps key codes to their names and back, and gives the character a key types. Both directions
 * read the one name table, indexed by code.
 */
#include "gui/KeyNames.h"

#include <cctype>

namespace zubo {
namespace {

// Entry N is the name of code N, so the order must follow KeyCode: kKeyA is 26 and entry 26 is
// "A"; kKeyPeriod is 59 and entry 59 is "Period".
const char* const kNames[kKeyCount] = {
    "Null",   "LeftMouse", "RightMouse", "MiddleMouse", "LeftArrow", "RightArrow", "UpArrow",  "DownArrow",
    "Enter",  "Escape",    "LShift",     "RShift",      "LControl",  "RControl",   "LAlt",     "RAlt",
    "0",      "1",         "2",          "3",           "4",         "5",          "6",        "7",
    "8",      "9",         "A",          "B",           "C",         "D",          "E",        "F",
    "G",      "H",         "I",          "J",           "K",         "L",          "M",        "N",
    "O",      "P",         "Q",          "R",           "S",         "T",          "U",        "V",
    "W",      "X",         "Y",          "Z",           "Minus",     "Backspace",  "Delete",   "Insert",
    "Space",  "Pause",     "Comma",      "Period",      "Triangle",  "Circle",     "Cross",    "Square",
    "L2",     "R2",        "L1",         "R1",          "Select",    "Start",      "L3",       "R3",
    "PadUp",  "PadRight",  "PadDown",    "PadLeft"};

bool SameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // The loop stops at the end of either string, so the two match only when both ran out at the
    // same index: "a" never matches "ab", and an empty name matches no entry here.
    return i == a.size() && b[i] == '\0';
}

}  // namespace

// A code outside 0 … kKeyCount-1 gives an empty string, never a null pointer.
const char* KeyName(int code) { return code >= 0 && code < kKeyCount ? kNames[code] : ""; }

int KeyCodeFromName(const std::string& name) {
    for (int code = 0; code < kKeyCount; ++code)
        if (SameIgnoringCase(name, kNames[code])) return code;
    // An unknown name gives 0, the code of "Null", so the two cannot be told apart by the result.
    return 0;
}

char KeyCharacter(int code, bool shift) {
    static const char digits[] = "0123456789";
    static const char shiftedDigits[] = ")!@#$%^&*(";
    // code - kKey0 indexes the ten digits: code 17 gives '1', or '!' with shift.
    if (code >= kKey0 && code < kKey0 + 10) return (shift ? shiftedDigits : digits)[code - kKey0];
    // Letters are contiguous from kKeyA: code 28 gives 'c', or 'C' with shift.
    if (code >= kKeyA && code <= kKeyZ) return static_cast<char>((shift ? 'A' : 'a') + (code - kKeyA));
    switch (code) {
    case kKeyMinus: return shift ? '_' : '-';
    case kKeySpace: return ' ';
    case kKeyComma: return shift ? '<' : ',';
    case kKeyPeriod: return shift ? '>' : '.';
    // Keys that type nothing here (arrows, backspace, the controller's buttons) give 0.
    default: return 0;
    }
}

}  // namespace zubo
