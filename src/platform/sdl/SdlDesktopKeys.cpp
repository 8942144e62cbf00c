// The desktop keys (F11, F12, Alt+Enter) by their SDL scan codes.

#include <SDL.h>

#include "platform/Window.h"

namespace zubo::platform {

DesktopKey DesktopKeyFromScanCode(int scanCode) {
    switch (scanCode) {
    case SDL_SCANCODE_F11: return DesktopKey::F11;
    case SDL_SCANCODE_F12: return DesktopKey::F12;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return DesktopKey::Enter;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return DesktopKey::Alt;
    default: return DesktopKey::None;
    }
}

}  // namespace zubo::platform
