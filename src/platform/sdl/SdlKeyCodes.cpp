#include <SDL.h>

#include "platform/KeyCodes.h"

namespace zubo::platform {

int GameKeyFromScanCode(int scanCode) {
    const auto code = static_cast<SDL_Scancode>(scanCode);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return 26 + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return 17 + (code - SDL_SCANCODE_1);
    switch (code) {
    case SDL_SCANCODE_0: return 16;
    case SDL_SCANCODE_LEFT: return 4;
    case SDL_SCANCODE_RIGHT: return 5;
    case SDL_SCANCODE_UP: return 6;
    case SDL_SCANCODE_DOWN: return 7;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 8;
    case SDL_SCANCODE_ESCAPE: return 9;
    case SDL_SCANCODE_LSHIFT: return 10;
    case SDL_SCANCODE_RSHIFT: return 11;
    case SDL_SCANCODE_LCTRL: return 12;
    case SDL_SCANCODE_RCTRL: return 13;
    case SDL_SCANCODE_LALT: return 14;
    case SDL_SCANCODE_RALT: return 15;
    case SDL_SCANCODE_MINUS: return 52;
    case SDL_SCANCODE_BACKSPACE: return 53;
    case SDL_SCANCODE_DELETE: return 54;
    case SDL_SCANCODE_INSERT: return 55;
    case SDL_SCANCODE_SPACE: return 56;
    case SDL_SCANCODE_PAUSE: return 57;
    case SDL_SCANCODE_COMMA: return 58;
    case SDL_SCANCODE_PERIOD: return 59;
    default: return 0;
    }
}

}  // namespace zubo::platform
