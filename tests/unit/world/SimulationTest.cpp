// The game modes and a simulation run: switching modes, what a run copies
// and leaves alone, its win condition and gravity, and the World's own
// random numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "behaviours/PhysicsExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "objects/LiveReferences.h"
#include "physics/Gravity.h"
#include "unit/world/WorldTestSupport.h"
#include "world/LevelFile.h"
#include "world/Random.h"
#include "gui/Widget.h"

#include "data/LuaSandbox.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

// Fixture for the game-mode tests. StartRun uses EXPECT rather than ASSERT, so a failed step is
// reported and the test goes on.
class SimulationTest : public testing_support::WorldFixture {
protected:
    // The level editor with the robot level loaded and a run started.
    Simulator& StartRun(const std::string& win = "") {
        // A win file is written only when text is given, so the default run gets none written by
        // this call.
        WriteLevelFile("robot.lua", RobotLevel());
        if (!win.empty()) WriteLevelFile("robot.win", win);
        LevelEditor& editor = StartEditor();
        EXPECT_TRUE(editor.LoadLevel("robot"));
        world->StartSimulation();
        EXPECT_TRUE(world->Simulating());
        return *world->GetSimulator();
    }

    // Returns the first object with blueprint "puffbot" in the mode's list, or nullptr. Both the
    // editor and a run hold their own copy, so the mode decides which robot is found.
    Object* Robot(GamePart& mode) {
        for (Object* o : mode.Objects().GetObjects())
            if (o->GetBlueprintName() == "puffbot") return o;
        return nullptr;
    }
};

TEST(LevelRandomTest, GeneratorAsWritten) {
    LevelRandom one(1);
    // Pins the first output for seed 1, so any change to the generator's formula shows up here.
    EXPECT_EQ(one.Next(), 1588635695u);
    // Every state gives 1, 2 or 3, and over many draws each of them.
    int seen[4] = {0, 0, 0, 0};
    // The seeds include 0, the top value and values at and above 4294967291. For all of them the
    // state after each draw stays strictly between 0 and 4294967291.
    for (std::uint32_t seed : {1u, 2u, 12345u, 4294967290u, 0u, 4294967295u}) {
        LevelRandom random(seed);
        for (int i = 0; i < 300; ++i) {
            const int value = random.Integer(1, 3);
            ASSERT_GE(value, 1);
            ASSERT_LE(value, 3);
            // seen is indexed by the value itself, so slot 0 stays unused.
            ++seen[value];
            ASSERT_GT(random.State(), 0u);
            ASSERT_LT(random.State(), 4294967291u);
        }
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
}

// Offsets wrap into [0,1] with 1 kept as 1 rather than folded to 0. Negative offsets wrap upward:
// -0.25 gives 0.75, and 2.5 gives 0.5. A huge negative value and NaN both give 0.
TEST(ScrollingTest, TextureOffsetsWrapIntoOneUnit) {
    EXPECT_FLOAT_EQ(WrapTextureOffset(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(WrapTextureOffset(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(WrapTextureOffset(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(WrapTextureOffset(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(WrapTextureOffset(-1e9f), 0.0f);
    EXPECT_FLOAT_EQ(WrapTextureOffset(std::nanf("")), 0.0f);
}

TEST_F(SimulationTest, ScrollingImageMovesHalfAPictureInASecond) {
    LevelEditor& editor = StartEditor();
    // A background scrolling along x at speed 0.5. Its texture offset u starts at 1 and falls with
    // each step: just below 1 after one step, and 0.5 after 30 steps, which the test's name counts
    // as one second.
    editor.AddBackgroundImage("DATA:Background/meadow.tga", Vector2(0, 0), Vector2(1, 0), 0.5f, 0xFFFFFFFF);
    editor.ScrollImages(World::kSimulationStep);
    const float first = editor.BackgroundImages()[0].u;
    EXPECT_GT(first, 0.98f);
    EXPECT_LT(first, 1.0f);
    for (int i = 1; i < 30; ++i) editor.ScrollImages(World::kSimulationStep);
    EXPECT_NEAR(editor.BackgroundImages()[0].u, 0.5f, 1e-4f);
}

TEST_F(SimulationTest, ScreenWithoutPicturesGetsTheDefaultNames) {
    // A screen script with no picture or music settings, so the part falls back to its defaults.
    std::ofstream(std::filesystem::path(scratch.Path()) / "Data" / "GUI" / "bare.lua") << "x = 1\n";
    // The smallest GamePart: every hook does nothing, leaving only the base class's defaults under
    // test.
    class Bare : public GamePart {
    public:
        explicit Bare(ObjectManager& m) : GamePart(PartKind::MainMenu, "DATA:GUI/bare.lua", m) {}
        void DrawExtras(GraphicsEngine&, int) override {}
        void FrameHook() override {}
        void HandleInput(const RawInputEvent&) override {}
    } bare(*manager);
    EXPECT_EQ(bare.BackgroundPicture(), "a.tga");
    EXPECT_EQ(bare.ForegroundPicture(), "b.tga");
    bare.SetBackgroundPicture("meadow.tga");
    // Clearing the level restores the default background, undoing the picture set just before.
    bare.ClearLevel();
    EXPECT_EQ(bare.BackgroundPicture(), "a.tga");
    // The first song joins the playlist whenever the level is cleared.
    EXPECT_EQ(bare.MusicSetting(), "song_a");
    EXPECT_FALSE(bare.MusicList().empty());
}

// After EnterBuilder, MainMenu still returns the old menu even though the builder is current; the
// menu is released only by the next Update. The same holds going back: the editing mode survives
// until the next Update.
TEST_F(SimulationTest, EnteringTheBuilderKeepsTheMenuUntilTheNextFrame) {
    world->Start(false);
    GamePart* menu = world->CurrentMode();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Kind(), PartKind::MainMenu);
    EXPECT_TRUE(world->KeepMainMenu());
    world->EnterBuilder("");
    EXPECT_EQ(world->MainMenu(), menu);
    EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::Builder);
    world->Update(0.001);
    EXPECT_EQ(world->MainMenu(), nullptr);
    EXPECT_EQ(CurrentLevel(), world->CurrentMode());
    // Back to the menu: the builder goes at the next frame.
    world->EnterMainMenu();
    EXPECT_NE(world->Editing(), nullptr);
    world->Update(0.001);
    EXPECT_EQ(world->Editing(), nullptr);
    EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::MainMenu);
}

TEST_F(SimulationTest, OnlyTheMenuLeavesOutFramesThatWouldNotChange) {
    int whole = 0, checked = 0;
    bool changed = false;
    // Both render hooks are replaced by counters. The menu uses only the checked hook and draws
    // when it returns changed.
    world->renderFrame = [&] { ++whole; };
    world->renderFrameIfChanged = [&] {
        ++checked;
        return changed;
    };
    // Each update is a little over 1/30 s, so at 30 fps every update is a frame.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world->Update(1.0 / 30.0 + 1e-4);
    };
    world->Start(false);
    world->SetFPS(30.0f);  // a frame at every update
    frames(10);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(checked, 10);
    EXPECT_EQ(world->RenderedFrames(), 10u);  // the frames still count
    EXPECT_EQ(world->DrawnFrames(), 0u);
    changed = true;
    frames(2);
    EXPECT_EQ(world->DrawnFrames(), 2u);

    // The level editor and a run draw every frame, changed or not.
    world->Stop();
    StartEditor();
    world->SetFPS(30.0f);
    frames(5);
    world->StartSimulation();
    ASSERT_TRUE(world->Simulating());
    frames(5);
    EXPECT_EQ(whole, 10);
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(world->DrawnFrames(), 12u);
}

TEST_F(SimulationTest, ClearingALevelLeavesTheMoodsToTheEmotionManager) {
    LevelEditor& editor = StartEditor();
    ASSERT_NE(editor.Emotions(), nullptr);
    Object* wall = Create("wall");
    editor.Objects().AddObject(wall);
    editor.Objects().Flush();
    std::vector<Object*> level = {wall};
    // The three mood objects, kinds 0 to 2, belong to the emotion manager rather than the object
    // list, so they are tracked here alongside the wall.
    for (int kind = 0; kind < 3; ++kind) level.push_back(editor.Emotions()->GetEmotionObject(kind));
    for (Object* o : level) ASSERT_TRUE(live_references::Contains(o));
    editor.ClearLevel();
    // The wall through the object manager, the moods with their manager.
    for (Object* o : level) EXPECT_FALSE(live_references::Contains(o));
    EXPECT_EQ(editor.Emotions(), nullptr);
    EXPECT_TRUE(editor.Objects().GetObjects().empty());
}

// Falling walkers look for somewhere to land in a list of the walkable
// objects, which must follow every change of the level's list.
TEST_F(SimulationTest, ObjectsOfAKindFollowTheLevel) {
    LevelEditor& editor = StartEditor();
    // Recomputes the filter from ObjectsInPlay each time, as the reference for the maintained
    // list.
    const auto filtered = [&editor](int kind) {
        std::vector<Object*> found;
        for (Object* o : editor.ObjectsInPlay())
            if (o->GetExtension(kind)) found.push_back(o);
        return found;
    };
    const int walkable = ExtensionType::kWalkable;
    Object* plank = Create("plank");
    Object* apple = Create("apple");
    Object* wall = Create("wall");
    editor.Objects().AddObject(plank);
    editor.Objects().AddObject(apple);
    EXPECT_TRUE(editor.ObjectsInPlayWith(walkable).empty());  // nothing is in play before the flush
    editor.Objects().Flush();
    // Of the plank and the apple only the plank is walkable. The wall added next makes two
    // walkables.
    EXPECT_EQ(editor.ObjectsInPlayWith(walkable), std::vector<Object*>{plank});
    editor.Objects().AddObject(wall);
    editor.Objects().Flush();
    // A reference to the kept list: asking for another kind must not move or rebuild it.
    const std::vector<Object*>& walkables = editor.ObjectsInPlayWith(walkable);
    EXPECT_EQ(walkables.size(), 2u);
    EXPECT_EQ(walkables, filtered(walkable));
    // Another kind asked for leaves the first list where it was.
    EXPECT_EQ(editor.ObjectsInPlayWith(ExtensionType::kPhysics), filtered(ExtensionType::kPhysics));
    EXPECT_EQ(walkables, filtered(walkable));
    editor.Objects().RemoveObject(plank);
    editor.Objects().Flush();
    EXPECT_EQ(editor.ObjectsInPlayWith(walkable), std::vector<Object*>{wall});
    editor.ClearLevel();
    EXPECT_TRUE(editor.ObjectsInPlayWith(walkable).empty());
    // The plank left the level before ClearLevel, so it is deleted through the manager here.
    manager->DeleteObject(plank);
}

// A run holds copies of the level's objects, with new addresses but the same Ids. The copy falls
// over 20 ticks while the built robot stays put. After StopSimulation the editor is current at
// once, and the simulator is freed at the next Update.
TEST_F(SimulationTest, RunCopiesTheLevelAndLeavesTheBuiltOneAlone) {
    Simulator& run = StartRun();
    EditingMode& editor = *world->Editing();
    Object* built = Robot(editor);
    Object* copy = Robot(run);
    ASSERT_NE(built, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(built, copy);
    EXPECT_EQ(copy->Id(), built->Id());
    const Vector2 start = built->GetPosition();
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_GT(copy->GetPosition().y, start.y + 10.0f);  // it fell
    EXPECT_EQ(built->GetPosition().y, start.y);
    world->StopSimulation();
    EXPECT_EQ(world->CurrentMode(), &editor);
    world->Update(0.001);
    EXPECT_EQ(world->GetSimulator(), nullptr);
    EXPECT_EQ(Robot(editor), built);
}

TEST_F(SimulationTest, StartingDuringAnActionOnlyLogs) {
    class Busy : public Builder {
    public:
        using Builder::Builder;
        // A builder that always reports an action in progress. The factory builds it in place of
        // the normal builder, so StartSimulation must refuse and only log.
        bool ActionInProgress() const override { return true; }
    };
    ModeFactory factory = BuildingModeFactory();
    factory.builder = [this]() -> std::unique_ptr<EditingMode> { return std::make_unique<Busy>(*manager); };
    world->SetModeFactory(factory);
    world->Start(false);
    world->EnterBuilder("");
    testing_support::LogRecorder log;
    world->StartSimulation();
    EXPECT_FALSE(world->Simulating());
    EXPECT_EQ(world->GetSimulator(), nullptr);
    EXPECT_TRUE(log.Has("Trying to start the simulation while in action! Ignoring..."));
}

TEST_F(SimulationTest, WinIsTakenOnceAndOnlyWhileRunning) {
    // The win script's Update sets the flag on every tick it runs. A paused tick never calls it;
    // the unpaused tick does. Completion is taken only by an unpaused frame. That frame pauses the
    // world, clears the flag and plays "level_complete".
    Simulator& run = StartRun("function Update() World_SetWinFlag() end");
    ASSERT_TRUE(run.HasWinCondition());
    world->SetPaused(true);
    Tick();  // paused: the win condition is not asked
    EXPECT_FALSE(run.WinFlag());
    world->SetPaused(false);
    world->SimulationTick(world->SimulationTimer());
    EXPECT_TRUE(run.WinFlag());
    world->SetPaused(true);
    world->HeadlessFrame();
    EXPECT_FALSE(run.LevelCompleted());  // not while paused
    world->SetPaused(false);
    world->HeadlessFrame();
    EXPECT_TRUE(run.LevelCompleted());
    EXPECT_TRUE(world->Paused());
    EXPECT_FALSE(run.WinFlag());
    EXPECT_EQ(sound.LastSound(), "level_complete");
}

TEST_F(SimulationTest, ScriptsHearPauseAndUnpause) {
    StartRun();
    // OnPause adds 1 and OnUnpause subtracts 10, so one pause and one unpause give 1 - 10 = -9
    // only if each hook ran exactly once.
    ASSERT_TRUE(global->RunString("paused = 0 function OnPause() paused = paused + 1 end "
                                  "function OnUnpause() paused = paused - 10 end",
                                  false));
    world->TogglePause();
    EXPECT_TRUE(sound.MusicPaused());
    world->TogglePause();
    EXPECT_FALSE(sound.MusicPaused());
    double paused = 0;
    global->File().GetNumber("paused", paused);
    EXPECT_EQ(paused, -9);
}

TEST_F(SimulationTest, MissingOrBrokenWinConditions) {
    // The empty entry writes no win file; the other writes text that is not Lua. Both log the
    // loading error with the file name, and the run goes on without a win condition. Stop ends
    // each run before the next case.
    for (const char* win : {"", "this is not lua"}) {
        testing_support::LogRecorder log;
        if (*win) WriteLevelFile("robot.win", win);
        Simulator& run = StartRun();
        EXPECT_FALSE(run.HasWinCondition());
        EXPECT_TRUE(log.Contains("error loading win condition: "));
        EXPECT_TRUE(log.Contains("robot.win"));
        Tick();
        world->Stop();
    }
}

// A win condition whose Update had to be stopped would be stopped again on
// every tick: it is dropped, and the run can no longer be won.
TEST_F(SimulationTest, AStoppedWinConditionIsNotRunAgain) {
    const double limit = LuaRunLimit();
    // The limit is lowered so the endless loop is cut off within 0.05. The previous value is saved
    // and put back at the end.
    SetLuaRunLimit(0.05);
    // Update sets the win flag and then loops forever. Once stopped, the condition is dropped,
    // later ticks do not run it, and the frame does not complete the level.
    Simulator& run = StartRun("calls = 0\nfunction Update() calls = calls + 1 World_SetWinFlag() while true do end end");
    ASSERT_TRUE(run.HasWinCondition());
    {
        testing_support::LogRecorder log;
        world->SimulationTick(world->SimulationTimer());
        EXPECT_TRUE(log.Contains("Stopped the script"));
        EXPECT_TRUE(log.Contains("The win condition of level robot was stopped"));
    }
    EXPECT_TRUE(run.WinConditionStopped());
    EXPECT_FALSE(run.HasWinCondition());
    testing_support::LogRecorder log;
    for (int i = 0; i < 3; ++i) world->SimulationTick(world->SimulationTimer());
    EXPECT_FALSE(log.Contains("Stopped the script"));
    world->HeadlessFrame();
    EXPECT_FALSE(run.LevelCompleted());
    SetLuaRunLimit(limit);
}

// One press of Play is one run, however often the start is asked for.
TEST_F(SimulationTest, ASecondStartLeavesTheRunningSimulationAlone) {
    Simulator& run = StartRun("function Update() end");
    world->SimulationTick(world->SimulationTimer());
    testing_support::LogRecorder log;
    // A second start only logs; the same simulator keeps running and can still be ticked and
    // stopped.
    world->StartSimulation();
    EXPECT_TRUE(log.Has("The simulation is already running"));
    EXPECT_EQ(world->GetSimulator(), &run);
    EXPECT_TRUE(world->Simulating());
    world->SimulationTick(world->SimulationTimer());
    world->HeadlessFrame();
    world->StopSimulation();
    EXPECT_FALSE(world->Simulating());
}

TEST_F(SimulationTest, GravityOverrides) {
    Simulator& run = StartRun();
    SimulationGravity& gravity = *run.Gravity();
    // Gravity starts at 500. SetGravity(150, 10) is out of [-100,100], is only logged, and leaves
    // it unchanged.
    EXPECT_FLOAT_EQ(gravity.Current(), 500.0f);
    {
        testing_support::LogRecorder log;
        run.SetGravity(150, 10);
        EXPECT_TRUE(log.Contains("invalid gravity 150. [-100,100]"));
        EXPECT_FLOAT_EQ(gravity.Current(), 500.0f);
    }
    Object* robot = Robot(run);
    // The robot is placed at (400, 480) and given 30 ticks to land, so the gravity change below
    // has a standing walker to affect.
    robot->ForcePosition(Vector2(400, 480));
    for (int i = 0; i < 30; ++i) Tick();
    ASSERT_NE(robot->Get<WalkingExtension>()->GetState(), WalkingExtension::Falling);
    // The first argument is scaled by 10 here: 20 gives 200, and later -50 gives -500. A change
    // sets a standing walker falling. With 3 as the second argument gravity is back to 500 three
    // ticks later; with 0 the -500 still holds after 40 ticks.
    run.SetGravity(20, 3);
    EXPECT_FLOAT_EQ(gravity.Current(), 200.0f);
    EXPECT_EQ(robot->Get<WalkingExtension>()->GetState(), WalkingExtension::Falling);
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_FLOAT_EQ(gravity.Current(), 500.0f);
    run.SetGravity(-50, 0);
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_FLOAT_EQ(gravity.Current(), -500.0f);
    EXPECT_FLOAT_EQ(run.CurrentGravity(), -500.0f);
    world->StopSimulation();
    testing_support::LogRecorder log;
    ASSERT_TRUE(global->RunString("World_SetGravity(10, 5)", false));
    EXPECT_TRUE(log.Contains("can only set gravity during simulation"));
}

TEST_F(SimulationTest, ObjectsBelowTheLevelAreKilled) {
    Simulator& run = StartRun();
    Object* robot = Robot(run);
    ASSERT_NE(robot, nullptr);
    // At y 9000 the robot lives and at 9000.5 it is killed, so the cutoff lies between these two
    // values. The next tick then turns off the killed robot's collisions.
    robot->ForcePosition(Vector2(400, 9000.0f));
    world->HeadlessFrame();
    EXPECT_FALSE(robot->Killed());
    robot->ForcePosition(Vector2(400, 9000.5f));
    world->HeadlessFrame();
    EXPECT_TRUE(robot->Killed());
    world->SimulationTick(world->SimulationTimer());
    EXPECT_FALSE(robot->Get<PhysicsExtension>()->CollisionsEnabled());
}

// A run that can no longer be won ends by itself, says why in the building
// mode and leaves the level as built; a won run waits for the player.
TEST_F(SimulationTest, ARunThatCanNoLongerBeWonEnds) {
    // The "air" level puts Zubo at (300, 200) with nothing under him. Each case ticks until the
    // run ends or 600 ticks pass. A frozen run must still be going 10 ticks before kStillTicks. An
    // ended run leaves the editor current with the message shown and Zubo at his built height. A
    // won run keeps going with no message until the test stops it.
    struct Case {
        const char* what;
        bool freeze;  // nothing in the run moves
        bool win;
        const char* message;  // null: the run goes on
    } cases[] = {
        {"Zubo falls with nothing under him", false, false, "Zubo fell off the edge. Try again!"},
        {"everything stands still", true, false, "Nothing is moving. Try again!"},
        {"the level is won", true, true, nullptr},
    };
    // Zubo in the air, nothing under him.
    WriteLevelFile("air.lua",
                   "Level = { Version = 1000, Properties = { gravity = 50 }, Objects = {},"
                   " EmotionManager = { emotionenum = 0, Objects = {"
                   " H = { blueprint = 'zubo_happy', Object = { posx = 300, posy = 200 } } } } }");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelEditor& editor = StartEditor();
        ASSERT_TRUE(editor.LoadLevel("air"));
        world->StartSimulation();
        ASSERT_TRUE(world->Simulating());
        Simulator& run = *world->GetSimulator();
        const Vector2 built = editor.Emotions()->GetCurrentObject()->GetPosition();
        if (c.freeze)
            for (Object* o : run.Objects().GetObjects()) {
                o->EnablePhysics(false);
                o->SetUpdate(false);
            }
        if (c.win) run.SetWinFlag();
        int ticks = 0;
        while (world->Simulating() && ticks < 600) {
            Tick();
            ++ticks;
            if (c.freeze && ticks == Simulator::kStillTicks - 10) {
                ASSERT_TRUE(world->Simulating());
            }
        }
        MessageBox* box = editor.GetScreen().GetMessageBox();
        ASSERT_NE(box, nullptr);
        if (!c.message) {
            EXPECT_TRUE(world->Simulating());
            EXPECT_FALSE(box->IsShown());
            world->StopSimulation();
        } else {
            EXPECT_FALSE(world->Simulating());
            EXPECT_EQ(world->CurrentMode(), &editor);
            EXPECT_TRUE(box->IsShown());
            EXPECT_EQ(box->Text(), c.message);
            EXPECT_EQ(editor.Emotions()->GetCurrentObject()->GetPosition().y, built.y);
            box->Close(ModalExt::kOk);
        }
        // In every case the simulator is released only by this Update, after the run has stopped.
        world->Update(0.001);
        EXPECT_EQ(world->GetSimulator(), nullptr);
        world->Stop();
    }
}

TEST_F(SimulationTest, PausedRunDoesNotPileUpCollisionReports) {
    StartRun();
    Object* robot = Robot(*world->GetSimulator());
    // Sunk into the platform at y 620, the robot overlaps it on every tick. While paused, the
    // reports must stay at one or two rather than grow with each tick.
    robot->ForcePosition(Vector2(400, 620));  // sunk into the platform
    world->SetPaused(true);
    std::size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        Tick();
        most = std::max(most, world->CollisionReports().size());
    }
    EXPECT_GE(most, 1u);  // the robot and the platform overlap all along
    EXPECT_LE(most, 2u);
}

TEST_F(SimulationTest, ControlPanelOfARun) {
    StartRun();
    Screen& screen = world->GetSimulator()->GetScreen();
    Widget* stop = screen.FindWidget("StopButton");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->Hidden());
    // The head shows Zubo's mood: happy here.
    world->HeadlessFrame();
    // Emotion 0 is the happy head shown for Zubo here.
    EXPECT_EQ(world->GetSimulator()->ShownEmotion(), 0);
    // The fast button: speed 1, its selected look shown instead.
    Click(570, 720);
    EXPECT_EQ(world->GameSpeed(), 1);
    EXPECT_TRUE(screen.FindWidget("SpeedFastButton")->Hidden());
    EXPECT_FALSE(screen.FindWidget("SpeedFastSelectedButton")->Hidden());
    // The stop button ends the run.
    const Vector2 at = stop->AbsolutePosition() + (stop->HitTopLeft() + stop->HitBottomRight()) * 0.5f;
    Click(at.x, at.y);
    EXPECT_FALSE(world->Simulating());
    EXPECT_EQ(world->GetSimulator(), nullptr);
}

TEST_F(SimulationTest, GoalBoxPausesTheRunUntilItIsClosed) {
    StartRun();
    testing_support::LogRecorder log;
    // An unknown widget only warns. A widget without a modal extension, the text widget here, also
    // fails. Neither pauses the run.
    ASSERT_TRUE(global->RunString("World_ShowGoalBox('NoSuchBox', Vector2(0, 0), 'x', 'y', 'z')", false));
    EXPECT_TRUE(log.Has("Warning: ShowGoalBox failed, no widget 'NoSuchBox' found."));
    ASSERT_TRUE(global->RunString("World_ShowGoalBox('WinDialogText', Vector2(0, 0), 'x', 'y', 'z')", false));
    EXPECT_TRUE(log.Contains("ShowGoalBox failed to show goal box because widget 'WinDialogText' has no modal ext."));
    EXPECT_FALSE(world->Paused());
    // A proper goal box pauses the run while it is shown; clicking its OK button closes it and
    // unpauses.
    ASSERT_TRUE(global->RunString(
        "World_ShowGoalBox('WinDialog', Vector2(200, 150), 'Bring Zubo to the flag.', 'WinDialogText', 'WinDialogOk')",
        false));
    EXPECT_TRUE(world->Paused());
    Screen& screen = world->GetSimulator()->GetScreen();
    EXPECT_TRUE(screen.ShowsModalDialog());
    Widget* ok = screen.FindWidget("WinDialogOk");
    ASSERT_NE(ok, nullptr);
    const Vector2 at = ok->AbsolutePosition() + (ok->HitTopLeft() + ok->HitBottomRight()) * 0.5f;
    Click(at.x, at.y);
    EXPECT_FALSE(screen.ShowsModalDialog());
    EXPECT_FALSE(world->Paused());
}

TEST_F(SimulationTest, ScriptMisuseOutsideARun) {
    world->Start(false);
    struct Case {
        const char* code;
        const char* message;
    };
    // Outside a run each call still succeeds as a chunk but only logs. World_ShowGoalBox reports
    // under the World_MessageBox name.
    const Case cases[] = {
        {"World_SetWinFlag()", "World_SetWinFlag called when not simulating!"},
        {"World_ShowGoalBox('Goal', Vector2(1, 2), 'text', 'GoalText', 'GoalOk')",
         "World_MessageBox called when not simulating!"},
        {"World_SaveLevel()", "trying to save when not in creator"},
        {"World_IsInLevelEditor()", "World_IsInLevelEditor: not in creator"},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        EXPECT_TRUE(global->RunString(c.code, false)) << c.code;
        EXPECT_TRUE(log.Contains(c.message)) << c.code;
    }
    // The menu is kept: toggling a run or the pause does nothing.
    ASSERT_TRUE(global->RunString("World_ToggleSimulation() World_Pause()", false));
    EXPECT_FALSE(world->Simulating());
    EXPECT_FALSE(world->Paused());
}

}  // namespace
}  // namespace zubo
