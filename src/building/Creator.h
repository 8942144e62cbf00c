#pragma once
// The building modes: the player's builder and the level editor. Both load
// levels the same way and keep a toolbar; they differ in what a loaded level
// becomes (the builder takes the player's pieces out into the toolbar, the
// editor offers every piece) and in saving (only the editor saves).

#include <memory>
#include <string>
#include <vector>

#include "building/Dialogs.h"
#include "building/Profile.h"
#include "building/Toolbar.h"
#include "world/EditingMode.h"

namespace zubo {

class Creator : public EditingMode {
public:
    Creator(PartKind kind, const std::string& screenFile, ObjectManager& objects);
    ~Creator() override;

    // Shows the loading picture, clears the level and reads
    // "LEVELS:Game/" + name + ".lua"; then the mode's own step, the level
    // screen's "OnInit" and the build music. False on a wrong version, a
    // missing Properties or Objects table, or a refused name.
    bool LoadLevel(const std::string& name) override;

    void ClearLevel() override;
    bool ActionInProgress() const override { return false; }
    void LevelWon() override {}

    void DrawExtras(GraphicsEngine& engine, int layer) override;
    void FrameHook() override;
    void HandleInput(const RawInputEvent& event) override;

    Toolbar& GetToolbar() { return toolbar_; }
    // The levels the game menu offers to open.
    virtual std::vector<std::string> GetLevelNames() const;
    // The in-game menu ("MenuButton" shows it).
    GameMenuDialog& GameMenu() { return *gameMenu_; }

protected:
    // What the loaded level becomes in this mode; false fails the load.
    virtual bool OnLevelLoaded() = 0;

private:
    Toolbar toolbar_;
    std::unique_ptr<GameMenuDialog> gameMenu_;
};

// The player's building mode.
class Builder : public Creator {
public:
    explicit Builder(ObjectManager& objects);

    // Reads the profile and loads its current level; true when a level
    // was loaded.
    bool LoadProfile(const std::string& profile) override;
    // The next level unlocks, the profile is saved and the next level loaded.
    void LevelWon() override;
    bool AllLevelsComplete() const override { return progress_.CompletedAll(); }
    // Only the unlocked levels.
    std::vector<std::string> GetLevelNames() const override;
    // Loads the current level of the profile or, when it fails, the next
    // candidates in turn; false (with a message) when none loads.
    bool LoadCurrentLevel();

    const Progression& Progress() const { return progress_; }

protected:
    // Every piece that is not locked leaves the level for the toolbar: the
    // level file holds the solution, the player gets its pieces.
    bool OnLevelLoaded() override;

private:
    Progression progress_;
};

// The level editor: the three moods of the main character placed at the
// start, every piece in the toolbar, and saving.
class LevelEditor : public Creator {
public:
    explicit LevelEditor(ObjectManager& objects);

    bool SaveLevel(const std::string& name) override;
    // Every level file of "LEVELS:Game/" but the level order.
    std::vector<std::string> GetLevelNames() const override;

    LevelPropertiesDialog& LevelProperties() { return *levelProperties_; }
    // The radial menu hands it the selected platform.
    PlatformPropertiesDialog& PlatformProperties() { return *platformProperties_; }

protected:
    bool OnLevelLoaded() override;

private:
    // Every blueprint of "DATA:AllObjects.lua", without limit.
    void FillToolbar();

    std::unique_ptr<LevelPropertiesDialog> levelProperties_;
    std::unique_ptr<PlatformPropertiesDialog> platformProperties_;
};

}  // namespace zubo
