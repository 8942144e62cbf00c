#pragma once
// Can be eaten by the eaters its settings allow; eating it pushes the main
// character's mood.

#include <cstdint>
#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {

class EdibleExtension : public ObjectExtension<ExtensionType::kEdible> {
public:
    static constexpr std::size_t kMaxEmotionName = 9;

    struct Settings {
        bool eatenByWhale = false;
        bool eatenByHappy = false;
        bool eatenByScared = false;
        bool eatenByAngry = false;
        std::string emotionName;  // at most 9 characters
        std::int32_t emotionValue = 0;
    };

    // Reading the settings also clears the eating state.
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    // Script: whether it has been eaten.
    bool GetEaten() const { return eaten_; }
    bool InReach() const { return inReach_; }
    bool Targeted() const { return targeted_; }
    bool Caught() const { return caught_; }
    Object* Eater() const { return eater_; }
    void SetInReach() { inReach_ = true; }
    // Whether the settings let an object of this blueprint eat it.
    bool AllowsEater(const std::string& blueprint) const;

private:
    // The eater this edible waits for, while it is still in the level.
    Object* LiveEater() const;
    void DropTarget();

    Settings settings_;
    bool inReach_ = false;
    bool targeted_ = false;
    Object* eater_ = nullptr;
    bool caught_ = false;
    bool eaten_ = false;
};

}  // namespace zubo
