#include "objects/ObjectExtension.h"

namespace zubo {

void ObjectExtensionBase::IdleUpdate(float) {}

bool ObjectExtensionBase::ContainsPoint(const Vector2&) { return false; }

}  // namespace zubo
