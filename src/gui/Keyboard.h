#pragma once
// The keyboard and the game controller as the game sees them: read once per
// main-loop pass, a key is "pressed" in the pass in which it went down.
// Character and special keys that went down are told to their listeners.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace zubo {

class Keyboard {
public:
    static constexpr int kCodeCount = 76;
    using State = std::array<bool, kCodeCount>;
    // Fills the down state of every code (the platform's devices).
    using Source = std::function<void(State& down)>;
    using Listener = std::function<void(int code)>;

    // A keyboard key that went down, with the modifiers held at that moment.
    struct Press {
        int code = 0;
        bool shift = false, control = false, alt = false;
    };
    // The controller's two sticks, each axis from -1 (left, up) to 1.
    struct Sticks {
        float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    };
    // What devices that know more than the down state report at a poll: the
    // keys that went down since the previous poll in the order they went
    // down (a key tapped twice is there twice), and the sticks.
    struct Reading {
        std::vector<Press> presses;
        Sticks sticks;
    };
    using FullSource = std::function<void(State& down, Reading& reading)>;

    explicit Keyboard(Source source) : source_(std::move(source)) {}
    explicit Keyboard(FullSource source) : fullSource_(std::move(source)) {}
    explicit Keyboard(std::nullptr_t) {}

    // The keys that type: digits, letters, minus, backspace, space, pause,
    // comma and period.
    static bool IsCharacterKey(int code);
    // The arrows, return, escape, the modifiers, delete and insert.
    static bool IsSpecialKey(int code);
    // The controller's buttons, codes 60 … 75.
    static bool IsControllerKey(int code);
    // Any of the three: the mouse buttons and code 0 are none.
    static bool IsMapped(int code) { return IsCharacterKey(code) || IsSpecialKey(code) || IsControllerKey(code); }

    // The current state becomes the previous one and the devices are read;
    // then every character key newly down goes to the character listeners,
    // and every special key newly down to the special listeners. Keys the
    // devices report in the order they went down are told in that order,
    // so fast typing keeps its order; the others follow by code.
    void Poll();
    // While a listener is told of a key: the press with its modifiers when
    // the devices reported it, otherwise none.
    const Press* CurrentPress() const { return currentPress_; }
    // The sticks at the last poll and the poll before it.
    const Sticks& CurrentSticks() const { return sticks_; }
    const Sticks& PreviousSticks() const { return previousSticks_; }

    bool KeyPressed(int code) const;   // down now, up at the previous poll
    bool KeyDown(int code) const;      // down now
    bool KeyReleased(int code) const;  // up now, down at the previous poll
    bool AnyKeyPressed() const;
    bool AnyKeyDown() const;
    bool AnyKeyReleased() const;

    // Ids start at 1; a new one is one more than the newest in its list.
    int AddCharacterListener(Listener listener) { return Add(characterListeners_, std::move(listener)); }
    int AddSpecialListener(Listener listener) { return Add(specialListeners_, std::move(listener)); }
    void RemoveCharacterListener(int id) { Remove(characterListeners_, id); }
    void RemoveSpecialListener(int id) { Remove(specialListeners_, id); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    static int Add(std::vector<Entry>& list, Listener listener);
    static void Remove(std::vector<Entry>& list, int id);
    static void Tell(const std::vector<Entry>& list, int code);

    void TellPress(const Press& press);

    Source source_;
    FullSource fullSource_;
    const Press* currentPress_ = nullptr;
    Sticks sticks_;
    Sticks previousSticks_;
    State current_{};
    State previous_{};
    std::vector<Entry> characterListeners_;
    std::vector<Entry> specialListeners_;
};

}  // namespace zubo
