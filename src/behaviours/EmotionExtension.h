#pragma once
// Marks an object as one of the main character's three mood objects.

#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {

class EmotionExtension : public ObjectExtension<ExtensionType::kEmotion> {
public:
    struct Settings {
        std::string emotion;  // the mood this object stands for
    };

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

private:
    Settings settings_;
    bool changed_ = false;
};

}  // namespace zubo
