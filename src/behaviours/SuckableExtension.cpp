/*
 * Marks an object that suction devices may pull, and counts down the time since it was last
 * pulled.
 */
#include "behaviours/SuckableExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void SuckableExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("tolerance", settings_.tolerance);
}

std::unique_ptr<ObjectExtensionBase> SuckableExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->suckTimer_ = 0.0f;
    return copy;
}

void SuckableExtension::Update(float step) {
    // The countdown stops once it reaches zero or less. For example, with tolerance 0.5 and step
    // 0.3 it goes 0.2, then -0.1, then stops.
    if (suckTimer_ > 0.0f) suckTimer_ -= step;
}

void SuckableExtension::Save(LuaDataFile&) {}

void SuckableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
