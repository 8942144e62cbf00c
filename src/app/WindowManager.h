#pragma once
// The window manager: the game window and its cursors.

namespace zubo {

namespace platform {
class Window;
}

class WindowManager {
public:
    void SetWindow(platform::Window* window) { window_ = window; }
    platform::Window* Window() const { return window_; }

    // Per-frame hook; nothing to do each frame yet.
    void Update() {}

private:
    platform::Window* window_ = nullptr;
};

WindowManager* GetWindowManager();

}  // namespace zubo
