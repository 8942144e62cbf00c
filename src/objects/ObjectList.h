#pragma once
// The objects of one game mode's level, in drawing order. Additions and
// removals wait until the next Flush, so lists can change while they are
// being walked.

#include <cstdint>
#include <vector>

#include "core/Vector2.h"

namespace zubo {

class GraphicsEngine;
class Object;
class ObjectManager;

class ObjectList {
public:
    explicit ObjectList(ObjectManager& manager) : manager_(manager) {}

    void AddObject(Object* object) { pendingAdditions_.push_back(object); }
    void RemoveObject(Object* object) { pendingRemovals_.push_back(object); }

    // Merges the additions (front, then a stable sort by drawing index and
    // id; the sort also runs without additions when an id changed), then
    // takes out the removals. Removal does not delete.
    void Flush();

    Object* GetObjectByID(std::int32_t id) const;
    const std::vector<Object*>& GetObjects() const { return objects_; }
    // Changes whenever the list may have changed (each flush and clear), so
    // that views of it can tell when to refresh.
    std::uint64_t Generation() const { return generation_; }
    const std::vector<Object*>& PendingAdditions() const { return pendingAdditions_; }

    // The topmost visible object under the point; locked pieces only when no
    // unlocked one is there (then the lowest of them).
    Object* ObjectAt(const Vector2& point) const;

    // Draws the objects whose drawing pass matches: pieces not locked and
    // not selected are faded while no simulation runs.
    void Draw(GraphicsEngine& engine, bool foreground, bool simulating, std::uint32_t levelColour) const;

    // Flushes, deletes every object without an EmotionExtension (the
    // emotion manager owns those) and empties the list.
    void Clear();

private:
    ObjectManager& manager_;
    std::vector<Object*> objects_;
    std::vector<Object*> pendingAdditions_;
    std::vector<Object*> pendingRemovals_;
    std::uint64_t generation_ = 0;
};

}  // namespace zubo
