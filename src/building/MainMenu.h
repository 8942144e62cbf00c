#pragma once
// The main menu: the first screen, with the choice of profile. Its dialogs
// and buttons join with the menu screen's widgets.

#include <memory>

#include "building/Dialogs.h"
#include "world/GamePart.h"

namespace zubo {

class MainMenu : public GamePart {
public:
    explicit MainMenu(ObjectManager& objects);
    ~MainMenu() override;

    void DrawExtras(GraphicsEngine&, int) override {}
    void FrameHook() override {}
    void HandleInput(const RawInputEvent&) override {}

    // "StartButton": the profiles into the list, and the list shown; without
    // a level to play the player is told so.
    void Start();

    // The profile's level map; a level picked there is played.
    void ShowMap(const std::string& profile);

    QuitDialog& Quit() { return *quit_; }
    SelectProfileDialog& SelectProfile() { return *selectProfile_; }
    LevelMapDialog& Map() { return *map_; }

private:
    // Both buttons take the hover look the pointer gives them now.
    void RefreshButtons();
    // The building mode on the profile, at the level (or, with none, where
    // the profile stands).
    void Play(const std::string& profile, const std::string& level);

    std::unique_ptr<QuitDialog> quit_;
    std::unique_ptr<SelectProfileDialog> selectProfile_;
    std::unique_ptr<LevelMapDialog> map_;
};

}  // namespace zubo
