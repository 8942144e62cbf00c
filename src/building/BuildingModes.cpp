#include "building/BuildingModes.h"

#include "building/Creator.h"
#include "building/MainMenu.h"
#include "objects/ObjectManager.h"

namespace zubo {

ModeFactory BuildingModeFactory() {
    ModeFactory factory;
    factory.mainMenu = []() -> std::unique_ptr<GamePart> {
        ObjectManager* objects = GetObjectManager();
        return objects ? std::make_unique<MainMenu>(*objects) : nullptr;
    };
    factory.builder = []() -> std::unique_ptr<EditingMode> {
        ObjectManager* objects = GetObjectManager();
        return objects ? std::make_unique<Builder>(*objects) : nullptr;
    };
    factory.levelEditor = []() -> std::unique_ptr<EditingMode> {
        ObjectManager* objects = GetObjectManager();
        return objects ? std::make_unique<LevelEditor>(*objects) : nullptr;
    };
    return factory;
}

}  // namespace zubo
