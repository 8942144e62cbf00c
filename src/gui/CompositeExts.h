/*
 * Declares six extensions of WidgetExt, each reporting a fixed type constant through GetType and
 * reading its settings through Load from a LuaDataFile. Callers register any number of
 * std::function handlers, which are kept in vectors. Four of the classes (list box, scroll bar,
 * radial and radio) keep plain Widget pointers to the widgets they arrange, and those four are the
 * ones that override ForgetDescendant. The modal and tooltip extensions keep only flags, timers,
 * text and callbacks.
 */
#pragma once
// Extensions that arrange or control other widgets: modal dialogs, list
// boxes, scroll bars, radial menus, radio groups and tooltips.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/WidgetExts.h"

namespace zubo {

class ModalExt : public WidgetExt {
public:
    static constexpr int kType = kModal;
    // These are the values passed to Close and then handed to each ResultHandler as its int.
    enum ModalResult { kOk = 0, kCancel = 1 };
    using ResultHandler = std::function<void(int)>;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;

    void Show();
    void Close(int result);
    bool IsShown() const { return shown_; }
    // Returns an id for DisconnectResult.
    int OnResult(ResultHandler handler);
    void DisconnectResult(int id);
    void WhenClosed(std::function<void()> callback) { whenClosed_.push_back(std::move(callback)); }
    // What Return does while the dialog shows (its accepting button);
    // Escape closes it with Cancel.
    void SetAcceptAction(std::function<void()> action) { accept_ = std::move(action); }
    // A default-constructed std::function tests false, so this is true only once SetAcceptAction
    // has stored a callable.
    bool HasAcceptAction() const { return static_cast<bool>(accept_); }

private:
    bool shown_ = false;
    // Starts at 1 and is the counter behind the ids that OnResult returns; each entry of handlers_
    // keeps its id beside the handler so that DisconnectResult can find it.
    int nextId_ = 1;
    std::vector<std::pair<int, ResultHandler>> handlers_;
    // WhenClosed only appends, so every callback registered stays and none replaces another.
    std::vector<std::function<void()>> whenClosed_;
    std::function<void()> accept_;
};

class ListBoxExt : public WidgetExt {
public:
    static constexpr int kType = kListBox;
    using ItemHandler = std::function<void(Widget&, int)>;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    void ForgetDescendant(const Widget& gone) override;

    Widget* AddTextItem(const std::string& text, int index = -1);
    Widget* AddObjectItem(Object* object, int index = -1);
    Widget* AddItem(std::unique_ptr<Widget> widget, int index = -1);
    void RemoveItem(int index);
    void Clear();
    Widget* Item(int index) const;
    // The size is narrowed to int to match the int indices used by Item, RemoveItem and the
    // others.
    int Count() const { return static_cast<int>(items_.size()); }
    Object* ItemObject(int index) const;
    std::string ItemText(int index) const;
    // Handlers added here carry a null owner, which sets them apart from the owned handlers that
    // SetItemPressedHandler binds.
    void OnItemPressed(ItemHandler handler) { pressed_.emplace_back(nullptr, std::move(handler)); }
    // The owner's one handler of presses: it replaces the one bound before.
    void SetItemPressedHandler(const void* owner, ItemHandler handler);
    void OnSelectionChanged(ItemHandler handler) { selectionChanged_.push_back(std::move(handler)); }

    int FirstVisible() const { return first_; }
    int LastVisible() const { return last_; }
    int Selected() const { return selected_; }
    bool CanSelect() const { return canSelect_; }
    Widget* ScrollBar() const { return scrollBar_; }
    void Press(Widget& item);
    void Scroll(int value);
    void Layout();

private:
    std::unique_ptr<Widget> MakeItem();

    bool horizontal_ = false;
    bool canSelect_ = false;
    Vector2 itemOffset_;
    float itemWidth_ = 0.0f, itemHeight_ = 0.0f;
    std::vector<Widget*> items_;
    // These start empty, with last_ below first_ and selected_ at -1.
    int first_ = 0, last_ = -1, selected_ = -1;
    Widget* scrollBar_ = nullptr;
    bool layingOut_ = false;
    // A null owner marks a handler that came from OnItemPressed.
    std::vector<std::pair<const void*, ItemHandler>> pressed_;  // owner (null: none), handler
    std::vector<ItemHandler> selectionChanged_;
};

class ScrollBarExt : public WidgetExt {
public:
    static constexpr int kType = kScrollBar;
    using ValueHandler = std::function<void(Widget&, int)>;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;
    void Update(float dt) override;
    void ForgetDescendant(const Widget& gone) override;

    void SetRange(int start, int end);
    void SetValue(int value);
    int Value() const { return value_; }
    int RangeStart() const { return start_; }
    int RangeEnd() const { return end_; }
    void OnValueChanged(ValueHandler handler) { handlers_.push_back(std::move(handler)); }
    // Takes ownership of the handler; setting a new one destroys the one held before.
    void SetDragHandler(std::unique_ptr<DragExt::DragHandler> handler) { extra_ = std::move(handler); }
    // Returns a pointer without ownership, or null when no handler has been set.
    DragExt::DragHandler* ExtraDragHandler() const { return extra_.get(); }

    Vector2 TrackStart() const;
    Vector2 TrackEnd() const;
    // Where along the track (0 to 1) the point lies.
    float Fraction(const Vector2& relative) const;
    Widget* Scroller() const { return scroller_; }
    Widget* UpButton() const { return up_; }
    Widget* DownButton() const { return down_; }
    const Vector2& ScrollerOffset() const { return scrollerOffset_; }
    void StepUp();
    void StepDown();

private:
    // Defaults to a range of 0 to 100 with the value at 0.
    int start_ = 0, end_ = 100, value_ = 0;
    float step_ = 0.1f;
    // By default both ends share x 0.5, and y runs from 0 to 1.
    Vector2 startPoint_{0.5f, 0.0f}, endPoint_{0.5f, 1.0f};
    Vector2 scrollerOffset_;
    Widget* up_ = nullptr;
    Widget* down_ = nullptr;
    Widget* scroller_ = nullptr;
    std::vector<ValueHandler> handlers_;
    std::unique_ptr<DragExt::DragHandler> extra_;
};

class RadialExt : public WidgetExt {
public:
    static constexpr int kType = kRadial;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    void ForgetDescendant(const Widget& gone) override;

    void SetItemEnabled(Widget* item, bool enabled);
    void SetAllEnabled(bool enabled);
    void Layout();
    // Returns a reference to the live vector, so it follows later changes to the items.
    const std::vector<Widget*>& Items() const { return items_; }
    float Radius() const { return radius_; }

private:
    float radius_ = 0.0f;
    std::vector<Widget*> items_;
};

class RadioExt : public WidgetExt {
public:
    static constexpr int kType = kRadio;
    using SelectHandler = std::function<void(int)>;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    void ForgetDescendant(const Widget& gone) override;

    void Select(int index);
    void OnSelected(SelectHandler handler) { handlers_.push_back(std::move(handler)); }
    // By index; a button destroyed since leaves a null in its place, so
    // that the others keep their indices.
    const std::vector<Widget*>& Items() const { return items_; }

private:
    std::vector<Widget*> items_;
    // OnSelected only appends, so every registered handler is kept.
    std::vector<SelectHandler> handlers_;
};

class TooltipExt : public WidgetExt {
public:
    static constexpr int kType = kTooltip;

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    void Update(float dt) override;
    void Draw(GraphicsEngine& engine, const Vector2& origin) override;

    void ShowAt(const Vector2& point);
    // Shows at once and for the given seconds only, whatever the lifetime.
    void ShowFor(const Vector2& point, float seconds);
    // Whether a ShowFor is still on screen.
    bool ShowingFor() const { return active_ && holdFor_ > 0.0f; }
    void SetHeader(const std::string& text);
    void SetBody(const std::string& text);
    void Stop();
    bool Active() const { return active_; }
    float Time() const { return time_; }

private:
    void SetChildText(const std::string& child, const std::string& text);
    void Fit();
    void KeepOnScreen();

    bool active_ = false;
    float time_ = 0.0f;
    // Filled from the data by Load; Update and ShowFor work against them.
    float waitTime_ = 0.0f, lifeTime_ = 0.0f;
    // ShowingFor counts a display as a ShowFor one only while this stays above zero and active_ is
    // set.
    float holdFor_ = 0.0f;
    // Kept apart from the shown point.
    Vector2 offset_;
    std::string header_, body_;
};

}  // namespace zubo
