#include "gui/Keyboard.h"

#include <algorithm>

namespace zubo {

bool Keyboard::IsCharacterKey(int code) {
    return (code >= 16 && code <= 53) || (code >= 56 && code <= 59);
}

bool Keyboard::IsSpecialKey(int code) { return (code >= 4 && code <= 15) || code == 54 || code == 55; }

bool Keyboard::IsControllerKey(int code) { return code >= 60 && code < kCodeCount; }

void Keyboard::Poll() {
    previous_ = current_;
    previousSticks_ = sticks_;
    State read{};
    Reading reading;
    if (source_) source_(read);
    if (fullSource_) fullSource_(read, reading);
    sticks_ = reading.sticks;
    // Only the mapped keys have a state; anything else a source reports is
    // not a key of the game.
    for (int code = 0; code < kCodeCount; ++code) current_[code] = read[code] && IsMapped(code);
    // The presses in the order they came; a key pressed again after being
    // let go within one poll is a press even though it was down before.
    std::array<bool, kCodeCount> told{};
    for (const Press& press : reading.presses) {
        if (press.code < 0 || press.code >= kCodeCount) continue;
        if (!IsCharacterKey(press.code) && !IsSpecialKey(press.code)) continue;
        told[press.code] = true;
        TellPress(press);
    }
    for (int code = 0; code < kCodeCount; ++code)
        if (IsCharacterKey(code) && KeyPressed(code) && !told[code]) Tell(characterListeners_, code);
    for (int code = 0; code < kCodeCount; ++code)
        if (IsSpecialKey(code) && KeyPressed(code) && !told[code]) Tell(specialListeners_, code);
}

void Keyboard::TellPress(const Press& press) {
    currentPress_ = &press;
    Tell(IsCharacterKey(press.code) ? characterListeners_ : specialListeners_, press.code);
    currentPress_ = nullptr;
}

bool Keyboard::KeyPressed(int code) const {
    return code >= 0 && code < kCodeCount && current_[code] && !previous_[code];
}

bool Keyboard::KeyDown(int code) const { return code >= 0 && code < kCodeCount && current_[code]; }

bool Keyboard::KeyReleased(int code) const {
    return code >= 0 && code < kCodeCount && !current_[code] && previous_[code];
}

bool Keyboard::AnyKeyPressed() const {
    for (int code = 0; code < kCodeCount; ++code)
        if (KeyPressed(code)) return true;
    return false;
}

bool Keyboard::AnyKeyDown() const {
    return std::any_of(current_.begin(), current_.end(), [](bool down) { return down; });
}

bool Keyboard::AnyKeyReleased() const {
    for (int code = 0; code < kCodeCount; ++code)
        if (KeyReleased(code)) return true;
    return false;
}

int Keyboard::Add(std::vector<Entry>& list, Listener listener) {
    const int id = list.empty() ? 1 : list.back().id + 1;
    list.push_back({id, std::move(listener)});
    return id;
}

void Keyboard::Remove(std::vector<Entry>& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

void Keyboard::Tell(const std::vector<Entry>& list, int code) {
    // A listener may add or remove listeners; the ones present now are told.
    const std::vector<Entry> listeners = list;
    for (const Entry& entry : listeners)
        if (entry.listener) entry.listener(code);
}

}  // namespace zubo
