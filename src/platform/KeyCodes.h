#pragma once
// The game speaks of keys by its own codes (0 "Null" … 75 "PadLeft"; the
// names are in gui/KeyNames.h); the window reports the system's scan codes.

namespace zubo::platform {

// The game's code of a scan code the window reported; 0 for keys the game
// does not know.
int GameKeyFromScanCode(int scanCode);

}  // namespace zubo::platform
