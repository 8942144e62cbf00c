#pragma once
// Marks an object as one of the main character's three mood objects.

#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {
class Message;

class EmotionExtension : public ObjectExtension<ExtensionType::kEmotion> {
public:
    struct Settings {
        std::string emotion;  // the mood this object stands for
    };

    EmotionExtension() = default;
    EmotionExtension(const EmotionExtension& other);
    EmotionExtension& operator=(const EmotionExtension&) = delete;
    // Instances on objects stop listening to the message router.
    ~EmotionExtension() override;

    void ReadSettings(LuaDataFile& reader) override;
    // The copy listens to the message router (prototypes never do).
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    bool IsListening() const { return listening_; }

    // Scares reach the mood objects through the message router.
    void OnMessage(const Message& message);

private:
    Settings settings_;
    bool changed_ = false;
    bool listening_ = false;
};

}  // namespace zubo
