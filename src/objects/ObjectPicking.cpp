#include "objects/ObjectPicking.h"

#include "objects/Object.h"
#include "physics/Collide.h"

namespace zubo {

bool ObjectContainsPoint(const Object& object, const Vector2& point) {
    return PointInBody(object.GetBody(), point);
}

}  // namespace zubo
