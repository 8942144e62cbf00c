#include "behaviours/EaterExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void EaterExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("excess_frames", settings_.excessFrames);
    reader.GetNumber("frames_to_eat", settings_.framesToEat);
    reader.GetNumber("length_forward", settings_.lengthForward);
    reader.GetNumber("radius", settings_.radius);
    countdown_ = settings_.framesToEat;
    ready_ = true;
    found_ = false;
}

std::unique_ptr<ObjectExtensionBase> EaterExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->swallowedPositions_.clear();
    return copy;
}

void EaterExtension::Update(float) {}

void EaterExtension::Save(LuaDataFile&) {}

void EaterExtension::Load(LuaDataFile&) {}

}  // namespace zubo
