#pragma once
// Editor flags of an object: whether it can be rotated, dragged, picked and
// teleported, whether it is a mood object of the main character, and the
// sound played when it is selected.

#include <cstdint>
#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {

class LevelEditorExtension : public ObjectExtension<ExtensionType::kLevelEditor> {
public:
    struct Settings {
        std::int32_t rotateDivisions = 0;  // 0: no rotation
        bool stretchable = false;
        bool mainCharacter = false;
        bool immobile = false;
        bool locked = false;
        // A piece the player gets in the toolbar that the level's solution
        // does not need: choosing is part of the puzzle.
        bool spare = false;
        bool selected = false;
        bool teleportable = false;
        bool blocksItems = false;
        std::string selectSound;
    };

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    // The table "LevelEditor" with "immobile" and "locked" (and "spare"
    // when set).
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    bool Locked() const override { return settings_.locked; }
    bool Spare() const { return settings_.spare; }
    bool Selected() const override { return settings_.selected; }

    const Settings& GetSettings() const { return settings_; }
    Settings& GetSettings() { return settings_; }

private:
    Settings settings_;
};

}  // namespace zubo
