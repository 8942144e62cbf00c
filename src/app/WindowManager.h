#pragma once
// The window manager: the game window and its pointer images.

#include <optional>

#include "platform/CursorImage.h"

namespace zubo {

namespace platform {
class Window;
}

class WindowManager {
public:
    // Loads the game's pointer, "DATA:Images/Cursors/wand.cur". Without it the
    // window keeps the system arrow; nothing is reported.
    WindowManager();

    // Takes the window and makes the game's pointer its cursor.
    void SetWindow(platform::Window* window);
    platform::Window* Window() const { return window_; }

    bool HasGamePointer() const { return pointer_.has_value(); }

    // Per-frame hook; nothing to do each frame.
    void Update() {}

private:
    platform::Window* window_ = nullptr;
    std::optional<platform::CursorImage> pointer_;
};

WindowManager* GetWindowManager();

}  // namespace zubo
