/*
 * Applies an explosion to a list of objects, each through its own extension: platforms get a
 * crater and planks that still live may break apart. The second form takes the current level's
 * objects in play, and does nothing outside a level.
 */
#include "behaviours/Explosion.h"

#include "behaviours/LevelContext.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/StretchingExtension.h"
#include "objects/Object.h"

namespace zubo {

void CreateExplosion(const std::vector<Object*>& objects, const Vector2& point, float radius) {
    // Breaking planks add pieces to the level: go over the list as it was.
    const std::vector<Object*> hit = objects;
    for (Object* object : hit) {
        if (!object) continue;
        // The platform test comes first, so an object with both extensions is only cratered.
        if (auto* platform = object->Get<PlatformExtension>()) {
            platform->Crater(point, radius);
        } else if (auto* plank = object->Get<StretchingExtension>()) {
            if (!object->Killed()) plank->BreakApart(point, radius);
        }
    }
}

void CreateExplosion(const Vector2& point, float radius) {
    if (LevelContext* level = CurrentLevel()) CreateExplosion(level->ObjectsInPlay(), point, radius);
}

}  // namespace zubo
