/*
 * Turns window key events into the desktop keys' actions and writes screenshot files. Handle keeps
 * the held Alt keys by scan code in a set, so Alt+Enter works with either Alt key and letting go
 * of one Alt leaves the other counted; F11 and Alt+Enter call ToggleFullScreen, and F12 calls the
 * screenshot callback given at construction. SaveScreenshot checks that the player's directory can
 * be written, makes the folder, picks a free name through ScreenshotName and has the engine write
 * the frame.
 */
#include "app/DesktopKeys.h"

#include "data/FileSystem.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"

namespace zubo {

bool DesktopKeys::Handle(const platform::WindowEvent& event) {
    using T = platform::WindowEventType;
    // Key-up events of F11, F12 and Alt+Enter also return true, so the game sees neither half of
    // the press.
    if (event.type != T::KeyDown && event.type != T::KeyUp) return false;
    const bool down = event.type == T::KeyDown;
    switch (platform::DesktopKeyFromScanCode(event.key)) {
    case platform::DesktopKey::Alt:
        if (down)
            altDown_.insert(event.key);
        else
            altDown_.erase(event.key);
        return false;  // the game may bind Alt itself
    case platform::DesktopKey::F11:
        if (down) ToggleFullScreen();
        return true;
    case platform::DesktopKey::Enter:
        // Enter with no Alt held goes on to the game.
        if (altDown_.empty()) return false;
        if (down) ToggleFullScreen();
        return true;
    case platform::DesktopKey::F12:
        if (down && screenshot_) screenshot_();
        return true;
    default:
        return false;
    }
}

void DesktopKeys::ToggleFullScreen() {
    // The state asked for is the opposite of the current one.
    const bool windowed = !window_.Windowed();
    if (window_.SetWindowed(windowed))
        Log::Message(windowed ? "Switched to a window" : "Switched to full screen");
    else
        Log::Warning("Could not switch to %s", windowed ? "a window" : "full screen");
}

std::string ScreenshotName(std::time_t when, int n) {
    std::tm local{};
    if (const std::tm* t = std::localtime(&when)) local = *t;
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // With n = 3 the name ends "_3.png"; n = 1 gives no suffix.
    return std::string("zubo_") + stamp + (n > 1 ? "_" + std::to_string(n) : std::string()) + ".png";
}

std::string SaveScreenshot(GraphicsEngine& engine, const std::string& folder, std::time_t when) {
    if (folder.empty() || !files::UserDirectoryWritable()) {
        Log::Warning("No screenshot saved: the player's directory cannot be written");
        return {};
    }
    if (!files::MakeDirectories(folder)) {
        Log::Warning("No screenshot saved: cannot create %s", folder.c_str());
        return {};
    }
    std::string path;
    // Stops at the first name of suffixes 1 … 100 not on disk.
    for (int n = 1; n <= 100; ++n) {
        path = folder + "/" + ScreenshotName(when, n);
        if (!files::Exists(path)) break;
    }
    if (!engine.SaveFrame(path)) {
        Log::Warning("Could not save a screenshot to %s", path.c_str());
        return {};
    }
    Log::Message("Saved a screenshot to %s", path.c_str());
    return path;
}

}  // namespace zubo
