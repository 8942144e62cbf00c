// The toolkit's global script functions: the debug switches of the current
// screen, its reload, the pointer and the hot keys.

#include "gui/GuiBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <string>

#include "core/Vector2.h"
#include "diagnostics/Log.h"
#include "gui/GuiManager.h"
#include "gui/Screen.h"

namespace zubo {
namespace {

// Returns null when no manager is registered or the manager has no screen, so every caller below
// checks the result before using it.
Screen* CurrentScreen() {
    GuiManager* gui = GetGuiManager();
    return gui ? gui->GetScreen() : nullptr;
}

void UI_DebugRender() {
    if (Screen* screen = CurrentScreen()) screen->ToggleDebugRender();
}

void UI_DebugEvents() {
    if (Screen* screen = CurrentScreen()) screen->ToggleDebugEvents();
}

// Clears the current screen, then loads from the data path; for example, a name of "Main.lua"
// loads "DATA:GUI\Main.lua", because the escaped backslash becomes a single one.
void UI_ReloadGUI(const std::string& name) {
    Screen* screen = CurrentScreen();
    if (!screen) {
        Log::Warning("UI_ReloadGUI: no screen to reload");
        return;
    }
    screen->Clear();
    screen->Load("DATA:GUI\\" + name);
}

// Returns the origin when no manager exists, and otherwise the integer cursor converted to floats.
Vector2 Input_GetMousePos() {
    GuiManager* gui = GetGuiManager();
    return gui ? Vector2(static_cast<float>(gui->CursorX()), static_cast<float>(gui->CursorY())) : Vector2();
}

void Input_SetMousePos(int x, int y) {
    if (GuiManager* gui = GetGuiManager()) gui->MoveCursorTo(x, y);
}

// Does nothing when no manager is registered.
void Bind(const std::string& key, const std::string& command) {
    if (GuiManager* gui = GetGuiManager()) gui->Bind(key, command);
}

}  // namespace

// luabind's unnamed module registers the six functions as Lua globals under the same names.
void RegisterGuiBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        def("UI_DebugRender", &UI_DebugRender),
        def("UI_DebugEvents", &UI_DebugEvents),
        def("UI_ReloadGUI", &UI_ReloadGUI),
        def("Input_GetMousePos", &Input_GetMousePos),
        def("Input_SetMousePos", &Input_SetMousePos),
        def("Bind", &Bind)
    ];
}

}  // namespace zubo
