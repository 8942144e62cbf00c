/*
 * Builds the game's modal dialogs over named screen widgets. Each constructor binds buttons and
 * lists by widget name, and each dialog reports its outcome through Close with kOk or kCancel. A
 * parent dialog owns its child dialogs and reacts to them through result handlers: profile
 * selection opens the name dialog, loading a level asks for confirmation, the game menu opens the
 * save, load, quit and return dialogs, and level properties opens the image picker. The game menu
 * pauses the world while it is shown and lays out its buttons to suit the active building mode.
 * The level map pages through the levels of a profile's progression and hands back the name of the
 * picked level.
 */
#include "building/Dialogs.h"

#include <algorithm>

#include "anim/MotionModel.h"
#include "behaviours/PlatformExtension.h"
#include "building/Creator.h"
#include "building/MainMenu.h"
#include "building/Profile.h"
#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "gui/Screen.h"
#include "objects/LiveReferences.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "world/EditingMode.h"
#include "world/World.h"

namespace zubo {
namespace {

constexpr std::uint32_t kHoverGreen = 0xFF00FF00;

// Looks the widget up through the proxy at each call. Returns null when there is no widget or the
// widget has no text extension, and every caller in this file tests for that.
TextExt* TextOf(ProxyWidget& proxy) {
    Widget* widget = proxy.Get();
    return widget ? widget->Get<TextExt>() : nullptr;
}

ListBoxExt* ListOf(ProxyWidget& proxy) {
    Widget* widget = proxy.Get();
    return widget ? widget->Get<ListBoxExt>() : nullptr;
}

// Does nothing when the widget is missing or has no text extension, so optional buttons need no
// separate check.
void SetHoverGreen(Screen& screen, const std::string& name) {
    if (Widget* widget = screen.FindWidget(name))
        if (TextExt* text = widget->Get<TextExt>()) text->SetHoverColour(kHoverGreen);
}

void SetVisibleByName(Screen& screen, const std::string& name, bool visible) {
    if (Widget* widget = screen.FindWidget(name)) widget->SetVisible(visible);
}

// Takes the string by value and changes every matching character of the copy. For example,
// "big_jump" with '_' to ' ' gives "big jump".
std::string Replace(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

// The pictures of a folder ("*.tga", then "*.jpg", then "*.dds").
std::vector<std::string> Pictures(const std::string& folder) {
    // Lists all tga names first, then jpg, then dds, leaving out directories. The names carry no
    // folder. The pattern is appended directly, so the folder must end with its separator, as the
    // callers' "DATA:...\\" folders do.
    std::vector<std::string> names;
    for (const char* pattern : {"*.tga", "*.jpg", "*.dds"})
        for (const files::DirectoryEntry& entry : files::List(ResolvePath(folder + pattern)))
            if (!entry.isDirectory) names.push_back(entry.name);
    return names;
}

}  // namespace

// QuitDialog -------------------------------------------------------------------

QuitDialog::QuitDialog(Screen& screen) : ModalDialog(screen, "QuitDialog") {
    // Yes only asks the world to quit and does not close the dialog. Without a world the click
    // does nothing.
    BindClick("QuitDialogYes", [](Widget&) {
        if (World* world = GetWorld()) world->RequestQuit();
    });
    BindClick("QuitDialogNo", [this](Widget&) { Close(ModalExt::kCancel); });
}

// NewProfileDialog -------------------------------------------------------------

NewProfileDialog::NewProfileDialog(Screen& screen) : ModalDialog(screen, "NewProfileDialog") {
    edit_.Bind(screen, "NewProfileEditBox");
    BindClick("NewProfileAcceptButton", [this](Widget&) { Accept(); });
    BindClick("NewProfileCancelButton", [this](Widget&) { Close(ModalExt::kCancel); });
}

// Empty when the edit box widget is missing. OnShow and Accept both depend on this value.
std::string NewProfileDialog::Name() {
    TextExt* text = TextOf(edit_);
    return text ? text->Text() : std::string();
}

void NewProfileDialog::SetName(const std::string& name) {
    if (TextExt* text = TextOf(edit_)) text->SetText(name);
}

void NewProfileDialog::OnShow() {
    // The mode is decided by what the box holds at show time. The New button sets "" before Show,
    // so it creates a profile. A list item sets the profile's name, so it picks an existing one.
    // New mode plays the "new" motion; otherwise the dialog object's default motion becomes "old".
    newMode_ = Name().empty();
    if (Widget* widget = GetWidget())
        if (ObjectExt* shown = widget->Get<ObjectExt>()) {
            if (newMode_)
                shown->PlayMotion("new", false, true);
            else if (Object* object = shown->GetObject())
                if (anim::MotionModel* model = object->GetMotionModel()) model->SetDefaultMotion("old");
        }
    if (TextExt* text = TextOf(edit_)) text->StartEditing();
}

// Emptying the box here means the next Show starts blank unless SetName runs first, which keeps
// the new/existing test in OnShow correct.
void NewProfileDialog::OnHide() {
    if (TextExt* text = TextOf(edit_)) {
        text->StopEditing();
        text->SetText("");
    }
}

void NewProfileDialog::Accept() {
    // Read before closing: hiding the dialog empties its edit box.
    const std::string name = Name();
    // Stored before any branch, so Accepted() holds the name even when the dialog closes with
    // kCancel. SelectProfileDialog reads it only on kOk.
    accepted_ = name;
    // An existing name is refused only in new mode. In pick mode it is the profile being chosen,
    // so the dialog accepts.
    if (ProfileExists(name)) {
        if (newMode_) {
            Close(ModalExt::kCancel);
            screen_.ShowMessage("That profile already exists.");
        } else {
            Close(ModalExt::kOk);
        }
        return;
    }
    CreateProfile(name);
    // Checked again after creating, because CreateProfile may store nothing. A name that passes
    // PlayableWithoutSaving is accepted even though it was not stored.
    if (ProfileExists(name) || PlayableWithoutSaving(name)) {
        Close(ModalExt::kOk);
    } else {
        Close(ModalExt::kCancel);
        screen_.ShowMessage("Illegal profile name.");
    }
}

// SelectProfileDialog ----------------------------------------------------------

SelectProfileDialog::SelectProfileDialog(Screen& screen)
    : ModalDialog(screen, "ProfileSelectDialog"), newProfile_(screen) {
    list_.Bind(screen, "ProfileSelectListBox");
    if (ListBoxExt* list = ListOf(list_))
        list->OnItemPressed([this](Widget&, int index) {
            ListBoxExt* box = ListOf(list_);
            if (!box || index < 0 || index >= box->Count()) return;
            newProfile_.SetName(box->ItemText(index));
            newProfile_.Show();
        });
    BindClick("ProfileSelectNewButton", [this](Widget&) {
        // An empty name makes the name dialog open in new mode.
        newProfile_.SetName("");
        newProfile_.Show();
    });
    BindClick("ProfileSelectBackButton", [this](Widget&) {
        // Closes an open name dialog first so it does not stay on screen after this dialog
        // cancels.
        if (newProfile_.IsShown()) newProfile_.Close(ModalExt::kCancel);
        Close(ModalExt::kCancel);
    });
    // Only kOk goes further: chosen_ takes the accepted name and this dialog closes with kOk. A
    // cancelled name dialog leaves profile selection open.
    newProfile_.SetResultHandler([this](int result) {
        if (result != ModalExt::kOk) return;
        chosen_ = newProfile_.Accepted();
        Close(ModalExt::kOk);
    });
}

// Replaces the whole list. Nothing happens when the list widget is missing.
void SelectProfileDialog::SetProfiles(const std::vector<std::string>& names) {
    ListBoxExt* list = ListOf(list_);
    if (!list) return;
    list->Clear();
    for (const std::string& name : names) list->AddTextItem(name);
}

// LevelMapDialog ---------------------------------------------------------------

namespace {

constexpr std::uint32_t kInk = 0xFF291C19;
constexpr std::uint32_t kLockedInk = 0xFF8A8078;

// Any state other than won or open gets the locked frame.
const char* FrameBlueprint(LevelState state) {
    switch (state) {
    case LevelState::kWon: return "gui_level_won";
    case LevelState::kOpen: return "gui_level_open";
    default: return "gui_level_locked";
    }
}

// Sets text and colour together; does nothing when the widget or its text extension is missing.
void SetLabelText(Screen& screen, const std::string& name, const std::string& text, std::uint32_t colour) {
    Widget* widget = screen.FindWidget(name);
    if (TextExt* label = widget ? widget->Get<TextExt>() : nullptr) {
        label->SetText(text);
        label->SetColour(colour);
    }
}

}  // namespace

LevelMapDialog::LevelMapDialog(Screen& screen) : ModalDialog(screen, "LevelMapDialog") {
    // Each slot lambda captures its own slot index by value, so all kPerPage buttons share
    // PickSlot.
    for (int slot = 0; slot < LevelMap::kPerPage; ++slot)
        BindClick(SlotName(slot), [this, slot](Widget&) { PickSlot(slot); });
    BindClick("LevelMapPrevious", [this](Widget&) { ShowPage(page_ - 1); });
    BindClick("LevelMapNext", [this](Widget&) { ShowPage(page_ + 1); });
    // Shared by the Play button and the Return key, so both pick resume_, the level where the
    // profile stands.
    const auto playOn = [this] {
        picked_ = resume_;
        Close(ModalExt::kOk);
    };
    BindClick("LevelMapPlay", [playOn](Widget&) { playOn(); });
    BindClick("LevelMapBack", [this](Widget&) { Close(ModalExt::kCancel); });
    // Return plays on where the profile stands, as "Play on!" does.
    if (Widget* widget = GetWidget())
        if (ModalExt* modal = widget->Get<ModalExt>()) modal->SetAcceptAction(playOn);
}

// Slot 0 gives "LevelMapLevel1". ShowSlot appends "Number" or "Name" to this to find the slot's
// labels, for example "LevelMapLevel1Number".
std::string LevelMapDialog::SlotName(int slot) { return "LevelMapLevel" + std::to_string(slot + 1); }

void LevelMapDialog::Open(const std::string& profile) {
    profile_ = profile;
    // Cleared so that a map closed with Back leaves no pick behind.
    picked_.clear();
    Progression progress(ReadLevelOrder());
    progress.Look(profile);
    map_ = LevelMap(progress);
    resume_ = map_.Resume(progress.Current());
    int resumeAt = 0;
    // The last level whose name equals resume_ wins. When none matches, the map opens on the page
    // of level 0.
    for (int level = 0; level < map_.Count(); ++level)
        if (map_.Name(level) == resume_) resumeAt = level;
    ShowPage(map_.PageOf(resumeAt));
    Show();
}

void LevelMapDialog::ShowPage(int page) {
    const int pages = static_cast<int>(map_.Pages().size());
    // Clamps the page. With 3 pages, ShowPage(-1) shows page 0 and ShowPage(5) shows page 2. With
    // no pages it stays 0, every slot hides, and the title reads "No levels".
    page_ = pages == 0 ? 0 : std::clamp(page, 0, pages - 1);
    for (int slot = 0; slot < LevelMap::kPerPage; ++slot) ShowSlot(slot);
    SetVisibleByName(screen_, "LevelMapPrevious", page_ > 0);
    SetVisibleByName(screen_, "LevelMapNext", page_ + 1 < pages);
    std::string title = "No levels";
    std::string note;
    if (pages > 0) {
        const LevelMap::Page& shown = map_.Pages()[static_cast<std::size_t>(page_)];
        // Chapters are shown counting from 1. The part counter appears only when a chapter spans
        // several pages: chapter index 1, part index 1 of 3 gives "Chapter 2 (2/3)". The locked
        // note uses the index unshifted, so for chapter index 2 the title reads "Chapter 3" and
        // the note names Chapter 2, the one before it.
        title = "Chapter " + std::to_string(shown.chapter + 1);
        if (shown.parts > 1) title += " (" + std::to_string(shown.part + 1) + "/" + std::to_string(shown.parts) + ")";
        if (!map_.ChapterOpen(shown.chapter)) {
            title += ": locked";
            note = "Win every level of Chapter " + std::to_string(shown.chapter) + " to open this chapter.";
        } else {
            note = "Pick a level. Gold stars mark the levels you have won: play them again any time.";
        }
    }
    SetLabelText(screen_, "LevelMapTitle", title, kInk);
    SetLabelText(screen_, "LevelMapNote", note, kInk);
}

void LevelMapDialog::ShowSlot(int slot) {
    Widget* button = screen_.FindWidget(SlotName(slot));
    if (!button) return;
    const int pages = static_cast<int>(map_.Pages().size());
    const LevelMap::Page* page = pages > 0 ? &map_.Pages()[static_cast<std::size_t>(page_)] : nullptr;
    // Hides slots past the page's count, so a short last page shows only its own levels.
    if (!page || slot >= page->count) {
        button->Hide();
        return;
    }
    button->Show();
    // The level index is the page's first index plus the slot. With first 12 and slot 3 this is
    // level 15, labelled "16".
    const int level = page->first + slot;
    const LevelState state = map_.State(level);
    if (ObjectExt* frame = button->Get<ObjectExt>()) {
        const Object* now = frame->GetObject();
        ObjectManager* objects = GetObjectManager();
        // A new frame object is created only when the blueprint differs from the current one, so a
        // slot whose state is unchanged keeps its object.
        if (objects && (!now || now->GetBlueprintName() != FrameBlueprint(state)))
            if (Object* look = objects->CreateObject(FrameBlueprint(state))) frame->SetObject(look);
    }
    const std::uint32_t ink = state == LevelState::kLocked ? kLockedInk : kInk;
    SetLabelText(screen_, SlotName(slot) + "Number", std::to_string(level + 1), ink);
    SetLabelText(screen_, SlotName(slot) + "Name", LevelMap::ShownName(map_.Name(level)), ink);
}

void LevelMapDialog::PickSlot(int slot) {
    const int pages = static_cast<int>(map_.Pages().size());
    // The same range test as ShowSlot, so a click on a slot that should be hidden picks nothing.
    if (pages == 0 || slot < 0 || slot >= map_.Pages()[static_cast<std::size_t>(page_)].count) return;
    std::string refusal;
    const std::string level = map_.Pick(map_.Pages()[static_cast<std::size_t>(page_)].first + slot, refusal);
    // An empty name means the map refused the level. The refusal text is shown and the dialog
    // stays open.
    if (level.empty()) {
        screen_.ShowMessage(refusal);
        return;
    }
    picked_ = level;
    Close(ModalExt::kOk);
}

// SaveLevelDialog --------------------------------------------------------------

SaveLevelDialog::SaveLevelDialog(Screen& screen) : ModalDialog(screen, "SaveAsDialog") {
    edit_.Bind(screen, "SaveAsEditBox");
    BindClick("SaveAsAcceptButton", [this](Widget&) {
        TextExt* text = TextOf(edit_);
        // Read at click time; empty when the edit box is missing.
        accepted_ = text ? text->Text() : std::string();
        Close(ModalExt::kOk);
    });
    BindClick("SaveAsCancelButton", [this](Widget&) { Close(ModalExt::kCancel); });
}

void SaveLevelDialog::SetName(const std::string& name) {
    // Set along with the box, so Accepted() holds the preset name before the player edits
    // anything.
    accepted_ = name;
    if (TextExt* text = TextOf(edit_)) text->SetText(name);
}

// LoadConfirmDialog ------------------------------------------------------------

LoadConfirmDialog::LoadConfirmDialog(Screen& screen) : ModalDialog(screen, "LoadConfirmDialog") {
    text_.Bind(screen, "LoadConfirmText");
    BindClick("LoadConfirmDialogYes", [this](Widget&) { Close(ModalExt::kOk); });
    BindClick("LoadConfirmDialogNo", [this](Widget&) { Close(ModalExt::kCancel); });
}

void LoadConfirmDialog::SetText(const std::string& text) {
    if (TextExt* label = TextOf(text_)) label->SetText(text);
}

// LoadLevelDialog --------------------------------------------------------------

LoadLevelDialog::LoadLevelDialog(Screen& screen) : ModalDialog(screen, "LoadLevelDialog"), confirm_(screen) {
    list_.Bind(screen, "LoadLevelListBox");
    if (ListBoxExt* list = ListOf(list_))
        list->OnItemPressed([this](Widget&, int index) {
            ListBoxExt* box = ListOf(list_);
            if (!box || index < 0 || index >= box->Count()) return;
            // names_ runs parallel to the list items. The fallback rebuilds the file name from the
            // shown text only for an index past names_: "big jump" gives "big_jump".
            const std::string shown = box->ItemText(index);
            // The file's own name: blanks and underscores both show as blanks.
            selected_ = static_cast<std::size_t>(index) < names_.size() ? names_[static_cast<std::size_t>(index)]
                                                                         : Replace(shown, ' ', '_');
            confirm_.SetText(shown);
            confirm_.Show();
        });
    confirm_.SetResultHandler([this](int result) {
        // Yes closes this dialog with kOk so the game menu's handler can read Selected(). No
        // clears the selection and keeps the list open.
        if (result == ModalExt::kOk)
            Close(ModalExt::kOk);
        else
            selected_.clear();
    });
    BindClick("LoadLevelBackButton", [this](Widget&) { Close(ModalExt::kCancel); });
}

void LoadLevelDialog::SetLevels(const std::vector<std::string>& names) {
    // Stored even when the list widget is missing. Underscores are shown as blanks, and names_
    // keeps the originals for the lookup on press.
    selected_.clear();
    names_ = names;
    ListBoxExt* list = ListOf(list_);
    if (!list) return;
    list->Clear();
    for (const std::string& name : names) list->AddTextItem(Replace(name, '_', ' '));
}

// GameMenuDialog ---------------------------------------------------------------

GameMenuDialog::GameMenuDialog(Screen& screen, Creator* creator)
    : ModalDialog(screen, "GameMenuDialog"),
      creator_(creator),
      quit_(screen),
      saveLevel_(screen),
      loadLevel_(screen),
      returnToMainMenu_(screen, "ReturnToMainMenuDialog"),
      returnToMap_(screen, "ReturnToMapDialog") {
    SetHoverGreen(screen, "GameMenuSave");
    // Collects the buttons in column order with their y at construction, skipping missing widgets.
    // ShowButtons lays them out from these stored heights each time, so repeated layouts start
    // from the same positions.
    for (const char* name :
         {"GameMenuReturn", "GameMenuHint", "GameMenuMap", "GameMenuOpen", "GameMenuSave", "GameMenuMainMenu",
          "GameMenuExit"})
        if (Widget* widget = screen.FindWidget(name)) buttons_.push_back({widget, widget->Position().y});
    BindClick("GameMenuReturn", [this](Widget&) { Close(ModalExt::kOk); });
    BindClick("GameMenuOpen", [this](Widget&) {
        loadLevel_.SetLevels(creator_ ? creator_->GetLevelNames() : std::vector<std::string>());
        loadLevel_.Show();
    });
    BindClick("GameMenuSave", [this](Widget&) {
        saveLevel_.SetName(creator_ ? creator_->LevelName() : std::string());
        saveLevel_.Show();
    });
    BindClick("GameMenuHint", [this](Widget&) { ShowHint(); });
    BindClick("GameMenuMainMenu", [this](Widget&) { returnToMainMenu_.Show(); });
    BindClick("GameMenuExit", [this](Widget&) { quit_.Show(); });
    BindClick("ReturnToMainMenuDialogYes", [this](Widget&) { ConfirmReturnToMainMenu(); });
    BindClick("ReturnToMainMenuDialogNo", [this](Widget&) { returnToMainMenu_.Close(ModalExt::kOk); });
    BindClick("GameMenuMap", [this](Widget&) { returnToMap_.Show(); });
    BindClick("ReturnToMapDialogYes", [this](Widget&) { ConfirmReturnToMap(); });
    BindClick("ReturnToMapDialogNo", [this](Widget&) { returnToMap_.Close(ModalExt::kOk); });

    saveLevel_.SetResultHandler([this](int result) {
        if (result != ModalExt::kOk || !creator_) return;
        const std::string name = saveLevel_.Accepted();
        // A name the player typed is one file name, and never the level
        // order's.
        if (!ValidPlayerName(name, "level") || files::MatchesWildcard("LevelOrder", name)) {
            screen_.ShowMessage("Illegal level name.");
            return;
        }
        if (!creator_->SaveLevel(name)) screen_.ShowMessage("Could not save the level: " + creator_->SaveProblem() + ".");
    });
    loadLevel_.SetResultHandler([this](int result) {
        if (result != ModalExt::kOk || !creator_) return;
        // After this handler: the level's screen may reuse this dialog's
        // name, or another's whose handler runs now, and replace it.
        creator_->RequestLevelLoad(loadLevel_.Selected(), [this](bool loaded) {
            if (loaded)
                Close(ModalExt::kOk);
            else
                screen_.ShowMessage("Could not load level.");
        });
    });
    ShowButtons();
}

void GameMenuDialog::ShowHint() {
    // The level being built holds the hint, during its runs too.
    World* world = GetWorld();
    const EditingMode* level = world ? world->Editing() : nullptr;
    const std::string hint = level ? level->Hint() : std::string();
    // A level with an empty hint gets the fixed message instead of a blank box.
    screen_.ShowMessage(hint.empty() ? "This level has no hint." : hint);
}

void GameMenuDialog::ConfirmReturnToMainMenu() {
    if (World* world = GetWorld()) {
        // The simulation is stopped before entering the main menu. Closing this dialog then runs
        // OnHide, which unpauses the world.
        if (world->Simulating()) world->StopSimulation();
        world->EnterMainMenu();
    }
    Close(ModalExt::kOk);
    returnToMainMenu_.Close(ModalExt::kOk);
}

void GameMenuDialog::ConfirmReturnToMap() {
    const Builder* builder = dynamic_cast<const Builder*>(creator_);
    // Read before closing and before EnterMainMenu. A creator that is not a Builder gives an empty
    // profile.
    const std::string profile = builder ? builder->Progress().Profile() : std::string();
    Close(ModalExt::kOk);
    returnToMap_.Close(ModalExt::kOk);
    World* world = GetWorld();
    if (!world) return;
    if (world->Simulating()) world->StopSimulation();
    // This dialog goes with the building mode once the menu is current.
    world->EnterMainMenu();
    // After EnterMainMenu only locals are used (world and profile), not members of this dialog.
    if (auto* menu = dynamic_cast<MainMenu*>(world->MainMenu())) menu->ShowMap(profile);
}

void GameMenuDialog::SetCreator(Creator* creator) {
    creator_ = creator;
    // Layout is redone because the buttons that are visible depend on the creator's kind.
    ShowButtons();
}

void GameMenuDialog::ShowButtons() {
    // Open shows with any creator, Save only in the level editor, and Map only in Builder mode.
    const bool editor = creator_ && creator_->Kind() == PartKind::LevelEditor;
    SetVisibleByName(screen_, "GameMenuOpen", creator_ != nullptr);
    SetVisibleByName(screen_, "GameMenuSave", editor);
    SetVisibleByName(screen_, "GameMenuMap", creator_ && creator_->Kind() == PartKind::Builder);
    // The buttons shown close up, without a gap where a hidden one stood,
    // and the column stays centred where the whole one was.
    if (buttons_.size() < 2) return;
    // The step comes from the first two stored heights, so the column is taken as evenly spaced.
    const float step = buttons_[1].y - buttons_[0].y;
    std::size_t shown = 0;
    for (const MenuButton& button : buttons_) shown += !button.widget->Hidden();
    // Seven buttons at y 100 to 340 with step 40 and two hidden leave five shown. The column
    // starts at 100 + 40 × 2 × 0.5 = 140 and ends at 300, and its centre stays at 220.
    float y = buttons_[0].y + step * static_cast<float>(buttons_.size() - shown) * 0.5f;
    for (const MenuButton& button : buttons_) {
        if (button.widget->Hidden()) continue;
        button.widget->SetPosition(Vector2(button.widget->Position().x, y));
        y += step;
    }
}

void GameMenuDialog::OnShow() {
    // The world stays paused while the menu is open. OnHide undoes the pause on every close path.
    if (World* world = GetWorld()) world->SetPaused(true);
}

void GameMenuDialog::OnHide() {
    if (World* world = GetWorld()) world->SetPaused(false);
}

// ImageSelectDialog ------------------------------------------------------------

ImageSelectDialog::ImageSelectDialog(Screen& screen, const std::string& folder)
    : ModalDialog(screen, "ImageSelectDialog") {
    list_.Bind(screen, "ImageSelectListBox");
    current_.Bind(screen, "CurrentImageText");
    if (ListBoxExt* list = ListOf(list_)) {
        // The list is filled once at construction. Pictures added to the folder later do not
        // appear in it.
        list->Clear();
        for (const std::string& name : Pictures(folder)) list->AddTextItem(name);
        list->OnSelectionChanged([this](Widget&, int index) {
            ListBoxExt* box = ListOf(list_);
            if (!box || index < 0 || index >= box->Count()) return;
            // Changing the selection updates both the stored name and the current-image label.
            // Accept closes with kOk even when nothing is selected.
            selected_ = box->ItemText(index);
            if (TextExt* text = TextOf(current_)) text->SetText(selected_);
        });
    }
    BindClick("AcceptImageSelectButton", [this](Widget&) { Close(ModalExt::kOk); });
    BindClick("CancelImageSelectButton", [this](Widget&) { Close(ModalExt::kCancel); });
}

// LevelPropertiesDialog --------------------------------------------------------

LevelPropertiesDialog::LevelPropertiesDialog(Screen& screen, GamePart& level)
    : ModalDialog(screen, "LevelPropertiesDialog"), level_(level), images_(screen, "DATA:Background\\") {
    for (const char* name : {"LevelPropertiesBackgroundButton", "LevelPropertiesForegroundButton",
                             "LevelPropertiesBuildMusicButton", "LevelPropertiesReturnButton"})
        SetHoverGreen(screen, name);
    BindClick("LevelPropertiesBackgroundButton", [this](Widget&) {
        // Remembers which button opened the picker, because the result handler uses one shared
        // image dialog.
        choosingBackground_ = true;
        images_.Show();
    });
    BindClick("LevelPropertiesForegroundButton", [this](Widget&) {
        choosingBackground_ = false;
        images_.Show();
    });
    // The build music is set in the level file only.
    BindClick("LevelPropertiesBuildMusicButton", [](Widget&) {});
    hint_.Bind(screen, "LevelPropertiesHintEditBox");
    BindClick("LevelPropertiesReturnButton", [this](Widget&) {
        // The edited hint is written to the level only on Return. OnShow reloads it from the
        // level, so a hint left unsaved is dropped the next time the dialog opens.
        if (TextExt* text = TextOf(hint_)) level_.SetHint(text->Text());
        Close(ModalExt::kOk);
    });
    images_.SetResultHandler([this](int result) {
        // An empty selection changes nothing, even when the picker reported kOk.
        if (result != ModalExt::kOk || images_.Selected().empty()) return;
        if (choosingBackground_)
            level_.SetBackgroundPicture(images_.Selected());
        else
            level_.SetForegroundPicture(images_.Selected());
    });
}

void LevelPropertiesDialog::OnShow() {
    if (TextExt* text = TextOf(hint_)) text->SetText(level_.Hint());
}

// PlatformPropertiesDialog -----------------------------------------------------

PlatformPropertiesDialog::PlatformPropertiesDialog(Screen& screen, ObjectManager& objects)
    : ModalDialog(screen, "PlatformPropertiesDialog") {
    list_.Bind(screen, "PlatformPropertiesListBox");
    if (ListBoxExt* list = ListOf(list_)) {
        const std::string folder = "DATA:Animations\\Platforms\\";
        // Creates one platform object per picture, with its base image set to the folder path plus
        // the file name. Pictures whose platform cannot be created are skipped.
        for (const std::string& name : Pictures(folder)) {
            Object* platform = objects.CreateObject("platform");
            if (!platform) continue;
            if (PlatformExtension* look = platform->Get<PlatformExtension>()) look->SetBaseImage(folder + name);
            list->AddObjectItem(platform);
        }
    }
    BindClick("PlatformPropertiesApplyButton", [this](Widget&) { Apply(); });
    BindClick("PlatformPropertiesCancelButton", [this](Widget&) { Close(ModalExt::kCancel); });
}

void PlatformPropertiesDialog::SetTarget(Object* object) {
    // Keeps only objects with a platform extension. For any other object the target is null, and
    // Apply then changes nothing.
    target_ = object && object->Get<PlatformExtension>() ? object : nullptr;
}

void PlatformPropertiesDialog::Apply() {
    ListBoxExt* list = ListOf(list_);
    const int selected = list ? list->Selected() : -1;
    // Refuses with a message when no item is selected, and the dialog stays open.
    if (!list || selected < 0 || selected >= list->Count()) {
        screen_.ShowMessage("no platform selected!");
        return;
    }
    Object* chosen = list->ItemObject(selected);
    const PlatformExtension* look = chosen ? chosen->Get<PlatformExtension>() : nullptr;
    // The target must still be among the live references, since it may have been deleted after
    // SetTarget. The dialog closes with kOk even when nothing was copied.
    if (target_ && live_references::Contains(target_) && look)
        if (PlatformExtension* targetLook = target_->Get<PlatformExtension>()) targetLook->CopyBaseImage(*look);
    Close(ModalExt::kOk);
}

}  // namespace zubo
