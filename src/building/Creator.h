#pragma once
// The building modes: the player's builder and the level editor. Both load
// levels the same way and keep a toolbar; they differ in what a loaded level
// becomes (the builder takes the player's pieces out into the toolbar, the
// editor offers every piece) and in saving (only the editor saves).

#include <string>

#include "building/Toolbar.h"
#include "world/EditingMode.h"

namespace zubo {

class Creator : public EditingMode {
public:
    Creator(PartKind kind, const std::string& screenFile, ObjectManager& objects);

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

protected:
    // What the loaded level becomes in this mode; false fails the load.
    virtual bool OnLevelLoaded() = 0;

private:
    Toolbar toolbar_;
};

// The player's building mode.
class Builder : public Creator {
public:
    explicit Builder(ObjectManager& objects);

protected:
    // Every piece that is not locked leaves the level for the toolbar: the
    // level file holds the solution, the player gets its pieces.
    bool OnLevelLoaded() override;
};

// The level editor: the three moods of the main character placed at the
// start, every piece in the toolbar, and saving.
class LevelEditor : public Creator {
public:
    explicit LevelEditor(ObjectManager& objects);

    bool SaveLevel(const std::string& name) override;

protected:
    bool OnLevelLoaded() override;

private:
    // Every blueprint of "DATA:AllObjects.lua", without limit.
    void FillToolbar();
};

}  // namespace zubo
