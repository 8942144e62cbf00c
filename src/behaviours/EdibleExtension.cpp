#include "behaviours/EdibleExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void EdibleExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("eaten_by_whale", settings_.eatenByWhale);
    reader.GetBoolean("eaten_by_happy", settings_.eatenByHappy);
    reader.GetBoolean("eaten_by_scared", settings_.eatenByScared);
    reader.GetBoolean("eaten_by_angry", settings_.eatenByAngry);
    char name[kMaxEmotionName + 1];
    if (reader.GetString("emotion_name", name, sizeof name)) settings_.emotionName = name;
    reader.GetNumber("emotion_value", settings_.emotionValue);
    inReach_ = false;
    targeted_ = false;
    eater_ = nullptr;
    caught_ = false;
    eaten_ = false;
}

std::unique_ptr<ObjectExtensionBase> EdibleExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void EdibleExtension::Update(float) {}

void EdibleExtension::Save(LuaDataFile&) {}

void EdibleExtension::Load(LuaDataFile&) {}

}  // namespace zubo
