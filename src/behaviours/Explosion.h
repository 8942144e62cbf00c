#pragma once
// An explosion in the level: every platform gets a crater, every other
// plank that still lives is tested for breaking apart.

#include <vector>

#include "core/Vector2.h"

namespace zubo {

class Object;

void CreateExplosion(const std::vector<Object*>& objects, const Vector2& point, float radius);
// The same over the objects in play of the current level (nothing outside one).
void CreateExplosion(const Vector2& point, float radius);

}  // namespace zubo
