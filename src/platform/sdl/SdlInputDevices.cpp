/*
 * Reads keyboard and game-controller state through SDL into the game's key array, an ordered list
 * of key presses and stick positions. An event watch, registered in the constructor, marks taps
 * and queues presses as events are queued, and flags controllers being plugged in or out. Read
 * merges held keys with taps since the last call. It then drops a controller that went away and
 * opens the first usable one after a device change. Presses pass from the watch to ReadPresses
 * under a mutex. At most one controller is open at a time.
 */
#include <SDL.h>

#include <atomic>
#include <mutex>

#include "diagnostics/Log.h"
#include "platform/KeyCodes.h"

namespace zubo::platform {
namespace {

class SdlInputDevices : public InputDevices {
public:
    // The watch is added even when controller support fails, so keys still register taps and
    // presses.
    SdlInputDevices() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            controllersReady_ = true;
        } else {
            // The keyboard still works; the game plays without a controller.
            Log::Warning("No game controller support: %s", SDL_GetError());
        }
        SDL_AddEventWatch(&SdlInputDevices::Watch, this);
        if (controllersReady_) OpenFirstController();
    }

    ~SdlInputDevices() override {
        SDL_DelEventWatch(&SdlInputDevices::Watch, this);
        CloseController();
        if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // A key counts as down when it is held now or was pressed since the last Read. Either way its
    // tap is cleared. A key pressed and released between two calls shows down once, then up on the
    // next call.
    void Read(std::array<bool, kGameKeyCount>& down) override {
        down.fill(false);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int scanCode = 0; scanCode < SDL_NUM_SCANCODES; ++scanCode) {
            // `count` bounds the state array, so scan codes past its end read as not held.
            const bool held = state && scanCode < count && state[scanCode];
            if (!held && !tapped_[scanCode]) continue;
            tapped_[scanCode] = false;
            // A code of 0 means the scan code has no game key.
            if (const int code = GameKeyFromScanCode(scanCode)) down[code] = true;
        }

        if (!controllersReady_) return;
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            Log::Message("Game controller removed");
            CloseController();
            devicesChanged_ = true;
        }
        // A change seen while a controller is open is consumed without effect. Removing that
        // controller sets the flag again above, so the next one is opened on this same call.
        if (devicesChanged_.exchange(false) && !controller_) OpenFirstController();
        if (!controller_) return;
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            const int code = GameKeyFromControllerButton(button);
            if (code && SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(button)))
                down[code] = true;
        }
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
            const int code = GameKeyFromControllerAxis(axis);
            // Only axes that map to a game key are read, and they count as pressed above
            // kTriggerThreshold.
            if (code && SDL_GameControllerGetAxis(controller_, static_cast<SDL_GameControllerAxis>(axis)) >
                            kTriggerThreshold)
                down[code] = true;
        }
    }

    void ReadPresses(std::vector<KeyPress>& presses) override {
        std::lock_guard<std::mutex> lock(pressesMutex_);
        // The swap hands over the queued presses; clearing then drops whatever the caller's vector
        // held, keeping its capacity for the next batch.
        presses.swap(presses_);
        presses_.clear();
    }

    void ReadSticks(StickPositions& sticks) override {
        sticks.fill(0);
        if (!controller_) return;
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
            // A negative slot means the axis is not a stick; such axes leave their slots at 0.
            const int slot = StickSlotFromControllerAxis(axis);
            if (slot >= 0)
                sticks[slot] = StickPosition(SDL_GameControllerGetAxis(controller_, static_cast<SDL_GameControllerAxis>(axis)));
        }
    }

    bool ControllerAttached() const override { return controller_ != nullptr; }

private:
    // Sees every event as it is queued, before the window takes it: a key
    // pressed and released between two reads still counts as pressed once.
    static int SDLCALL Watch(void* self, SDL_Event* event) {
        auto* devices = static_cast<SdlInputDevices*>(self);
        switch (event->type) {
        case SDL_KEYDOWN:
            // Repeats from a held key are skipped, so a hold counts as one press; the bound keeps
            // the index inside tapped_.
            if (!event->key.repeat && event->key.keysym.scancode < SDL_NUM_SCANCODES) {
                devices->tapped_[event->key.keysym.scancode] = true;
                devices->AddPress(event->key.keysym);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
            devices->devicesChanged_ = true;
            break;
        default:
            break;
        }
        return 1;
    }

    // Keeps the order of the keys, and the modifiers each went down under.
    void AddPress(const SDL_Keysym& keysym) {
        const int code = GameKeyFromScanCode(keysym.scancode);
        if (!code) return;
        KeyPress press;
        press.code = code;
        press.shift = (keysym.mod & KMOD_SHIFT) != 0;
        press.control = (keysym.mod & KMOD_CTRL) != 0;
        press.alt = (keysym.mod & KMOD_ALT) != 0;
        std::lock_guard<std::mutex> lock(pressesMutex_);
        // Nobody reads them while the game stands still: the oldest go.
        if (presses_.size() >= kMaxPresses) presses_.erase(presses_.begin());
        presses_.push_back(press);
    }

    void OpenFirstController() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
                controller_ = controller;
                const char* name = SDL_GameControllerName(controller);
                Log::Message("Game controller attached: %s", name ? name : "unnamed");
                return;
            }
        }
    }

    void CloseController() {
        if (controller_) SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }

    bool controllersReady_ = false;
    SDL_GameController* controller_ = nullptr;
    // Set by the watch, and taken and cleared by Read through exchange.
    std::atomic<bool> devicesChanged_{false};
    // Indexed by scan code; set by the watch, cleared by Read.
    std::array<bool, SDL_NUM_SCANCODES> tapped_{};
    static constexpr std::size_t kMaxPresses = 128;
    std::mutex pressesMutex_;
    std::vector<KeyPress> presses_;
};

}  // namespace

std::unique_ptr<InputDevices> CreateSdlInputDevices() { return std::make_unique<SdlInputDevices>(); }

}  // namespace zubo::platform
