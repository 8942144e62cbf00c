#pragma once
// The basic widget extensions: buttons, text, children, game objects shown
// in a widget, sounds and dragging.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/Widget.h"

namespace zubo {

class Object;
enum class TextStyle;

class ButtonExt : public WidgetExt {
public:
    static constexpr int kType = kButton;
    using ClickHandler = std::function<void(Widget&)>;

    using WidgetExt::WidgetExt;
    ~ButtonExt() override;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;

    void AddClickHandler(ClickHandler handler) { handlers_.push_back({nullptr, std::move(handler)}); }
    // The owner's one handler: binding again replaces what it bound before,
    // so that a mode binding its screen anew never runs a click twice.
    void SetClickHandler(const void* owner, ClickHandler handler);
    void ClearClickHandlers() { handlers_.clear(); }
    void SetSelected(bool selected);
    unsigned Mode() const { return mode_; }
    unsigned NumModes() const { return numModes_; }
    bool Autofocusing() const { return autofocusing_; }
    bool ClickPending() const { return clickPending_; }
    const std::string& CursorName() const { return cursor_; }
    // Runs the click now (the handlers, unless the widget is hidden or
    // disabled).
    void RunClick();

private:
    unsigned mode_ = 0;
    unsigned numModes_ = 1;
    bool autofocusing_ = false;
    bool clickPending_ = false;
    struct OwnedHandler {
        const void* owner;  // null: anyone's, never replaced
        ClickHandler handler;
    };
    std::vector<OwnedHandler> handlers_;
    std::string cursor_;
    // Cleared when the button goes while a deferred click waits.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TextExt : public WidgetExt {
public:
    static constexpr int kType = kText;
    enum Options : std::uint32_t { kCanEdit = 1, kMultiline = 2, kAutowrap = 4, kElasticHeight = 8 };
    // 3 is the title; "large" is the bold face at 22 px.
    enum Style { kRegular = 0, kTiny = 1, kBold = 2, kLarge = 4 };

    using WidgetExt::WidgetExt;
    ~TextExt() override;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;
    void Draw(GraphicsEngine& engine, const Vector2& origin) override;

    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    void SetColour(std::uint32_t colour);
    void SetHoverColour(std::uint32_t colour) { hoverColour_ = colour; }
    std::uint32_t Colour() const { return colour_; }
    std::uint32_t HoverColour() const { return hoverColour_; }
    std::uint32_t CurrentColour() const { return current_; }
    // Editing starts with the caret after the text.
    void StartEditing();
    void StopEditing();
    // The caret goes between the characters nearest the screen x.
    void PlaceCaretAt(float x);
    bool Editing() const { return editing_; }
    std::size_t Caret() const { return caret_; }
    void SetOptions(std::uint32_t options) { options_ = options; }
    std::uint32_t Options() const { return options_; }
    void SetStyle(int style) { style_ = style; }
    int GetStyle() const { return style_; }
    void SetMaxLength(unsigned pixels) { maxLength_ = pixels; }
    void SetCaretStyle(int style) { caretStyle_ = style; }
    // Another widget's text goes centred in its box (labels of buttons).
    void SetCentred(bool centred) { centred_ = centred; }

    // The printed width of text in this widget's face.
    float Measure(const std::string& text) const;
    // The edit filter's work on one event.
    void Edit(const UIEvent& event);
    // The first character a one-line edit box shows: a line longer than its
    // box scrolls sideways to keep the caret in view.
    std::size_t FirstShown() const { return scroll_; }

private:
    void EditKey(const UIEvent& event);
    bool ScrollsSideways() const;
    // Scrolls so that the caret is in the box.
    void FollowCaret();
    // How many characters from scroll_ fit in the box.
    std::size_t ShownCount() const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t scroll_ = 0;
    bool editing_ = false;
    int caretStyle_ = 1;
    std::uint32_t options_ = 0;
    unsigned maxLength_ = 0;
    int style_ = kRegular;
    bool centred_ = false;
    std::uint32_t colour_ = 0xFF000000;
    std::uint32_t hoverColour_ = 0xFF000000;
    std::uint32_t current_ = 0xFF000000;
    int filterId_ = 0;
};

class ParentExt : public WidgetExt {
public:
    static constexpr int kType = kParent;

    using WidgetExt::WidgetExt;
    ~ParentExt() override;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;
    void Draw(GraphicsEngine& engine, const Vector2& origin) override;
    void Update(float dt) override;

    // Loads the children with the file name for warnings.
    bool LoadChildren(LuaDataFile& reader, const std::string& source, int depth);
    // The child joins at the next update.
    void AddChild(std::unique_ptr<Widget> child);
    // Joins at once (list items are laid out right away).
    Widget* AddChildNow(std::unique_ptr<Widget> child, std::size_t index);
    // The child leaves (and is destroyed) at the next update.
    void RemoveChild(Widget* child);
    // Takes the child out and destroys it now.
    void DestroyChildNow(Widget* child);
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children_; }
    // Depth first: children's children before the child itself.
    Widget* Find(const std::string& name) const;
    Widget* ChildAt(const Vector2& relative) const;

private:
    std::vector<std::unique_ptr<Widget>> children_;
    std::vector<std::unique_ptr<Widget>> pendingAdd_;
    std::vector<Widget*> pendingRemove_;
};

class ObjectExt : public WidgetExt {
public:
    static constexpr int kType = kObject;

    using WidgetExt::WidgetExt;
    ~ObjectExt() override;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;
    void Draw(GraphicsEngine& engine, const Vector2& origin) override;
    void Update(float dt) override;

    void SetObject(Object* object);
    Object* GetObject() const { return object_; }
    void WhenMotionEnds(std::function<void()> callback) { waiting_.push_back(std::move(callback)); }
    bool Waiting() const { return !waiting_.empty(); }
    void PlayMotion(const std::string& name, bool loop, bool holdLastFrame);
    void PlayMirrored(const std::string& name, bool loop, bool holdLastFrame);
    // The hover look: "enter" held at its end when the cursor is over the
    // widget, else the default motion.
    void RefreshHover();
    bool HitRegion() const { return hitRegion_; }
    bool ContainsPoint(const Vector2& absolute) const;
    float Alpha() const { return alpha_; }

private:
    Object* object_ = nullptr;
    bool hitRegion_ = false;
    float alpha_ = 1.0f;
    std::vector<std::function<void()>> waiting_;
};

class SoundExt : public WidgetExt {
public:
    static constexpr int kType = kSound;
    struct Definition {
        std::string patch;
        bool looping = false;
        float volume = 0.0f;
        Vector2 position;
    };
    enum Slot { kEnter = 0, kLeave = 1, kClick = 2 };

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile& reader) override;
    bool HandleEvent(const UIEvent& event) override;

    Definition& At(Slot slot) { return sounds_[slot]; }

private:
    void Play(const Definition& sound);
    Definition sounds_[3];
};

class DragExt : public WidgetExt {
public:
    static constexpr int kType = kDrag;

    class DragHandler {
    public:
        virtual ~DragHandler() = default;
        // Moves the position (in: the widget's position) by the movement.
        virtual void OnDrag(Vector2& position, float dx, float dy) = 0;
        virtual void OnDragStart(const Vector2&) {}
        virtual void OnDragEnd(Vector2&) {}
    };

    using WidgetExt::WidgetExt;
    int GetType() const override { return kType; }
    bool Load(LuaDataFile&) override { return true; }
    bool HandleEvent(const UIEvent& event) override;

    void SetHandler(std::unique_ptr<DragHandler> handler) { handler_ = std::move(handler); }
    DragHandler* Handler() const { return handler_.get(); }
    bool IsDragging() const { return dragging_; }

private:
    std::unique_ptr<DragHandler> handler_;
    bool dragging_ = false;
};

// The printed width of text in the widgets' faces (the engine's measure; a
// fixed 8 pixels a character, 6 for tiny text, when there is no engine).
float MeasureWidgetText(int style, const std::string& text);

}  // namespace zubo
