#pragma once
// The GUI manager: the cursor, the mouse buttons and the queue of raw input
// events that the World hands to the current game mode once per frame.

#include <deque>

namespace zubo {

struct RawInputEvent {
    enum Type { Key = 1, CursorMotion = 3, ButtonDown = 4, ButtonUp = 5 };
    enum Button { Left = 1, Right = 2 };

    int type = 0;
    int x = 0;
    int y = 0;
    int button = 0;   // for button events
    int key = 0;      // for key events: the game's key code
    char character = 0;
};

class GuiManager {
public:
    // Called by the window with the cursor in virtual screen units.
    void SetCursor(int x, int y);
    void SetButton(bool left, bool down);
    void KeyDown(int keyCode, char character = 0);

    // Once per frame: queues a cursor-motion event if the cursor moved.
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

private:
    RawInputEvent Event(int type) const;

    int cursorX_ = 0, cursorY_ = 0;
    int lastX_ = 0, lastY_ = 0;
    bool left_ = false, right_ = false;
    std::deque<RawInputEvent> queue_;
};

GuiManager* GetGuiManager();
void SetGuiManager(GuiManager* manager);

}  // namespace zubo
