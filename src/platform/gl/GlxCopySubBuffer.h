#pragma once
// Copying a box of the back buffer to the window without a swap, where the
// window system offers it (X11 with GLX_MESA_copy_sub_buffer).

#include <SDL.h>

namespace zubo::platform {

// Whether the window's current GL context can copy part of its back buffer.
bool CanCopySubBuffer(SDL_Window* window);
// Copies the box (window pixels, rows from the bottom) of the back buffer to
// the window; the back buffer keeps its pixels.
void CopySubBuffer(SDL_Window* window, int x, int y, int width, int height);

}  // namespace zubo::platform
