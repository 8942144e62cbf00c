#include <SDL.h>

#include <atomic>

#include "diagnostics/Log.h"
#include "platform/KeyCodes.h"

namespace zubo::platform {
namespace {

class SdlInputDevices : public InputDevices {
public:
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

    void Read(std::array<bool, kGameKeyCount>& down) override {
        down.fill(false);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int scanCode = 0; scanCode < SDL_NUM_SCANCODES; ++scanCode) {
            const bool held = state && scanCode < count && state[scanCode];
            if (!held && !tapped_[scanCode]) continue;
            tapped_[scanCode] = false;
            if (const int code = GameKeyFromScanCode(scanCode)) down[code] = true;
        }

        if (!controllersReady_) return;
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            Log::Message("Game controller removed");
            CloseController();
            devicesChanged_ = true;
        }
        if (devicesChanged_.exchange(false) && !controller_) OpenFirstController();
        if (!controller_) return;
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            const int code = GameKeyFromControllerButton(button);
            if (code && SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(button)))
                down[code] = true;
        }
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
            const int code = GameKeyFromControllerAxis(axis);
            if (code && SDL_GameControllerGetAxis(controller_, static_cast<SDL_GameControllerAxis>(axis)) >
                            kTriggerThreshold)
                down[code] = true;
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
            if (!event->key.repeat && event->key.keysym.scancode < SDL_NUM_SCANCODES)
                devices->tapped_[event->key.keysym.scancode] = true;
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
    std::atomic<bool> devicesChanged_{false};
    std::array<bool, SDL_NUM_SCANCODES> tapped_{};
};

}  // namespace

std::unique_ptr<InputDevices> CreateSdlInputDevices() { return std::make_unique<SdlInputDevices>(); }

}  // namespace zubo::platform
