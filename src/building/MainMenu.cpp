#include "building/MainMenu.h"

namespace zubo {

MainMenu::MainMenu(ObjectManager& objects) : GamePart(PartKind::MainMenu, "DATA:GUI\\MainMenu_Screen.lua", objects) {}

}  // namespace zubo
