#include "objects/ObjectExtension.h"

namespace zubo {

void ObjectExtensionBase::IdleUpdate(float) {}

}  // namespace zubo
