#include "gui/GuiManager.h"

#include <algorithm>

namespace zubo {

RawInputEvent GuiManager::Event(int type) const {
    RawInputEvent e;
    e.type = type;
    e.x = cursorX_;
    e.y = cursorY_;
    return e;
}

void GuiManager::SetCursor(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
}

void GuiManager::SetButton(bool left, bool down) {
    (left ? left_ : right_) = down;
    RawInputEvent e = Event(down ? RawInputEvent::ButtonDown : RawInputEvent::ButtonUp);
    e.button = left ? RawInputEvent::Left : RawInputEvent::Right;
    queue_.push_back(e);
}

void GuiManager::KeyDown(int keyCode, char character) {
    RawInputEvent e = Event(RawInputEvent::Key);
    e.key = keyCode;
    e.character = character;
    queue_.push_back(e);
}

void GuiManager::Update() {
    if (cursorX_ != lastX_ || cursorY_ != lastY_) queue_.push_back(Event(RawInputEvent::CursorMotion));
}

bool GuiManager::PollEvent(RawInputEvent& event) {
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void GuiManager::EndFrame() {
    lastX_ = cursorX_;
    lastY_ = cursorY_;
}

void GuiManager::DiscardMouseEvents() {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const RawInputEvent& e) { return e.type != RawInputEvent::Key; }),
                 queue_.end());
}

namespace {
GuiManager* g_guiManager = nullptr;
}

GuiManager* GetGuiManager() { return g_guiManager; }
void SetGuiManager(GuiManager* manager) { g_guiManager = manager; }

}  // namespace zubo
