/*
 * Drives the main menu through a chain of dialogs. Start leads to the profile list, an accepted
 * profile opens its level map, and a level accepted there goes to Play, each step made by the
 * result handler of the dialog before it. Every handler first refreshes the hover look of both
 * buttons, whatever the result.
 */
#include "building/MainMenu.h"

#include "building/Profile.h"
#include "graphics/GraphicsEngine.h"
#include "world/World.h"

namespace zubo {

MainMenu::MainMenu(ObjectManager& objects) : GamePart(PartKind::MainMenu, "DATA:GUI\\MainMenu_Screen.lua", objects) {
    Screen& screen = GetScreen();
    quit_ = std::make_unique<QuitDialog>(screen);
    selectProfile_ = std::make_unique<SelectProfileDialog>(screen);
    map_ = std::make_unique<LevelMapDialog>(screen);
    BindClick(screen, "StartButton", [this](Widget&) { Start(); });
    BindClick(screen, "QuitButton", [this](Widget&) { quit_->Show(); });
    quit_->SetResultHandler([this](int) { RefreshButtons(); });
    selectProfile_->SetResultHandler([this](int result) {
        RefreshButtons();
        if (result == ModalExt::kOk) ShowMap(selectProfile_->Chosen());
    });
    map_->SetResultHandler([this](int result) {
        RefreshButtons();
        if (result == ModalExt::kOk) Play(map_->Profile(), map_->Picked());
    });
}

MainMenu::~MainMenu() = default;

void MainMenu::Start() {
    // An empty level order stops here, so neither the profile list nor the map is shown when there
    // is no level.
    if (ReadLevelOrder().empty()) {
        GetScreen().ShowMessage("There are no levels to play yet.");
        return;
    }
    selectProfile_->SetProfiles(ListProfiles());
    selectProfile_->Show();
}

void MainMenu::RefreshButtons() {
    for (const char* name : {"StartButton", "QuitButton"})
        if (Widget* button = GetScreen().FindWidget(name))
            if (ObjectExt* shown = button->Get<ObjectExt>()) shown->RefreshHover();
}

void MainMenu::ShowMap(const std::string& profile) { map_->Open(profile); }

void MainMenu::Play(const std::string& profile, const std::string& level) {
    // Loading is set and screen drawing stopped before one frame is rendered and the builder is
    // entered. If the world's current mode is then no longer this menu, the method returns with
    // both left as they are. Otherwise, or with no world, both are undone.
    SetLoading(true);
    GetScreen().SetDrawing(false);
    if (World* world = GetWorld()) {
        if (GraphicsEngine* engine = GetGraphicsEngine()) engine->RenderFrame();
        world->EnterBuilder(profile, level);
        if (world->CurrentMode() != this) return;
    }
    // No building mode came: the menu stays.
    SetLoading(false);
    GetScreen().SetDrawing(true);
}

}  // namespace zubo
