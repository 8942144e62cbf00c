/*
 * Implements the widget extensions: buttons that cycle modes and run click handlers, text that
 * wraps, edits and scrolls sideways, parents that own, find and hit-test child widgets, objects
 * shown as animated pictures, sounds and dragging. Each extension hears the events its widget
 * passes on and asks the owning Screen for the pointer, filters, tooltips and sounds. A button
 * whose object has a "click" motion holds its handlers back until ObjectExt's Update sees the
 * animation finish and runs the callbacks WhenMotionEnds queued. Parents add and remove children
 * only in their Update, and tell the screen and the extensions up the tree before a child is
 * destroyed.
 */
#include "gui/WidgetExts.h"

#include <algorithm>
#include <cctype>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/KeyNames.h"
#include "gui/Screen.h"
#include "objects/Blueprint.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "objects/ObjectPicking.h"

namespace zubo {

namespace {

// Style 3 is the value TextExt::Load sets for a "title" style.
TextStyle FaceOf(int style) {
    switch (style) {
    case TextExt::kTiny: return TextStyle::Regular12;
    case 3: return TextStyle::Bold38;
    case TextExt::kLarge: return TextStyle::Bold22;
    default: return TextStyle::Regular16;  // bold prints as regular
    }
}

// Each channel is clamped to 0..1 and truncated to a byte, alpha in the top byte: r 1, g 0.5, b 0,
// a 1 gives 0xFF7F0000, since 0.5 * 255 = 127.5 truncates to 127.
std::uint32_t PackColour(float r, float g, float b, float a) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return static_cast<std::uint32_t>(v * 255.0f);
    };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Whether the widget is the one the screen finds under the pointer: one
// widget at a time, by the same hit test that sends enter and leave (a
// button's picture is larger than the button and overlaps its neighbours).
bool UnderPointer(const Widget& widget) {
    // The screen's own hit test at the last cursor decides, so only the topmost widget there
    // counts.
    Screen* screen = widget.GetScreen();
    return screen && screen->WidgetAt(screen->Cursor()) == &widget;
}

// Any missing link (no object, model or motion) gives null.
anim::Animation* TopAnimation(Object* object) {
    anim::MotionModel* model = object ? object->GetMotionModel() : nullptr;
    anim::Motion* motion = model ? model->GetCurrentMotion() : nullptr;
    return motion ? motion->CurrentAnimation() : nullptr;
}

}  // namespace

float MeasureWidgetText(int style, const std::string& text) {
    if (GraphicsEngine* engine = GetGraphicsEngine()) return engine->MeasureText(FaceOf(style), text);
    // Without a graphics engine the width is the longest line times a fixed width per character:
    // "ab\ncde" is 3 * 8 = 24, or 3 * 6 = 18 in the tiny style.
    const float perCharacter = style == TextExt::kTiny ? 6.0f : 8.0f;
    std::size_t widest = 0, run = 0;
    for (char c : text) {
        run = c == '\n' ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return perCharacter * static_cast<float>(widest);
}

// ---------------------------------------------------------------- ButtonExt

ButtonExt::~ButtonExt() { *alive_ = false; }

bool ButtonExt::Load(LuaDataFile& reader) {
    int modes = 1;
    // A missing key keeps the current mode count; fewer than one is raised to one with a warning.
    if (reader.GetNumber("num_modes", modes)) {
        // The mode arithmetic needs at least one mode.
        if (modes < 1) {
            Log::Warning("GUI: button '%s' has %d modes; it keeps one", widget_.Name().c_str(), modes);
            modes = 1;
        }
        numModes_ = static_cast<unsigned>(modes);
    }
    reader.GetBoolean("autofocusing", autofocusing_);
    reader.GetString("cursor", cursor_);
    return true;
}

// Selecting sets mode 1, or 0 when the button has no modes; deselecting sets mode 0.
void ButtonExt::SetSelected(bool selected) { mode_ = selected ? std::min(1u, numModes_) : 0; }

void ButtonExt::RunClick() {
    if (widget_.Disabled() || widget_.Hidden()) return;
    // Clearing the pending flag lets the next press wait for the click motion again.
    clickPending_ = false;
    if (autofocusing_) widget_.SetFocused(true);
    // A handler may add handlers; those hear the next click.
    const std::vector<OwnedHandler> handlers = handlers_;
    // The destructor sets the shared flag false; the local copy keeps it readable, so if a handler
    // destroys the button the loop stops before the next handler.
    std::shared_ptr<bool> alive = alive_;
    for (const OwnedHandler& entry : handlers) {
        if (!*alive) return;
        if (entry.handler) entry.handler(widget_);
    }
}

void ButtonExt::SetClickHandler(const void* owner, ClickHandler handler) {
    // Only a non-null owner replaces its own earlier handler; a null owner always adds a new
    // entry.
    for (OwnedHandler& entry : handlers_)
        if (owner && entry.owner == owner) {
            entry.handler = std::move(handler);
            return;
        }
    handlers_.push_back({owner, std::move(handler)});
}

bool ButtonExt::HandleEvent(const UIEvent& event) {
    // Focus coming back releases the focus an autofocusing click took; the event is always sunk.
    if (event.kind == kFocusReturned) {
        if (autofocusing_) widget_.SetFocused(false);
        return true;
    }
    // Only a button press counts, as a raw event or a double click; releases and every other kind
    // pass on.
    if (!event.IsPress() || (event.kind != kUIRaw && event.kind != kDoubleClick)) return false;
    // The mode cycles through the count: with 3 modes a press goes 0, 1, 2, then back to 0.
    mode_ = (mode_ + 1) % std::max(1u, numModes_);
    if (handlers_.empty()) return true;
    ObjectExt* shown = widget_.Get<ObjectExt>();
    Object* object = shown ? shown->GetObject() : nullptr;
    anim::MotionModel* model = object ? object->GetMotionModel() : nullptr;
    // The click waits for the press motion; without one there is nothing to
    // wait for.
    if (object && object->Updating() && model && model->GetMotion("click") && !clickPending_) {
        clickPending_ = true;
        std::weak_ptr<bool> alive = alive_;
        shown->WhenMotionEnds([this, alive] {
            if (auto a = alive.lock(); a && *a) RunClick();
        });
    } else {
        RunClick();
    }
    return true;
}

// ---------------------------------------------------------------- TextExt

TextExt::~TextExt() {
    // A text still being edited takes its filter off the screen so the filter never calls into a
    // destroyed extension.
    if (filterId_ && widget_.GetScreen()) widget_.GetScreen()->RemoveFilter(filterId_);
}

bool TextExt::Load(LuaDataFile& reader) {
    const std::pair<const char*, std::uint32_t> options[] = {
        {"can_edit", kCanEdit}, {"multiline", kMultiline}, {"autowrap", kAutowrap}, {"elastic_height", kElasticHeight}};
    for (const auto& [key, bit] : options) {
        bool on = false;
        // Each option changes only when its key is present, on or off as given.
        if (reader.GetBoolean(key, on)) options_ = on ? options_ | bit : options_ & ~bit;
    }
    int length = 0;
    // A non-positive max_length stores zero, which EditKey treats as no limit.
    if (reader.GetNumber("max_length", length)) maxLength_ = length > 0 ? static_cast<unsigned>(length) : 0;
    std::string style;
    if (reader.GetString("style", style)) {
        // Later matches win: "tiny title" ends as style 3, and "large bold" as kLarge.
        if (style.find("tiny") != std::string::npos) style_ = kTiny;
        if (style.find("bold") != std::string::npos) style_ = kBold;
        if (style.find("title") != std::string::npos) style_ = 3;
        if (style.find("large") != std::string::npos) style_ = kLarge;
    }
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
    reader.GetNumber("r", r);
    reader.GetNumber("g", g);
    reader.GetNumber("b", b);
    reader.GetNumber("alpha", a);
    colour_ = PackColour(r, g, b, a);
    // Our own keys: the hover colour and centred text.
    float hr = r, hg = g, hb = b, ha = a;
    // Each hover channel missing from the file takes the base value, and the hover alpha is always
    // the base alpha; with no hover key at all the hover colour is opaque black, 0xFF000000.
    bool hover = reader.GetNumber("hover_r", hr);
    hover = reader.GetNumber("hover_g", hg) || hover;
    hover = reader.GetNumber("hover_b", hb) || hover;
    hoverColour_ = hover ? PackColour(hr, hg, hb, ha) : 0xFF000000;
    std::string align;
    // Only "centre" or "center" centres the text; any other align value turns centring off.
    if (reader.GetString("align", align)) centred_ = align == "centre" || align == "center";
    current_ = colour_;
    std::string text;
    reader.GetString("text", text);
    SetText(text);
    return true;
}

float TextExt::Measure(const std::string& text) const { return MeasureWidgetText(style_, text); }

void TextExt::SetColour(std::uint32_t colour) {
    // When the base colour is on show, the new one shows at once; a hover colour on show stays
    // until the cursor leaves.
    if (current_ == colour_) current_ = colour;
    colour_ = colour;
}

void TextExt::SetText(const std::string& text) {
    // Text is kept as given when autowrap is off or the widget has no positive width.
    if (!(options_ & kAutowrap) || widget_.Width() <= 0.0f) {
        text_ = text;
    } else {
        std::string out, line;
        for (char c : text) {
            if (c == '\n') {
                out += line + '\n';
                line.clear();
                continue;
            }
            line += c;
            // A line breaks at its last blank once it measures the widget's width or more: at 8
            // per character and width 40, "ab cd ef" becomes "ab\ncd\nef".
            if (Measure(line) >= widget_.Width()) {
                const std::size_t blank = line.rfind(' ');
                if (blank != std::string::npos) {
                    out += line.substr(0, blank) + '\n';
                    line = line.substr(blank + 1);
                } else if (line.size() > 1) {
                    out += line.substr(0, line.size() - 1) + '\n';
                    line = line.substr(line.size() - 1);
                }
            }
        }
        text_ = out + line;
    }
    if (options_ & kElasticHeight) {
        const auto breaks = std::count(text_.begin(), text_.end(), '\n');
        // Elastic height fits the widget to the line count at 16 units per line (tiny) or 24, and
        // stretches the hit region's bottom right to the new size.
        widget_.SetSize(widget_.Width(), static_cast<float>(breaks + 1) * (style_ == kTiny ? 16.0f : 24.0f));
        widget_.SetHitRegion(widget_.HitTopLeft(), Vector2(widget_.Width(), widget_.Height()));
    }
    // Keeps the caret within the new text.
    caret_ = std::min(caret_, text_.size());
}

bool TextExt::HandleEvent(const UIEvent& event) {
    switch (event.kind) {
    case kClick:
        // A click starts editing only on editable text, or goes on with editing already under way,
        // and then moves the caret to the click.
        if (!editing_ && !(options_ & kCanEdit)) return false;
        if (!editing_) StartEditing();
        PlaceCaretAt(static_cast<float>(event.raw.x));
        return true;
    // Hover only recolours the text; enter and leave are not sunk.
    case kCursorEnter: current_ = hoverColour_; return false;
    case kCursorLeave: current_ = colour_; return false;
    case kGainFocus:
    // When focus arrives or comes back, the colour follows whether the pointer is over the widget
    // now, since it may have moved on or off while another widget held focus.
    case kFocusReturned: current_ = UnderPointer(widget_) ? hoverColour_ : colour_; return true;
    default: return false;
    }
}

void TextExt::PlaceCaretAt(float x) {
    // Before the first shown character whose middle lies right of the point.
    const float left = widget_.AbsolutePosition().x;
    // The caret goes before the first shown character whose middle lies right of x: with the text
    // at x = 100, 8 per character and "abc", a click at 113 passes the middles 104 and 112 and
    // stops before "c", at 2.
    const std::size_t first = std::min(scroll_, text_.size());
    caret_ = text_.size();
    float before = Measure(std::string());  // the shown text up to character i
    for (std::size_t i = first; i < text_.size(); ++i) {
        const float after = Measure(text_.substr(first, i + 1 - first));
        const float middle = left + (before + after) * 0.5f;
        if (x < middle) {
            caret_ = i;
            break;
        }
        before = after;
    }
    FollowCaret();
}

bool TextExt::ScrollsSideways() const {
    // Sideways scrolling applies only to editable, single-line, uncentred text with no line break.
    return (options_ & kCanEdit) && !(options_ & (kMultiline | kAutowrap)) && !centred_ &&
           text_.find('\n') == std::string::npos;
}

void TextExt::FollowCaret() {
    if (!editing_ || !ScrollsSideways()) {
        scroll_ = 0;
        return;
    }
    const float width = widget_.Width();
    // The first shown character never passes the caret, and moves right until the text from it to
    // the caret fits the widget's width.
    scroll_ = std::min({scroll_, caret_, text_.size()});
    while (scroll_ < caret_ && Measure(text_.substr(scroll_, caret_ - scroll_)) > width) ++scroll_;
}

std::size_t TextExt::ShownCount() const {
    const std::size_t first = std::min(scroll_, text_.size());
    if (!ScrollsSideways()) return text_.size() - first;
    // The longest run that fits, found by halving.
    std::size_t fits = 0, most = text_.size() - first;
    while (fits < most) {
        const std::size_t middle = (fits + most + 1) / 2;
        if (Measure(text_.substr(first, middle)) <= widget_.Width())
            fits = middle;
        else
            most = middle - 1;
    }
    return fits;
}

void TextExt::StartEditing() {
    // A name already there is edited from its end.
    caret_ = text_.size();
    editing_ = true;
    FollowCaret();
    Screen* screen = widget_.GetScreen();
    // The filter is added once; a non-zero id marks it as registered, and it lets the text see key
    // presses and presses anywhere on the screen.
    if (screen && !filterId_) filterId_ = screen->AddFilter([this](const UIEvent& e) { Edit(e); });
}

void TextExt::StopEditing() {
    editing_ = false;
    scroll_ = 0;
    if (filterId_ && widget_.GetScreen()) widget_.GetScreen()->RemoveFilter(filterId_);
    filterId_ = 0;
}

void TextExt::Edit(const UIEvent& event) {
    if (event.kind == kKeyPress) {
        EditKey(event);
        FollowCaret();
        return;
    }
    // A press on any other widget ends editing; presses on this widget keep it going.
    if (event.IsPress() && (event.kind == kUIRaw || event.kind == kDoubleClick) && event.target != &widget_)
        StopEditing();
}

void TextExt::EditKey(const UIEvent& event) {
    switch (event.raw.key) {
    case kKeyLeftArrow:
        if (caret_ > 0) --caret_;
        return;
    case kKeyRightArrow:
        if (caret_ < text_.size()) ++caret_;
        return;
    case kKeyHome: {
        // Home goes just after the previous line break: in "ab\ncd" with the caret at 4, the break
        // at 2 puts it at 3.
        const std::size_t lineBreak = caret_ == 0 ? std::string::npos : text_.rfind('\n', caret_ - 1);
        caret_ = lineBreak == std::string::npos ? 0 : lineBreak + 1;
        return;
    }
    case kKeyEnd: {
        // End goes to the next line break at or after the caret, or to the end of the text.
        const std::size_t lineBreak = text_.find('\n', caret_);
        caret_ = lineBreak == std::string::npos ? text_.size() : lineBreak;
        return;
    }
    case kKeyEnter:
        if (options_ & kMultiline) {
            text_.insert(caret_, 1, '\n');
            ++caret_;
        } else {
            // In single-line text Enter drops this widget's focus instead of adding a line.
            widget_.SetFocused(false);
        }
        return;
    case kKeyBackspace:
        if (caret_ > 0 && caret_ <= text_.size()) {
            text_.erase(caret_ - 1, 1);
            --caret_;
        }
        return;
    case kKeyDelete:
        if (caret_ < text_.size()) text_.erase(caret_, 1);
        return;
    default: break;
    }
    const char c = event.raw.character;
    // Any byte of 32 or more except 127 is inserted at the caret; control bytes are ignored.
    if (static_cast<unsigned char>(c) >= 32 && c != 127) {
        std::string longer = text_;
        longer.insert(std::min(caret_, text_.size()), 1, c);
        // The character joins only when there is no limit or the measured longer text stays under
        // max_length; otherwise it is dropped without notice.
        if (maxLength_ == 0 || Measure(longer) < static_cast<float>(maxLength_)) {
            text_ = longer;
            ++caret_;
        }
    }
}

namespace {
// A screen file may give a widget any size or place, infinite ones too:
// text is printed at whole pixels within what an int holds.
int Pixels(float value) {
    // Only NaN fails the self-comparison and prints at 0; other values, infinities too, are
    // clamped to plus or minus one million.
    if (!(value == value)) return 0;
    return static_cast<int>(std::max(-1.0e6f, std::min(1.0e6f, value)));
}
}  // namespace

void TextExt::Draw(GraphicsEngine& engine, const Vector2& origin) {
    float x = origin.x;
    // Centred text is shifted right by half of the space its width leaves in the widget.
    if (centred_) x += (widget_.Width() - Measure(text_)) * 0.5f;
    const int lines = static_cast<int>(std::count(text_.begin(), text_.end(), '\n')) + 1;
    float y = origin.y;
    if (centred_) {
        // The line heights per style used for vertical centring: 38 for style 3, 22 large, 12
        // tiny, 16 otherwise.
        const float lineHeight = style_ == 3 ? 38.0f : style_ == kLarge ? 22.0f : style_ == kTiny ? 12.0f : 16.0f;
        y += (widget_.Height() - lineHeight * static_cast<float>(lines)) * 0.5f;
    }
    // Lines of centred words are each centred on their own.
    if (centred_ && lines > 1 && !editing_) {
        const float lineHeight = style_ == 3 ? 38.0f : style_ == kLarge ? 22.0f : style_ == kTiny ? 12.0f : 16.0f;
        std::size_t start = 0;
        for (int line = 0; line < lines; ++line) {
            // The last line has no break, so its end falls back to the text's size.
            const std::size_t end = std::min(text_.find('\n', start), text_.size());
            const std::string words = text_.substr(start, end - start);
            const float lineX = origin.x + (widget_.Width() - Measure(words)) * 0.5f;
            engine.PrintText(FaceOf(style_), words, Pixels(lineX),
                             Pixels(y + lineHeight * static_cast<float>(line)),
                             Pixels(widget_.Width()), Pixels(widget_.Height()), current_);
            start = end + 1;
        }
        return;
    }
    const std::size_t first = std::min(scroll_, text_.size());
    const std::size_t shown = ShownCount();
    // The whole text is printed when all of it fits; otherwise only the slice from the first shown
    // character.
    engine.PrintText(FaceOf(style_), shown == text_.size() ? text_ : text_.substr(first, shown), Pixels(x),
                     Pixels(y), Pixels(widget_.Width()), Pixels(widget_.Height()),
                     current_);
    if (!editing_) return;
    const std::size_t caret = std::min(caret_, text_.size());
    // The caret's x is measured from the start of its line or from the first shown character,
    // whichever is later.
    const std::size_t lineStart = text_.rfind('\n', caret == 0 ? 0 : caret - 1);
    const std::size_t from =
        std::max(first, (lineStart == std::string::npos || caret == 0) ? std::size_t{0} : lineStart + 1);
    const float cx = origin.x + Measure(text_.substr(from, caret - from));
    // The caret's y moves down 20 units for each line break before it.
    const float cy = origin.y + 20.0f * static_cast<float>(std::count(text_.begin(), text_.begin() + caret, '\n'));
    const std::uint32_t colour = caretStyle_ == 2 ? 0x7700FF00 : 0xFF000000;
    engine.DrawLine(Vector2(cx, cy), Vector2(cx, cy + 20.0f), colour, 1.0f);
}

// ---------------------------------------------------------------- ParentExt

namespace {
// The deepest nesting of child tables LoadChildren accepts.
constexpr int kMaxNesting = 32;
}

ParentExt::~ParentExt() {
    while (!children_.empty()) children_.pop_back();
}

bool ParentExt::Load(LuaDataFile& reader) { return LoadChildren(reader, std::string(), 0); }

bool ParentExt::LoadChildren(LuaDataFile& reader, const std::string& source, int depth) {
    // A widget without a "children" table simply has no children.
    if (!reader.PushTable("children")) return true;
    // The table is popped before giving up so the reader stays at the widget's own table.
    if (depth >= kMaxNesting) {
        Log::Warning("GUI: '%s': widget '%s' nests children deeper than %d levels; they are dropped",
                     source.c_str(), widget_.Name().c_str(), kMaxNesting);
        reader.PopTable();
        return false;
    }
    if (reader.FirstElement()) {
        do {
            if (reader.TopKind() != LuaDataFile::kTable) {
                Log::Warning("GUI: '%s': a child of widget '%s' is not a table; skipped", source.c_str(),
                             widget_.Name().c_str());
                continue;
            }
            Screen* screen = widget_.GetScreen();
            // Past the screen's cap on widgets per load a child is skipped; with no screen there
            // is no cap.
            if (screen && !screen->TakeWidgetSlot()) continue;  // walked past, not built
            auto child = std::make_unique<Widget>(widget_.GetScreen(), std::string(), &widget_);
            child->Load(reader, source, depth + 1);
            // A child without a name or with a zero size is warned about and dropped.
            if (child->Validate()) children_.push_back(std::move(child));
            else
                Log::Warning("GUI: '%s': a child of widget '%s' is dropped", source.c_str(), widget_.Name().c_str());
        } while (reader.NextElement());
    }
    reader.EndElements();
    reader.PopTable();
    return true;
}

bool ParentExt::HandleEvent(const UIEvent& event) {
    // Focus gained or returned is passed to every child, and sunk; other kinds are left to the
    // parent's other extensions.
    if (event.kind != kGainFocus && event.kind != kFocusReturned) return false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->HandleEvent(event);
    return true;
}

void ParentExt::Draw(GraphicsEngine& engine, const Vector2& origin) {
    // Children are drawn last to first, so the first child ends on top, matching ChildAt, which
    // tests the first child first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->Draw(engine, origin);
}

void ParentExt::Update(float dt) {
    std::vector<Widget*> removals;
    // Removal requests made while children are destroyed or updated land in the emptied list and
    // wait for the next update.
    removals.swap(pendingRemove_);
    for (Widget* child : removals) DestroyChildNow(child);
    // New children join after the removals, at the end of the list, so they draw below the older
    // ones.
    for (auto& child : pendingAdd_) children_.push_back(std::move(child));
    pendingAdd_.clear();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Update(dt);
}

void ParentExt::AddChild(std::unique_ptr<Widget> child) {
    if (!child) return;
    child->SetParent(&widget_);
    pendingAdd_.push_back(std::move(child));
}

Widget* ParentExt::AddChildNow(std::unique_ptr<Widget> child, std::size_t index) {
    if (!child) return nullptr;
    child->SetParent(&widget_);
    // An index past the end appends the child.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    return children_[index].get();
}

void ParentExt::RemoveChild(Widget* child) {
    if (!child) return;
    // Removal waits for the next update, but the screen forgets the child at once so the pointer
    // and focus state stop naming it.
    if (std::find(pendingRemove_.begin(), pendingRemove_.end(), child) == pendingRemove_.end())
        pendingRemove_.push_back(child);
    if (Screen* screen = widget_.GetScreen()) screen->Forget(child);
}

void ParentExt::DestroyChildNow(Widget* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    if (Screen* screen = widget_.GetScreen()) screen->Forget(child);
    // Any queued removal of the same child is dropped, so it is not looked for again.
    pendingRemove_.erase(std::remove(pendingRemove_.begin(), pendingRemove_.end(), child), pendingRemove_.end());
    // The child is moved out first so it is still alive while every extension of this widget and
    // its ancestors lets go of it.
    std::unique_ptr<Widget> gone = std::move(*it);
    children_.erase(it);
    // List boxes, scroll bars and menus up the tree may hold it.
    for (Widget* holder = &widget_; holder; holder = holder->Parent())
        for (std::size_t i = 0; i < holder->Extensions().size(); ++i)
            holder->Extensions()[i]->ForgetDescendant(*gone);
    // Only after that is it destroyed, and the screen's generation bumped so proxies look their
    // widgets up again.
    gone.reset();
    if (Screen* screen = widget_.GetScreen()) screen->WidgetsDestroyed();
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
    // Names match ignoring ASCII case, and must be of equal length.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

Widget* ParentExt::Find(const std::string& name) const {
    for (const auto& child : children_) {
        // The search goes depth-first, and a child's descendants are searched before the child
        // itself, so a nested widget wins over an outer one of the same name.
        if (ParentExt* inner = child->Get<ParentExt>())
            if (Widget* found = inner->Find(name)) return found;
        if (SameName(child->Name(), name)) return child.get();
    }
    return nullptr;
}

Widget* ParentExt::ChildAt(const Vector2& relative) const {
    // Points are relative to the parent and shifted by each child's position; hidden children are
    // skipped, and a hit nested deeper wins over its parent.
    for (const auto& child : children_) {
        if (child->Hidden()) continue;
        const Vector2 p = relative - child->Position();
        if (ParentExt* inner = child->Get<ParentExt>())
            if (Widget* hit = inner->ChildAt(p)) return hit;
        if (!child->Hits(p)) continue;
        ObjectExt* shown = child->Get<ObjectExt>();
        // A child showing an object with hit_region set must also hit the object's own shape, not
        // only its rectangle.
        if (shown && shown->HitRegion() && !shown->ContainsPoint(child->AbsolutePosition() + p))
            continue;
        return child.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- ObjectExt

ObjectExt::~ObjectExt() { SetObject(nullptr); }

bool ObjectExt::Load(LuaDataFile& reader) {
    reader.GetBoolean("hit_region", hitRegion_);
    std::string blueprint;
    if (reader.GetString("object", blueprint) && !blueprint.empty()) {
        ObjectManager* manager = GetObjectManager();
        // Without an object manager nothing is created and nothing warned; a created object sets
        // the widget's size.
        Object* object = manager ? manager->CreateObject(blueprint) : nullptr;
        if (object) {
            SetObject(object);
            widget_.SetSize(object->Width(), object->Height());
        } else if (manager) {
            Log::Warning("GUI: widget '%s' cannot show the object '%s'", widget_.Name().c_str(), blueprint.c_str());
        }
    }
    reader.GetNumber("alpha", alpha_);
    return true;
}

void ObjectExt::SetObject(Object* object) {
    // Replacing an object deletes the old one through the manager; setting the same object again
    // keeps it.
    if (object_ && object_ != object) {
        if (ObjectManager* manager = GetObjectManager()) manager->DeleteObject(object_);
    }
    object_ = object;
    if (object_) {
        object_->EnablePhysics(false);
        object_->SetUpdate(true);
    }
}

void ObjectExt::Update(float dt) {
    if (!object_) return;
    // The object is kept centred on the widget's absolute centre before it updates.
    const Vector2 centre = widget_.AbsolutePosition() + Vector2(widget_.Width() * 0.5f, widget_.Height() * 0.5f);
    const Vector2 at = object_->GetPosition();
    if (at.x != centre.x || at.y != centre.y) object_->SetPosition(centre);
    object_->Update(dt);
    anim::MotionModel* model = object_->GetMotionModel();
    if (!waiting_.empty() && model && model->AnimationFinished()) {
        std::vector<std::function<void()>> due;
        // The queued callbacks run once, when the current animation has finished; callbacks queued
        // while they run wait for the next finish.
        due.swap(waiting_);
        for (auto& callback : due) callback();
    }
}

void ObjectExt::Draw(GraphicsEngine& engine, const Vector2& origin) {
    if (!object_) return;
    const Vector2 centre = origin + Vector2(widget_.Width() * 0.5f, widget_.Height() * 0.5f);
    const Vector2 at = object_->GetPosition();
    if (at.x != centre.x || at.y != centre.y) object_->SetPosition(centre);
    // A disabled button is greyed: dimmed and half seen through.
    if (widget_.Disabled())
        object_->Draw(engine, alpha_ * 0.45f, 0xFF8C8C8C);
    else
        object_->Draw(engine, alpha_, 0xFFFFFFFF);
}

void ObjectExt::PlayMotion(const std::string& name, bool loop, bool holdLastFrame) {
    anim::MotionModel* model = object_ ? object_->GetMotionModel() : nullptr;
    // Nothing plays when the motion is unknown or already the current one.
    if (!model || !model->GetMotion(name) || model->GetCurrentMotionName() == name) return;
    model->PushMotion(name, loop, holdLastFrame);
}

void ObjectExt::PlayMirrored(const std::string& name, bool loop, bool holdLastFrame) {
    anim::MotionModel* model = object_ ? object_->GetMotionModel() : nullptr;
    if (!model) return;
    anim::Animation* before = TopAnimation(object_);
    // The new motion starts at the mirrored point of the old one, so an "enter" cut off early
    // starts "exit" near its end: old frame 2 of 10 and 8 new frames give (7 * (1 - 3 / 10)) =
    // 4.9, truncated to 4, and index 5 is set.
    const float c = before ? static_cast<float>(before->CurrentFrame()) : 0.0f;
    const float d = before ? static_cast<float>(std::max(1u, before->FrameCount())) : 1.0f;
    model->ResetToDefault();
    PlayMotion(name, loop, holdLastFrame);
    anim::Animation* after = TopAnimation(object_);
    if (!after || after->FrameCount() == 0) return;
    const float e = static_cast<float>(after->FrameCount());
    const int frame = std::max(0, static_cast<int>((e - 1.0f) * (1.0f - (c + 1.0f) / d)));
    after->SetCurrentFrameIndex(static_cast<std::uint32_t>(frame) + 1);
}

void ObjectExt::RefreshHover() {
    anim::MotionModel* model = object_ ? object_->GetMotionModel() : nullptr;
    if (!model) return;
    model->ResetToDefault();
    Screen* screen = widget_.GetScreen();
    // Under the pointer the "enter" motion is set to its last frame, so the widget looks hovered
    // at once, and the screen is told it is hovered.
    if (UnderPointer(widget_)) {
        PlayMotion("enter", false, true);
        if (anim::Animation* a = TopAnimation(object_)) a->SetCurrentFrameIndex(a->FrameCount());
        if (screen) screen->SetHovered(&widget_);
    } else {
        PlayMotion("default", false, false);
    }
}

bool ObjectExt::HandleEvent(const UIEvent& event) {
    bool sunk = false;
    // Hover and focus reactions wait while callbacks are queued, so the "click" motion is not
    // replaced before it finishes.
    if (waiting_.empty() && object_) {
        Screen* screen = widget_.GetScreen();
        switch (event.kind) {
        case kCursorEnter: {
            PlayMirrored("enter", false, true);
            const Blueprint& blueprint = object_->GetBlueprint();
            if (screen) screen->ShowObjectTooltip(event.Point(), blueprint.helpTextHeader, blueprint.helpText);
            break;
        }
        case kCursorLeave:
            PlayMirrored("exit", false, false);
            if (screen && screen->TooltipShown()) screen->HideObjectTooltip();
            break;
        case kGainFocus:
        case kFocusReturned:
            RefreshHover();
            sunk = true;
            break;
        default: break;
        }
    }
    // Any press plays the "click" motion from the default state and distorts its last frame.
    if (object_ && event.IsPress() && (event.kind == kUIRaw || event.kind == kDoubleClick)) {
        if (anim::MotionModel* model = object_->GetMotionModel()) {
            model->ResetToDefault();
            PlayMotion("click", false, true);
            if (anim::Animation* a = TopAnimation(object_); a && a->FrameCount() > 0)
                a->AddDistortion(a->FrameCount() - 1, a->FrameCount() - 1, 5);
        }
    }
    return sunk;
}

bool ObjectExt::ContainsPoint(const Vector2& absolute) const {
    return object_ && ObjectContainsPoint(*object_, absolute);
}

// ---------------------------------------------------------------- SoundExt

bool SoundExt::Load(LuaDataFile& reader) {
    // The slots hold enter, leave and click in that order; a table without a "patch" leaves its
    // slot as it was.
    const char* keys[] = {"enter", "leave", "click"};
    for (int i = 0; i < 3; ++i) {
        if (!reader.PushTable(keys[i])) continue;
        Definition d;
        if (reader.GetString("patch", d.patch)) {
            reader.GetBoolean("looping", d.looping);
            reader.GetNumber("volume", d.volume);
            reader.GetPair("position", d.position.x, d.position.y);
            sounds_[i] = d;
        }
        reader.PopTable();
    }
    return true;
}

void SoundExt::Play(const Definition& sound) {
    if (sound.patch.empty()) return;
    if (Screen* screen = widget_.GetScreen()) screen->PlaySound(sound.patch, sound.looping, sound.volume, sound.position);
}

bool SoundExt::HandleEvent(const UIEvent& event) {
    // Sounds never sink an event, so the other extensions still act on it.
    if (event.kind == kClick) Play(sounds_[kClick]);
    else if (event.kind == kCursorEnter) Play(sounds_[kEnter]);
    else if (event.kind == kCursorLeave) Play(sounds_[kLeave]);
    return false;
}

// ---------------------------------------------------------------- DragExt

bool DragExt::HandleEvent(const UIEvent& event) {
    Vector2 position = widget_.Position();
    switch (event.kind) {
    case kDragStart:
        if (handler_) handler_->OnDragStart(event.Point());
        dragging_ = true;
        return true;
    case kDragUpdate:
        // Without a handler the widget moves by the drag's delta; with one, the handler is given
        // the position and the delta.
        if (handler_) handler_->OnDrag(position, event.dx, event.dy);
        else position = position + Vector2(event.dx, event.dy);
        widget_.SetPosition(position);
        return true;
    case kDragEnd:
        if (handler_) handler_->OnDragEnd(position);
        widget_.SetPosition(position);
        dragging_ = false;
        return true;
    default: return false;
    }
}

}  // namespace zubo
