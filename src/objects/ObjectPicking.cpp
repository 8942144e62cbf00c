#include "objects/ObjectPicking.h"

#include "objects/Object.h"
#include "physics/Collide.h"

namespace zubo {

bool ObjectContainsPoint(const Object& object, const Vector2& point) {
    // Through the physics extension when there is one, else on the body's mask.
    if (ObjectExtensionBase* physics = object.GetExtension(ExtensionType::kPhysics))
        return physics->ContainsPoint(point);
    return PointInBody(object.GetBody(), point);
}

}  // namespace zubo
