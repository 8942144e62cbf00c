#include "behaviours/ThwackerExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void ThwackerExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("length_forward", settings_.lengthForward);
    reader.GetNumber("radius", settings_.radius);
    reader.GetNumber("danger_frames_start", settings_.dangerFramesStart);
    reader.GetNumber("danger_frames_end", settings_.dangerFramesEnd);
    state_ = Waiting;
}

std::unique_ptr<ObjectExtensionBase> ThwackerExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void ThwackerExtension::Update(float) {}

void ThwackerExtension::Save(LuaDataFile&) {}

void ThwackerExtension::Load(LuaDataFile&) {}

}  // namespace zubo
