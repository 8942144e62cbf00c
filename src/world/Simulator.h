#pragma once
// A simulation run: the building mode's level copied in and set going, the
// level's win condition watching it, the run's gravity, and the taking of
// the win. The building mode's own objects are never touched, so stopping
// the run shows the level exactly as built.

#include <memory>
#include <string>
#include <vector>

#include "data/LuaDataFile.h"
#include "world/GamePart.h"

namespace zubo {

class EditingMode;
class ModalDialog;
class SimulationGravity;
class WinDialog;

class Simulator : public GamePart {
public:
    static constexpr float kKillDepth = 9000.0f;
    // A run that can no longer be won ends: Zubo this far past the edges
    // of the screen (sideways or below), or nothing moving further than
    // kStillDistance a tick for kStillTicks ticks.
    static constexpr float kEdgeMargin = 100.0f;
    static constexpr float kStillDistance = 0.05f;
    static constexpr int kStillTicks = 120;

    // The run's gravity is the World's gravity now.
    explicit Simulator(ObjectManager& objects);
    // Stops the run's sounds, takes its gravity out of the physics and drops
    // the win condition.
    ~Simulator() override;

    // Copies the pictures, the playlist, every visible object and the moods
    // of the building mode; each copy keeps the id of its original.
    void CopyLevel(EditingMode& source);
    // Loads "LEVELS:Game/" + name + ".win" over "DATA:Levels/Utility/
    // GoalUtils.lua", then the level's screen.
    void SetLevel(const std::string& name, const std::string& screenFile);

    void TickUpdate(float step) override;
    void Enter() override;
    void DrawExtras(GraphicsEngine& engine, int layer) override;
    void FrameHook() override;
    void HandleInput(const RawInputEvent& event) override;
    float CurrentGravity() const override;

    // World_SetGravity (g, ticks): g x 10 for that many ticks (0: for good);
    // every walker in play then drops its surface.
    void SetGravity(int gravity, int ticks);

    // World_ShowGoalBox: the named dialog widget at the position, its text in
    // the named text widget, closed by the named button; the World pauses
    // while it shows.
    void ShowGoalBox(const std::string& widget, const Vector2& position, const std::string& text,
                     const std::string& textWidget, const std::string& button);

    void SetWinFlag() { winFlag_ = true; }
    bool WinFlag() const { return winFlag_; }
    // Set once the win was taken; the building mode then records it.
    bool LevelCompleted() const { return levelCompleted_; }
    bool HasWinCondition() const { return winScript_ != nullptr; }
    // The guard stopped the win condition: it is gone and the run cannot be won.
    bool WinConditionStopped() const { return winScriptStopped_; }
    // Why the run was ended as hopeless ("" while it goes on).
    const std::string& GaveUp() const { return gaveUp_; }
    int StillTicks() const { return stillTicks_; }
    const std::string& LevelName() const { return levelName_; }
    float LevelGravity() const { return levelGravity_; }
    SimulationGravity* Gravity() const { return gravity_.get(); }
    int ShownEmotion() const { return shownEmotion_; }

    // Debug_ShowWinCond: the win condition's "Draw" runs with each layer.
    static void ToggleWinConditionDrawing();

private:
    // Calls a global function of the win condition when it defines one.
    void CallWinFunction(const char* name);
    void UpdateHead();
    void KillFallenObjects();
    // Counts the ticks in a row in which nothing moved.
    void WatchForStillness();
    bool ZuboOffTheEdge();
    // Ends the run and tells the player why, back in the building mode.
    void GiveUp(const std::string& message);
    void BindButtons();
    void TakeWin();
    // The win dialog, made when first needed (WinDialog.cpp).
    void ShowWinDialog();

    std::string levelName_;
    float levelGravity_;
    std::unique_ptr<SimulationGravity> gravity_;
    std::unique_ptr<LuaDataFile> winScript_;
    bool winScriptStopped_ = false;
    std::unique_ptr<ModalDialog> gameMenu_;
    int shownEmotion_ = 3;  // matches no emotion, so the first frame shows one
    bool winFlag_ = false;
    bool levelCompleted_ = false;
    std::unique_ptr<WinDialog> winDialog_;
    std::vector<Vector2> lastPositions_;
    int stillTicks_ = 0;
    std::string gaveUp_;
};

}  // namespace zubo
