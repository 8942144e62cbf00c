#include "building/Toolbar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "gui/CompositeExts.h"
#include "gui/Screen.h"
#include "gui/WidgetExts.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

namespace zubo {

namespace {

// Room round a shelf icon, and the count's colour (the panels' cream).
constexpr float kCountMargin = 13.0f;
constexpr std::uint32_t kCountColour = 0xFFF6E7C1;

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The animation the "Contraption" widget shows, if any.
anim::Animation* GearsAnimation(Widget* widget, Object** owner = nullptr) {
    ObjectExt* shown = widget ? widget->Get<ObjectExt>() : nullptr;
    Object* gears = shown ? shown->GetObject() : nullptr;
    if (owner) *owner = gears;
    anim::MotionModel* model = gears ? gears->GetMotionModel() : nullptr;
    anim::Motion* motion = model ? model->GetCurrentMotion() : nullptr;
    return motion ? motion->CurrentAnimation() : nullptr;
}

// Turns the gear wheel beside the list as the scroll bar is dragged.
class MoveGearsDragHandler : public DragExt::DragHandler {
public:
    MoveGearsDragHandler(Screen& screen, const std::string& contraption) : contraption_(screen, contraption) {}
    void OnDrag(Vector2&, float dx, float dy) override {
        total_ += dx * dx + dy * dy;
        anim::Animation* animation = GearsAnimation(contraption_.Get());
        if (!animation || animation->FrameCount() == 0) return;
        const auto frame = static_cast<std::uint32_t>(static_cast<long long>(total_ * 0.05f) % animation->FrameCount());
        animation->SetCurrentFrameIndex(frame + 1);
    }

private:
    ProxyWidget contraption_;
    float total_ = 0.0f;
};

}  // namespace

void Toolbar::Attach(Screen& screen, const std::string& list, const std::string& contraption) {
    list_.Bind(screen, list);
    ListBoxExt* box = List();
    if (!box || !box->ScrollBar()) return;
    // The gears stand still on their first frame; only dragging turns them.
    Object* gears = nullptr;
    if (anim::Animation* animation = GearsAnimation(screen.FindWidget(contraption), &gears)) {
        animation->SetCurrentFrameIndex(1);
        gears->SetUpdate(false);
    }
    if (ScrollBarExt* bar = box->ScrollBar()->Get<ScrollBarExt>())
        bar->SetDragHandler(std::make_unique<MoveGearsDragHandler>(screen, contraption));
}

ListBoxExt* Toolbar::List() const {
    Widget* list = const_cast<ProxyWidget&>(list_).Get();
    return list ? list->Get<ListBoxExt>() : nullptr;
}

void Toolbar::Add(const std::string& blueprint, std::int32_t count) {
    auto it = entries_.find(blueprint);
    if (it != entries_.end()) {
        // An unlimited entry stays unlimited when a piece comes back.
        if (it->second != kUnlimited) ++it->second;
        Label(blueprint);
        return;
    }
    ListBoxExt* box = List();
    ObjectManager* manager = GetObjectManager();
    if (!box || !manager) {
        entries_[blueprint] = count;
        return;
    }
    Object* icon = manager->CreateObject(blueprint);
    if (!icon) return;
    if (auto* lighting = icon->Get<LightingExtension>()) lighting->SetSuppressed(true);
    anim::MotionModel* model = icon->GetMotionModel();
    if (model && model->GetMotion("toolbar")) model->SetDefaultMotion("toolbar");
    icon->Update(0.0f);
    // The icon's mask matches the toolbar look it now shows.
    if (auto* physics = icon->Get<PhysicsExtension>()) physics->RebuildMask();
    icon->SetScale(Vector2(1.0f, 1.0f));
    icon->EnablePhysics(false);
    // Large pieces shrink to fit the shelf, inside a margin that keeps the
    // count's corner clear; in the level they keep their size.
    const float room = box->Owner().Height() - 2.0f * kCountMargin;
    const float size = std::max(icon->Width(), icon->Height());
    if (room > 0.0f && size > room) icon->SetScale(Vector2(room / size, room / size));
    entries_[blueprint] = count;
    box->AddObjectItem(icon);
    Label(blueprint);
    icon->SetUpdate(false);
}

void Toolbar::Label(const std::string& blueprint) {
    ListBoxExt* box = List();
    const int index = ItemOf(blueprint);
    Widget* item = box && index >= 0 ? box->Item(index) : nullptr;
    if (!item) return;
    TextExt* text = item->Get<TextExt>();
    if (!text) {
        // The count sits in the slot's top left corner, light on the dark
        // shelf, where the icon's margin leaves it room.
        text = static_cast<TextExt*>(item->AddExtension(std::make_unique<TextExt>(*item)));
        text->SetColour(kCountColour);
        text->SetHoverColour(kCountColour);
    }
    // A piece without limit shows no count.
    text->SetText(Count(blueprint) == kUnlimited ? std::string() : "\xD7" + std::to_string(Count(blueprint)));
}

int Toolbar::ItemOf(const std::string& blueprint) const {
    ListBoxExt* box = List();
    if (!box) return -1;
    for (int i = 0; i < box->Count(); ++i) {
        Object* shown = box->ItemObject(i);
        if (shown && SameName(shown->GetBlueprintName(), blueprint)) return i;
    }
    return -1;
}

void Toolbar::Take(const std::string& blueprint) {
    auto it = entries_.find(blueprint);
    if (it == entries_.end() || it->second == kUnlimited) return;
    if (--it->second > 0) {
        Label(blueprint);
        return;
    }
    const int index = ItemOf(blueprint);
    if (index >= 0) RemoveItem(index);
    entries_.erase(it);
}

std::int32_t Toolbar::Count(const std::string& blueprint) const {
    auto it = entries_.find(blueprint);
    return it == entries_.end() ? 0 : it->second;
}

void Toolbar::Clear() {
    entries_.clear();
    if (ListBoxExt* box = List())
        while (box->Count() > 0) RemoveItem(box->Count() - 1);
}

void Toolbar::RemoveItem(int index) {
    ListBoxExt* box = List();
    Widget* item = box->Item(index);
    // The icon goes now; the item widget follows at the screen's next update.
    if (ObjectExt* shown = item ? item->Get<ObjectExt>() : nullptr) shown->SetObject(nullptr);
    box->RemoveItem(index);
}

Object* Toolbar::ItemObject(int index) const {
    ListBoxExt* box = List();
    return box && index >= 0 && index < box->Count() ? box->ItemObject(index) : nullptr;
}

}  // namespace zubo
