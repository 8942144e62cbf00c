#pragma once
// What the World and a simulation run ask of a building mode (the player's
// builder or the level editor): the level being built, whether the user is
// in the middle of an action, and what to do when a run wins the level.

#include <string>

#include "world/GamePart.h"

namespace zubo {

class EditingMode : public GamePart {
public:
    using GamePart::GamePart;

    // Loads "LEVELS:Game/" + name + ".lua"; true on success.
    virtual bool LoadLevel(const std::string& name) = 0;
    // The player's builder reads a profile and loads the level the player
    // picked (one the profile may play) or else the profile's current level;
    // true when a level was loaded.
    virtual bool LoadProfile(const std::string& profile, const std::string& level) {
        (void)profile;
        (void)level;
        return false;
    }
    // Writes the level under the name (only the level editor saves).
    virtual bool SaveLevel(const std::string& name) { (void)name; return false; }
    // True while a drag or another action is running.
    virtual bool ActionInProgress() const = 0;
    // After a run that won the level.
    virtual void LevelWon() = 0;
    // The moment a run wins the level: the win is kept at once, so that it
    // is not lost when the game ends before the run is stopped.
    virtual void RecordWin() {}
    // Creator_Undo: undoes the newest recorded actions (none while an action
    // runs).
    virtual void Undo() {}
    // Creator_Redo: does again what the last undo reverted.
    virtual void Redo() {}
    // Whether the player's profile has completed every level.
    virtual bool AllLevelsComplete() const { return false; }

    const std::string& LevelName() const { return levelName_; }
    // The level's own screen: "LEVELS:Game/" + the level's "GUI" property,
    // or the level name + ".gui".
    const std::string& LevelScreenFile() const { return levelScreen_; }

protected:
    void SetLevelName(const std::string& name) { levelName_ = name; }
    void SetLevelScreenFile(const std::string& path) { levelScreen_ = path; }

private:
    std::string levelName_;
    std::string levelScreen_;
};

}  // namespace zubo
