#include "behaviours/EmotionExtension.h"

#include "data/LuaDataFile.h"
#include "objects/MessageRouter.h"

namespace zubo {

void EmotionExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("emotion", settings_.emotion);
}

EmotionExtension::EmotionExtension(const EmotionExtension& other)
    : ObjectExtension(other), settings_(other.settings_), changed_(other.changed_) {}

EmotionExtension::~EmotionExtension() {
    if (listening_) {
        if (MessageRouter* router = GetMessageRouter()) router->RemoveListener(&EmotionExtension::OnMessage, this);
    }
}

std::unique_ptr<ObjectExtensionBase> EmotionExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (MessageRouter* router = GetMessageRouter()) {
        router->AddListener(&EmotionExtension::OnMessage, copy.get());
        copy->listening_ = true;
    }
    return copy;
}

// The scare rule comes with the mood rules of the main character.
void EmotionExtension::OnMessage(const Message&) {}

void EmotionExtension::Update(float) {}

void EmotionExtension::Save(LuaDataFile&) {}

void EmotionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
