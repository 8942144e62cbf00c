#pragma once
// The game speaks of keys by its own codes (0 "Null" … 75 "PadLeft"; the
// names are in gui/KeyNames.h); the window reports the system's scan codes.
// Keys are matched by their place on the keyboard, not by the letter the
// layout prints on them, so "Z" is the key left of "X" on any layout.

#include <array>
#include <memory>
#include <vector>

namespace zubo::platform {

// Codes 0 … 75.
constexpr int kGameKeyCount = 76;
// Codes 60 … 75 are the controller's buttons 0 … 15.
constexpr int kFirstControllerKey = 60;

// Home and End only move a text box's caret: they are no game keys and
// cannot be bound, so their codes come after the game's.
constexpr int kCaretHomeKey = kGameKeyCount;
constexpr int kCaretEndKey = kGameKeyCount + 1;
// kCaretHomeKey or kCaretEndKey for a scan code the window reported; 0 for
// the others.
int CaretKeyFromScanCode(int scanCode);

// The game's code of a scan code the window reported; 0 for keys the game
// does not know.
int GameKeyFromScanCode(int scanCode);
// The scan code of a game key code; 0 for codes that are no keyboard key
// (the mouse buttons and the controller).
int ScanCodeFromGameKey(int code);

// The game's code (60 … 75) of a controller button or of an axis that acts
// as a button (the triggers); 0 for the others.
int GameKeyFromControllerButton(int button);
int GameKeyFromControllerAxis(int axis);
// An axis reading past this counts as its button held down.
constexpr int kTriggerThreshold = 16384;

// The sticks' axes: which of left x, left y, right x, right y (0 … 3) an
// SDL controller axis is; -1 for the triggers and anything else.
int StickSlotFromControllerAxis(int axis);
// A stick axis reading (-32768 … 32767) as a position from -1 to 1: readings
// within kStickDeadZone of the middle are 0 (a stick let go never rests
// exactly there), and the rest of the travel is stretched over 0 … 1.
float StickPosition(int axisValue);
constexpr int kStickDeadZone = 8000;

// A keyboard key that went down, and the modifiers held at that moment.
struct KeyPress {
    int code = 0;
    bool shift = false, control = false, alt = false;
};
// The sticks' positions in the order of StickSlotFromControllerAxis.
using StickPositions = std::array<float, 4>;

// The keyboard and the game controller, read once per main-loop pass.
class InputDevices {
public:
    virtual ~InputDevices() = default;
    // down[code]: a keyboard key held now or pressed at any time since the
    // previous read (a tap between two reads is not lost); the controller's
    // codes from the controller attached now, all up without one.
    virtual void Read(std::array<bool, kGameKeyCount>& down) = 0;
    // The game's keyboard keys that went down since the previous call, in
    // the order they went down (the system's repeats of a held key left
    // out); a key tapped twice is there twice.
    virtual void ReadPresses(std::vector<KeyPress>& presses) { presses.clear(); }
    // The controller's sticks now; all 0 without a controller.
    virtual void ReadSticks(StickPositions& sticks) { sticks.fill(0); }
    virtual bool ControllerAttached() const = 0;
};

// The real keyboard and controllers, through SDL. Controllers plugged in or
// pulled out while the game runs are picked up on the next read.
std::unique_ptr<InputDevices> CreateSdlInputDevices();

}  // namespace zubo::platform
