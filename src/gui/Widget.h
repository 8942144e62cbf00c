#pragma once
// Widgets: named rectangles of a screen whose behaviour comes from their
// extensions (buttons, text, children, dialogs, lists and the rest). A
// widget's position is relative to its parent, or to the screen for
// top-level widgets; coordinates are those of the 1024 x 768 virtual screen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "gui/GuiManager.h"

namespace zubo {

class GraphicsEngine;
class LuaDataFile;
class Screen;
class Widget;

// What the screen makes of raw input.
enum UIEventKind {
    kUINull = 0,
    kUIRaw = 1,
    kKeyPress = 2,
    kClick = 3,
    kDoubleClick = 4,
    kCursorEnter = 5,
    kCursorMotion = 6,
    kCursorLeave = 7,
    kDragStart = 8,
    kDragUpdate = 9,
    kDragEnd = 10,
    kGainFocus = 11,
    kLoseFocus = 12,
    kFocusReturned = 13,
};

// The name the event log prints for a kind.
const char* UIEventName(int kind);

struct UIEvent {
    int kind = kUINull;
    Widget* target = nullptr;
    RawInputEvent raw;
    float dx = 0.0f, dy = 0.0f;

    // A mouse button went down (raw press or double click).
    bool IsPress() const { return raw.type == RawInputEvent::ButtonDown; }
    Vector2 Point() const { return Vector2(static_cast<float>(raw.x), static_cast<float>(raw.y)); }
};

// Base of every widget extension.
class WidgetExt {
public:
    enum Type {
        kButton = 1,
        kText = 2,
        kParent = 3,
        kModal = 4,
        kListBox = 5,
        kScrollBar = 6,
        kDrag = 7,
        kRadial = 8,
        kObject = 9,
        kSound = 11,
        kRadio = 12,
        kTooltip = 13,
    };

    explicit WidgetExt(Widget& widget) : widget_(widget) {}
    virtual ~WidgetExt() = default;
    WidgetExt(const WidgetExt&) = delete;
    WidgetExt& operator=(const WidgetExt&) = delete;

    virtual bool HandleEvent(const UIEvent&) { return false; }
    virtual int GetType() const = 0;
    virtual bool Load(LuaDataFile& reader) = 0;
    virtual void Draw(GraphicsEngine&, const Vector2& /*origin*/) {}
    virtual void Update(float) {}
    // A widget below this one (a child, or deeper) is about to be destroyed:
    // an extension that holds it, or a widget inside it, lets go of it now.
    virtual void ForgetDescendant(const Widget& /*gone*/) {}

    Widget& Owner() const { return widget_; }

protected:
    Widget& widget_;
};

class ParentExt;

class Widget {
public:
    enum Flags : std::uint32_t { kDisabled = 1, kHidden = 2 };

    Widget(Screen* owner, const std::string& name = std::string(), Widget* parent = nullptr);
    ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Reads a widget table (the reader stands in it). `source` names the file
    // in warnings; depth guards against tables that contain themselves.
    bool Load(LuaDataFile& reader, const std::string& source = std::string(), int depth = 0);
    // Whether the widget may join a screen: a name and a size.
    bool Validate() const;

    bool HandleEvent(const UIEvent& event);
    void Update(float dt);
    void Draw(GraphicsEngine& engine, const Vector2& origin);
    void SetFocused(bool focused);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    Screen* GetScreen() const { return owner_; }
    Widget* Parent() const { return parent_; }
    void SetParent(Widget* parent) { parent_ = parent; }

    std::uint32_t Flags() const { return flags_; }
    bool Hidden() const { return (flags_ & kHidden) != 0; }
    bool Disabled() const { return (flags_ & kDisabled) != 0; }
    void Show() { flags_ &= ~kHidden; }
    void Hide() { flags_ |= kHidden; }
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    void Enable() { flags_ &= ~kDisabled; }
    void Disable() { flags_ |= kDisabled; }
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }

    const Vector2& Position() const { return position_; }
    void SetPosition(const Vector2& position) { position_ = position; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetSize(float width, float height);
    const Vector2& HitTopLeft() const { return hitTopLeft_; }
    const Vector2& HitBottomRight() const { return hitBottomRight_; }
    void SetHitRegion(const Vector2& topLeft, const Vector2& bottomRight) {
        hitTopLeft_ = topLeft;
        hitBottomRight_ = bottomRight;
    }
    // The sum of the positions up the parent chain.
    Vector2 AbsolutePosition() const;
    // Whether the point (relative to the widget's position) hits it.
    bool Hits(const Vector2& relative) const;
    // This widget or one of its children (at any depth) is `other`.
    bool Contains(const Widget* other) const;

    WidgetExt* GetExtension(int type) const;
    template <class Ext>
    Ext* Get() const {
        return static_cast<Ext*>(GetExtension(Ext::kType));
    }
    // Adds the extension unless one of its type is there already; returns
    // the one the widget holds afterwards.
    WidgetExt* AddExtension(std::unique_ptr<WidgetExt> extension);
    const std::vector<std::unique_ptr<WidgetExt>>& Extensions() const { return extensions_; }

private:
    Screen* owner_;
    std::string name_;
    Widget* parent_;
    std::uint32_t flags_ = 0;
    Vector2 position_;
    float width_ = 0.0f, height_ = 0.0f;
    Vector2 hitTopLeft_, hitBottomRight_;
    std::vector<std::unique_ptr<WidgetExt>> extensions_;
};

// Makes the extension a screen key names, or none for an unknown key.
std::unique_ptr<WidgetExt> MakeWidgetExt(const std::string& key, Widget& widget);
// The screen keys of the extensions, in the order they are created.
const std::vector<std::string>& WidgetExtKeys();

}  // namespace zubo
