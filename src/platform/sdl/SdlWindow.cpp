/*
 * Implements the platform Window with SDL. CreateSdlWindow starts SDL's video and event
 * subsystems, asks for a double-buffered OpenGL 3.3 core context and opens the window hidden, and
 * Show reveals it later. PollEvent drains SDL's queue through Translate and skips events that have
 * no WindowEvent counterpart, so one call may use up several SDL events. PostQuit stores an exit
 * code and then pushes a quit event, which Translate pairs with that code when it comes back out.
 * The window owns the SDL window and its current cursor, and shuts down on destruction the
 * subsystems it started.
 */
#include <algorithm>
#include <SDL.h>

#include <cstdlib>

#include "platform/Window.h"

namespace zubo::platform {
namespace {

class SdlWindow : public Window {
public:
    // The windowed size is remembered so that SetWindowed can restore it on leaving fullscreen.
    SdlWindow(SDL_Window* window, bool windowed, int width, int height)
        : window_(window), windowed_(windowed), windowedWidth_(width), windowedHeight_(height) {}
    // The cursor is freed before the window is destroyed, and the subsystems are shut down only
    // after both are gone.
    ~SdlWindow() override {
        if (cursor_) SDL_FreeCursor(cursor_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void Show() override {
        SDL_ShowWindow(window_);
        // Tests only: the offscreen driver never takes the focus away, so
        // ZUBO_TEST_FOCUS_LOSS makes the window report losing it once shown.
        if (const char* lose = std::getenv("ZUBO_TEST_FOCUS_LOSS"); lose && *lose && *lose != '0') {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            e.window.windowID = SDL_GetWindowID(window_);
            SDL_PushEvent(&e);
        }
    }

    bool PollEvent(WindowEvent& out) override {
        SDL_Event e;
        // Events that Translate rejects are dropped here, and the loop moves on to the next one.
        // It returns false only once the queue is empty.
        while (SDL_PollEvent(&e)) {
            if (Translate(e, out)) return true;
        }
        return false;
    }

    void PostQuit(int exitCode) override {
        SDL_Event e{};
        e.type = SDL_QUIT;
        // The code is stored before the event is pushed, so Translate reads it when the quit event
        // comes back out.
        pendingExitCode_ = exitCode;
        SDL_PushEvent(&e);
    }

    bool Windowed() const override { return windowed_; }
    bool SetWindowed(bool windowed) override {
        // Asking for the current mode succeeds at once, without touching SDL.
        if (windowed == windowed_) return true;
        // If SDL refuses the change, windowed_ is left as it was and the caller gets false.
        if (SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
        windowed_ = windowed;
        // Back in a window, the window takes its own size again: without a
        // window manager (or with one slow to answer) SDL would otherwise go
        // on reporting the desktop's size, and the view would be laid out for
        // a screen the window does not have.
        if (windowed) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        return true;
    }

    Rect ClientArea() const override {
        Rect r;
        SDL_GetWindowSize(window_, &r.width, &r.height);
        return r;
    }

    Rect DrawableArea() const override {
        Rect r;
        SDL_GL_GetDrawableSize(window_, &r.width, &r.height);
        // If either drawable dimension is 0, the window's own size is used for both.
        if (r.width == 0 || r.height == 0) SDL_GetWindowSize(window_, &r.width, &r.height);
        return r;
    }

    void CursorPosition(int& x, int& y) const override { SDL_GetMouseState(&x, &y); }
    // Scripts move the pointer; it never leaves the game's window.
    void WarpCursor(int x, int y) override {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A window with no area has nowhere to put the pointer, so nothing moves.
        if (w <= 0 || h <= 0) return;
        // Clamped into the window. For example, on an 800×600 window the point (900, -5) becomes
        // (799, 0).
        SDL_WarpMouseInWindow(window_, std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    }
    void* NativeHandle() const override { return window_; }

    // A null or empty image, or one SDL cannot turn into a cursor, falls back to the system arrow.
    // If even that fails, the current cursor stays.
    void SetCursor(const CursorImage* image) override {
        SDL_Cursor* cursor = nullptr;
        if (image && image->width > 0 && image->height > 0) {
            // The surface only borrows image->rgba, with a row pitch of width × 4 bytes, and it is
            // freed once the colour cursor has been made from it.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(image->rgba.data()), image->width, image->height, 32,
                image->width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                cursor = SDL_CreateColorCursor(surface, image->hotX, image->hotY);
                SDL_FreeSurface(surface);
            }
        }
        if (!cursor) cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        if (!cursor) return;
        // The new cursor is set before the old one is freed, so SDL is never left using a freed
        // cursor.
        SDL_SetCursor(cursor);
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = cursor;
    }

private:
    // Returns false for events the game does not use. out is reset first, so no field carries over
    // from an earlier event.
    bool Translate(const SDL_Event& e, WindowEvent& out) {
        out = WindowEvent{};
        switch (e.type) {
        case SDL_QUIT:
            out.type = WindowEventType::Quit;
            out.exitCode = pendingExitCode_;
            return true;
        case SDL_MOUSEMOTION:
            out.type = WindowEventType::PointerMove;
            // Motion coordinates are narrowed to int16_t.
            out.x = static_cast<int16_t>(e.motion.x);
            out.y = static_cast<int16_t>(e.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only the left and right buttons become events. The middle and extra buttons are
            // dropped.
            if (e.button.button == SDL_BUTTON_LEFT)
                out.type = down ? WindowEventType::LeftDown : WindowEventType::LeftUp;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                out.type = down ? WindowEventType::RightDown : WindowEventType::RightUp;
            else
                return false;
            out.x = e.button.x;
            out.y = e.button.y;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so holding a key gives one KeyDown and, on release, one
            // KeyUp.
            if (e.key.repeat) return false;
            out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            // out.key carries the SDL scan code, the same numbering that GameKeyFromScanCode
            // takes.
            out.key = e.key.keysym.scancode;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEventType::FocusGained; return true;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEventType::FocusLost; return true;
            // Closing the window gives Quit with exitCode 0, from the reset out, not
            // pendingExitCode_.
            case SDL_WINDOWEVENT_CLOSE: out.type = WindowEventType::Quit; return true;
            case SDL_WINDOWEVENT_EXPOSED: out.type = WindowEventType::Exposed; return true;
            default: return false;
            }
        default:
            return false;
        }
    }

    SDL_Window* window_;
    // The cursor this window created last, and owns. It is null until SetCursor succeeds.
    SDL_Cursor* cursor_ = nullptr;
    bool windowed_;
    int windowedWidth_, windowedHeight_;
    // Set by PostQuit and reported with the next SDL_QUIT.
    int pendingExitCode_ = 0;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error) {
    // SIGINT and SIGTERM are the game's own (platform/Signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Hidden until Show, and without SDL_WINDOW_RESIZABLE, so the size changes only through
    // SetWindowed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;  // never resizable
    if (!settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The game window has always opened in the top-left corner of the desktop.
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), 0, 0, settings.width,
                                          settings.height, flags);
    if (!window) {
        error = SDL_GetError();
        // Undoes the subsystem start, so a failed creation leaves SDL as it found it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(window, settings.windowed, settings.width, settings.height);
}

}  // namespace zubo::platform
