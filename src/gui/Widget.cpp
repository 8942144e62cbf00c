/*
 * Implements the widget: a named rectangle that hands its input, updates and drawing to its
 * extensions, and that builds itself from one table of a screen file. Load reads the plain fields,
 * warns about wrongly typed or unknown keys, then makes one extension per known "_ext" table in
 * the order WidgetExtKeys lists them; a parent extension loads child widgets in turn, one depth
 * deeper. Events, updates and draws each walk the extension list. A hidden or disabled widget
 * sinks no event, and a hidden one draws nothing. Focus changes go through the owning screen's
 * focus stack.
 */
#include "gui/Widget.h"

extern "C" {
#include <lua.h>
}

#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "gui/CompositeExts.h"
#include "gui/Screen.h"

namespace zubo {

// The array is indexed by the UIEventKind value, so its 14 names must stay in the order of kUINull
// through kFocusReturned; any value outside 0 to 13 gives "Unknown".
const char* UIEventName(int kind) {
    static const char* const names[] = {"UINull",      "UI Raw",     "KeyPress",    "Click",
                                        "Double Click", "Cursor Enter", "Cursor Motion", "Cursor Leave",
                                        "Drag Start",  "Drag Update", "Drag End",    "Gain Focus",
                                        "Lose Focus",  "Focus Returned"};
    if (kind < 0 || kind > kFocusReturned) return "Unknown";
    return names[kind];
}

Widget::Widget(Screen* owner, const std::string& name, Widget* parent)
    : owner_(owner), name_(name), parent_(parent) {}

Widget::~Widget() {
    // Extensions may reach the widget (and its children) while they go.
    while (!extensions_.empty()) extensions_.pop_back();
}

void Widget::SetSize(float width, float height) {
    width_ = width;
    height_ = height;
}

Vector2 Widget::AbsolutePosition() const {
    Vector2 at = position_;
    // Adds each ancestor's position to the widget's own: a child at (10, 5) inside a top-level
    // parent at (100, 50) is at (110, 55).
    for (const Widget* p = parent_; p; p = p->parent_) at = at + p->position_;
    return at;
}

bool Widget::Hits(const Vector2& p) const {
    // The test is inclusive on all four edges, in widget-relative coordinates, so the default
    // region of a 40 by 20 widget also hits the point (40, 20).
    return p.x >= hitTopLeft_.x && p.y >= hitTopLeft_.y && p.x <= hitBottomRight_.x &&
           p.y <= hitBottomRight_.y;
}

bool Widget::Contains(const Widget* other) const {
    // Walks up the parent chain from `other`, so a widget contains itself.
    for (const Widget* w = other; w; w = w->parent_)
        if (w == this) return true;
    return false;
}

WidgetExt* Widget::GetExtension(int type) const {
    for (const auto& ext : extensions_)
        if (ext->GetType() == type) return ext.get();
    return nullptr;
}

WidgetExt* Widget::AddExtension(std::unique_ptr<WidgetExt> extension) {
    if (!extension) return nullptr;
    // A second extension of a type already held is discarded with its unique_ptr, and the caller
    // gets the first one back.
    if (WidgetExt* existing = GetExtension(extension->GetType())) return existing;
    extensions_.push_back(std::move(extension));
    return extensions_.back().get();
}

bool Widget::HandleEvent(const UIEvent& event) {
    if (Disabled() || Hidden()) return false;
    // Every extension hears the event even after an earlier one has sunk it, because the call
    // stands before the `||` and is never skipped.
    bool sunk = false;
    // An extension may add another while it handles the event.
    for (std::size_t i = 0; i < extensions_.size(); ++i) sunk = extensions_[i]->HandleEvent(event) || sunk;
    return sunk;
}

void Widget::Update(float dt) {
    for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->Update(dt);
}

void Widget::Draw(GraphicsEngine& engine, const Vector2& origin) {
    if (Hidden()) return;
    const Vector2 at = origin + position_;
    // The children are drawn after every other extension, so child widgets appear over their
    // parent's own picture and text.
    WidgetExt* children = nullptr;
    for (const auto& ext : extensions_) {
        if (ext->GetType() == WidgetExt::kParent) {
            children = ext.get();
            continue;
        }
        ext->Draw(engine, at);
    }
    if (children) children->Draw(engine, at);
}

void Widget::SetFocused(bool focused) {
    if (!owner_) return;
    if (focused) {
        owner_->SetFocus(this);
    } else if (owner_->Focused() == this) {
        owner_->RemoveFocus(this);
    }
}

bool Widget::Validate() const {
    if (name_.empty()) {
        Log::Warning("Widget has empty name!");
        return false;
    }
    // Only an exact zero fails; negative sizes pass.
    if (width_ == 0.0f || height_ == 0.0f) {
        Log::Warning("Widget '%s' has empty dimension (%f by %f)", name_.c_str(), width_, height_);
        return false;
    }
    return true;
}

namespace {

// The kind of a field of the current table (the reader stands in it).
int FieldKind(LuaDataFile& reader, const std::string& key) {
    // Pushes the field and pops it again, leaving the reader's table on top; with no state, at the
    // globals or off a table it reports kNil.
    lua_State* L = reader.State();
    if (!L || reader.InGlobals() || !lua_istable(L, -1)) return LuaDataFile::kNil;
    lua_getfield(L, -1, key.c_str());
    int kind = LuaDataFile::kOther;
    switch (lua_type(L, -1)) {
    case LUA_TNIL: kind = LuaDataFile::kNil; break;
    case LUA_TNUMBER: kind = LuaDataFile::kNumber; break;
    case LUA_TSTRING: kind = LuaDataFile::kString; break;
    case LUA_TTABLE: kind = LuaDataFile::kTable; break;
    case LUA_TBOOLEAN: kind = LuaDataFile::kBoolean; break;
    default: break;
    }
    lua_pop(L, 1);
    return kind;
}

// Warns about every "..._ext" key of the current table that names no
// extension the toolkit knows.
void WarnUnknownExtensions(LuaDataFile& reader, const std::string& source, const std::string& widget) {
    lua_State* L = reader.State();
    if (!L || reader.InGlobals() || !lua_istable(L, -1)) return;
    lua_pushnil(L);
    // lua_next pops the key and pushes the next key and value; popping only the value leaves the
    // key for the next step. Only string keys are read with lua_tostring, so no key is converted
    // in place while the walk goes on.
    while (lua_next(L, -2) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string key = lua_tostring(L, -2);
            // The key must be longer than "_ext" itself, so a bare "_ext" is never checked.
            if (key.size() > 4 && key.compare(key.size() - 4, 4, "_ext") == 0) {
                bool known = false;
                for (const std::string& k : WidgetExtKeys()) known = known || k == key;
                if (!known)
                    Log::Warning("GUI: '%s': widget '%s' has an unknown extension '%s'; ignored",
                                 source.c_str(), widget.c_str(), key.c_str());
            }
        }
        lua_pop(L, 1);
    }
}

void WarnType(const std::string& source, const std::string& widget, const char* key, const char* wanted) {
    Log::Warning("GUI: '%s': widget '%s': \"%s\" should be %s; default kept", source.c_str(), widget.c_str(),
                 key, wanted);
}

}  // namespace

bool Widget::Load(LuaDataFile& reader, const std::string& source, int depth) {
    // The name is taken only when it is a string; any other non-nil type warns and keeps the name
    // given to the constructor.
    if (FieldKind(reader, "name") == LuaDataFile::kString) {
        reader.GetString("name", name_);
    } else if (FieldKind(reader, "name") != LuaDataFile::kNil) {
        WarnType(source, name_, "name", "a string");
    }
    bool flag = true;
    // The flag starts true, so a missing or non-boolean key leaves the widget enabled; only an
    // explicit false disables it. "visible" works the same way.
    if (reader.GetBoolean("enabled", flag) && !flag) flags_ |= kDisabled;
    flag = true;
    if (reader.GetBoolean("visible", flag) && !flag) flags_ |= kHidden;
    for (const char* key : {"width", "height"}) {
        const int kind = FieldKind(reader, key);
        if (kind != LuaDataFile::kNil && kind != LuaDataFile::kNumber) WarnType(source, name_, key, "a number");
    }
    reader.GetNumber("width", width_);
    reader.GetNumber("height", height_);
    float x = 0.0f, y = 0.0f;
    // relative_position scales the parent's size: (0.5, 0.25) under a 200 by 100 parent gives
    // (100, 25). Top-level widgets ignore it, and a "position" read next overrides it.
    if (parent_ && reader.GetPair("relative_position", x, y))
        position_ = Vector2(parent_->Width() * x, parent_->Height() * y);
    if (reader.GetPair("position", x, y)) position_ = Vector2(x, y);

    WarnUnknownExtensions(reader, source, name_);
    // Extensions are made in the order of WidgetExtKeys, so button_ext comes before object_ext;
    // this is also the order in which they hear events and draw.
    for (const std::string& key : WidgetExtKeys()) {
        const int kind = FieldKind(reader, key);
        if (kind == LuaDataFile::kNil) continue;
        if (kind != LuaDataFile::kTable) {
            WarnType(source, name_, key.c_str(), "a table");
            continue;
        }
        std::unique_ptr<WidgetExt> ext = MakeWidgetExt(key, *this);
        // A type already present is skipped, and a table the reader cannot enter adds nothing.
        if (!ext || GetExtension(ext->GetType())) continue;
        if (!reader.PushTable(key)) continue;
        WidgetExt* added = AddExtension(std::move(ext));
        if (added->GetType() == WidgetExt::kParent) {
            // Children are loaded with this widget's depth, which ParentExt compares with its
            // nesting limit and passes on one deeper.
            static_cast<ParentExt*>(added)->LoadChildren(reader, source, depth);
        } else {
            added->Load(reader);
        }
        reader.PopTable();
    }

    // The hit region is set only after the extensions, because object_ext may resize the widget to
    // its object; hit_top_left and hit_bottom_right then override the full-size default.
    hitTopLeft_ = Vector2(0.0f, 0.0f);
    hitBottomRight_ = Vector2(width_, height_);
    if (reader.GetPair("hit_top_left", x, y)) hitTopLeft_ = Vector2(x, y);
    if (reader.GetPair("hit_bottom_right", x, y)) hitBottomRight_ = Vector2(x, y);
    return true;
}

const std::vector<std::string>& WidgetExtKeys() {
    static const std::vector<std::string> keys = {
        "parent_ext", "button_ext", "text_ext",   "modal_ext",  "listbox_ext",  "scrollbar_ext",
        "drag_ext",   "radial_ext", "object_ext", "radio_ext",  "tooltip_ext", "sound_ext"};
    return keys;
}

std::unique_ptr<WidgetExt> MakeWidgetExt(const std::string& key, Widget& widget) {
    if (key == "parent_ext") return std::make_unique<ParentExt>(widget);
    if (key == "button_ext") return std::make_unique<ButtonExt>(widget);
    if (key == "text_ext") return std::make_unique<TextExt>(widget);
    if (key == "modal_ext") return std::make_unique<ModalExt>(widget);
    if (key == "listbox_ext") return std::make_unique<ListBoxExt>(widget);
    if (key == "scrollbar_ext") return std::make_unique<ScrollBarExt>(widget);
    if (key == "drag_ext") return std::make_unique<DragExt>(widget);
    if (key == "radial_ext") return std::make_unique<RadialExt>(widget);
    if (key == "object_ext") return std::make_unique<ObjectExt>(widget);
    if (key == "radio_ext") return std::make_unique<RadioExt>(widget);
    if (key == "tooltip_ext") return std::make_unique<TooltipExt>(widget);
    if (key == "sound_ext") return std::make_unique<SoundExt>(widget);
    return nullptr;
}

}  // namespace zubo
