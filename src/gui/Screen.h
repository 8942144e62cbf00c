#pragma once
// One game mode's screen: the screen file's Lua state, from which the mode
// reads its pictures and calls the screen's functions. The widgets the file
// describes live here too once the toolkit draws them; until then the
// screen answers no widget and takes no input.

#include <functional>
#include <string>

#include "core/Vector2.h"
#include "data/LuaDataFile.h"

namespace zubo {

class GraphicsEngine;
struct RawInputEvent;

class Screen {
public:
    // Runs the file in the screen's reader; on failure logs "GUI: Failed to
    // load screen '%s'" and keeps an empty state.
    bool Load(const std::string& path);
    // Empties the screen: the reader starts afresh.
    void Clear();

    // A global string of the screen file, or the fallback.
    std::string GetString(const std::string& name, const std::string& fallback);
    // A global pair {x, y}; false leaves x and y as they were.
    bool GetPair(const std::string& name, float& x, float& y);
    // Calls the global function when the file defines it; true when it ran.
    bool CallIfPresent(const std::string& name);

    void Update(float step);
    void Draw(GraphicsEngine& engine);
    // True when a widget took the event.
    bool HandleEvent(const RawInputEvent& event);
    // Whether a modal dialog is up (the building modes then hide the object
    // tooltip).
    bool ShowsModalDialog() const { return false; }
    // Shows the named modal dialog, calling `closed` when it closes; false
    // when the screen has no such dialog.
    bool ShowModalDialog(const std::string& name, std::function<void()> closed = nullptr);
    // The object tooltip: the object's blueprint texts "help_text_header" and
    // "help_text" shown at the point; nothing when both are empty.
    void ShowObjectTooltip(const Vector2& point, const std::string& header, const std::string& body);
    void HideObjectTooltip();
    bool TooltipShown() const { return tooltipShown_; }
    const std::string& TooltipHeader() const { return tooltipHeader_; }

    const std::string& LoadedPath() const { return path_; }
    LuaDataFile& Reader() { return reader_; }

private:
    LuaDataFile reader_;
    std::string path_;
    bool tooltipShown_ = false;
    std::string tooltipHeader_;
    std::string tooltipBody_;
    Vector2 tooltipAt_;
};

}  // namespace zubo
