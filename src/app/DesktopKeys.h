#pragma once
// The keys every desktop game has, on top of the game's own bindings: F11 and
// Alt+Enter switch between full screen and a window, F12 saves the last drawn
// frame as a PNG file with a dated name in the player's screenshot folder.

#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "platform/Window.h"

namespace zubo {

class GraphicsEngine;

class DesktopKeys {
public:
    // `screenshot` is called on F12.
    DesktopKeys(platform::Window& window, std::function<void()> screenshot)
        : window_(window), screenshot_(std::move(screenshot)) {}

    // Acts on a key event of the window; true when the key was one of these
    // (F11, F12, Enter with Alt held) and the game should not see it.
    bool Handle(const platform::WindowEvent& event);

    // Switches between full screen and a window, and logs the new state.
    void ToggleFullScreen();

private:
    platform::Window& window_;
    std::function<void()> screenshot_;
    std::set<int> altDown_;  // scan codes of the Alt keys held
};

// "zubo_YYYY-MM-DD_HH-MM-SS.png" for the local time; with n > 1 the name
// ends "_n.png" (two screenshots in one second).
std::string ScreenshotName(std::time_t when, int n = 1);

// Saves the last frame the engine drew in the folder (made when missing)
// under a dated name no earlier screenshot has, and logs its path. Returns
// the path, or "" with a warning when nothing could be saved.
std::string SaveScreenshot(GraphicsEngine& engine, const std::string& folder, std::time_t when);

}  // namespace zubo
