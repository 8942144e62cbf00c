// Weak stand-ins for the mood manager's members that walkers call, so that
// the behaviours link before the mood manager itself is built in. Its real
// definitions replace these at link time; delete this file once they exist.

#include "behaviours/EmotionManager.h"

namespace zubo {

__attribute__((weak)) EmotionManager::EmotionManager(ObjectManager& objects, LevelContext* level)
    : objects_(objects), level_(level) {}

__attribute__((weak)) EmotionManager::~EmotionManager() = default;

__attribute__((weak)) void EmotionManager::RegisterEmotionObject(Object* object) {
    for (Object*& body : bodies_) {
        if (!body) {
            body = object;
            return;
        }
    }
}

__attribute__((weak)) Object* EmotionManager::GetCurrentObject() {
    return current_ >= 0 && current_ < 3 ? bodies_[current_] : nullptr;
}

__attribute__((weak)) float EmotionManager::GetEmotionLevel(int kind) const {
    if (kind < 0 || kind > 2 || threshold_ <= 0) return 0.0f;
    return static_cast<float>(counters_[kind]) / static_cast<float>(threshold_);
}

__attribute__((weak)) void EmotionManager::ChangeEmotion(int kind, std::uint32_t amount) {
    if (kind < 0 || kind > 2) return;
    counters_[kind] += amount;
}

}  // namespace zubo
