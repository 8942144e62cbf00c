// The main menu and the dialogs, driven as the player drives them: pointer
// moves, presses, releases and keys queued in the interface manager and
// handed to the current mode by the World's frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/PlatformExtension.h"
#include "building/MainMenu.h"
#include "building/Profile.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "support/LogRecorder.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

using testing_support::RobotLevel;

// Input goes through a GuiManager member that the fixture registers for the game, so clicks and
// keys queued on it reach the current mode on the next World::Update.
class MenuTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The manager is registered only after the base SetUp has run.
        SetGuiManager(&gui);
    }
    void TearDown() override {
        // The base TearDown runs while the manager is still registered; the pointer is cleared
        // only afterwards, so it does not outlive the member.
        WorldFixture::TearDown();
        SetGuiManager(nullptr);
    }

    // The order is written without Chapters, so all of these levels form one chapter.
    void WriteLevels(const std::vector<std::string>& names) {
        std::string order = "Levels = {";
        for (const std::string& name : names) {
            WriteLevelFile(name + ".lua", RobotLevel());
            order += " '" + name + "',";
        }
        WriteLevelFile("LevelOrder.lua", order + " }\n");
    }

    // A current mode is needed; callers use this only after the world has been started.
    Screen& CurrentScreen() { return world->CurrentMode()->GetScreen(); }

    // Frames of 1/30 s until the condition holds (at most 150).
    bool FramesUntil(const std::function<bool()>& done) {
        // The condition is checked before each frame, so one that already holds costs no frame.
        // After 150 frames (5 s of game time at 1/30 s) there is one last check.
        for (int frame = 0; frame < 150; ++frame) {
            if (done()) return true;
            world->Update(1.0 / 30.0);
        }
        return done();
    }

    void ClickAt(float x, float y) {
        // The cursor is moved and the manager updated before the press, so the press happens where
        // the pointer already is.
        gui.SetCursor(static_cast<int>(x), static_cast<int>(y));
        gui.Update();
        // A press and then a release are queued; the single frame after them hands both to the
        // mode.
        gui.SetButton(true, true);
        gui.SetButton(true, false);
        world->Update(1.0 / 30.0);
    }

    // A click at the middle of the widget's hit region; false when the
    // current screen has no such widget.
    bool Click(const std::string& name) {
        Widget* widget = CurrentScreen().FindWidget(name);
        if (!widget) return false;
        // The hit corners are relative to the widget and are averaged into its centre. For
        // example, a hit region from (0, 0) to (100, 40) on a widget at (200, 300) is clicked at
        // (250, 320).
        const Vector2 at = widget->AbsolutePosition() + (widget->HitTopLeft() + widget->HitBottomRight()) * 0.5f;
        ClickAt(at.x, at.y);
        return true;
    }

    // A click on item `index` of the named list.
    bool ClickItem(const std::string& list, int index) {
        Widget* widget = CurrentScreen().FindWidget(list);
        ListBoxExt* box = widget ? widget->Get<ListBoxExt>() : nullptr;
        // Any link of the chain that is missing (no widget, no list extension, or no item at that
        // index) gives false and no click.
        Widget* item = box ? box->Item(index) : nullptr;
        if (!item) return false;
        const Vector2 at = item->AbsolutePosition() + Vector2(item->Width() * 0.5f, item->Height() * 0.5f);
        ClickAt(at.x, at.y);
        return true;
    }

    void Type(const std::string& text) {
        for (char c : text) {
            // ASCII lower-case letters are raised by 32 to find the key by name ('z', 122, becomes
            // 'Z', 90). The character itself is sent as typed, and other characters pass
            // unchanged.
            const char upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            gui.KeyDown(KeyCodeFromName(std::string(1, upper)), c);
        }
        // All the keys are queued before a single frame delivers them.
        world->Update(1.0 / 30.0);
    }

    bool Shown(const std::string& name) {
        Widget* widget = CurrentScreen().FindWidget(name);
        // Only a widget with a modal extension that is shown counts; a name the screen lacks gives
        // false.
        ModalExt* modal = widget ? widget->Get<ModalExt>() : nullptr;
        return modal && modal->IsShown();
    }

    std::string Message() {
        MessageBox* box = CurrentScreen().GetMessageBox();
        // This is empty while no message box is shown, which is why the tests wait for a non-empty
        // message.
        return box && box->IsShown() ? box->Text() : std::string();
    }

    std::string EditText(const std::string& name) {
        Widget* widget = CurrentScreen().FindWidget(name);
        TextExt* text = widget ? widget->Get<TextExt>() : nullptr;
        return text ? text->Text() : std::string();
    }

    // This checks for a current mode first, so it can be asked while no mode is set.
    bool InBuilder() { return world->CurrentMode() && world->CurrentMode()->Kind() == PartKind::Builder; }

    MainMenu& StartMenu() {
        // Start(false) is expected to open the main menu; the editor tests start with Start(true)
        // instead.
        world->Start(false);
        EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::MainMenu);
        return static_cast<MainMenu&>(*world->CurrentMode());
    }

    Builder& Playing(const std::string& profile) {
        // A new profile has no available.lua written here, so the builder starts it where a new
        // profile stands.
        EXPECT_TRUE(CreateProfile(profile));
        world->Start(false);
        world->EnterBuilder(profile);
        // One frame lets the building mode come up before the caller uses its screen.
        world->Update(1.0 / 30.0);
        return static_cast<Builder&>(*world->Editing());
    }

    GuiManager gui;
};

TEST_F(MenuTest, ANewPlayerTypesANameAndPlaysTheFirstLevel) {
    WriteLevels({"first", "second"});
    StartMenu();
    ASSERT_TRUE(Click("StartButton"));
    // This is the full path a new player takes: Start, the profile list, New, the typed name,
    // Accept, the map, and the first level slot.
    ASSERT_TRUE(FramesUntil([&] { return Shown("ProfileSelectDialog"); }));
    ASSERT_TRUE(Click("ProfileSelectNewButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("NewProfileDialog"); }));
    Type("zed");
    EXPECT_EQ(EditText("NewProfileEditBox"), "zed");
    ASSERT_TRUE(Click("NewProfileAcceptButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    ASSERT_TRUE(Click("LevelMapLevel1"));
    ASSERT_TRUE(FramesUntil([&] { return InBuilder(); }));
    // Accepting a new name creates the profile's available.lua.
    EXPECT_TRUE(std::filesystem::exists(levels / "zed" / "available.lua"));
    EXPECT_EQ(static_cast<Builder&>(*world->Editing()).Progress().Profile(), "zed");
    EXPECT_EQ(world->Editing()->LevelName(), "first");
    // One more frame is given before the main menu is expected to be gone.
    world->Update(1.0 / 30.0);
    EXPECT_EQ(world->MainMenu(), nullptr);
}

TEST_F(MenuTest, AProfileFromTheListResumesWhereItStopped) {
    WriteLevels({"first", "second", "third"});
    ASSERT_TRUE(CreateProfile("amy"));
    // With "first" and "second" listed, the profile stands at "second", and that is where Play on
    // the map must start.
    std::ofstream(levels / "amy" / "available.lua") << "Levels = { first = true, second = true }\n";
    StartMenu();
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ProfileSelectDialog"); }));
    // Picking a profile from the list opens the name dialog with its name filled in.
    ASSERT_TRUE(ClickItem("ProfileSelectListBox", 0));
    ASSERT_TRUE(FramesUntil([&] { return Shown("NewProfileDialog"); }));
    EXPECT_EQ(EditText("NewProfileEditBox"), "amy");
    ASSERT_TRUE(Click("NewProfileAcceptButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    ASSERT_TRUE(Click("LevelMapPlay"));
    ASSERT_TRUE(FramesUntil([&] { return InBuilder(); }));
    EXPECT_EQ(world->Editing()->LevelName(), "second");
    EXPECT_EQ(static_cast<Builder&>(*world->Editing()).Progress().Profile(), "amy");
}

// Keys as players use them: a prefilled name is edited from its end, Return
// accepts the dialog, Escape opens and closes the game's menu, and Space or
// P pause a run.
TEST_F(MenuTest, KeysEditNamesAcceptDialogsOpenTheMenuAndPause) {
    WriteLevels({"first"});
    ASSERT_TRUE(CreateProfile("amy"));
    StartMenu();
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ProfileSelectDialog"); }));
    ASSERT_TRUE(ClickItem("ProfileSelectListBox", 0));
    ASSERT_TRUE(FramesUntil([&] { return Shown("NewProfileDialog"); }));
    // Keys without a character (code only, character 0), each followed by its own frame.
    const auto key = [&](int code) {
        gui.KeyDown(code, 0);
        world->Update(1.0 / 30.0);
    };
    struct Step {
        std::function<void()> keys;
        const char* text;
    } steps[] = {
        {[&] { Type("zy"); }, "amyzy"},
        {[&] { key(kKeyBackspace); }, "amyz"},
        {[&] { key(kKeyLeftArrow); key(kKeyLeftArrow); key(kKeyDelete); }, "amz"},
        {[&] { key(kKeyDelete); key(kKeyDelete); }, "am"},
        {[&] { Type("o"); }, "amo"},
    };
    for (const Step& step : steps) {
        step.keys();
        EXPECT_EQ(EditText("NewProfileEditBox"), step.text);
    }
    // Return accepts the name dialog, and a second Return on the map plays, which creates the
    // profile under the edited name.
    key(kKeyEnter);
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    key(kKeyEnter);
    ASSERT_TRUE(FramesUntil([&] { return InBuilder(); }));
    EXPECT_EQ(static_cast<Builder&>(*world->Editing()).Progress().Profile(), "amo");

    // Escape opens the game menu and pauses; a second Escape closes it and unpauses.
    key(kKeyEscape);
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    EXPECT_TRUE(world->Paused());
    key(kKeyEscape);
    ASSERT_TRUE(FramesUntil([&] { return !Shown("GameMenuDialog"); }));
    EXPECT_FALSE(world->Paused());

    // A frame of the run passes before the pause keys. Space and P must each pause and then
    // unpause it.
    world->StartSimulation();
    ASSERT_TRUE(world->Simulating());
    world->Update(1.0 / 30.0);
    for (int code : {kKeySpace, kKeyP}) {
        key(code);
        EXPECT_TRUE(world->Paused()) << KeyName(code);
        key(code);
        EXPECT_FALSE(world->Paused()) << KeyName(code);
    }
}

TEST_F(MenuTest, NamesTheProfileDialogRefuses) {
    WriteLevels({"first"});
    ASSERT_TRUE(CreateProfile("amy"));
    struct Case {
        // The cases are an existing name, a name of dots and a name that starts with a dot; each
        // must be refused with its message.
        const char* typed;
        const char* message;
    } cases[] = {
        {"amy", "That profile already exists."},
        {"..", "Illegal profile name."},
        {".amy", "Illegal profile name."},
    };
    StartMenu();
    // Each case starts from the main menu, since it ends with Back on the profile list.
    for (const Case& c : cases) {
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("ProfileSelectDialog"); })) << c.typed;
        ASSERT_TRUE(Click("ProfileSelectNewButton"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("NewProfileDialog"); })) << c.typed;
        Type(c.typed);
        ASSERT_TRUE(Click("NewProfileAcceptButton"));
        ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); })) << c.typed;
        EXPECT_EQ(Message(), c.message) << c.typed;
        // Back at the list, with the edit box emptied, still in the menu.
        EXPECT_FALSE(Shown("NewProfileDialog")) << c.typed;
        EXPECT_TRUE(Shown("ProfileSelectDialog")) << c.typed;
        EXPECT_EQ(EditText("NewProfileEditBox"), "") << c.typed;
        ASSERT_TRUE(Click("MessageBoxOk"));
        ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
        ASSERT_TRUE(Click("ProfileSelectBackButton"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("ProfileSelectDialog"); }));
        EXPECT_FALSE(InBuilder());
    }
    // No refused name left a profile behind, so "amy" is still the only one.
    EXPECT_EQ(ListProfiles(), std::vector<std::string>{"amy"});
}

TEST_F(MenuTest, QuitAsksFirst) {
    WriteLevels({"first"});
    StartMenu();
    ASSERT_TRUE(Click("QuitButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("QuitDialog"); }));
    // No must close the dialog without asking the world to quit; Yes must set QuitRequested within
    // the frames allowed.
    ASSERT_TRUE(Click("QuitDialogNo"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("QuitDialog"); }));
    EXPECT_FALSE(world->QuitRequested());
    ASSERT_TRUE(Click("QuitButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("QuitDialog"); }));
    ASSERT_TRUE(Click("QuitDialogYes"));
    EXPECT_TRUE(FramesUntil([&] { return world->QuitRequested(); }));
}

TEST_F(MenuTest, WithoutLevelsTheMenuSaysSo) {
    // An empty Levels table means Start shows a message instead of the profile list.
    WriteLevelFile("LevelOrder.lua", "Levels = { }\n");
    StartMenu();
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "There are no levels to play yet.");
    EXPECT_FALSE(Shown("ProfileSelectDialog"));
}

TEST_F(MenuTest, TheGameMenuPausesOpensLevelsAndLeavesForTheMainMenu) {
    WriteLevels({"first", "my_level"});
    ASSERT_TRUE(CreateProfile("bo"));
    // Both levels are listed, so the profile plays "my_level", the last one it has.
    std::ofstream(levels / "bo" / "available.lua") << "Levels = { first = true, my_level = true }\n";
    Builder& builder = Playing("bo");
    ASSERT_EQ(builder.LevelName(), "my_level");

    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    EXPECT_TRUE(world->Paused());
    // In the building mode Open is shown and Save is hidden.
    EXPECT_FALSE(CurrentScreen().FindWidget("GameMenuOpen")->Hidden());
    EXPECT_TRUE(CurrentScreen().FindWidget("GameMenuSave")->Hidden());
    {
        // The buttons close up where the hidden Save button would stand.
        auto y = [&](const char* name) { return CurrentScreen().FindWidget(name)->Position().y; };
        EXPECT_FLOAT_EQ(y("GameMenuMainMenu") - y("GameMenuOpen"), y("GameMenuHint") - y("GameMenuReturn"));
    }
    ASSERT_TRUE(Click("GameMenuReturn"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("GameMenuDialog"); }));
    EXPECT_FALSE(world->Paused());

    // Open: the unlocked levels, underscores shown as blanks.
    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    ASSERT_TRUE(Click("GameMenuOpen"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LoadLevelDialog"); }));
    // Both levels are unlocked, so both are listed.
    ListBoxExt* list = CurrentScreen().FindWidget("LoadLevelListBox")->Get<ListBoxExt>();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->ItemText(1), "my level");
    ASSERT_TRUE(ClickItem("LoadLevelListBox", 0));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LoadConfirmDialog"); }));
    // The confirmation shows the name of the level picked.
    EXPECT_EQ(EditText("LoadConfirmText"), "first");
    ASSERT_TRUE(Click("LoadConfirmDialogYes"));
    // Confirming loads the level in the same builder, and the menu closes and unpauses.
    ASSERT_TRUE(FramesUntil([&] { return builder.LevelName() == "first"; }));
    EXPECT_FALSE(Shown("GameMenuDialog"));
    EXPECT_FALSE(world->Paused());

    // Main menu, declined, then taken.
    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    ASSERT_TRUE(Click("GameMenuMainMenu"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ReturnToMainMenuDialog"); }));
    // Declining the confirmation keeps the building mode.
    ASSERT_TRUE(Click("ReturnToMainMenuDialogNo"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("ReturnToMainMenuDialog"); }));
    EXPECT_TRUE(InBuilder());
    ASSERT_TRUE(Click("GameMenuMainMenu"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ReturnToMainMenuDialog"); }));
    ASSERT_TRUE(Click("ReturnToMainMenuDialogYes"));
    ASSERT_TRUE(FramesUntil([&] { return world->CurrentMode()->Kind() == PartKind::MainMenu; }));
    // One frame after the switch to the main menu, the building mode is gone and nothing stays
    // paused.
    world->Update(1.0 / 30.0);
    EXPECT_EQ(world->Editing(), nullptr);
    EXPECT_FALSE(world->Paused());
}

// The map of a profile midway through its second chapter: pages turn, a
// locked level says why and stays on the map, a won level is played again,
// and the game menu leads back to the map.
TEST_F(MenuTest, TheLevelMapPlaysWonAndOpenLevelsAndRefusesLockedOnes) {
    WriteLevels({"first_steps", "b", "c", "d", "e"});
    // The order is rewritten with Chapters, { 2, 3 } after WriteLevels made the files.
    WriteLevelFile("LevelOrder.lua", "Levels = { 'first_steps', 'b', 'c', 'd', 'e' }\nChapters = { 2, 3 }\n");
    ASSERT_TRUE(CreateProfile("cy"));
    // With first_steps, b, c and d listed, the profile stands at d, the fourth level and the
    // second of chapter 2.
    std::ofstream(levels / "cy" / "available.lua") << "Levels = { first_steps = true, b = true, c = true, d = true }\n";
    MainMenu& menu = StartMenu();
    menu.ShowMap("cy");
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    // The map opens at the page of the level the profile plays now.
    EXPECT_EQ(EditText("LevelMapTitle"), "Chapter 2");
    // The second slot of chapter 2's page shows the level's number counted from 1 over the whole
    // order (d is 4). The fourth slot is hidden because the chapter has 3 levels.
    EXPECT_EQ(EditText("LevelMapLevel2Number"), "4");
    EXPECT_TRUE(CurrentScreen().FindWidget("LevelMapLevel4")->Hidden());
    const auto frame = [&](const char* slot) {
        // The blueprint of the object a slot shows, or "" when it shows none.
        Object* shown = CurrentScreen().FindWidget(slot)->Get<ObjectExt>()->GetObject();
        return shown ? shown->GetBlueprintName() : std::string();
    };
    // c is won because d is listed, d is open, and e is locked.
    EXPECT_EQ(frame("LevelMapLevel1"), "gui_level_won");
    EXPECT_EQ(frame("LevelMapLevel2"), "gui_level_open");
    EXPECT_EQ(frame("LevelMapLevel3"), "gui_level_locked");
    // Next is hidden because chapter 2 is the last page.
    EXPECT_TRUE(CurrentScreen().FindWidget("LevelMapNext")->Hidden());

    // A locked level gives its reason, and the map stays up without entering the building mode.
    ASSERT_TRUE(Click("LevelMapLevel3"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "This level is still locked: win the level before it to open it.");
    ASSERT_TRUE(Click("MessageBoxOk"));
    ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
    EXPECT_TRUE(Shown("LevelMapDialog"));
    EXPECT_FALSE(InBuilder());

    ASSERT_TRUE(Click("LevelMapPrevious"));
    ASSERT_TRUE(FramesUntil([&] { return EditText("LevelMapTitle") == "Chapter 1"; }));
    // Level names are shown as titles, so "first_steps" reads "First Steps".
    EXPECT_EQ(EditText("LevelMapLevel1Name"), "First Steps");
    EXPECT_FALSE(CurrentScreen().FindWidget("LevelMapLevel2")->Hidden());
    ASSERT_TRUE(Click("LevelMapLevel1"));
    ASSERT_TRUE(FramesUntil([&] { return InBuilder(); }));
    Builder& builder = static_cast<Builder&>(*world->Editing());
    EXPECT_EQ(builder.LevelName(), "first_steps");
    EXPECT_EQ(builder.Progress().Profile(), "cy");

    // A replay won goes on to where the profile stands, and the next level
    // stays open.
    builder.LevelWon();
    EXPECT_EQ(builder.LevelName(), "d");

    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    // Map in the game menu asks first; Yes leaves for the main menu and reopens the map at the
    // profile's chapter.
    ASSERT_TRUE(Click("GameMenuMap"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ReturnToMapDialog"); }));
    ASSERT_TRUE(Click("ReturnToMapDialogYes"));
    ASSERT_TRUE(FramesUntil([&] { return world->CurrentMode()->Kind() == PartKind::MainMenu; }));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    EXPECT_EQ(EditText("LevelMapTitle"), "Chapter 2");
    EXPECT_FALSE(world->Paused());
    // Back closes the map and leaves the main menu.
    ASSERT_TRUE(Click("LevelMapBack"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("LevelMapDialog"); }));
    EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::MainMenu);
}

// With the first chapter not complete, the second chapter's page is locked
// and none of its levels can be picked.
TEST_F(MenuTest, TheSecondChapterWaitsForTheFirst) {
    WriteLevels({"a", "b", "c"});
    // Chapters are { 2, 1 }, and the profile has no file, so only "a" is open and chapter 2 is
    // locked.
    WriteLevelFile("LevelOrder.lua", "Levels = { 'a', 'b', 'c' }\nChapters = { 2, 1 }\n");
    ASSERT_TRUE(CreateProfile("dee"));
    MainMenu& menu = StartMenu();
    menu.ShowMap("dee");
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelMapDialog"); }));
    EXPECT_EQ(EditText("LevelMapTitle"), "Chapter 1");
    ASSERT_TRUE(Click("LevelMapNext"));
    ASSERT_TRUE(FramesUntil([&] { return EditText("LevelMapTitle") == "Chapter 2: locked"; }));
    // A slot of a locked chapter gives the chapter's reason, not the level's.
    ASSERT_TRUE(Click("LevelMapLevel1"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "This chapter is still locked: win every level of the chapter before it.");
    EXPECT_FALSE(InBuilder());
    // Asked for a locked level all the same, the building mode plays where
    // the profile stands.
    world->EnterBuilder("dee", "c");
    ASSERT_TRUE(InBuilder());
    EXPECT_EQ(world->Editing()->LevelName(), "a");
}

TEST_F(MenuTest, ReturningToTheMainMenuDuringARunStopsTheRunFirst) {
    WriteLevels({"first"});
    Builder& builder = Playing("di");
    world->StartSimulation();
    ASSERT_TRUE(world->Simulating());
    world->Update(1.0 / 30.0);
    // The game menu is driven directly: it is shown, then the confirm dialog, then the
    // confirmation.
    builder.GameMenu().Show();
    builder.GameMenu().ReturnToMainMenu().Show();
    builder.GameMenu().ConfirmReturnToMainMenu();
    // The run is stopped and the main menu is current as soon as the confirmation returns; the
    // simulator and building mode are gone one frame later.
    EXPECT_FALSE(world->Simulating());
    EXPECT_EQ(world->CurrentMode()->Kind(), PartKind::MainMenu);
    world->Update(1.0 / 30.0);
    EXPECT_EQ(world->GetSimulator(), nullptr);
    EXPECT_EQ(world->Editing(), nullptr);
    EXPECT_FALSE(world->Paused());
}

TEST_F(MenuTest, TheWinDialogEndsTheRunAndTheNextLevelFollows) {
    WriteLevels({"first", "second"});
    Playing("ed");
    world->StartSimulation();
    ASSERT_TRUE(world->Simulating());
    // The win flag makes the run show the win dialog and pause within the frames allowed.
    world->GetSimulator()->SetWinFlag();
    ASSERT_TRUE(FramesUntil([&] { return Shown("WinDialog"); }));
    EXPECT_TRUE(world->Paused());
    {
        // Kept the moment it is won: a game closed now keeps the win.
        Progression saved(ReadLevelOrder());
        saved.Load("ed");
        EXPECT_TRUE(saved.Levels()[1].available);
    }
    // OK ends the run and leaves the building mode on "second", unpaused, with the win still on
    // disk.
    ASSERT_TRUE(Click("WinDialogOk"));
    ASSERT_TRUE(FramesUntil([&] { return !world->Simulating(); }));
    EXPECT_TRUE(InBuilder());
    EXPECT_EQ(world->Editing()->LevelName(), "second");
    EXPECT_FALSE(world->Paused());
    Progression saved(ReadLevelOrder());
    saved.Load("ed");
    EXPECT_TRUE(saved.Levels()[1].available);
}

// Entering a level starts its music once and finds every widget it binds;
// the next level with the same songs goes on with the song that plays.
TEST_F(MenuTest, ALevelStartsItsMusicOnceAndTheNextLevelKeepsItPlaying) {
    std::string level = RobotLevel();
    // This replaces the 15 characters of "BuildMusic = {}" in the robot level with two songs. The
    // text must be there, since find would otherwise return npos and replace would throw.
    level.replace(level.find("BuildMusic = {}"), 15, "BuildMusic = { music0 = 'song_b', music1 = 'song_c' }");
    WriteLevelFile("first.lua", level);
    WriteLevelFile("second.lua", level);
    WriteLevelFile("LevelOrder.lua", "Levels = { 'first', 'second' }\n");
    ASSERT_TRUE(CreateProfile("ed"));
    world->Start(false);
    // Music starts are counted from the main menu, so only the level's own starts are compared.
    const int atMenu = sound.MusicStarts();
    testing_support::LogRecorder log;
    world->EnterBuilder("ed");
    world->Update(1.0 / 30.0);
    // Entering the level starts music exactly once and logs no failure to bind a widget.
    EXPECT_EQ(sound.MusicStarts(), atMenu + 1);
    EXPECT_FALSE(log.Contains("failed to bind"));
    const std::string song = sound.CurrentSong();
    // The second level has the same songs, so loading it starts no music and the song stays the
    // same.
    ASSERT_TRUE(world->Editing()->LoadLevel("second"));
    world->Update(1.0 / 30.0);
    EXPECT_EQ(sound.MusicStarts(), atMenu + 1);
    EXPECT_EQ(sound.CurrentSong(), song);
}

// A mode entered again while it is the current one (or while a run goes on
// over it) replaces it: the old one is left before it is destroyed.
TEST_F(MenuTest, AModeEnteredFromItselfReplacesItCleanly) {
    WriteLevels({"first"});
    struct Case {
        const char* what;
        std::function<void()> from;
        std::function<void()> enter;
        PartKind kind;
    } cases[] = {
        {"builder from the editor", [&] { world->Start(true); }, [&] { world->EnterBuilder(""); }, PartKind::Builder},
        {"editor from the editor", [&] { world->Start(true); }, [&] { world->EnterLevelEditor(); },
         PartKind::LevelEditor},
        {"main menu from the main menu", [&] { world->Start(false); }, [&] { world->EnterMainMenu(); },
         PartKind::MainMenu},
        {"builder from a run", [&] {
             world->Start(true);
             world->StartSimulation();
         },
         [&] { world->EnterBuilder(""); }, PartKind::Builder},
    };
    for (const Case& c : cases) {
        // One frame after each step lets the mode switch take place.
        c.from();
        world->Update(1.0 / 30.0);
        c.enter();
        world->Update(1.0 / 30.0);
        ASSERT_NE(world->CurrentMode(), nullptr) << c.what;
        EXPECT_EQ(world->CurrentMode()->Kind(), c.kind) << c.what;
        EXPECT_FALSE(world->Simulating()) << c.what;
        // The world is stopped between cases, so each one starts from nothing.
        world->Stop();
    }
}

TEST_F(MenuTest, MenuButtonsLoseTheirHoverLookWhenADialogOverThemCloses) {
    WriteLevels({"first"});
    Playing("bo");
    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    // The hint button is pressed with the pointer on it; the message box
    // comes over the menu and its OK button is pressed.
    ASSERT_TRUE(Click("GameMenuHint"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    ASSERT_TRUE(Click("MessageBoxOk"));
    ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
    ASSERT_TRUE(Shown("GameMenuDialog"));
    // The pointer goes away from every button.
    gui.SetCursor(4, 300);
    gui.Update();
    world->Update(1.0 / 30.0);
    for (const char* name : {"GameMenuReturn", "GameMenuHint", "GameMenuOpen", "GameMenuMainMenu", "GameMenuExit"}) {
        Widget* button = CurrentScreen().FindWidget(name);
        ObjectExt* shown = button ? button->Get<ObjectExt>() : nullptr;
        Object* object = shown ? shown->GetObject() : nullptr;
        ASSERT_TRUE(object && object->GetMotionModel()) << name;
        // "enter" is the motion a hovered button plays; none may still play it.
        EXPECT_NE(object->GetMotionModel()->GetCurrentMotionName(), "enter") << name << " still looks hovered";
    }
}

TEST_F(MenuTest, TheEditorSavesUnderANameOnlyWhenItIsOneFileName) {
    WriteLevels({"first"});
    LevelEditor& editor = StartEditor();
    ASSERT_TRUE(editor.LoadLevel("first"));
    struct Case {
        const char* typed;
        bool saved;
    } cases[] = {{"copy", true}, {"../copy", false}, {"LevelOrder", false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Click("MenuButton"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
        EXPECT_FALSE(CurrentScreen().FindWidget("GameMenuSave")->Hidden());
        ASSERT_TRUE(Click("GameMenuSave"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("SaveAsDialog"); }));
        // The Save As box starts with the current level's name.
        EXPECT_EQ(EditText("SaveAsEditBox"), editor.LevelName());
        // The name is set directly on the dialog rather than typed.
        editor.GameMenu().SaveLevel().SetName(c.typed);
        ASSERT_TRUE(Click("SaveAsAcceptButton"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("SaveAsDialog"); }));
        if (c.saved) {
            EXPECT_TRUE(std::filesystem::exists(levels / (std::string(c.typed) + ".lua")));
            EXPECT_EQ(Message(), "");
        } else {
            EXPECT_EQ(Message(), "Illegal level name.") << c.typed;
            ASSERT_TRUE(Click("MessageBoxOk"));
            ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
        }
        ASSERT_TRUE(Click("GameMenuReturn"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("GameMenuDialog"); }));
    }
    // The refused relative name wrote nothing next to the levels folder.
    EXPECT_FALSE(std::filesystem::exists(levels.parent_path() / "copy.lua"));
    // The level order was not overwritten.
    EXPECT_EQ(ReadLevelOrder().size(), 1u);
}

// What the editor's Open and Save do when they cannot: the level stays as it
// was, under its name, and the player is told why.
TEST_F(MenuTest, AFailedOpenOrSaveKeepsTheLevelAndSaysWhy) {
    WriteLevels({"first"});
    // A level file that cannot be loaded, as the expected message shows.
    WriteLevelFile("broken.lua", "Level = { Version = 1000, Objects = {} }\n");
    // A folder named like the level file, so saving as "blocked" must fail.
    std::filesystem::create_directories(levels / "blocked.lua");
    LevelEditor& editor = StartEditor();
    ASSERT_TRUE(editor.LoadLevel("first"));
    // The object count of the loaded level, compared after the failed open to show nothing
    // changed.
    const std::size_t inPlay = editor.Objects().GetObjects().size();
    ASSERT_GE(inPlay, 2u);
    const auto openLevel = [&](const std::string& shown) {
        ASSERT_TRUE(Click("MenuButton"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
        ASSERT_TRUE(Click("GameMenuOpen"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("LoadLevelDialog"); }));
        ListBoxExt* list = CurrentScreen().FindWidget("LoadLevelListBox")->Get<ListBoxExt>();
        // This finds the list item by its shown text; a name not listed leaves -1 and fails the
        // ASSERT.
        int index = -1;
        for (int i = 0; i < list->Count(); ++i)
            if (list->ItemText(i) == shown) index = i;
        ASSERT_GE(index, 0) << shown;
        ASSERT_TRUE(ClickItem("LoadLevelListBox", index));
        ASSERT_TRUE(FramesUntil([&] { return Shown("LoadConfirmDialog"); }));
        ASSERT_TRUE(Click("LoadConfirmDialogYes"));
        // One frame after the confirmation lets the load run.
        world->Update(1.0 / 30.0);
    };
    const auto saveAs = [&](const std::string& name) {
        // The game menu may still be up from an earlier step, so it is opened only when it is not
        // shown.
        if (!Shown("GameMenuDialog")) {
            ASSERT_TRUE(Click("MenuButton"));
            ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
        }
        ASSERT_TRUE(Click("GameMenuSave"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("SaveAsDialog"); }));
        editor.GameMenu().SaveLevel().SetName(name);
        ASSERT_TRUE(Click("SaveAsAcceptButton"));
        ASSERT_TRUE(FramesUntil([&] { return !Shown("SaveAsDialog"); }));
    };
    // After the message is dismissed, the game menu is closed if it is still shown, then it is
    // waited on to be gone.
    const auto dismiss = [&] {
        ASSERT_TRUE(Click("MessageBoxOk"));
        ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
        if (Shown("GameMenuDialog")) {
            ASSERT_TRUE(Click("GameMenuReturn"));
        }
        ASSERT_TRUE(FramesUntil([&] { return !Shown("GameMenuDialog"); }));
    };

    openLevel("broken");
    // The result is not checked; the EXPECT on the message below tells whether it came.
    FramesUntil([&] { return !Message().empty(); });
    EXPECT_EQ(Message(), "Could not load level.");
    EXPECT_EQ(editor.LevelName(), "first");
    EXPECT_EQ(editor.Objects().GetObjects().size(), inPlay);
    // The toolbar still has its items after the failed open.
    EXPECT_GT(editor.GetToolbar().List()->Count(), 0);
    dismiss();

    saveAs("blocked");
    FramesUntil([&] { return !Message().empty(); });
    EXPECT_EQ(Message(), "Could not save the level: a folder of that name is in the way.");
    EXPECT_EQ(editor.LevelName(), "first");
    dismiss();

    // A name with a blank opens again under that very name.
    saveAs("my level");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(editor.LevelName(), "my level");
    if (Shown("GameMenuDialog")) {
        ASSERT_TRUE(Click("GameMenuReturn"));
    }
    // "first" is loaded again, so opening "my level" below is a real change of level.
    ASSERT_TRUE(editor.LoadLevel("first"));
    openLevel("my level");
    EXPECT_TRUE(FramesUntil([&] { return editor.LevelName() == "my level"; }));
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(editor.Objects().GetObjects().size(), inPlay);
}

// Buttons that would do nothing are not shown in the editor.
TEST_F(MenuTest, TheEditorShowsNoButtonThatDoesNothing) {
    LevelEditor& editor = StartEditor();
    // The level properties dialog is shown directly, and one frame lays it out.
    editor.LevelProperties().Show();
    world->Update(1.0 / 30.0);
    for (const char* name : {"DefaultLockButton", "LevelPropertiesBuildMusicButton"}) {
        Widget* widget = CurrentScreen().FindWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->Hidden()) << name;
    }
    EXPECT_FALSE(CurrentScreen().FindWidget("LevelPropertiesBackgroundButton")->Hidden());
}

TEST_F(MenuTest, ThePlatformDialogNeedsAChoiceAndTheLevelDialogSetsPictures) {
    WriteLevels({"first"});
    LevelEditor& editor = StartEditor();
    editor.PlatformProperties().Show();
    world->Update(1.0 / 30.0);
    // Apply with no platform picked gives a message and keeps the dialog open.
    ASSERT_TRUE(Click("PlatformPropertiesApplyButton"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "no platform selected!");
    EXPECT_TRUE(Shown("PlatformPropertiesDialog"));
    ASSERT_TRUE(Click("MessageBoxOk"));
    ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
    ASSERT_TRUE(Click("PlatformPropertiesCancelButton"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("PlatformPropertiesDialog"); }));

    ASSERT_TRUE(Click("PropertiesButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("LevelPropertiesDialog"); }));
    ASSERT_TRUE(Click("LevelPropertiesForegroundButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("ImageSelectDialog"); }));
    ListBoxExt* list = CurrentScreen().FindWidget("ImageSelectListBox")->Get<ListBoxExt>();
    ASSERT_GT(list->Count(), 0);
    // The first picture offered is picked; clicking it must show its name as the current picture.
    const std::string picture = list->ItemText(0);
    ASSERT_TRUE(ClickItem("ImageSelectListBox", 0));
    EXPECT_EQ(EditText("CurrentImageText"), picture);
    // Accept closes the picker and sets the editor's foreground picture to the one picked.
    ASSERT_TRUE(Click("AcceptImageSelectButton"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("ImageSelectDialog"); }));
    EXPECT_EQ(editor.ForegroundPicture(), picture);
    ASSERT_TRUE(Click("LevelPropertiesReturnButton"));
    EXPECT_TRUE(FramesUntil([&] { return !Shown("LevelPropertiesDialog"); }));
}

TEST_F(MenuTest, TheRadialMenuGivesTheSelectedPlatformANewPicture) {
    WriteLevels({"first"});
    LevelEditor& editor = StartEditor();
    ASSERT_TRUE(editor.LoadLevel("first"));
    world->Update(1.0 / 30.0);
    Object* platform = nullptr;
    // This keeps the last object whose blueprint is "platform".
    for (Object* o : editor.Objects().GetObjects())
        if (o->GetBlueprintName() == "platform") platform = o;
    ASSERT_NE(platform, nullptr);
    const std::string before = platform->Get<PlatformExtension>()->GetBaseImage();
    // Up from the toolbar's panel, which would cover the menu's items, and
    // free to be picked (an immobile piece is only taken by the band).
    platform->SetPosition(Vector2(512, 380));
    // The platform is made movable so that a click selects it.
    platform->Get<LevelEditorExtension>()->GetSettings().immobile = false;

    // A click on the platform selects it and opens the radial menu on it.
    ClickAt(platform->GetPosition().x, platform->GetPosition().y);
    ASSERT_TRUE(FramesUntil([&] { return !CurrentScreen().FindWidget("RadialMenu")->Hidden(); }));
    ASSERT_FALSE(CurrentScreen().FindWidget("RadialPlatformPropertiesButton")->Hidden());
    ASSERT_TRUE(Click("RadialPlatformPropertiesButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("PlatformPropertiesDialog"); }));

    ListBoxExt* list = CurrentScreen().FindWidget("PlatformPropertiesListBox")->Get<ListBoxExt>();
    int other = -1;
    // The first item whose picture differs from the platform's own; -1 when none does.
    for (int i = 0; i < list->Count() && other < 0; ++i)
        if (list->ItemObject(i)->Get<PlatformExtension>()->GetBaseImage() != before) other = i;
    ASSERT_GE(other, 0) << "the dialog offers only the platform's own picture";
    const std::string chosen = list->ItemObject(other)->Get<PlatformExtension>()->GetBaseImage();
    ASSERT_TRUE(ClickItem("PlatformPropertiesListBox", other));
    // Apply gives the selected platform the picture picked in the list.
    ASSERT_TRUE(Click("PlatformPropertiesApplyButton"));
    ASSERT_TRUE(FramesUntil([&] { return !Shown("PlatformPropertiesDialog"); }));
    EXPECT_EQ(platform->Get<PlatformExtension>()->GetBaseImage(), chosen);
}

TEST_F(MenuTest, TheGoalGreetsThePlayerAndTheGameMenuShowsTheHint) {
    WriteLevelFile("first.lua",
                   RobotLevel("150", "gravity = 50, Goal = 'Get the robot down.', Hint = 'Let the robot walk.',"));
    WriteLevelFile("LevelOrder.lua", "Levels = { 'first' }\n");
    Playing("ann");
    // Entering the level shows its Goal as a message; after it is dismissed, the game menu's Hint
    // shows the Hint text.
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "Get the robot down.");
    ASSERT_TRUE(Click("MessageBoxOk"));
    ASSERT_TRUE(FramesUntil([&] { return Message().empty(); }));
    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
    ASSERT_TRUE(Click("GameMenuHint"));
    ASSERT_TRUE(FramesUntil([&] { return !Message().empty(); }));
    EXPECT_EQ(Message(), "Let the robot walk.");
}

TEST_F(MenuTest, TheToolbarGearsWaitOnTheirFirstFrame) {
    WriteLevels({"first"});
    Playing("ann");
    Widget* widget = CurrentScreen().FindWidget("Contraption");
    ASSERT_NE(widget, nullptr);
    Object* gears = widget->Get<ObjectExt>()->GetObject();
    ASSERT_NE(gears, nullptr);
    // After 30 frames, one second at 1/30 s, the gears' animation is expected at frame index 1.
    for (int frame = 0; frame < 30; ++frame) world->Update(1.0 / 30.0);
    EXPECT_EQ(gears->GetMotionModel()->GetCurrentMotion()->CurrentAnimation()->GetCurrentFrameIndex(), 1u);
}

// A level with Zubo in play, and with the properties given.
std::string ZuboLevel(const std::string& properties = "") {
    // The properties are spliced in after "gravity = 50, ", so a non-empty text must end with a
    // comma. The level holds a platform with id 1 at (512, 640), and a zubo_happy object at (400,
    // 300) that is immobile and locked in the editor.
    return "Level = { Version = 1000, Properties = { gravity = 50, " + properties +
           " }, Objects = { p = { blueprint = 'platform', Object = { posx = 512, posy = 640, id = 1 } } },"
           " EmotionManager = { emotionenum = 0, Objects = {"
           " H = { blueprint = 'zubo_happy', Object = { posx = 400, posy = 300,"
           " Extensions = { LevelEditor = { immobile = true, locked = true } } } } } } }\n";
}

// Whatever screen a level brings (none, one named that is missing, one
// beside it, one named), the building screen's buttons are bound once: one
// press of Play is one start.
TEST_F(MenuTest, OnePressOfPlayIsOneStartWhateverScreenTheLevelBrings) {
    // A screen file holding one 10 by 10 widget named LevelSign.
    const std::string widget = "widgets = { { name = 'LevelSign', width = 10, height = 10, text_ext = {} } }\n";
    struct ScreenCase {
        const char* level;
        const char* properties;
        const char* file;  // the screen file written beside it, if any
    };
    // A level with no screen, one naming a screen file not written, one with a screen file beside
    // it, and one naming its own screen file.
    const ScreenCase cases[] = {
        {"plain", "", nullptr},
        {"named_missing", "GUI = 'nowhere.gui',", nullptr},
        {"beside", "", "beside.gui"},
        {"named", "GUI = 'own.gui',", "own.gui"},
    };
    std::string order = "Levels = {";
    for (const ScreenCase& c : cases) {
        WriteLevelFile(std::string(c.level) + ".lua", ZuboLevel(c.properties));
        // The screen file is written only for the cases that give one.
        if (c.file) WriteLevelFile(c.file, widget);
        order += std::string(" '") + c.level + "',";
    }
    WriteLevelFile("LevelOrder.lua", order + " }\n");
    Builder& builder = Playing("pat");
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(builder.LoadLevel(c.level));
        world->Update(1.0 / 30.0);
        // The recorder is made after the load, so only messages from pressing Play on are checked.
        testing_support::LogRecorder log;
        ASSERT_TRUE(Click("PlayButton"));
        ASSERT_TRUE(FramesUntil([&] { return world->Simulating(); }));
        // Ten frames give any second start the time to show up in the log.
        for (int frame = 0; frame < 10; ++frame) world->Update(1.0 / 30.0);
        EXPECT_FALSE(log.Contains("The simulation is already running"));
        // The run is stopped before the next level loads.
        world->StopSimulation();
        world->Update(1.0 / 30.0);
        ASSERT_FALSE(world->Simulating());
    }
}

// Opening, from the in-game menu, a level whose screen has a widget named
// like the dialog whose handler asks for the load: the load waits until the
// handler has returned, so the dialog is not destroyed under it.
TEST_F(MenuTest, ALevelWhoseScreenReusesADialogsNameLoadsAfterTheDialogsHandler) {
    struct DialogCase {
        const char* dialog;
        const char* level;
        int item;  // its place in the list of levels to open
    };
    // The dialog name each level's screen reuses, and the level's place in the Open list: trap_a
    // first, trap_b second.
    const DialogCase cases[] = {{"LoadLevelDialog", "trap_a", 0}, {"LoadConfirmDialog", "trap_b", 1}};
    // A profile goes on with the last level it has: "first".
    WriteLevels({"trap_a", "trap_b", "first"});
    // Each level's screen declares a modal widget named like one of the game menu's dialogs.
    for (const DialogCase& c : cases)
        WriteLevelFile(std::string(c.level) + ".gui",
                       std::string("widgets = { { name = '") + c.dialog +
                           "', width = 10, height = 10, parent_ext = { children = {} }, modal_ext = {} } }\n");
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Each case has its own profile, named after its level, so both start fresh.
        const std::string profile = c.level;
        ASSERT_TRUE(CreateProfile(profile));
        // All three levels are listed, so the profile plays "first", the last of them.
        std::ofstream(levels / profile / "available.lua") << "Levels = { trap_a = true, trap_b = true, first = true }\n";
        Builder& builder = Playing(profile);
        ASSERT_EQ(builder.LevelName(), "first");
        ASSERT_TRUE(Click("MenuButton"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("GameMenuDialog"); }));
        ASSERT_TRUE(Click("GameMenuOpen"));
        ASSERT_TRUE(FramesUntil([&] { return Shown("LoadLevelDialog"); }));
        ASSERT_TRUE(ClickItem("LoadLevelListBox", c.item));
        ASSERT_TRUE(FramesUntil([&] { return Shown("LoadConfirmDialog"); }));
        // Heard after the game's own handlers of the dialog's close.
        Widget* held = CurrentScreen().FindWidget(c.dialog);
        bool heard = false, stillThere = false;
        // This handler is added after the game's own, so it runs after them. stillThere shows the
        // dialog had not been replaced by the level's widget while the handlers ran.
        held->Get<ModalExt>()->OnResult([&, held](int) {
            heard = true;
            stillThere = CurrentScreen().FindWidget(c.dialog) == held;
        });
        ASSERT_TRUE(Click("LoadConfirmDialogYes"));
        // The level is loaded only after the dialog's handlers have returned.
        ASSERT_TRUE(FramesUntil([&] { return builder.LevelName() == c.level; }));
        EXPECT_TRUE(heard);
        EXPECT_TRUE(stillThere);
        // The level's own widget has taken the name.
        Widget* taken = CurrentScreen().FindWidget(c.dialog);
        ASSERT_NE(taken, nullptr);
        // A width of 10 shows the widget now under the dialog's name is the level's own.
        EXPECT_EQ(taken->Width(), 10.0f);
        EXPECT_FALSE(Shown("GameMenuDialog"));
        EXPECT_FALSE(world->Paused());
        // A few more frames show nothing breaks once the level's widget holds the name.
        for (int frame = 0; frame < 5; ++frame) world->Update(1.0 / 30.0);
    }
}

}  // namespace
}  // namespace zubo
