// Presenting part of a frame on X11 through GLX_MESA_copy_sub_buffer, which
// copies a box of the back buffer to the window and leaves the back buffer
// as it was (Mesa offers it, software renderers included). Kept apart from
// the device: the X headers' macros clash with the game's names.

#include "platform/gl/GlxCopySubBuffer.h"

#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace zubo::platform {

namespace {

Display* X11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

bool CanCopySubBuffer(SDL_Window* window) {
    Display* display = X11Display(window);
    // A GL context that is not GLX (EGL on X11) has no such copy.
    return display && epoxy_has_glx(display) && glXGetCurrentContext() &&
           epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void CopySubBuffer(SDL_Window* window, int x, int y, int width, int height) {
    if (Display* display = X11Display(window))
        glXCopySubBufferMESA(display, glXGetCurrentDrawable(), x, y, width, height);
}

}  // namespace zubo::platform
