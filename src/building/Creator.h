#pragma once
// The building modes: the player's builder and the level editor. Both load
// levels the same way and keep a toolbar; they differ in what a loaded level
// becomes (the builder takes the player's pieces out into the toolbar, the
// editor offers every piece) and in saving (only the editor saves).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "building/Dialogs.h"
#include "building/Profile.h"
#include "building/CreatorActions.h"
#include "building/Toolbar.h"
#include "gui/ModalDialog.h"
#include "world/EditingMode.h"

namespace zubo {

class Object;

class Creator : public EditingMode {
public:
    Creator(PartKind kind, const std::string& screenFile, ObjectManager& objects);
    ~Creator() override;

    // Shows the loading picture, clears the level and reads
    // "LEVELS:Game/" + name + ".lua"; then the mode's own step, the level
    // screen's "OnInit" and the build music. False on a wrong version, a
    // missing Properties or Objects table, or a refused name.
    bool LoadLevel(const std::string& name) override;
    // The same load at the start of the next frame, then `done` with its
    // result: asked for by a dialog's handler, the load must not run inside
    // it, since a level's screen may replace that very dialog.
    void RequestLevelLoad(const std::string& name, std::function<void(bool)> done);

    void ClearLevel() override;
    bool ActionInProgress() const override { return action_ != nullptr; }
    void LevelWon() override {}
    void Enter() override;
    void Leave() override;

    void DrawExtras(GraphicsEngine& engine, int layer) override;
    void FrameHook() override;
    void HandleInput(const RawInputEvent& event) override;
    // While the user drags, the pointer's motion and release belong to the
    // drag even over the panels (a piece dropped on the toolbar).
    void OfferInput(const RawInputEvent& event) override;

    Toolbar& GetToolbar() { return toolbar_; }
    // The levels the game menu offers to open.
    virtual std::vector<std::string> GetLevelNames() const;
    // Why the last SaveLevel failed, in words for the player.
    const std::string& SaveProblem() const { return saveProblem_; }
    // The in-game menu ("MenuButton" shows it).
    GameMenuDialog& GameMenu() { return *gameMenu_; }

    // Actions: at most one runs; finished ones are kept, newest first, for
    // undo, and undone ones for redo until a new action is kept.
    static constexpr std::size_t kHistoryDepth = 20;
    // How long a refused drop's reason stays at the piece.
    static constexpr float kRefusalSeconds = 2.5f;
    // The previous running action is dropped as it is; the action's objects
    // become the selection.
    void StartAction(std::unique_ptr<CreatorAction> action);
    // The end of a gesture: a valid action is kept (with what its drop
    // caused), an invalid one reverted.
    void FinishAction();
    void RecordAction(std::shared_ptr<CreatorAction> action);
    void Undo() override;
    void Redo() override;
    CreatorAction* CurrentAction() const { return action_.get(); }
    const std::deque<std::shared_ptr<CreatorAction>>& History() const { return history_; }
    std::size_t RedoCount() const { return redo_.size(); }

    // Selection.
    void SelectObject(Object* object);
    void DeselectObject(Object* object);
    void ClearSelection();
    const std::vector<Object*>& Selection() const { return selection_; }
    // Whether the user may select and move the object in this mode.
    virtual bool CanManipulate(Object& object) const = 0;

    // The cursor as the building mode last heard of it.
    Vector2 Cursor() const { return cursor_; }
    // Moves the game's cursor (and the system cursor with it).
    void MoveCursorTo(const Vector2& point);
    // At or below the top edge of the bottom panel.
    bool BelowDropLine(const Vector2& point);
    bool RubberBandActive() const { return bandActive_; }

    // The toolbar's list: taking the item at `index` out starts placing a
    // copy of its piece at the cursor.
    void TakeFromToolbar(int index);
    // Play: a run starts only with the main character in play.
    void Play();
    void SetSpeed(int speed);
    // Per frame: the radial menu at the first selected object.
    void UpdateRadialMenu();
    // "UndoButton" and "RedoButton" are greyed when there is nothing to undo
    // or redo.
    void UpdateUndoButtons();

protected:
    // What the loaded level becomes in this mode; false fails the load.
    virtual bool OnLevelLoaded() = 0;
    // What a finished gesture leaves: true keeps it (with `followUp`, when
    // set, kept after it), false reverts it.
    virtual bool AcceptAction(CreatorAction& action, std::unique_ptr<CreatorAction>& followUp) = 0;
    virtual void EnableRadialButtons(Object* object, RadialExt* menu) { (void)object; (void)menu; }
    // True when any object of the action lies on or below the drop line.
    bool DroppedOnPanel(const CreatorAction& action);
    void SetDragFilter(bool on) { dragFilter_ = on; }
    // Connects the screen's buttons and lists (again after a level brings
    // its own screen).
    virtual void BindWidgets();
    Widget* Proxy(const std::string& name);

    std::string saveProblem_;

private:
    void PressAt(const Vector2& point);
    void UpdateRubberBand();
    void Nudge(const Vector2& step);
    void ShowSpeedButtons();
    void UpdateHead();

    Toolbar toolbar_;
    std::unique_ptr<GameMenuDialog> gameMenu_;
    std::unique_ptr<CreatorAction> action_;
    std::deque<std::shared_ptr<CreatorAction>> history_;
    // Undone actions, the next to redo first; `chained` marks one undone
    // together with the action after it.
    struct Undone {
        std::shared_ptr<CreatorAction> action;
        bool chained;
    };
    std::deque<Undone> redo_;
    std::vector<Object*> selection_;
    Vector2 cursor_;
    Vector2 pressPoint_;
    Vector2 bandPoint_;
    bool bandActive_ = false;
    bool leftDown_ = false;
    bool dragFilter_ = false;
    int lastHeadEmotion_ = -1;
    std::vector<std::unique_ptr<ProxyWidget>> proxies_;
    std::string boundScreen_;
    std::string pendingLoad_;
    std::function<void(bool)> pendingLoadDone_;
};

// The player's building mode.
class Builder : public Creator {
public:
    explicit Builder(ObjectManager& objects);

    // Reads the profile and loads the level picked on the map when the
    // profile may play it, else its current level; true when a level was
    // loaded.
    bool LoadProfile(const std::string& profile, const std::string& level) override;
    // The next level unlocks and the profile is saved (unless RecordWin did
    // so already), then the next level is loaded.
    void LevelWon() override;
    void RecordWin() override;
    bool AllLevelsComplete() const override { return progress_.CompletedAll(); }
    // Only the unlocked levels.
    std::vector<std::string> GetLevelNames() const override;
    // Loads the current level of the profile or, when it fails, the next
    // candidates in turn; false (with a message) when none loads.
    bool LoadCurrentLevel();

    const Progression& Progress() const { return progress_; }
    // The loaded level's number in the order and its name, "3 · Feed the
    // whale", shown as "LevelTitle" while building.
    std::string Title() const;
    bool CanManipulate(Object& object) const override;

protected:
    // A drop on the bottom panel sends the pieces back to the toolbar.
    bool AcceptAction(CreatorAction& action, std::unique_ptr<CreatorAction>& followUp) override;
    // Every piece that is not locked leaves the level for the toolbar: the
    // level file holds the solution, the player gets its pieces.
    bool OnLevelLoaded() override;

private:
    Progression progress_;
    // The screen's own "HintText", shown for a level without a "Goal".
    std::string defaultHint_;
    bool winRecorded_ = false;
    // Told with the next level's goal: a damaged profile, a failed save.
    std::string notice_;
    bool saveProblemTold_ = false;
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

    bool CanManipulate(Object&) const override { return true; }

protected:
    bool OnLevelLoaded() override;
    // A drop on the bottom panel deletes the pieces (never the main
    // character).
    bool AcceptAction(CreatorAction& action, std::unique_ptr<CreatorAction>& followUp) override;
    void EnableRadialButtons(Object* object, RadialExt* menu) override;

private:
    // Every blueprint of "DATA:AllObjects.lua", without limit.
    void FillToolbar();

    std::unique_ptr<LevelPropertiesDialog> levelProperties_;
    std::unique_ptr<PlatformPropertiesDialog> platformProperties_;
};

}  // namespace zubo
