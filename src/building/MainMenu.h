#pragma once
// The main menu: the first screen, with the choice of profile. Its dialogs
// and buttons join with the menu screen's widgets.

#include "world/GamePart.h"

namespace zubo {

class MainMenu : public GamePart {
public:
    explicit MainMenu(ObjectManager& objects);

    void DrawExtras(GraphicsEngine&, int) override {}
    void FrameHook() override {}
    void HandleInput(const RawInputEvent&) override {}
};

}  // namespace zubo
