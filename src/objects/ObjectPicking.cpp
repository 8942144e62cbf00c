#include "objects/ObjectPicking.h"

#include "objects/Object.h"
#include "physics/ObjectCollisions.h"

namespace zubo {

bool ObjectContainsPoint(const Object& object, const Vector2& point) {
    return PointOnObject(object, point);
}

}  // namespace zubo
