#pragma once
// The game's one top-level window, as the game sees it: a source of window
// events delivered on the game thread between frames, and a drawable surface.

#include <memory>
#include <string>

#include "platform/CursorImage.h"

namespace zubo::platform {

enum class WindowEventType {
    None,
    Quit,          // the window was closed or a quit was posted
    PointerMove,   // x, y in window coordinates
    LeftDown,
    LeftUp,
    RightDown,
    RightUp,
    FocusGained,
    FocusLost,
    KeyDown,       // key: the platform scan code
    KeyUp,
    Exposed,       // the window system lost some of the window's pixels
};

struct WindowEvent {
    WindowEventType type = WindowEventType::None;
    int x = 0;
    int y = 0;
    int key = 0;
    int exitCode = 0;
};

// A rectangle in window coordinates.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowSettings {
    std::string title = "Zubo";
    int width = 1024;
    int height = 768;
    bool windowed = false;
};

class Window {
public:
    virtual ~Window() = default;

    virtual void Show() = 0;
    // Takes one waiting event; false when none is waiting.
    virtual bool PollEvent(WindowEvent& event) = 0;
    virtual void PostQuit(int exitCode) = 0;

    virtual bool Windowed() const = 0;
    // The client area in window coordinates (pointer events use these).
    virtual Rect ClientArea() const = 0;
    // The drawable size in pixels (differs from the client area on HiDPI).
    virtual Rect DrawableArea() const = 0;
    // The system cursor position relative to the client area.
    virtual void CursorPosition(int& x, int& y) const = 0;
    virtual void WarpCursor(int x, int y) = 0;
    // Shows the image as the pointer over the window; null: the system arrow.
    virtual void SetCursor(const CursorImage* image) = 0;

    // Switches between a window and full screen (F11, Alt+Enter); false when
    // the window stays as it was. Windowed() tells the new state after.
    virtual bool SetWindowed(bool /*windowed*/) { return false; }

    // The platform's own handle (an SDL_Window* for the SDL window).
    virtual void* NativeHandle() const = 0;
};

// The keys every desktop game has on top of its own bindings, from the scan
// codes the window reports.
enum class DesktopKey { None, F11, F12, Enter, Alt };
DesktopKey DesktopKeyFromScanCode(int scanCode);

// Creates the real window; returns null and fills error when it cannot.
std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error);

}  // namespace zubo::platform
