#pragma once
// One game mode's screen: the widgets its screen file describes, and the
// file's Lua state, from which the mode reads its pictures and calls the
// screen's functions. The screen turns raw input into interface events,
// dispatches them with its focus stack (modal dialogs take all input while
// they are on top), and updates and draws its widgets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "data/LuaDataFile.h"
#include "gui/Widget.h"

namespace zubo {

class GraphicsEngine;
class MessageBox;
struct RawInputEvent;

class Screen {
public:
    using Filter = std::function<void(const UIEvent&)>;
    // Plays a sound patch for the widgets' sound extensions.
    using SoundPlayer =
        std::function<void(const std::string& patch, bool loop, float volume, const Vector2& position)>;

    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Runs the file in the screen's reader and makes its widgets; on failure
    // logs "GUI: Failed to load screen '%s'" and keeps an empty state.
    bool Load(const std::string& path);
    // The most widgets one load builds, children included: a screen whose
    // widgets list one another as children would otherwise grow without end.
    static constexpr int kMaxLoadedWidgets = 4096;
    // Counts one more widget of the load under way; false (warned once) past
    // the cap, and the widget is then not built.
    bool TakeWidgetSlot();
    // Empties the screen: no widgets, no focus, the reader starts afresh.
    void Clear();

    // A global string of the screen file, or the fallback.
    std::string GetString(const std::string& name, const std::string& fallback);
    // A global pair {x, y}; false leaves x and y as they were.
    bool GetPair(const std::string& name, float& x, float& y);
    // Calls the global function when the file defines it; true when it ran.
    bool CallIfPresent(const std::string& name);

    void Update(float step);
    void Draw(GraphicsEngine& engine);
    // Translates and dispatches one raw event; true when a widget sank it.
    bool HandleEvent(const RawInputEvent& event);
    bool HandleInput(const RawInputEvent& event) { return HandleEvent(event); }
    // Whether a modal dialog is on top of the focus stack.
    bool ShowsModalDialog() const;
    // Shows the named modal dialog; `closed` runs once when it closes. False
    // when the screen has no such widget or it is no dialog.
    bool ShowModalDialog(const std::string& name, std::function<void()> closed = nullptr);
    // The object tooltip: the object's blueprint texts "help_text_header" and
    // "help_text" shown at the point; nothing when both are empty.
    void ShowObjectTooltip(const Vector2& point, const std::string& header, const std::string& body);
    void HideObjectTooltip();
    // A short sentence in the tooltip at the point for a few seconds, kept
    // there while the pointer moves (NoteShown).
    void ShowNote(const Vector2& point, const std::string& text, float seconds);
    bool NoteShown() const;
    bool TooltipShown() const { return tooltipShown_; }
    const std::string& TooltipHeader() const { return tooltipHeader_; }
    // Counts the tooltips shown, so a caller can tell whether the one it
    // showed has since been replaced by another (a shelf item's, say).
    unsigned TooltipSerial() const { return tooltipSerial_; }

    const std::string& LoadedPath() const { return path_; }
    LuaDataFile& Reader() { return reader_; }

    // Widgets. Additions and removals take effect at the next update.
    void AddWidget(std::unique_ptr<Widget> widget);
    void RemoveWidget(Widget* widget);
    Widget* FindWidget(const std::string& name) const;
    Widget* WidgetAt(const Vector2& point) const;
    const std::vector<std::unique_ptr<Widget>>& Widgets() const { return widgets_; }
    void BringToFront(Widget* widget);
    // Whether the widget lies in this screen's tree (top level or a child).
    bool Holds(const Widget* widget) const;
    // Changes whenever widgets are destroyed (proxies then look again).
    unsigned Generation() const { return generation_; }
    void WidgetsDestroyed() { ++generation_; }

    // Focus.
    void SetFocus(Widget* widget);
    void RemoveFocus(Widget* widget);
    Widget* Focused() const { return focus_.empty() ? nullptr : focus_.back(); }
    const std::vector<Widget*>& FocusStack() const { return focus_; }

    // Filters see every event before it is dispatched.
    int AddFilter(Filter filter);
    void RemoveFilter(int id);

    // Forgets the widget in the pointer state and the focus stack (it is
    // about to be destroyed).
    void Forget(Widget* widget);

    // Message box.
    void ShowMessage(const std::string& text);
    void ShowMessage(const std::string& text, std::function<void(int)> handler);
    MessageBox* GetMessageBox() const { return messageBox_.get(); }

    // Pointer state.
    Widget* Hovered() const { return hovered_; }
    void SetHovered(Widget* widget) { hovered_ = widget; }
    Widget* Pressed() const { return pressed_; }
    bool Dragging() const { return dragging_; }
    float ClickTimer() const { return clickTimer_; }
    const Vector2& Cursor() const { return lastCursor_; }
    const Vector2& Bounds() const { return bounds_; }
    Widget* TooltipWidget() const { return tooltip_; }

    void SetDrawing(bool draw) { draw_ = draw; }
    bool Drawing() const { return draw_; }
    void ToggleDebugRender() { debugRender_ = !debugRender_; }
    void ToggleDebugEvents() { debugEvents_ = !debugEvents_; }
    bool DebugRender() const { return debugRender_; }
    bool DebugEvents() const { return debugEvents_; }

    void PlaySound(const std::string& patch, bool loop, float volume, const Vector2& position);
    // The program's sound player, shared by every screen.
    static void SetSoundPlayer(SoundPlayer player);

    // The kinds below this dispatch; public for the extensions that send
    // focus events themselves.
    bool Dispatch(UIEvent event, Widget* target);

private:
    void ApplyPending();
    void DrawDebug(GraphicsEngine& engine);

    LuaDataFile reader_;
    std::string path_;
    int loadedWidgets_ = 0;
    Vector2 bounds_;
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::vector<std::unique_ptr<Widget>> pendingAdd_;
    std::vector<Widget*> pendingRemove_;
    std::vector<Widget*> focus_;
    std::vector<std::pair<int, Filter>> filters_;
    int nextFilter_ = 1;
    unsigned generation_ = 1;

    Widget* hovered_ = nullptr;
    Widget* pressed_ = nullptr;
    bool dragging_ = false;
    int buttonsDown_ = 0;
    Vector2 pressPoint_;
    Vector2 lastCursor_;
    float clickTimer_ = 0.2f;

    bool draw_ = true;
    bool debugRender_ = false;
    bool debugEvents_ = false;

    std::unique_ptr<MessageBox> messageBox_;
    Widget* tooltip_ = nullptr;
    bool tooltipShown_ = false;
    std::string tooltipHeader_;
    unsigned tooltipSerial_ = 0;
};

}  // namespace zubo
