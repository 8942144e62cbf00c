#pragma once
// The GUI manager: the cursor, the mouse buttons, the keys held, the queue
// of raw input events that the World hands to the current game mode once
// per frame, and the hot keys that run script commands.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace zubo {

class Keyboard;
class Screen;

struct RawInputEvent {
    enum Type { Key = 1, CursorMotion = 3, ButtonDown = 4, ButtonUp = 5, AnalogMotion = 9 };
    enum Button { Left = 1, Right = 2 };
    enum Stick { LeftStick = 1, RightStick = 2 };

    int type = 0;
    int x = 0;
    int y = 0;
    int button = 0;   // for button events
    int key = 0;      // for key events: the game's key code
    char character = 0;
    // For analog motion: which stick moved and where it stands now, each
    // axis from -1 (left, up) to 1 (right, down), 0 in the middle.
    int stick = 0;
    float analogX = 0, analogY = 0;
};

class GuiManager {
public:
    // Runs a hot key's command (the global script state by default).
    using CommandRunner = std::function<void(const std::string&)>;

    GuiManager();
    ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    // The keyboard (and controller) polled by each Update; the character
    // and special keys it finds newly pressed go to KeyDown.
    void SetKeyboard(std::unique_ptr<Keyboard> keyboard);
    Keyboard* GetKeyboard() const { return keyboard_.get(); }

    // Called by the window with the cursor in virtual screen units.
    void SetCursor(int x, int y);
    void SetButton(bool left, bool down);
    // A newly pressed key: runs its hot key, if bound, and queues a key
    // event. Without a character the key's own (shifted while a shift key
    // is held) is used.
    void KeyDown(int keyCode, char character = 0);
    // Keys held down (the modifiers of hot keys are read from them).
    void SetKeyHeld(int keyCode, bool held);
    // Held by the window's account or down at the keyboard's last poll.
    bool KeyHeld(int keyCode) const;
    // Sets the cursor and tells the window to move the system cursor by the
    // same amount.
    void MoveCursorTo(int x, int y);
    void SetCursorMover(std::function<void(int dx, int dy)> mover) { mover_ = std::move(mover); }

    // "Bind": a description such as "CTRL+S" or "ALT + f4" and a command.
    void Bind(const std::string& description, const std::string& command);
    // The command bound to the combination, or empty.
    std::string Command(int key, bool control, bool alt, bool shift) const;
    void SetCommandRunner(CommandRunner runner) { runner_ = std::move(runner); }

    // Once per frame: polls the keyboard, queues an analog-motion event for
    // each controller stick that moved, then a cursor-motion event if the
    // cursor moved.
    void Update();
    // Pops the oldest raw event; false when the queue is empty.
    bool PollEvent(RawInputEvent& event);
    // Drops the queued pointer and button events (a level that took long to
    // load must not act on clicks made meanwhile); key events stay.
    void DiscardMouseEvents();
    // The current cursor position becomes the previous one.
    void EndFrame();

    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    bool LeftButton() const { return left_; }
    bool RightButton() const { return right_; }

    // The screen of the current game mode (the debug switches act on it).
    void SetScreen(Screen* screen) { screen_ = screen; }
    Screen* GetScreen() const { return screen_; }

private:
    using Combination = std::tuple<int, bool, bool, bool>;
    RawInputEvent Event(int type) const;
    void KeyboardKeyDown(int keyCode);
    void KeyDown(int keyCode, char character, bool control, bool alt, bool shift);

    int cursorX_ = 0, cursorY_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool left_ = false, right_ = false;
    std::set<int> held_;
    std::deque<RawInputEvent> queue_;
    std::map<Combination, std::string> hotKeys_;
    CommandRunner runner_;
    std::function<void(int, int)> mover_;
    Screen* screen_ = nullptr;
    std::unique_ptr<Keyboard> keyboard_;
    int characterListener_ = 0;
    int specialListener_ = 0;
};

GuiManager* GetGuiManager();
void SetGuiManager(GuiManager* manager);

}  // namespace zubo
