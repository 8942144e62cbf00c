/*
 * Connects a mood object to the message router so that scares reach it, and plays the mood-change
 * effect once after its change flag is set. Only copies made by Instantiate listen. The destructor
 * removes a listener only when listening_ says one was added.
 */
#include "behaviours/EmotionExtension.h"

#include <algorithm>
#include <cstdint>

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "data/LuaDataFile.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"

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

// A scare within its radius of this body frightens Zubo, whichever of the
// three bodies hears it: the mood is one for all three.
void EmotionExtension::OnMessage(const Message& message) {
    Object* owner = GetOwner();
    // A body that is not updating ignores scares.
    if (!owner || !owner->Updating()) return;
    const ScareMessage* scare = message.As<ScareMessage>();
    if (!scare) return;
    const Vector2 offset = owner->GetPosition() - scare->position;
    // Comparing squared distances avoids a square root, and the edge counts as inside: radius 10
    // with an offset of (6, 8) gives 100, which is not above 100.
    if (offset.x * offset.x + offset.y * offset.y > scare->radius * scare->radius) return;
    LevelContext* level = CurrentLevel();
    EmotionManager* emotions = level ? level->Emotions() : nullptr;
    if (!emotions) return;
    // A negative amount frightens by nothing rather than by a huge count.
    emotions->ChangeEmotion(Emotion::kScared, static_cast<std::uint32_t>(std::max<std::int32_t>(scare->amount, 0)));
}

void EmotionExtension::Update(float) {
    // The flag is set by EmotionManager::Activate. One effect plays per change, and the flag is
    // cleared straight after.
    if (!changed_) return;
    if (Object* owner = GetOwner()) StartEffect("zubo/change_emotion", owner, owner->GetPosition());
    changed_ = false;
}

void EmotionExtension::Save(LuaDataFile&) {}

void EmotionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
