#include "behaviours/EmotionExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void EmotionExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("emotion", settings_.emotion);
}

std::unique_ptr<ObjectExtensionBase> EmotionExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void EmotionExtension::Update(float) {}

void EmotionExtension::Save(LuaDataFile&) {}

void EmotionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
