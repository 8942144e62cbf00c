/*
 * Registers each extension instance, prototypes and copies alike, in the live-reference set for
 * its whole lifetime, and supplies the default idle update and point test.
 */
#include "objects/ObjectExtension.h"
#include "objects/LiveReferences.h"

namespace zubo {

ObjectExtensionBase::ObjectExtensionBase() { live_references::Add(this); }
ObjectExtensionBase::ObjectExtensionBase(const ObjectExtensionBase& other) : owner_(other.owner_) {
    live_references::Add(this);
}
ObjectExtensionBase::~ObjectExtensionBase() { live_references::Remove(this); }

void ObjectExtensionBase::IdleUpdate(float) {}

bool ObjectExtensionBase::ContainsPoint(const Vector2&) { return false; }

}  // namespace zubo
