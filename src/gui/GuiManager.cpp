/*
 * Gathers input from two sources, window calls and keyboard polls, into one first-in, first-out
 * queue of RawInputEvents. It also maps hot-key combinations, each a key plus control, alt and
 * shift, to script command strings. A frame calls Update, then PollEvent until it returns false,
 * then EndFrame. Cursor motion is found by comparing the cursor with the position that EndFrame
 * saved, so skipping EndFrame would queue a motion event on every later Update. Key presses run
 * their bound command before the key event is queued. A single global pointer, set by
 * SetGuiManager, lets the script bindings reach the manager.
 */
#include "gui/GuiManager.h"

#include <algorithm>

#include "diagnostics/Log.h"
#include "gui/KeyNames.h"
#include "gui/Keyboard.h"
#include "script/GlobalScriptState.h"

namespace zubo {

GuiManager::GuiManager() = default;

// The keyboard's listeners capture this, so they are removed before the manager and its keyboard
// go away.
GuiManager::~GuiManager() { SetKeyboard(nullptr); }

// Unhooks the old keyboard's listeners before the move assignment destroys that keyboard. The ids
// fall back to 0 whenever no keyboard is set.
void GuiManager::SetKeyboard(std::unique_ptr<Keyboard> keyboard) {
    if (keyboard_) {
        keyboard_->RemoveCharacterListener(characterListener_);
        keyboard_->RemoveSpecialListener(specialListener_);
    }
    keyboard_ = std::move(keyboard);
    characterListener_ = specialListener_ = 0;
    if (!keyboard_) return;
    // Both character and special keys go through KeyboardKeyDown, which prefers the modifiers
    // recorded with the press.
    characterListener_ = keyboard_->AddCharacterListener([this](int code) { KeyboardKeyDown(code); });
    specialListener_ = keyboard_->AddSpecialListener([this](int code) { KeyboardKeyDown(code); });
}

void GuiManager::KeyboardKeyDown(int keyCode) {
    // The modifiers that were held when the key went down, when the
    // keyboard knows them: a shift let go within the same frame still
    // shifts the letter typed under it, and not the next one.
    if (const Keyboard::Press* press = keyboard_ ? keyboard_->CurrentPress() : nullptr)
        KeyDown(keyCode, 0, press->control, press->alt, press->shift);
    else
        KeyDown(keyCode);
}

bool GuiManager::KeyHeld(int keyCode) const {
    // A key counts as held when either the window has reported it or the keyboard's last poll saw
    // it down.
    return held_.count(keyCode) != 0 || (keyboard_ && keyboard_->KeyDown(keyCode));
}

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

// Records the button state and queues the event at the current cursor, so the window should call
// SetCursor first.
void GuiManager::SetButton(bool left, bool down) {
    (left ? left_ : right_) = down;
    RawInputEvent e = Event(down ? RawInputEvent::ButtonDown : RawInputEvent::ButtonUp);
    e.button = left ? RawInputEvent::Left : RawInputEvent::Right;
    queue_.push_back(e);
}

void GuiManager::SetKeyHeld(int keyCode, bool held) {
    if (held) held_.insert(keyCode);
    else held_.erase(keyCode);
}

void GuiManager::MoveCursorTo(int x, int y) {
    // The delta is taken before the cursor moves; for example, going from (100,50) to (110,50)
    // calls the mover with (10,0), and no change means no call.
    const int dx = x - cursorX_, dy = y - cursorY_;
    SetCursor(x, y);
    if (mover_ && (dx != 0 || dy != 0)) mover_(dx, dy);
}

// For example, "CTRL+S" loses "CTRL" to become "+S", then loses the '+' to become "S", giving S
// with control. The search is case-sensitive and removes only the first match of each token, and a
// combination bound again is overwritten.
void GuiManager::Bind(const std::string& description, const std::string& command) {
    std::string rest = description;
    bool modifiers[3] = {false, false, false};
    const char* tokens[3] = {"CTRL", "ALT", "SHIFT"};
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = rest.find(tokens[i]);
        if (at == std::string::npos) continue;
        modifiers[i] = true;
        rest.erase(at, std::string(tokens[i]).size());
    }
    rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '+' || c == ' '; }), rest.end());
    const Combination combination(KeyCodeFromName(rest), modifiers[0], modifiers[1], modifiers[2]);
    auto it = hotKeys_.find(combination);
    if (it != hotKeys_.end()) {
        Log::Message("Clobbering %s bound to %s", description.c_str(), it->second.c_str());
        it->second = command;
    } else {
        hotKeys_.emplace(combination, command);
    }
    Log::Message("%s bound to %s", command.c_str(), description.c_str());
}

// An unbound combination yields an empty string, which KeyDown treats as no command.
std::string GuiManager::Command(int key, bool control, bool alt, bool shift) const {
    auto it = hotKeys_.find(Combination(key, control, alt, shift));
    return it == hotKeys_.end() ? std::string() : it->second;
}

// Either the left or the right key sets each modifier.
void GuiManager::KeyDown(int keyCode, char character) {
    const bool control = KeyHeld(kKeyLControl) || KeyHeld(kKeyRControl);
    const bool alt = KeyHeld(kKeyLAlt) || KeyHeld(kKeyRAlt);
    const bool shift = KeyHeld(kKeyLShift) || KeyHeld(kKeyRShift);
    KeyDown(keyCode, character, control, alt, shift);
}

// A runner set by SetCommandRunner takes precedence over the global script state. When no
// character is given, it comes from KeyCharacter with the shift state.
void GuiManager::KeyDown(int keyCode, char character, bool control, bool alt, bool shift) {
    const std::string command = Command(keyCode, control, alt, shift);
    if (!command.empty()) {
        Log::Message("%s", command.c_str());
        if (runner_) runner_(command);
        else if (GlobalScriptState* state = GetGlobalScriptState()) state->RunString(command, false);
    }
    if (character == 0) character = KeyCharacter(keyCode, shift);
    RawInputEvent e = Event(RawInputEvent::Key);
    e.key = keyCode;
    e.character = character;
    queue_.push_back(e);
}

// Stick events are queued only when an axis differs from the previous poll, and they come before
// the cursor event.
void GuiManager::Update() {
    if (keyboard_) {
        keyboard_->Poll();
        const Keyboard::Sticks& now = keyboard_->CurrentSticks();
        const Keyboard::Sticks& before = keyboard_->PreviousSticks();
        auto moved = [this](int stick, float x, float y) {
            RawInputEvent e = Event(RawInputEvent::AnalogMotion);
            e.stick = stick;
            e.analogX = x;
            e.analogY = y;
            queue_.push_back(e);
        };
        if (now.leftX != before.leftX || now.leftY != before.leftY)
            moved(RawInputEvent::LeftStick, now.leftX, now.leftY);
        if (now.rightX != before.rightX || now.rightY != before.rightY)
            moved(RawInputEvent::RightStick, now.rightX, now.rightY);
    }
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

// Keeps only Key events, so analog motion is dropped along with pointer and button events.
void GuiManager::DiscardMouseEvents() {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const RawInputEvent& e) { return e.type != RawInputEvent::Key; }),
                 queue_.end());
}

namespace {
// Null until SetGuiManager runs; the pointer does not own the manager.
GuiManager* g_guiManager = nullptr;
}

GuiManager* GetGuiManager() { return g_guiManager; }
void SetGuiManager(GuiManager* manager) { g_guiManager = manager; }

}  // namespace zubo
