#pragma once
// Whether a point lies on an object, as the pointer picks objects.

#include "core/Vector2.h"

namespace zubo {

class Object;

bool ObjectContainsPoint(const Object& object, const Vector2& point);

}  // namespace zubo
