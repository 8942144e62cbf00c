#include "gui/Screen.h"

extern "C" {
#include <lua.h>
}

#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "gui/GuiManager.h"

namespace zubo {

bool Screen::Load(const std::string& path) {
    path_ = path;
    if (!reader_.Open(ResolvePath(path))) {
        Log::Message("GUI: Failed to load screen '%s'", path.c_str());
        return false;
    }
    Update(0.0f);
    return true;
}

void Screen::Clear() {
    reader_.NewState();
    path_.clear();
}

std::string Screen::GetString(const std::string& name, const std::string& fallback) {
    std::string value;
    if (!reader_.State() || !reader_.GetString(name, value)) return fallback;
    return value;
}

bool Screen::GetPair(const std::string& name, float& x, float& y) {
    return reader_.State() && reader_.GetPair(name, x, y);
}

bool Screen::CallIfPresent(const std::string& name) {
    lua_State* L = reader_.State();
    if (!L) return false;
    lua_getglobal(L, name.c_str());
    const bool present = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return present && reader_.CallFunction(name);
}

void Screen::ShowObjectTooltip(const Vector2& point, const std::string& header, const std::string& body) {
    if (header.empty() && body.empty()) return;
    tooltipHeader_ = header;
    tooltipBody_ = body;
    tooltipAt_ = point;
    tooltipShown_ = true;
}

void Screen::HideObjectTooltip() { tooltipShown_ = false; }

bool Screen::ShowModalDialog(const std::string&, std::function<void()>) { return false; }

void Screen::Update(float) {}

void Screen::Draw(GraphicsEngine&) {}

bool Screen::HandleEvent(const RawInputEvent&) { return false; }

}  // namespace zubo
