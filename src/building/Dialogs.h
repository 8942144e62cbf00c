#pragma once
// The dialogs of the main menu and of the building modes. Each one joins
// with the widgets of its screen by name, so its look lives in the screen
// file; a screen without them shows nothing and its absent buttons cannot
// be clicked.

#include <memory>
#include <string>
#include <vector>

#include "building/LevelMap.h"
#include "gui/ModalDialog.h"

namespace zubo {

class Creator;
class GamePart;
class Object;
class ObjectManager;

// "Quit the game?": yes asks the world to quit, no closes.
class QuitDialog : public ModalDialog {
public:
    explicit QuitDialog(Screen& screen);
};

// The player's name: a new profile, or the one picked from the list.
class NewProfileDialog : public ModalDialog {
public:
    explicit NewProfileDialog(Screen& screen);

    void OnShow() override;
    void OnHide() override;

    // The edit box's text.
    std::string Name();
    void SetName(const std::string& name);
    // The name the dialog was last accepted with.
    const std::string& Accepted() const { return accepted_; }
    // Shown with an empty edit box: a profile is being made.
    bool NewMode() const { return newMode_; }

private:
    void Accept();

    ProxyWidget edit_;
    std::string accepted_;
    bool newMode_ = true;
};

// "Who is playing?": the list of profiles, a new one, or back.
class SelectProfileDialog : public ModalDialog {
public:
    explicit SelectProfileDialog(Screen& screen);

    // The list is cleared and filled with the names.
    void SetProfiles(const std::vector<std::string>& names);
    const std::string& Chosen() const { return chosen_; }
    NewProfileDialog& NewProfile() { return newProfile_; }

private:
    ProxyWidget list_;
    NewProfileDialog newProfile_;
    std::string chosen_;
};

// The level map: a profile's chapters as pages of level buttons, each
// showing its number and name in a frame that says won, open or locked.
// Picking a won or open level closes the map with OK; a locked one only
// tells the player why.
class LevelMapDialog : public ModalDialog {
public:
    explicit LevelMapDialog(Screen& screen);

    // Reads the profile as it stands and shows the page of the level it
    // plays now.
    void Open(const std::string& profile);
    void ShowPage(int page);
    int Page() const { return page_; }
    const LevelMap& Map() const { return map_; }
    const std::string& Profile() const { return profile_; }
    // The level picked, or the one "Play on!" plays.
    const std::string& Picked() const { return picked_; }
    // The level at the slot of the page shown: picked, or refused with the
    // reason on screen.
    void PickSlot(int slot);
    // The widget name of a level's button on its page ("LevelMapLevel1"...).
    static std::string SlotName(int slot);

private:
    void ShowSlot(int slot);

    LevelMap map_;
    std::string profile_;
    std::string picked_;
    std::string resume_;
    int page_ = 0;
};

// "Save the level as".
class SaveLevelDialog : public ModalDialog {
public:
    explicit SaveLevelDialog(Screen& screen);

    void SetName(const std::string& name);
    const std::string& Accepted() const { return accepted_; }

private:
    ProxyWidget edit_;
    std::string accepted_;
};

// "Open this level?"
class LoadConfirmDialog : public ModalDialog {
public:
    explicit LoadConfirmDialog(Screen& screen);
    void SetText(const std::string& text);

private:
    ProxyWidget text_;
};

// The levels to open; names are shown with blanks for underscores.
class LoadLevelDialog : public ModalDialog {
public:
    explicit LoadLevelDialog(Screen& screen);

    void SetLevels(const std::vector<std::string>& names);
    // The level chosen and confirmed, with its underscores; empty when none.
    const std::string& Selected() const { return selected_; }

private:
    ProxyWidget list_;
    LoadConfirmDialog confirm_;
    std::string selected_;
    std::vector<std::string> names_;  // as listed, one per item
};

// The in-game menu of every building mode. While it shows, the game is
// paused.
class GameMenuDialog : public ModalDialog {
public:
    GameMenuDialog(Screen& screen, Creator* creator);

    void OnShow() override;
    void OnHide() override;
    void SetCreator(Creator* creator);

    QuitDialog& Quit() { return quit_; }
    SaveLevelDialog& SaveLevel() { return saveLevel_; }
    LoadLevelDialog& LoadLevel() { return loadLevel_; }
    ModalDialog& ReturnToMainMenu() { return returnToMainMenu_; }
    ModalDialog& ReturnToMap() { return returnToMap_; }
    // "ReturnToMapDialogYes": a run stops first, then the main menu shows
    // the player's level map.
    void ConfirmReturnToMap();
    // "ReturnToMainMenuDialogYes": a run stops first, then the main menu.
    void ConfirmReturnToMainMenu();
    // "GameMenuHint": the level's hint in the message box.
    void ShowHint();

private:
    void ShowButtons();

    // The menu's buttons from the top, each at its place in the screen file.
    struct MenuButton {
        Widget* widget;
        float y;
    };
    std::vector<MenuButton> buttons_;
    Creator* creator_;
    QuitDialog quit_;
    SaveLevelDialog saveLevel_;
    LoadLevelDialog loadLevel_;
    ModalDialog returnToMainMenu_;
    ModalDialog returnToMap_;
};

// A picture out of a folder ("*.tga", "*.jpg" and "*.dds").
class ImageSelectDialog : public ModalDialog {
public:
    ImageSelectDialog(Screen& screen, const std::string& folder);
    const std::string& Selected() const { return selected_; }

private:
    ProxyWidget list_;
    ProxyWidget current_;
    std::string selected_;
};

// The level editor's level settings: its background and foreground.
class LevelPropertiesDialog : public ModalDialog {
public:
    LevelPropertiesDialog(Screen& screen, GamePart& level);
    ImageSelectDialog& Images() { return images_; }
    // The hint's edit box shows the level's hint.
    void OnShow() override;

private:
    GamePart& level_;
    ProxyWidget hint_;
    ImageSelectDialog images_;
    bool choosingBackground_ = true;
};

// The level editor's choice of a platform's look, one platform per
// picture of "DATA:Animations\Platforms\".
class PlatformPropertiesDialog : public ModalDialog {
public:
    PlatformPropertiesDialog(Screen& screen, ObjectManager& objects);
    // The platform the look goes to (none for an object that is no platform).
    void SetTarget(Object* object);
    Object* Target() const { return target_; }

private:
    void Apply();

    ProxyWidget list_;
    Object* target_ = nullptr;
};

}  // namespace zubo
