/*
 * Implements widget extensions that build composite controls out of child widgets: modal dialogs,
 * list boxes, scroll bars, radial menus, radio groups and tooltips. Most read their settings in
 * Load from a Lua data file and find named children through the widget's ParentExt. They hold raw
 * pointers to those children, which ForgetDescendant clears when a subtree goes away. A list box
 * can bind a scroll bar: the bar's value changes call Scroll, and Layout in turn sets the bar's
 * range. Handler lists are copied before they are called, so a handler may add or remove handlers
 * while they run.
 */
#include "gui/CompositeExts.h"

#include <algorithm>
#include <cmath>

#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/KeyNames.h"
#include "gui/Screen.h"
#include "objects/Object.h"

namespace zubo {

namespace {

// Collects the string elements of the table under key, skipping any element ElementAsString does
// not give. Returns an empty list when there is no such table. EndElements and PopTable run even
// for an empty table, to balance PushTable.
std::vector<std::string> ReadNames(LuaDataFile& reader, const std::string& key) {
    std::vector<std::string> names;
    if (!reader.PushTable(key)) return names;
    if (reader.FirstElement()) {
        do {
            std::string name;
            if (reader.ElementAsString(name)) names.push_back(name);
        } while (reader.NextElement());
    }
    reader.EndElements();
    reader.PopTable();
    return names;
}

// Null when the widget has no ParentExt or no child of that name.
Widget* FindChild(const Widget& widget, const std::string& name) {
    ParentExt* parent = widget.Get<ParentExt>();
    return parent ? parent->Find(name) : nullptr;
}

// Drops the items that are the widget going or lie inside it; true when
// any went.
bool DropItemsOf(std::vector<Widget*>& items, const Widget& gone) {
    const std::size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), [&gone](const Widget* item) { return gone.Contains(item); }),
                items.end());
    return items.size() != before;
}

}  // namespace

// ---------------------------------------------------------------- ModalExt

bool ModalExt::Load(LuaDataFile&) {
    // A dialog waits hidden until it is shown.
    widget_.Hide();
    widget_.Disable();
    // The dialog is hidden and disabled before the ParentExt check, so even a failed load leaves
    // it inert.
    if (!widget_.Get<ParentExt>()) {
        Log::Message("ModalExt should accompany a ParentExt for widget '%s'.", widget_.Name().c_str());
        return false;
    }
    return true;
}

void ModalExt::Show() {
    // Repeated calls do nothing, so an already shown dialog is not brought to the front or
    // refocused again.
    if (shown_) return;
    widget_.Show();
    widget_.Enable();
    if (Screen* screen = widget_.GetScreen()) {
        screen->BringToFront(&widget_);
        screen->SetFocus(&widget_);
    }
    shown_ = true;
}

void ModalExt::Close(int result) {
    if (!shown_) return;
    if (Screen* screen = widget_.GetScreen()) screen->RemoveFocus(&widget_);
    widget_.Hide();
    widget_.Disable();
    // Not shown before the handlers run, so that a handler may show the
    // dialog again.
    shown_ = false;
    // Copied so that a handler may connect or disconnect handlers during the call.
    const auto handlers = handlers_;
    for (const auto& entry : handlers)
        if (entry.second) entry.second(result);
    std::vector<std::function<void()>> due;
    // Swapped out first, so each close callback runs once. Callbacks registered while these run
    // wait for the next close.
    due.swap(whenClosed_);
    for (auto& callback : due) callback();
}

int ModalExt::OnResult(ResultHandler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    // Ids rise by one per call, so the returned id picks out just this handler for
    // DisconnectResult.
    return nextId_++;
}

void ModalExt::DisconnectResult(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const auto& e) { return e.first == id; }),
                    handlers_.end());
}

bool ModalExt::HandleEvent(const UIEvent& event) {
    // Escape closes with kCancel, which Close ignores when the dialog is not shown. Returning true
    // sinks every event the dialog receives, keyboard or not.
    if (event.kind == kKeyPress && event.raw.key == kKeyEscape) Close(kCancel);
    if (event.kind == kKeyPress && event.raw.key == kKeyEnter && accept_ && shown_) {
        const std::function<void()> accept = accept_;  // the action may rebind it
        accept();
    }
    return true;
}

// ---------------------------------------------------------------- ListBoxExt

bool ListBoxExt::Load(LuaDataFile& reader) {
    // Items are placed as children of the widget, so a list box without a ParentExt refuses to
    // load.
    ParentExt* parent = widget_.Get<ParentExt>();
    if (!parent) {
        Log::Message("Widget '%s' must have a ParentExt to have a usable ListBoxExt.", widget_.Name().c_str());
        return false;
    }
    reader.GetBoolean("horizontal", horizontal_);
    reader.GetBoolean("can_select", canSelect_);
    reader.GetPair("item_offset", itemOffset_.x, itemOffset_.y);
    reader.GetNumber("item_width", itemWidth_);
    reader.GetNumber("item_height", itemHeight_);
    // Items from the data file are added before the scroll bar is bound, each one laid out on the
    // way in. The final Layout sets the bar's range once the bar is known.
    for (const std::string& text : ReadNames(reader, "items")) AddTextItem(text, -1);
    std::string bar;
    if (reader.GetString("scrollbar", bar)) {
        Widget* found = parent->Find(bar);
        if (found && found->Get<ScrollBarExt>()) {
            scrollBar_ = found;
            // The bar's value becomes the index of the first shown item.
            found->Get<ScrollBarExt>()->OnValueChanged([this](Widget&, int value) { Scroll(value); });
        } else {
            Log::Warning("GUI: list box '%s' has no scroll bar '%s'", widget_.Name().c_str(), bar.c_str());
        }
    }
    Layout();
    return true;
}

std::unique_ptr<Widget> ListBoxExt::MakeItem() {
    auto item = std::make_unique<Widget>(widget_.GetScreen(), "ListBoxTextItem", &widget_);
    // A size of 0 stands for unset. The Add*Item callers then size the item themselves.
    item->SetSize(itemWidth_ > 0.0f ? itemWidth_ : 0.0f, itemHeight_ > 0.0f ? itemHeight_ : 0.0f);
    auto* button = static_cast<ButtonExt*>(item->AddExtension(std::make_unique<ButtonExt>(*item)));
    Widget* raw = item.get();
    // Press looks the item up in items_ again, so clicking an item already removed from the list
    // does nothing.
    button->AddClickHandler([this, raw](Widget&) { Press(*raw); });
    auto* sound = static_cast<SoundExt*>(item->AddExtension(std::make_unique<SoundExt>(*item)));
    sound->At(SoundExt::kEnter).patch = "gui_mouseover";
    return item;
}

Widget* ListBoxExt::AddTextItem(const std::string& text, int index) {
    std::unique_ptr<Widget> item = MakeItem();
    // This size replaces the one from MakeItem. Horizontal items are as wide as their tiny-style
    // text and as tall as the list; vertical ones are as wide as the list and 20 units tall.
    if (horizontal_) item->SetSize(MeasureWidgetText(TextExt::kTiny, text), widget_.Height());
    else item->SetSize(widget_.Width(), 20.0f);
    auto* label = static_cast<TextExt*>(item->AddExtension(std::make_unique<TextExt>(*item)));
    if (horizontal_) label->SetStyle(TextExt::kTiny);
    label->SetText(text);
    label->SetHoverColour(0xFFAAAA10);
    return AddItem(std::move(item), index);
}

Widget* ListBoxExt::AddObjectItem(Object* object, int index) {
    std::unique_ptr<Widget> item = MakeItem();
    auto* shown = static_cast<ObjectExt*>(item->AddExtension(std::make_unique<ObjectExt>(*item)));
    shown->SetObject(object);
    // Unset item sizes fall back to the object's own size, or to 0 without an object.
    const float w = itemWidth_ > 0.0f ? itemWidth_ : (object ? object->Width() : 0.0f);
    const float h = itemHeight_ > 0.0f ? itemHeight_ : (object ? object->Height() : 0.0f);
    item->SetSize(w, h);
    return AddItem(std::move(item), index);
}

Widget* ListBoxExt::AddItem(std::unique_ptr<Widget> widget, int index) {
    if (!widget) {
        Log::Message("Adding NULL widget to ListBoxExt '%s'", widget_.Name().c_str());
        return nullptr;
    }
    ParentExt* parent = widget_.Get<ParentExt>();
    if (!parent) return nullptr;  // the widget goes with the pointer
    // The hit region covers the item's whole size as the caller set it.
    widget->SetHitRegion(Vector2(0.0f, 0.0f), Vector2(widget->Width(), widget->Height()));
    // The child always goes last among the parent's children; only items_ follows index. A
    // negative or too large index appends.
    Widget* item = parent->AddChildNow(std::move(widget), parent->Children().size());
    if (index < 0 || index >= Count()) items_.push_back(item);
    else items_.insert(items_.begin() + index, item);
    Layout();
    return item;
}

void ListBoxExt::RemoveItem(int index) {
    if (index < 0 || index >= Count()) return;
    Widget* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    // The item may be the one whose click runs now: it goes at the next
    // update and is hidden till then.
    item->Hide();
    if (ParentExt* parent = widget_.Get<ParentExt>()) parent->RemoveChild(item);
    Layout();
}

void ListBoxExt::Clear() {
    while (Count() > 0) RemoveItem(0);
    // RemoveItem leaves the selection alone, so it is reset here along with the scroll position.
    selected_ = -1;
    first_ = 0;
}

void ListBoxExt::ForgetDescendant(const Widget& gone) {
    // Pointers into the departing subtree are dropped, so later layouts touch only live widgets.
    const bool itemsGone = DropItemsOf(items_, gone);
    const bool barGone = scrollBar_ && gone.Contains(scrollBar_);
    if (barGone) scrollBar_ = nullptr;
    if (barGone || itemsGone) Layout();
}

Widget* ListBoxExt::Item(int index) const {
    if (index < 0 || index >= Count()) {
        // Logs and returns null for an out-of-range index. ItemObject and ItemText turn that into
        // null and an empty string.
        Log::Message("ListBoxExt index %d out of bounds %d", index, Count());
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)];
}

Object* ListBoxExt::ItemObject(int index) const {
    Widget* item = Item(index);
    ObjectExt* shown = item ? item->Get<ObjectExt>() : nullptr;
    return shown ? shown->GetObject() : nullptr;
}

std::string ListBoxExt::ItemText(int index) const {
    Widget* item = Item(index);
    TextExt* text = item ? item->Get<TextExt>() : nullptr;
    return text ? text->Text() : std::string();
}

void ListBoxExt::Press(Widget& item) {
    const auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    const int index = static_cast<int>(it - items_.begin());
    // Selection handlers fire only when selecting is allowed and the index changes. The pressed
    // handlers below fire on every press.
    if (canSelect_ && index != selected_) {
        selected_ = std::min(index, Count() - 1);
        const auto handlers = selectionChanged_;
        for (const auto& handler : handlers) handler(widget_, index);
    }
    const auto pressed = pressed_;
    for (const auto& entry : pressed) entry.second(item, index);
}

void ListBoxExt::SetItemPressedHandler(const void* owner, ItemHandler handler) {
    for (auto& entry : pressed_)
        if (owner && entry.first == owner) {
            entry.second = std::move(handler);
            return;
        }
    pressed_.emplace_back(owner, std::move(handler));
}

void ListBoxExt::Scroll(int value) {
    // Out-of-range values are ignored, leaving first_ as it was.
    if (value < 0 || value >= Count()) return;
    first_ = value;
    Layout();
}

void ListBoxExt::Layout() {
    // Guards against re-entry: SetRange below can change the bar's value, whose handler calls
    // Scroll and so Layout again.
    if (layingOut_) return;
    layingOut_ = true;
    const int count = Count();
    // first_ is kept inside the item list, or set to 0 for an empty list.
    first_ = count > 0 ? std::clamp(first_, 0, count - 1) : 0;
    const float extent = horizontal_ ? widget_.Width() : widget_.Height();
    float sum = 0.0f;
    last_ = first_ - 1;
    // Items are counted while the running total has not passed the extent, so the item that
    // crosses it is still shown. With extent 60 and items 20 tall, the sums 20, 40, 60 and 80 give
    // four items shown from first_.
    for (int i = first_; i < count && sum <= extent; ++i) {
        const Widget* item = items_[static_cast<std::size_t>(i)];
        sum += horizontal_ ? item->Width() : item->Height();
        last_ = i;
    }
    if (scrollBar_) {
        if (last_ - first_ + 1 < count) {
            scrollBar_->Show();
            // The range ends at the item count minus the shown count. Ten items with four shown
            // give 0..6, the last first_ that still fills the view.
            if (ScrollBarExt* bar = scrollBar_->Get<ScrollBarExt>()) bar->SetRange(0, count + first_ - last_ - 1);
        } else {
            scrollBar_->Hide();
        }
    }
    // Shown items are stacked from item_offset along the list's direction; the others are hidden.
    Vector2 at = itemOffset_;
    for (int i = 0; i < count; ++i) {
        Widget* item = items_[static_cast<std::size_t>(i)];
        if (i < first_ || i > last_) {
            item->Hide();
            continue;
        }
        item->Show();
        item->SetPosition(at);
        if (horizontal_) at.x += item->Width();
        else at.y += item->Height();
    }
    layingOut_ = false;
}

// ---------------------------------------------------------------- ScrollBarExt

namespace {

// Keeps the scroller on its track and turns its place into the value.
class ScrollerHandler : public DragExt::DragHandler {
public:
    explicit ScrollerHandler(ScrollBarExt& bar) : bar_(bar) {}

    void OnDrag(Vector2& position, float dx, float dy) override {
        const Vector2 off = bar_.ScrollerOffset();
        // The track ends are relative to the bar and are moved by the scroller offset into the
        // scroller's coordinates. The position is then clamped to their bounding box.
        const Vector2 a = bar_.TrackStart() + off, b = bar_.TrackEnd() + off;
        position = position + Vector2(dx, dy);
        position.x = std::clamp(position.x, std::min(a.x, b.x), std::max(a.x, b.x));
        position.y = std::clamp(position.y, std::min(a.y, b.y), std::max(a.y, b.y));
        const int start = bar_.RangeStart(), end = bar_.RangeEnd();
        if (end == start) {
            bar_.SetValue(start);
        } else {
            // The nearest step: span × (t + 0.5 / span) + start.
            const float t = bar_.Fraction(position - off);
            const float span = static_cast<float>(end - start);
            bar_.SetValue(static_cast<int>(span * t + 0.5f + static_cast<float>(start)));
        }
        if (DragExt::DragHandler* extra = bar_.ExtraDragHandler()) {
            // The extra handler gets a copy, so it sees the clamped position but cannot change
            // where the scroller goes.
            Vector2 copy = position;
            extra->OnDrag(copy, dx, dy);
        }
    }
    void OnDragStart(const Vector2& point) override {
        if (DragExt::DragHandler* extra = bar_.ExtraDragHandler()) extra->OnDragStart(point);
    }
    void OnDragEnd(Vector2& position) override {
        if (DragExt::DragHandler* extra = bar_.ExtraDragHandler()) {
            Vector2 copy = position;
            extra->OnDragEnd(copy);
        }
    }

private:
    ScrollBarExt& bar_;
};

}  // namespace

bool ScrollBarExt::Load(LuaDataFile& reader) {
    reader.GetNumber("range_start", start_);
    reader.GetNumber("range_end", end_);
    // An end below start is raised to start, so the range is never inverted.
    end_ = std::max(end_, start_);
    // Track end points are fractions of the bar's size, clamped to 0..1.
    auto clamp01 = [](Vector2 v) { return Vector2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)); };
    if (reader.GetPair("start_point", startPoint_.x, startPoint_.y)) startPoint_ = clamp01(startPoint_);
    if (reader.GetPair("end_point", endPoint_.x, endPoint_.y)) endPoint_ = clamp01(endPoint_);
    reader.GetPair("scroller_offset", scrollerOffset_.x, scrollerOffset_.y);
    std::string name;
    auto child = [&](const char* key) -> Widget* {
        // Cleared on each call, so a warning names only the child just asked for.
        name.clear();
        if (!reader.GetString(key, name)) return nullptr;
        Widget* found = FindChild(widget_, name);
        if (!found) Log::Warning("GUI: scroll bar '%s' has no child '%s'", widget_.Name().c_str(), name.c_str());
        return found;
    };
    up_ = child("up_button");
    down_ = child("down_button");
    scroller_ = child("scroller");
    if (up_ && up_->Get<ButtonExt>()) up_->Get<ButtonExt>()->AddClickHandler([this](Widget&) { StepUp(); });
    if (down_ && down_->Get<ButtonExt>()) down_->Get<ButtonExt>()->AddClickHandler([this](Widget&) { StepDown(); });
    if (scroller_) {
        DragExt* drag = scroller_->Get<DragExt>();
        // A scroller without a DragExt is given one. Its handler is then replaced with one
        // tracking this bar.
        if (!drag) drag = static_cast<DragExt*>(scroller_->AddExtension(std::make_unique<DragExt>(*scroller_)));
        drag->SetHandler(std::make_unique<ScrollerHandler>(*this));
    }
    value_ = std::clamp(value_, start_, end_);
    // Places the scroller at the loaded value before the first update.
    Update(0.0f);
    return true;
}

void ScrollBarExt::ForgetDescendant(const Widget& gone) {
    for (Widget** held : {&up_, &down_, &scroller_})
        if (*held && gone.Contains(*held)) *held = nullptr;
}

Vector2 ScrollBarExt::TrackStart() const {
    return Vector2(widget_.Width() * startPoint_.x, widget_.Height() * startPoint_.y);
}

Vector2 ScrollBarExt::TrackEnd() const { return Vector2(widget_.Width() * endPoint_.x, widget_.Height() * endPoint_.y); }

float ScrollBarExt::Fraction(const Vector2& relative) const {
    const Vector2 a = TrackStart(), b = TrackEnd();
    const Vector2 d = b - a;
    const float length2 = d.x * d.x + d.y * d.y;
    if (length2 <= 0.0f) return 0.0f;
    const Vector2 p = relative - a;
    // Projects the point onto the track and clamps the result. For a track from (0, 0) to (0,
    // 100), the point (5, 25) gives 25 × 100 / 10000 = 0.25. A zero-length track gives 0.
    return std::clamp((p.x * d.x + p.y * d.y) / length2, 0.0f, 1.0f);
}

void ScrollBarExt::SetValue(int value) {
    value = std::clamp(value, start_, end_);
    // An unchanged value calls no handlers.
    if (value == value_) return;
    value_ = value;
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(widget_, value_);
}

void ScrollBarExt::SetRange(int start, int end) {
    start_ = start;
    end_ = std::max(end, start);
    // Clamps the current value into the new range; handlers are called only if the value moved.
    SetValue(value_);
}

// A tenth of a short range is less than one: the buttons still move by one.
void ScrollBarExt::StepUp() {
    // Moves by step_ of the range, truncated. With range 0..5, a step of 0.1 and value 2, the
    // result 2.5 truncates to 2, so the value goes to 3 instead.
    const int next = static_cast<int>(static_cast<float>(end_ - start_) * step_ + static_cast<float>(value_));
    SetValue(next == value_ ? value_ + 1 : next);
}

void ScrollBarExt::StepDown() {
    const int next = static_cast<int>(static_cast<float>(value_) - static_cast<float>(end_ - start_) * step_);
    SetValue(next == value_ ? value_ - 1 : next);
}

bool ScrollBarExt::HandleEvent(const UIEvent& event) {
    // Clicks on the buttons and the scroller rise to the bar unsunk; only a
    // click on the bar itself moves the value there.
    if (event.kind != kClick || event.target != &widget_) return false;
    const float t = Fraction(event.Point() - widget_.AbsolutePosition());
    // Unlike dragging, a click truncates to the step below: t = 0.99 on a range of 0..10 gives 9.
    SetValue(static_cast<int>(static_cast<float>(start_) + static_cast<float>(end_ - start_) * t));
    return true;
}

void ScrollBarExt::Update(float) {
    if (!scroller_) return;
    DragExt* drag = scroller_->Get<DragExt>();
    // While a drag is in progress, the drag handler places the scroller and Update leaves it
    // alone.
    if (drag && drag->IsDragging()) return;
    Vector2 at = TrackStart();
    if (end_ != start_) {
        // The scroller sits at the value's fraction of the track: value 3 on a range of 0..12 puts
        // it a quarter of the way along.
        const float t = static_cast<float>(value_ - start_) / static_cast<float>(end_ - start_);
        at = at + (TrackEnd() - TrackStart()) * t;
    }
    scroller_->SetPosition(at + scrollerOffset_);
}

// ---------------------------------------------------------------- RadialExt

bool RadialExt::Load(LuaDataFile& reader) {
    reader.GetNumber("radius", radius_);
    ParentExt* parent = widget_.Get<ParentExt>();
    if (!parent) {
        Log::Message("RadialExt '%s' must have a parentext to work properly.", widget_.Name().c_str());
        return false;
    }
    for (const std::string& name : ReadNames(reader, "items")) {
        if (Widget* item = parent->Find(name)) items_.push_back(item);
        else Log::Warning("GUI: radial menu '%s' has no item '%s'", widget_.Name().c_str(), name.c_str());
    }
    Layout();
    return true;
}

void RadialExt::ForgetDescendant(const Widget& gone) {
    if (DropItemsOf(items_, gone)) Layout();
}

void RadialExt::Layout() {
    // Angles are spaced by the count of all items, hidden ones included. Hidden items take no
    // angle, so the visible ones start at angle 0 on the positive x axis. Each item is centred on
    // a circle around the widget's origin.
    const float n = static_cast<float>(items_.size());
    int k = 0;
    for (Widget* item : items_) {
        if (item->Hidden()) continue;
        // With four items all visible, they sit at 0, 90, 180 and 270 degrees.
        const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(k) / n;
        const Vector2 centre(radius_ * std::cos(angle), radius_ * std::sin(angle));
        item->SetPosition(centre - Vector2(item->Width() * 0.5f, item->Height() * 0.5f));
        ++k;
    }
}

void RadialExt::SetItemEnabled(Widget* item, bool enabled) {
    if (!item) return;
    // An item is enabled by showing it, and the others then move around the circle.
    item->SetVisible(enabled);
    Layout();
}

void RadialExt::SetAllEnabled(bool enabled) {
    // Only visibility changes here; positions keep their last layout.
    for (Widget* item : items_) item->SetVisible(enabled);
}

// ---------------------------------------------------------------- RadioExt

bool RadioExt::Load(LuaDataFile& reader) {
    ParentExt* parent = widget_.Get<ParentExt>();
    if (!parent) {
        Log::Message("RadioExt '%s' must have a parentext to work properly.", widget_.Name().c_str());
        return false;
    }
    for (const std::string& name : ReadNames(reader, "items")) {
        Widget* item = parent->Find(name);
        ButtonExt* button = item ? item->Get<ButtonExt>() : nullptr;
        // Names without a widget or a ButtonExt are skipped silently. The captured index is the
        // item's place among the accepted buttons.
        if (!button) continue;
        const int index = static_cast<int>(items_.size());
        items_.push_back(item);
        button->AddClickHandler([this, index](Widget&) { Select(index); });
    }
    // A group with no buttons fails to load.
    if (items_.empty()) {
        Log::Message("RadioExt: no radio buttons");
        return false;
    }
    unsigned index = 0;
    reader.GetNumber("index", index);
    // An index past the last button is logged, but the load still succeeds with no button
    // selected.
    if (index >= items_.size()) {
        Log::Message("RadioExt: index (%ud) is greater than the number of radio buttons (%ud), fool.", index,
                     static_cast<unsigned>(items_.size()));
        return true;
    }
    Select(static_cast<int>(index));
    return true;
}

void RadioExt::ForgetDescendant(const Widget& gone) {
    // Slots are nulled rather than erased, so the indices captured by click handlers stay correct.
    for (Widget*& item : items_)
        if (item && gone.Contains(item)) item = nullptr;
}

void RadioExt::Select(int index) {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (ButtonExt* button = items_[i] ? items_[i]->Get<ButtonExt>() : nullptr)
            button->SetSelected(static_cast<int>(i) == index);
    const auto handlers = handlers_;
    // Handlers run on every Select, even when the index is unchanged.
    for (const auto& handler : handlers) handler(index);
}

// ---------------------------------------------------------------- TooltipExt

bool TooltipExt::Load(LuaDataFile& reader) {
    // The tooltip starts hidden; ShowAt or ShowFor bring it up.
    widget_.Hide();
    if (!widget_.Get<ParentExt>()) {
        Log::Message("TooltipExt must have a widget with a ParentExt to work properly.");
        return false;
    }
    reader.GetNumber("waittime", waitTime_);
    reader.GetNumber("lifetime", lifeTime_);
    reader.GetPair("offset", offset_.x, offset_.y);
    reader.GetString("header_widget", header_);
    reader.GetString("body_widget", body_);
    return true;
}

void TooltipExt::KeepOnScreen() {
    Screen* screen = widget_.GetScreen();
    if (!screen) return;
    const Vector2 bounds = screen->Bounds();
    Vector2 at = widget_.Position();
    // A tooltip running past the right or bottom bound flips to the other side of its anchor by
    // its own size. A bound of 0 is treated as unknown.
    if (bounds.x > 0.0f && at.x + widget_.Width() > bounds.x) at.x -= widget_.Width();
    if (bounds.y > 0.0f && at.y + widget_.Height() > bounds.y) at.y -= widget_.Height();
    widget_.SetPosition(at);
}

void TooltipExt::ShowAt(const Vector2& point) {
    active_ = true;
    // ShowAt restarts the timer but leaves the tooltip hidden. Update shows it once waitTime_ has
    // passed.
    time_ = 0.0f;
    holdFor_ = 0.0f;
    widget_.SetPosition(point + offset_);
    KeepOnScreen();
}

void TooltipExt::ShowFor(const Vector2& point, float seconds) {
    ShowAt(point);
    // ShowFor shows the tooltip at once and keeps it for seconds instead of the lifetime.
    holdFor_ = seconds;
    widget_.Show();
}

void TooltipExt::SetChildText(const std::string& child, const std::string& text) {
    Widget* found = FindChild(widget_, child);
    TextExt* label = found ? found->Get<TextExt>() : nullptr;
    if (!label) return;
    label->SetText(text);
    // The size follows the text, so the tooltip refits after each change.
    Fit();
}

void TooltipExt::SetHeader(const std::string& text) { SetChildText(header_, text); }
void TooltipExt::SetBody(const std::string& text) { SetChildText(body_, text); }

void TooltipExt::Fit() {
    ParentExt* parent = widget_.Get<ParentExt>();
    if (!parent) return;
    // The size is the bounding box of the children, measured from the tooltip's origin. With no
    // children, or no positive extent, the size stays as it was.
    float right = 0.0f, bottom = 0.0f;
    for (const auto& child : parent->Children()) {
        right = std::max(right, child->Position().x + child->Width());
        bottom = std::max(bottom, child->Position().y + child->Height());
    }
    if (right > 0.0f && bottom > 0.0f) {
        widget_.SetSize(right, bottom);
        widget_.SetHitRegion(Vector2(0.0f, 0.0f), Vector2(right, bottom));
    }
    ObjectExt* shown = widget_.Get<ObjectExt>();
    if (Object* picture = shown ? shown->GetObject() : nullptr) {
        Vector2 scale = picture->Scale();
        // A zero scale counts as 1. The picture is then stretched by the widget's size over the
        // picture's size.
        if (scale.x == 0.0f && scale.y == 0.0f) scale = Vector2(1.0f, 1.0f);
        if (picture->Width() > 0.0f && picture->Height() > 0.0f)
            picture->SetScale(Vector2(scale.x * widget_.Width() / picture->Width(),
                                      scale.y * widget_.Height() / picture->Height()));
    }
    KeepOnScreen();
}

void TooltipExt::Update(float dt) {
    if (!active_) return;
    time_ += dt;
    const float life = holdFor_ > 0.0f ? holdFor_ : lifeTime_;
    // With a wait of 0.5 and a life of 3, the tooltip is shown from 0.5 s and stopped at 3 s. A
    // life of 0 keeps it shown until Stop.
    if (time_ >= waitTime_ && (life == 0.0f || time_ < life)) widget_.Show();
    if (life > 0.0f && time_ >= life) Stop();
}

void TooltipExt::Stop() {
    active_ = false;
    time_ = 0.0f;
    holdFor_ = 0.0f;
    widget_.Hide();
}

void TooltipExt::Draw(GraphicsEngine& engine, const Vector2& origin) {
    const float w = widget_.Width(), h = widget_.Height();
    const std::uint32_t white = 0xFFFFFFFF;
    // Draws a one-unit white outline around the widget, corner to corner.
    engine.DrawLine(origin, origin + Vector2(w, 0.0f), white, 1.0f);
    engine.DrawLine(origin + Vector2(w, 0.0f), origin + Vector2(w, h), white, 1.0f);
    engine.DrawLine(origin + Vector2(w, h), origin + Vector2(0.0f, h), white, 1.0f);
    engine.DrawLine(origin + Vector2(0.0f, h), origin, white, 1.0f);
}

}  // namespace zubo
