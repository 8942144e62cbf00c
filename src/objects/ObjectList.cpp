/*
 * Holds one mode's objects as raw pointers that the object manager owns, kept sorted by drawing
 * index and then id. Additions and removals wait in queues until Flush, and every flush or clear
 * bumps the generation. Picking walks the list from the top down and drawing walks it from the
 * bottom up, and both consult the level editor extension's lock and selection.
 */
#include "objects/ObjectList.h"

#include <algorithm>

#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "objects/ObjectPicking.h"

namespace zubo {

void ObjectList::Flush() {
    ++generation_;
    objects_.insert(objects_.begin(), pendingAdditions_.begin(), pendingAdditions_.end());
    pendingAdditions_.clear();
    // Sorted whenever the order is off: after additions, and after an id
    // changed since the last flush (a level entry loaded into a listed
    // object).
    const auto before = [this](const Object* a, const Object* b) {
        const int ia = manager_.GetDrawingIndex(a->GetBlueprintName());
        const int ib = manager_.GetDrawingIndex(b->GetBlueprintName());
        if (ia != ib) return ia < ib;
        return a->Id() < b->Id();
    };
    // Example: a blueprint missing from the drawing order has index 0, so its objects sort below
    // every listed one, and two objects of index 2 go by id, 3 before 7.
    if (!std::is_sorted(objects_.begin(), objects_.end(), before))
        std::stable_sort(objects_.begin(), objects_.end(), before);
    std::vector<Object*> removals;
    // Swapping leaves the pending list empty again. Removals run after the merge, so an object
    // that is added and removed before one flush does not stay.
    removals.swap(pendingRemovals_);
    for (Object* object : removals) {
        auto it = std::find(objects_.begin(), objects_.end(), object);
        if (it != objects_.end()) objects_.erase(it);
    }
}

Object* ObjectList::GetObjectByID(std::int32_t id) const {
    for (Object* object : objects_)
        if (object->Id() == id) return object;
    // Objects added since the last flush are found too.
    for (Object* object : pendingAdditions_)
        if (object->Id() == id) return object;
    return nullptr;
}

Object* ObjectList::ObjectAt(const Vector2& point) const {
    Object* locked = nullptr;
    // Walks from the end, because the last object drawn is the topmost.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        Object* object = *it;
        if (!object->GetVisibility() || !ObjectContainsPoint(*object, point)) continue;
        const ObjectExtensionBase* editor = object->GetExtension(ExtensionType::kLevelEditor);
        if (!editor || !editor->Locked()) return object;
        locked = object;  // keep walking: an unlocked piece above wins
    }
    return locked;
}

void ObjectList::Draw(GraphicsEngine& engine, bool foreground, bool simulating, std::uint32_t levelColour) const {
    for (const Object* object : objects_) {
        float alpha = 1.0f;
        if (!simulating) {
            const ObjectExtensionBase* editor = object->GetExtension(ExtensionType::kLevelEditor);
            if (editor && !editor->Locked() && !editor->Selected()) alpha = 0.7f;
        }
        // Objects without a position extension count as foreground.
        const ObjectExtensionBase* position = object->GetExtension(ExtensionType::kPosition);
        const bool inForeground = position ? position->InForeground() : true;
        if (inForeground == foreground) object->Draw(engine, alpha, levelColour);
    }
}

void ObjectList::Clear() {
    // Flushed first, so that queued additions are deleted with the rest and no queued removal is
    // left over.
    Flush();
    for (Object* object : objects_)
        if (!object->GetExtension(ExtensionType::kEmotion)) manager_.DeleteObject(object);
    objects_.clear();
    ++generation_;
}

}  // namespace zubo
