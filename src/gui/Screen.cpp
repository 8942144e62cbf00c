/*
 * Holds the widgets of one GUI screen loaded from a Lua file, routes raw input to them and draws
 * them. Top-level widgets sit in widgets_, front first; additions wait in pendingAdd_ and removals
 * in pendingRemove_ until ApplyPending runs at the end of each Update. Each processed removal, and
 * Clear, bumps generation_, which is what tells proxies to look their widgets up again.
 * HandleEvent turns raw events into clicks, double clicks, drags and hover changes, lets every
 * filter see them, and hands them from the hit widget up through its parents until one sinks them.
 * A focus stack keeps input on a shown dialog, and the tooltip widget is drawn after all others.
 */
#include "gui/Screen.h"

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <cstdio>

#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/CompositeExts.h"
#include "gui/GuiManager.h"
#include "gui/ModalDialog.h"

namespace zubo {

namespace {

// One player for every screen; PlaySound does nothing until SetSoundPlayer has given it a
// callable.
Screen::SoundPlayer& SharedSoundPlayer() {
    static Screen::SoundPlayer player;
    return player;
}

// The widget hit at p (relative to the widget's parent), children first.
Widget* HitTest(Widget& widget, const Vector2& point) {
    if (widget.Hidden()) return nullptr;
    // From here p is in the widget's own coordinates, as ChildAt and Hits take them; a hidden
    // widget hides its children from the hit test too.
    const Vector2 p = point - widget.Position();
    if (ParentExt* children = widget.Get<ParentExt>())
        if (Widget* hit = children->ChildAt(p)) return hit;
    if (!widget.Hits(p)) return nullptr;
    ObjectExt* shown = widget.Get<ObjectExt>();
    // A widget with a hit region must also contain the point in screen coordinates, so a hit on
    // its box outside that shape returns none.
    if (shown && shown->HitRegion() && !shown->ContainsPoint(widget.AbsolutePosition() + p)) return nullptr;
    return &widget;
}

}  // namespace

Screen::Screen() = default;

Screen::~Screen() {
    // The message box goes first: its destructor looks its widget up through the screen, which
    // must still hold its widgets then.
    messageBox_.reset();
    filters_.clear();
    widgets_.clear();
    pendingAdd_.clear();
}

void Screen::SetSoundPlayer(SoundPlayer player) { SharedSoundPlayer() = std::move(player); }

void Screen::PlaySound(const std::string& patch, bool loop, float volume, const Vector2& position) {
    if (SharedSoundPlayer()) SharedSoundPlayer()(patch, loop, volume, position);
}

bool Screen::TakeWidgetSlot() {
    // Warns once per load, on the first widget past the limit; the count is then set one past the
    // limit so this test never holds again.
    if (loadedWidgets_ == kMaxLoadedWidgets)
        Log::Warning("GUI: '%s' builds more than %d widgets; the rest are dropped", path_.c_str(), kMaxLoadedWidgets);
    if (loadedWidgets_ >= kMaxLoadedWidgets) {
        loadedWidgets_ = kMaxLoadedWidgets + 1;
        return false;
    }
    ++loadedWidgets_;
    return true;
}

bool Screen::Load(const std::string& path) {
    path_ = path;
    loadedWidgets_ = 0;
    if (!reader_.Open(ResolveOrKeep(path))) {
        Log::Message("GUI: Failed to load screen '%s'", path.c_str());
        return false;
    }
    // A file without a "miscellaneous" table leaves bounds_ as it was.
    if (reader_.PushTable("miscellaneous")) {
        if (!reader_.GetPair("screen_bounds", bounds_.x, bounds_.y))
            Log::Message("GUI: no screen_bounds defined for '%s'.", path.c_str());
        reader_.PopTable();
    }
    lua_State* L = reader_.State();
    if (L) {
        lua_getglobal(L, "widgets");
        // Only a "widgets" global that exists and is not a table is warned about; a nil one gets
        // no warning.
        const bool notTable = !lua_isnil(L, -1) && !lua_istable(L, -1);
        lua_pop(L, 1);
        if (notTable) Log::Warning("GUI: '%s': \"widgets\" is not a list of widgets; no widgets", path.c_str());
    }
    if (reader_.PushTable("widgets")) {
        if (reader_.FirstElement()) {
            do {
                if (reader_.TopKind() != LuaDataFile::kTable) {
                    Log::Warning("GUI: '%s': an entry of \"widgets\" is not a table; skipped", path.c_str());
                    // In a do-while, continue jumps to the condition, so NextElement still runs
                    // and the walk goes on past the skipped entry.
                    continue;
                }
                // Past the limit the entries are still walked, so EndElements and PopTable below
                // stay balanced.
                if (!TakeWidgetSlot()) continue;  // the rest are walked past, not built
                auto widget = std::make_unique<Widget>(this);
                widget->Load(reader_, path, 0);
                // A valid widget only joins pendingAdd_ here; the dropped one is still owned by
                // the local pointer and freed at the end of the pass.
                if (widget->Validate()) AddWidget(std::move(widget));
                else Log::Warning("GUI: '%s': widget '%s' is dropped", path.c_str(), widget->Name().c_str());
            } while (reader_.NextElement());
        }
        reader_.EndElements();
        reader_.PopTable();
    }
    // Update(0) runs ApplyPending, moving the loaded widgets into widgets_; FindWidget searches
    // only widgets_, so the tooltip lookup below needs this first.
    Update(0.0f);
    std::string tooltip;
    if (reader_.GetString("tooltip", tooltip)) {
        tooltip_ = FindWidget(tooltip);
        if (!tooltip_) Log::Warning("GUI: '%s': no tooltip widget '%s'", path.c_str(), tooltip.c_str());
    }
    // Made once, after the widgets exist, so its proxies find "MessageBox"; a later Load without
    // Clear keeps it, and its proxies look the widgets up again once the generation has moved.
    if (!messageBox_) messageBox_ = std::make_unique<MessageBox>(*this);
    return true;
}

void Screen::Clear() {
    hovered_ = pressed_ = nullptr;
    dragging_ = false;
    buttonsDown_ = 0;
    // 0.2 counts as no recent click, so the next press is not a double click.
    clickTimer_ = 0.2f;
    focus_.clear();
    // As in the destructor, the message box goes before the widgets it looks up.
    messageBox_.reset();
    tooltip_ = nullptr;
    tooltipShown_ = false;
    pendingRemove_.clear();
    widgets_.clear();
    pendingAdd_.clear();
    filters_.clear();
    // The bump makes every proxy look again; finding nothing, it falls back to its dummy.
    ++generation_;
    bounds_ = Vector2();
    // The Lua state is replaced, so GetString, GetPair and CallIfPresent read the next loaded
    // file.
    reader_.NewState();
    path_.clear();
}

std::string Screen::GetString(const std::string& name, const std::string& fallback) {
    std::string value;
    // Without a Lua state or without the name, the fallback is returned.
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
    // Only a global that is a function is called; anything else returns false without calling it.
    const bool present = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return present && reader_.CallFunction(name);
}

// ---------------------------------------------------------------- widgets

namespace {

bool SameName(const std::string& a, const std::string& b) {
    // Names compare without regard to case, lengths first: "OkButton" and "okbutton" are the same
    // name.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Top-level widgets are tried front first; within each, a match among its children is returned
// before the widget's own name is compared.
Widget* FindIn(const std::vector<std::unique_ptr<Widget>>& list, const std::string& name) {
    for (const auto& widget : list) {
        if (ParentExt* children = widget->Get<ParentExt>())
            if (Widget* found = children->Find(name)) return found;
        if (SameName(widget->Name(), name)) return widget.get();
    }
    return nullptr;
}

}  // namespace

namespace {

// The widget of the list itself (not a child) with the name.
Widget* FindTopLevel(const std::vector<std::unique_ptr<Widget>>& list, const std::string& name) {
    for (const auto& widget : list)
        if (SameName(widget->Name(), name)) return widget.get();
    return nullptr;
}

}  // namespace

void Screen::AddWidget(std::unique_ptr<Widget> widget) {
    if (!widget) return;
    // Only a widget of the screen itself is replaced. A child of the same name
    // stays: list boxes, scroll bars and menus hold their children, and a
    // screen that named one must not free it under them.
    Widget* old = FindTopLevel(widgets_, widget->Name());
    // A same-named widget still waiting to join is replaced too, so two Adds in one frame leave
    // one widget.
    if (!old) old = FindTopLevel(pendingAdd_, widget->Name());
    // Only a warning: the new widget is still added, and FindWidget may keep returning the child
    // that matches first.
    if (!old && (FindIn(widgets_, widget->Name()) || FindIn(pendingAdd_, widget->Name())))
        Log::Warning("GUI: widget '%s' has the name of another widget's child; the child stays",
                     widget->Name().c_str());
    if (old) {
        Log::Message("Adding widget with duplicate name '%s'. Replacing...", widget->Name().c_str());
        // A waiting widget is erased at once; a joined one is only queued, so until the next
        // ApplyPending both old and new exist, with FindWidget still finding the old.
        RemoveWidget(old);
    }
    // Added widgets are always top-level.
    widget->SetParent(nullptr);
    pendingAdd_.push_back(std::move(widget));
}

void Screen::RemoveWidget(Widget* widget) {
    if (!widget) return;
    // Focus, hover, press and tooltip pointers into the widget or its children are dropped now,
    // before it is freed at some later ApplyPending.
    Forget(widget);
    // A widget that has not joined yet simply goes.
    auto pending = std::find_if(pendingAdd_.begin(), pendingAdd_.end(), [widget](const auto& w) { return w.get() == widget; });
    if (pending != pendingAdd_.end()) {
        pendingAdd_.erase(pending);
        // Freed at once, so the generation moves at once and proxies stop handing it out.
        ++generation_;
        return;
    }
    // A widget queued twice is still removed once.
    if (std::find(pendingRemove_.begin(), pendingRemove_.end(), widget) == pendingRemove_.end())
        pendingRemove_.push_back(widget);
}

// Widgets still waiting in pendingAdd_ are not found until the next Update.
Widget* Screen::FindWidget(const std::string& name) const { return FindIn(widgets_, name); }

// widgets_ is front first, so the frontmost widget hit wins.
Widget* Screen::WidgetAt(const Vector2& point) const {
    for (const auto& widget : widgets_)
        if (Widget* hit = HitTest(*widget, point)) return hit;
    return nullptr;
}

void Screen::BringToFront(Widget* widget) {
    auto it = std::find_if(widgets_.begin(), widgets_.end(), [widget](const auto& w) { return w.get() == widget; });
    if (it == widgets_.end() || it == widgets_.begin()) return;
    // rotate moves the widget to index 0 and shifts those before it back by one: A B C with C
    // becomes C A B, so C is hit first and drawn last.
    std::rotate(widgets_.begin(), it, it + 1);
}

bool Screen::Holds(const Widget* widget) const {
    if (!widget) return false;
    // A child belongs to the screen when its topmost ancestor is in either list.
    const Widget* top = widget;
    while (top->Parent()) top = top->Parent();
    for (const auto* list : {&widgets_, &pendingAdd_})
        for (const auto& w : *list)
            if (w.get() == top) return true;
    return false;
}

void Screen::Forget(Widget* widget) {
    if (!widget) return;
    // Every focus entry inside the removed widget goes, not only the widget itself.
    focus_.erase(std::remove_if(focus_.begin(), focus_.end(), [widget](Widget* w) { return widget->Contains(w); }),
                 focus_.end());
    if (hovered_ && widget->Contains(hovered_)) hovered_ = nullptr;
    if (pressed_ && widget->Contains(pressed_)) {
        pressed_ = nullptr;
        dragging_ = false;
    }
    if (tooltip_ && widget->Contains(tooltip_)) tooltip_ = nullptr;
}

void Screen::ApplyPending() {
    std::vector<Widget*> removals;
    // Swapped out first, so removals requested while these run wait for the next pass instead of
    // changing this list.
    removals.swap(pendingRemove_);
    for (Widget* widget : removals) {
        Forget(widget);
        auto it = std::find_if(widgets_.begin(), widgets_.end(), [widget](const auto& w) { return w.get() == widget; });
        if (it != widgets_.end()) {
            // Moved out before the erase, so the widget is destroyed at the end of this block,
            // after it has left the list.
            std::unique_ptr<Widget> gone = std::move(*it);
            widgets_.erase(it);
        } else if (Holds(widget) && widget->Parent()) {
            if (ParentExt* parent = widget->Parent()->Get<ParentExt>()) parent->DestroyChildNow(widget);
        }
        // The generation moves once for every queued entry, even one that was found nowhere.
        ++generation_;
    }
    // Removals go before additions, so a replaced widget's successor survives; new widgets join at
    // the back, behind all others.
    for (auto& widget : pendingAdd_) widgets_.push_back(std::move(widget));
    pendingAdd_.clear();
}

void Screen::Update(float step) {
    // Additions and removals made during these updates take effect in ApplyPending right after.
    for (std::size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->Update(step);
    ApplyPending();
    // clickTimer_ counts seconds since the last click; HandleEvent sets it to 0 on each click.
    clickTimer_ += step;
}

// ---------------------------------------------------------------- focus and filters

void Screen::SetFocus(Widget* widget) {
    // Focusing the widget already on top sends no second kGainFocus.
    if (!widget || Focused() == widget) return;
    if (!Holds(widget)) {
        // A dummy standing in for a missing dialog must not take the input.
        Log::Warning("GUI: widget '%s' is not on the screen; it cannot take the focus", widget->Name().c_str());
        return;
    }
    // A widget already in the stack moves to the top rather than appearing twice.
    focus_.erase(std::remove(focus_.begin(), focus_.end(), widget), focus_.end());
    focus_.push_back(widget);
    UIEvent event;
    event.kind = kGainFocus;
    event.target = widget;
    event.raw.x = static_cast<int>(lastCursor_.x);
    event.raw.y = static_cast<int>(lastCursor_.y);
    widget->HandleEvent(event);
}

void Screen::RemoveFocus(Widget* widget) {
    auto it = std::find(focus_.begin(), focus_.end(), widget);
    if (it == focus_.end()) return;
    UIEvent event;
    event.kind = kLoseFocus;
    event.target = widget;
    event.raw.x = static_cast<int>(lastCursor_.x);
    event.raw.y = static_cast<int>(lastCursor_.y);
    widget->HandleEvent(event);
    focus_.erase(std::find(focus_.begin(), focus_.end(), widget));
    // The widget that is on top again is told its focus came back.
    if (!focus_.empty()) {
        event.kind = kFocusReturned;
        event.target = focus_.back();
        focus_.back()->HandleEvent(event);
    }
}

bool Screen::ShowsModalDialog() const {
    Widget* top = Focused();
    ModalExt* modal = top ? top->Get<ModalExt>() : nullptr;
    // A dialog counts as shown only while it is the focused widget and its ModalExt is shown.
    return modal && modal->IsShown();
}

int Screen::AddFilter(Filter filter) {
    filters_.emplace_back(nextFilter_, std::move(filter));
    // Ids keep counting up for the screen's life; Clear does not reset them.
    return nextFilter_++;
}

void Screen::RemoveFilter(int id) {
    filters_.erase(std::remove_if(filters_.begin(), filters_.end(), [id](const auto& f) { return f.first == id; }),
                   filters_.end());
}

// ---------------------------------------------------------------- input

bool Screen::Dispatch(UIEvent event, Widget* target) {
    event.target = target;
    // A filter may remove itself (or others) while it runs.
    const auto filters = filters_;
    for (const auto& filter : filters) {
        const bool stillThere = std::any_of(filters_.begin(), filters_.end(),
                                            [&](const auto& f) { return f.first == filter.first; });
        if (stillThere && filter.second) filter.second(event);
    }
    Widget* focused = Focused();
    // With a focused widget, events aimed outside it reach no widget, though the filters have
    // already seen them.
    if (focused && !focused->Contains(target)) return false;
    if (!target) return false;
    bool sunk = false;
    for (Widget* widget = target; widget; widget = widget->Parent()) {
        sunk = widget->HandleEvent(event);
        if (debugEvents_ && event.kind != kCursorMotion)
            Log::Message(" Dispatch: %s to %s (%s) (%s)", UIEventName(event.kind), widget->Name().c_str(),
                         sunk ? "sunk" : "skipped", dragging_ ? "drag" : "nodrag");
        // Bubbling stops at the first widget that sinks the event; enter and leave go only to
        // their own widget.
        if (sunk || event.kind == kCursorEnter || event.kind == kCursorLeave) break;
    }
    return sunk;
}

bool Screen::HandleEvent(const RawInputEvent& raw) {
    const Vector2 point(static_cast<float>(raw.x), static_cast<float>(raw.y));
    Widget* target = WidgetAt(point);
    UIEvent event;
    event.raw = raw;
    // dx and dy are measured from the previous raw event of any type, keys included.
    event.dx = point.x - lastCursor_.x;
    event.dy = point.y - lastCursor_.y;
    bool sunk = false;
    switch (raw.type) {
    case RawInputEvent::Key:
        event.kind = kKeyPress;
        // Keys belong to the focused widget (a dialog), wherever the pointer is.
        if (Widget* focused = Focused()) target = focused;
        break;
    case RawInputEvent::CursorMotion: {
        if (dragging_) {
            event.kind = kDragUpdate;
            target = pressed_;
        } else {
            event.kind = kCursorMotion;
            const Vector2 d = point - pressPoint_;
            // Dragging starts only when the pointer has moved more than 4 pixels from the press:
            // pressed at (10,10), a move to (13,13) gives 9+9 = 18 > 16.
            if (pressed_ && buttonsDown_ > 0 && d.x * d.x + d.y * d.y > 16.0f) {
                event.kind = kDragStart;
                target = pressed_;
                dragging_ = true;
            }
        }
        Widget* under = WidgetAt(point);
        // hovered_ changes before the leave and enter go out, and leave goes first, to the old
        // widget.
        if (under != hovered_) {
            UIEvent leave = event, enter = event;
            leave.kind = kCursorLeave;
            enter.kind = kCursorEnter;
            Widget* old = hovered_;
            hovered_ = under;
            if (old) Dispatch(leave, old);
            if (under) Dispatch(enter, under);
        }
        break;
    }
    case RawInputEvent::ButtonDown:
        ++buttonsDown_;
        // A press less than 0.2 seconds after a click becomes kDoubleClick; otherwise it goes out
        // as kUIRaw.
        if (clickTimer_ < 0.2f) {
            event.kind = kDoubleClick;
            clickTimer_ = 0.2f;
        } else {
            event.kind = kUIRaw;
        }
        pressPoint_ = point;
        // The press target receives the drag events, whatever the pointer is over later.
        pressed_ = target;
        break;
    case RawInputEvent::ButtonUp:
        // The count never drops below 0, even on a release without a press.
        buttonsDown_ = std::max(0, buttonsDown_ - 1);
        if (dragging_) {
            event.kind = kDragEnd;
            target = pressed_;
            dragging_ = false;
        } else {
            event.kind = kClick;
            clickTimer_ = 0.0f;
        }
        // A release ends the press, so a later motion cannot start a drag.
        pressed_ = nullptr;
        break;
    default:
        event.kind = kUIRaw;
        break;
    }
    // Updated for every event type, so the next event's dx and dy start here.
    lastCursor_ = point;
    sunk = Dispatch(event, target);
    return sunk;
}

// ---------------------------------------------------------------- tooltips and messages

void Screen::ShowObjectTooltip(const Vector2& point, const std::string& header, const std::string& body) {
    // With nothing to show, no state changes.
    if (header.empty() && body.empty()) return;
    tooltipHeader_ = header;
    tooltipShown_ = true;
    // The header, the shown flag and the serial change even when the screen has no tooltip widget.
    ++tooltipSerial_;
    TooltipExt* tip = tooltip_ ? tooltip_->Get<TooltipExt>() : nullptr;
    if (!tip) return;
    tip->SetHeader(header);
    tip->SetBody(body);
    tip->ShowAt(point);
}

void Screen::ShowNote(const Vector2& point, const std::string& text, float seconds) {
    TooltipExt* tip = tooltip_ ? tooltip_->Get<TooltipExt>() : nullptr;
    // Without a tooltip widget or text nothing changes, unlike ShowObjectTooltip.
    if (!tip || text.empty()) return;
    tooltipHeader_ = text;
    tooltipShown_ = true;
    tip->SetHeader(text);
    tip->SetBody("");
    tip->ShowFor(point, seconds);
}

bool Screen::NoteShown() const {
    const TooltipExt* tip = tooltip_ ? tooltip_->Get<TooltipExt>() : nullptr;
    return tip && tip->ShowingFor();
}

void Screen::HideObjectTooltip() {
    tooltipShown_ = false;
    if (!tooltip_) return;
    if (TooltipExt* tip = tooltip_->Get<TooltipExt>()) tip->Stop();
    // The widget is hidden even when it has no TooltipExt to stop.
    tooltip_->Hide();
}

bool Screen::ShowModalDialog(const std::string& name, std::function<void()> closed) {
    Widget* widget = FindWidget(name);
    ModalExt* modal = widget ? widget->Get<ModalExt>() : nullptr;
    if (!modal) return false;
    // The callback is attached before the dialog shows.
    if (closed) modal->WhenClosed(std::move(closed));
    modal->Show();
    return true;
}

void Screen::ShowMessage(const std::string& text) {
    if (messageBox_) messageBox_->ShowMessage(text);
    else Log::Message("GUI: no message box for '%s'", text.c_str());
}

void Screen::ShowMessage(const std::string& text, std::function<void(int)> handler) {
    if (messageBox_) messageBox_->ShowMessage(text, std::move(handler));
    else Log::Message("GUI: no message box for '%s'", text.c_str());
}

// ---------------------------------------------------------------- drawing

void Screen::Draw(GraphicsEngine& engine) {
    if (!draw_) return;
    // Back to front, so the front widget is drawn last, on top; the tooltip is left for after.
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (it->get() != tooltip_) (*it)->Draw(engine, Vector2());
    if (tooltip_) {
        // The tooltip's place is its own, wherever it sits in the tree.
        const Vector2 parentAt = tooltip_->Parent() ? tooltip_->Parent()->AbsolutePosition() : Vector2();
        tooltip_->Draw(engine, parentAt);
    }
    if (debugRender_) DrawDebug(engine);
}

void Screen::DrawDebug(GraphicsEngine& engine) {
    Widget* under = WidgetAt(lastCursor_);
    char text[512];
    if (under) {
        const Vector2 at = under->AbsolutePosition();
        // snprintf truncates to the 512-byte buffer, so a long name is cut off.
        std::snprintf(text, sizeof text, "%s (%f, %f)", under->Name().c_str(), at.x, at.y);
        std::string line = text;
        if (Widget* focused = Focused()) line += "\nIn focus: " + focused->Name();
        engine.PrintText(TextStyle::Regular12, line, static_cast<int>(lastCursor_.x + 15.0f),
                         static_cast<int>(lastCursor_.y + 15.0f), 0, 0, 0xFF222244);
        const float w = under->Width(), h = under->Height();
        const std::uint32_t green = 0xFF00FF00, red = 0xFFFF0000;
        // Green outlines the widget's full box; red below outlines the area it answers hits in.
        engine.DrawLine(at, at + Vector2(w, 0.0f), green, 1.0f);
        engine.DrawLine(at + Vector2(w, 0.0f), at + Vector2(w, h), green, 1.0f);
        engine.DrawLine(at + Vector2(w, h), at + Vector2(0.0f, h), green, 1.0f);
        engine.DrawLine(at + Vector2(0.0f, h), at, green, 1.0f);
        const Vector2 a = at + under->HitTopLeft(), b = at + under->HitBottomRight();
        engine.DrawLine(a, Vector2(b.x, a.y), red, 1.0f);
        engine.DrawLine(Vector2(b.x, a.y), b, red, 1.0f);
        engine.DrawLine(b, Vector2(a.x, b.y), red, 1.0f);
        engine.DrawLine(Vector2(a.x, b.y), a, red, 1.0f);
    } else {
        std::snprintf(text, sizeof text, "No widget (%f, %f)", lastCursor_.x, lastCursor_.y);
        engine.PrintText(TextStyle::Regular12, text, static_cast<int>(lastCursor_.x + 15.0f),
                         static_cast<int>(lastCursor_.y + 15.0f), 0, 0, 0xFF222244);
    }
}

}  // namespace zubo
