/*
 * Builds the World's ModeFactory for this layer, whose lambdas create the main menu, the Builder
 * and the LevelEditor over the global ObjectManager and return null when there is none. The game
 * menu dialog is made on the given screen with no Creator behind it, unlike the one each Creator
 * holds for itself.
 */
#include "building/BuildingModes.h"

#include "building/Creator.h"
#include "building/Dialogs.h"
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
    factory.gameMenu = [](Screen& screen) -> std::unique_ptr<ModalDialog> {
        return std::make_unique<GameMenuDialog>(screen, nullptr);
    };
    return factory;
}

}  // namespace zubo
