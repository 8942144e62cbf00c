/*
 * Runs the two building modes on a shared Creator base: the player's Builder, which starts each
 * level with its unlocked pieces moved into the toolbar, and the LevelEditor, whose toolbar offers
 * every listed blueprint without limit. Input reaches HandleInput through OfferInput, where a left
 * press picks pieces and starts a CreatorAction that follows the cursor until the button is
 * released. FinishAction then asks the mode's AcceptAction, which may add a follow-up, such as
 * returning or deleting pieces dropped on the panel. Accepted actions go on a bounded history,
 * newest first, which Undo and Redo walk in chained runs. FrameHook runs deferred level loads and
 * refreshes the tooltip, head, radial menu and undo buttons each frame.
 */
#include "building/Creator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "behaviours/Attachments.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/FlippableExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "building/LevelMap.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/DebugSwitches.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/WidgetExts.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "sound/SoundInterface.h"
#include "world/LevelFile.h"
#include "world/ModeWidgets.h"
#include "world/World.h"

namespace zubo {

namespace {
// The marker on hosts: a small yellow dot in a dark ring.
constexpr float kMarkerRadius = 5.0f;
constexpr std::uint32_t kMarkerColour = 0xFFFFD23Cu;
constexpr std::uint32_t kMarkerRing = 0xFF3C2814u;
}  // namespace

// The game menu is created with this mode as its owner, and it exists before BindWidgets so that
// the MenuButton and Escape handlers have it to show.
Creator::Creator(PartKind kind, const std::string& screenFile, ObjectManager& objects)
    : EditingMode(kind, screenFile, objects), gameMenu_(std::make_unique<GameMenuDialog>(GetScreen(), this)) {
    BindWidgets();
}

Creator::~Creator() = default;

// Besides the level, this empties the toolbar and drops the selection, so nothing left over from
// the old level can be undone, redone or dragged.
void Creator::ClearLevel() {
    // The actions go first: an undone placement deletes its pieces, and
    // asks the main character's moods, which the level takes with it.
    action_.reset();
    history_.clear();
    redo_.clear();
    EditingMode::ClearLevel();
    toolbar_.Clear();
    selection_.clear();
}

// Proxies are looked up by name and made on first use, then kept for the life of the mode, so a
// rebind after a screen change finds the same proxy objects and the pointers it returns.
Widget* Creator::Proxy(const std::string& name) {
    for (const auto& proxy : proxies_)
        if (proxy->Name() == name) return proxy->Get();
    proxies_.push_back(std::make_unique<ProxyWidget>(GetScreen(), name));
    return proxies_.back()->Get();
}

void Creator::BindWidgets() {
    // The path is kept so that Enter and LoadLevel bind again only when the screen's loaded file
    // has changed.
    boundScreen_ = GetScreen().LoadedPath();
    for (const char* name : {"BottomGroup", "ZuboHead", "PlayButton", "MenuButton", "ConveyerListBox",
                             "RadialMenu", "RadialStretchButton", "RadialFlipButton", "RadialRotateButton",
                             "RadialLockButton", "RadialEmotionButton"})
        Proxy(name);
    Screen& screen = GetScreen();
    BindClick(screen, "PlayButton", [this](Widget&) { Play(); }, this);
    BindClick(screen, "MenuButton", [this](Widget&) {
        if (gameMenu_) gameMenu_->Show();
    }, this);
    BindClick(screen, "UndoButton", [this](Widget&) { Undo(); }, this);
    BindClick(screen, "RedoButton", [this](Widget&) { Redo(); }, this);
    // The speed numbers handed to the World are 2 for slow, 0 for medium and 1 for fast.
    BindClick(screen, "SpeedSlowButton", [this](Widget&) { SetSpeed(2); }, this);
    BindClick(screen, "SpeedMediumButton", [this](Widget&) { SetSpeed(0); }, this);
    BindClick(screen, "SpeedFastButton", [this](Widget&) { SetSpeed(1); }, this);
    // Stretching needs the first selected piece to have a StretchingExtension. The action is only
    // started here: it stays current, and the next left release that reaches HandleInput finishes
    // it.
    BindClick(screen, "RadialStretchButton", [this](Widget&) {
        if (selection_.empty() || !selection_.front()->Get<StretchingExtension>()) return;
        StartAction(std::make_unique<StretchAction>(*this, selection_.front()));
    }, this);
    // Flip and rotate act on exactly one selected piece and complete at once, so each click
    // becomes one entry in the history, or is undone and refused there.
    BindClick(screen, "RadialFlipButton", [this](Widget&) {
        if (selection_.size() != 1) return;
        StartAction(std::make_unique<FlipAction>(*this, selection_.front()));
        FinishAction();
    }, this);
    BindClick(screen, "RadialRotateButton", [this](Widget&) {
        if (selection_.size() != 1) return;
        StartAction(std::make_unique<RotateAction>(*this, selection_.front()));
        FinishAction();
    }, this);
    // Lock toggles the flag on the first selected piece only; a piece without a
    // LevelEditorExtension is left as it is.
    BindClick(screen, "RadialLockButton", [this](Widget&) {
        if (selection_.empty()) return;
        auto* editor = selection_.front()->Get<LevelEditorExtension>();
        if (!editor) return;
        editor->GetSettings().locked = !editor->GetSettings().locked;
        // Both ends of a teleporter pair are locked together.
        if (Object* other = TeleporterPartner(Objects().GetObjects(), *selection_.front()))
            if (auto* otherEditor = other->Get<LevelEditorExtension>())
                otherEditor->GetSettings().locked = editor->GetSettings().locked;
    }, this);
    BindClick(screen, "RadialEmotionButton", [this](Widget&) {
        EmotionManager* emotions = Emotions();
        if (!emotions) return;
        // Cycles through three emotion kinds, so the kind after 2 is 0. The action stays current
        // until a release finishes it.
        StartAction(std::make_unique<ChangeEmotionAction>(*this, (emotions->GetCurrentKind() + 1) % 3));
    }, this);
    // The toolbar fills the ConveyerListBox, and pressing a list item takes a copy of that item's
    // piece through TakeFromToolbar.
    toolbar_.Attach(screen, "ConveyerListBox", "Contraption");
    if (ListBoxExt* list = Proxy("ConveyerListBox")->Get<ListBoxExt>())
        list->SetItemPressedHandler(this, [this](Widget&, int index) { TakeFromToolbar(index); });
}

// Actions ----------------------------------------------------------------------

void Creator::StartAction(std::unique_ptr<CreatorAction> action) {
    // Any current action is replaced without being finished or undone. The selection becomes the
    // action's own objects, but SelectObject still turns away those this mode will not let be
    // manipulated.
    action_ = std::move(action);
    ClearSelection();
    if (action_)
        for (Object* object : action_->Objects()) SelectObject(object);
}

// With no current action this does nothing, so a release that ends a rubber band or a plain click
// records nothing.
void Creator::FinishAction() {
    if (!action_) return;
    // action_ is emptied before AcceptAction runs, so the mode sees no action in progress while it
    // judges, and Undo, Redo and the buttons work again afterwards.
    std::unique_ptr<CreatorAction> action = std::move(action_);
    std::unique_ptr<CreatorAction> followUp;
    // The follow-up is recorded after the action, so it sits nearer the front of the history and
    // is undone first.
    if (AcceptAction(*action, followUp)) {
        RecordAction(std::move(action));
        if (followUp) RecordAction(std::move(followUp));
    } else {
        // The piece flies back, and the player is told why at the drop.
        const std::string why = action->WhyRefused();
        action->Undo();
        if (!why.empty()) GetScreen().ShowNote(Cursor(), why, kRefusalSeconds);
    }
}

// The history holds at most kHistoryDepth entries, and the oldest are dropped from the back. Any
// new entry empties the redo list, so redo can never replay past a fresh change.
void Creator::RecordAction(std::shared_ptr<CreatorAction> action) {
    history_.push_front(std::move(action));
    while (history_.size() > kHistoryDepth) history_.pop_back();
    redo_.clear();
}

void Creator::Undo() {
    // Nothing is undone while an action is being dragged.
    if (action_ || history_.empty()) return;
    bool stop = false;
    while (!stop && !history_.empty()) {
        std::shared_ptr<CreatorAction> action = history_.front();
        history_.pop_front();
        // An Undo that answers false lets the loop go on to the next older entry, so a follow-up
        // whose Undo answers false is undone together with the action beneath it.
        stop = action->Undo();
        // chained marks the entries whose Undo did not stop the run. Traced with history
        // [followUp, move], where the follow-up answers false and the move answers true: redo
        // becomes [move (false), followUp (true)].
        redo_.push_front(Undone{std::move(action), !stop});
    }
}

void Creator::Redo() {
    if (action_ || redo_.empty()) return;
    // Redoes the front entry and then every chained entry after it. With redo [move, followUp
    // (chained)], both are redone, and the history is back to [followUp, move].
    do {
        std::shared_ptr<CreatorAction> action = redo_.front().action;
        redo_.pop_front();
        action->Redo();
        history_.push_front(std::move(action));
        while (history_.size() > kHistoryDepth) history_.pop_back();
    } while (!redo_.empty() && redo_.front().chained);
}

// A drop counts as on the panel as soon as any one of the action's objects lies below the drop
// line.
bool Creator::DroppedOnPanel(const CreatorAction& action) {
    for (Object* object : action.Objects())
        if (BelowDropLine(object->GetPosition())) return true;
    return false;
}

// Selection --------------------------------------------------------------------

void Creator::SelectObject(Object* object) {
    // Null pieces, pieces the mode will not let be manipulated and pieces already selected are
    // ignored, so the selection never holds duplicates.
    if (!object || !CanManipulate(*object)) return;
    if (std::find(selection_.begin(), selection_.end(), object) != selection_.end()) return;
    selection_.push_back(object);
    if (auto* editor = object->Get<LevelEditorExtension>()) {
        editor->GetSettings().selected = true;
        const std::string& sound = editor->GetSettings().selectSound;
        // A sound of the interface (volume 0): heard in full wherever the
        // piece lies, and no noise that the level's creatures hear.
        if (!sound.empty())
            if (SoundInterface* player = GetSoundInterface()) player->PlaySound(sound, false, 0.0f, object->GetPosition());
    }
}

void Creator::DeselectObject(Object* object) {
    auto it = std::find(selection_.begin(), selection_.end(), object);
    if (it == selection_.end()) return;
    selection_.erase(it);
    if (auto* editor = object->Get<LevelEditorExtension>()) editor->GetSettings().selected = false;
}

void Creator::ClearSelection() {
    // The flag is cleared on every object in the level and also on the selection itself, which
    // covers selected pieces that are not in the level's object list.
    for (Object* object : Objects().GetObjects())
        if (auto* editor = object->Get<LevelEditorExtension>()) editor->GetSettings().selected = false;
    for (Object* object : selection_)
        if (auto* editor = object->Get<LevelEditorExtension>()) editor->GetSettings().selected = false;
    selection_.clear();
}

// Input ------------------------------------------------------------------------

void Creator::MoveCursorTo(const Vector2& point) {
    // The GUI cursor is moved to the point truncated to whole pixels, so (10.7, 3.2) puts it at
    // (10, 3).
    cursor_ = point;
    if (GuiManager* gui = GetGuiManager()) gui->MoveCursorTo(static_cast<int>(point.x), static_cast<int>(point.y));
}

bool Creator::BelowDropLine(const Vector2& point) {
    Widget* bottom = Proxy("BottomGroup");
    // Without a widget actually named BottomGroup, nothing counts as below the line.
    if (!bottom || bottom->Name() != "BottomGroup") return false;
    // The top edge counts as the panel: with the group's top at y = 600, a piece at y = 600 is
    // below the line.
    return point.y >= bottom->AbsolutePosition().y;
}

void Creator::HandleInput(const RawInputEvent& event) {
    switch (event.type) {
    case RawInputEvent::Key: {
        GuiManager* gui = GetGuiManager();
        const bool control = gui && (gui->KeyHeld(kKeyLControl) || gui->KeyHeld(kKeyRControl));
        const bool shift = gui && (gui->KeyHeld(kKeyLShift) || gui->KeyHeld(kKeyRShift));
        // Control+Z undoes and Control+Shift+Z redoes; without Control, only Escape and the arrows
        // act.
        if (control && event.key == kKeyZ) {
            shift ? Redo() : Undo();
        } else if (control && event.key == kKeyZ - 1) {  // Y
            Redo();
        } else if (event.key == kKeyEscape) {
            // Escape opens the game menu only when no piece is being dragged.
            if (gameMenu_ && !action_) gameMenu_->Show();
        } else if (event.key == kKeyLeftArrow) {
            // The arrows nudge the selection by one unit; up is y - 1, so y grows downwards.
            Nudge(Vector2(-1.0f, 0.0f));
        } else if (event.key == kKeyRightArrow) {
            Nudge(Vector2(1.0f, 0.0f));
        } else if (event.key == kKeyUpArrow) {
            Nudge(Vector2(0.0f, -1.0f));
        } else if (event.key == kKeyDownArrow) {
            Nudge(Vector2(0.0f, 1.0f));
        }
        break;
    }
    case RawInputEvent::CursorMotion:
        cursor_ = Vector2(static_cast<float>(event.x), static_cast<float>(event.y));
        // While an action is current it takes all motion, so a drag never also grows a rubber
        // band.
        if (action_) {
            action_->Update();
        } else if (leftDown_) {
            bandPoint_ = cursor_;
            // A press stores a non-zero pressPoint_, so the first motion with the button held
            // turns the band on and later motions resize it. A press exactly at (0, 0) never
            // starts a band.
            if (bandActive_) UpdateRubberBand();
            else if (pressPoint_.x != 0.0f || pressPoint_.y != 0.0f) bandActive_ = true;
        }
        break;
    case RawInputEvent::ButtonDown:
        cursor_ = Vector2(static_cast<float>(event.x), static_cast<float>(event.y));
        // Only the left button picks, drags and finishes; other buttons update the cursor and
        // nothing more.
        if (event.button != RawInputEvent::Left) break;
        leftDown_ = true;
        PressAt(cursor_);
        break;
    case RawInputEvent::ButtonUp:
        cursor_ = Vector2(static_cast<float>(event.x), static_cast<float>(event.y));
        if (event.button != RawInputEvent::Left) break;
        leftDown_ = false;
        // Ends any drag: the action is accepted or undone before the band is reset.
        FinishAction();
        // A zero press point marks that no press is in progress, and CursorMotion tests for it.
        pressPoint_ = bandPoint_ = Vector2(0.0f, 0.0f);
        bandActive_ = false;
        break;
    default:
        break;
    }
}

void Creator::OfferInput(const RawInputEvent& event) {
    // While a piece is dragged, its motion and its left release reach HandleInput even when a
    // widget under the pointer takes them, so a drag over the interface continues and the drop
    // still finishes it.
    const bool dragging = action_ && (event.type == RawInputEvent::CursorMotion ||
                                      (event.type == RawInputEvent::ButtonUp && event.button == RawInputEvent::Left));
    if (!GetScreen().HandleEvent(event) || dragging) HandleInput(event);
}

void Creator::PressAt(const Vector2& point) {
    // The press point anchors both the rubber band and the zero test in CursorMotion.
    pressPoint_ = bandPoint_ = point;
    // A press on the interface (a bare panel) never picks the level behind it.
    Object* picked = PointOnInterface(point) ? nullptr : Objects().ObjectAt(point);
    // A press on empty level or on the interface drops the whole selection.
    if (!picked) {
        ClearSelection();
        return;
    }
    std::vector<Object*> drag;
    // Pressing an unselected piece drags that piece alone, and StartAction then makes it the only
    // selection; pressing a selected piece drags the whole selection.
    if (std::find(selection_.begin(), selection_.end(), picked) == selection_.end()) drag.push_back(picked);
    else drag = selection_;
    // Pieces without a LevelEditorExtension, immobile ones and, with the drag filter on, locked
    // ones stay where they are. If none is left, no action starts and the press can grow a rubber
    // band instead.
    drag.erase(std::remove_if(drag.begin(), drag.end(),
                              [this](Object* object) {
                                  const auto* editor = object->Get<LevelEditorExtension>();
                                  return !editor || editor->GetSettings().immobile ||
                                         (dragFilter_ && editor->GetSettings().locked);
                              }),
               drag.end());
    if (!drag.empty()) StartAction(std::make_unique<MoveAction>(*this, drag));
}

void Creator::UpdateRubberBand() {
    // The corners are sorted, so a band can be dragged any way: pressing at (100, 50) and moving
    // to (40, 80) covers x 40..100 and y 50..80.
    const float left = std::min(pressPoint_.x, bandPoint_.x), right = std::max(pressPoint_.x, bandPoint_.x);
    const float top = std::min(pressPoint_.y, bandPoint_.y), bottom = std::max(pressPoint_.y, bandPoint_.y);
    const auto inside = [&](Object* object) {
        const Vector2 p = object->GetPosition();
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    // The selection is copied because DeselectObject erases from selection_ while the loop runs.
    const std::vector<Object*> selected = selection_;
    for (Object* object : selected)
        if (!inside(object)) DeselectObject(object);
    // Only visible objects whose position, not whole outline, lies in the band are added.
    for (Object* object : Objects().GetObjects())
        if (object->GetVisibility() && inside(object)) SelectObject(object);
}

void Creator::Nudge(const Vector2& step) {
    if (action_ || selection_.empty()) return;
    // Every arrow press is its own MoveAction of the whole selection, and it goes straight to
    // Finish without AcceptAction, so a nudge gets no follow-up.
    auto move = std::make_unique<MoveAction>(*this, selection_);
    move->Nudge(step);
    // A nudge that Finish refuses is put back at once, and no refusal note is shown.
    if (move->Finish()) RecordAction(std::move(move));
    else move->Undo();
}

// Toolbar, buttons and the per-frame widgets ------------------------------------

void Creator::TakeFromToolbar(int index) {
    // The list widget takes the press itself, so the cursor is read back from the GUI to place the
    // new piece where the pointer is.
    if (GuiManager* gui = GetGuiManager())
        cursor_ = Vector2(static_cast<float>(gui->CursorX()), static_cast<float>(gui->CursorY()));
    Object* icon = toolbar_.ItemObject(index);
    if (!icon) return;
    Object* piece = Manager().CopyObject(*icon);
    if (!piece) return;
    // The copy starts at scale 1, whatever scale the toolbar icon was drawn at, and it updates so
    // that it can follow the cursor.
    piece->SetScale(Vector2(1.0f, 1.0f));
    piece->ForcePosition(cursor_);
    piece->SetUpdate(true);
    // The blueprint name is taken before the action owns the piece; the toolbar then gives up one
    // of that blueprint.
    const std::string blueprint = piece->GetBlueprintName();
    StartAction(std::make_unique<AddObjectAction>(*this, piece, toolbar_));
    toolbar_.Take(blueprint);
}

void Creator::Play() {
    EmotionManager* emotions = Emotions();
    Object* hero = emotions ? emotions->GetCurrentObject() : nullptr;
    const std::vector<Object*>& inPlay = Objects().GetObjects();
    // Play starts only when the current emotion's object exists, is visible and is in the level's
    // object list.
    if (hero && hero->GetVisibility() && std::find(inPlay.begin(), inPlay.end(), hero) != inPlay.end()) {
        if (World* world = GetWorld()) world->StartSimulation();
        return;
    }
    GetScreen().ShowMessage("Zubo must be placed in the play area to begin.");
}

// The speed buttons are shown again so that they match the new game speed.
void Creator::SetSpeed(int speed) {
    if (World* world = GetWorld()) world->SetGameSpeed(speed);
    ShowSpeedButtons();
}

void Creator::ShowSpeedButtons() { zubo::ShowSpeedButtons(GetScreen()); }

void Creator::Enter() {
    // Entering binds the widgets again if the screen was changed while this mode was away.
    if (GetScreen().LoadedPath() != boundScreen_) BindWidgets();
    Proxy("PlayButton")->Show();
    Proxy("MenuButton")->Show();
    ShowSpeedButtons();
}

// Leaving hides only the play and menu buttons; the other widgets keep their state.
void Creator::Leave() {
    Proxy("PlayButton")->Hide();
    Proxy("MenuButton")->Hide();
}

void Creator::UpdateRadialMenu() {
    // The menu is left as it is while a piece is being dragged.
    if (action_) return;
    Widget* menuWidget = Proxy("RadialMenu");
    if (selection_.empty()) {
        menuWidget->Hide();
        return;
    }
    menuWidget->Show();
    menuWidget->SetPosition(selection_.front()->GetPosition());
    RadialExt* menu = menuWidget->Get<RadialExt>();
    if (!menu) return;
    // Every item starts disabled, so a selection of two or more pieces shows the menu with nothing
    // in it to press.
    menu->SetAllEnabled(false);
    if (selection_.size() != 1) return;
    Object* object = selection_.front();
    menu->SetItemEnabled(Proxy("RadialStretchButton"), object->Get<StretchingExtension>() != nullptr);
    menu->SetItemEnabled(Proxy("RadialFlipButton"), object->Get<FlippableExtension>() != nullptr);
    const auto* editor = object->Get<LevelEditorExtension>();
    // Rotation needs a LevelEditorExtension with a non-zero rotateDivisions.
    menu->SetItemEnabled(Proxy("RadialRotateButton"), editor && editor->GetSettings().rotateDivisions != 0);
    EnableRadialButtons(object, menu);
}

void Creator::UpdateHead() {
    EmotionManager* emotions = Emotions();
    if (!emotions) return;
    const int emotion = emotions->GetCurrentKind();
    // The head is redrawn only when the emotion kind differs from the last one shown.
    if (emotion == lastHeadEmotion_) return;
    lastHeadEmotion_ = emotion;
    ObjectExt* head = Proxy("ZuboHead")->Get<ObjectExt>();
    if (Object* shown = head ? head->GetObject() : nullptr) ShowMoodOnHead(*shown, emotion);
}

bool Creator::LoadLevel(const std::string& name) {
    // A level that cannot be read leaves the one being built as it was.
    LuaDataFile reader;
    if (CheckLevel(name, reader) == LevelRead::Failed) return false;
    // One frame is rendered with loading set before the old level is cleared and the new one read.
    SetLoading(true);
    if (GraphicsEngine* engine = GetGraphicsEngine()) engine->RenderFrame();
    ClearLevel();
    std::string screenFile;
    const LevelRead read = ReadLevel(name, reader, *this, GetWorld(), screenFile);
    if (read == LevelRead::Failed) {
        SetLoading(false);
        return false;
    }
    Objects().Flush();
    // A level with a screen of its own has new widgets to bind.
    if (GetScreen().LoadedPath() != boundScreen_) BindWidgets();
    SetLevelName(name);
    SetLevelScreenFile(screenFile);
    if (!OnLevelLoaded()) {
        SetLoading(false);
        return false;
    }
    GetScreen().CallIfPresent("OnInit");
    // A player's level starts on any of its songs; the editor keeps the
    // playlist in the order it saves.
    StartMusic(Kind() == PartKind::Builder);
    SetLoading(false);
    // Mouse events queued during the load are thrown away, so they do not act on the new level.
    if (GuiManager* gui = GetGuiManager()) gui->DiscardMouseEvents();
    return true;
}

void Creator::DrawExtras(GraphicsEngine& engine, int layer) {
    // Everything here is drawn on layer 1 only.
    if (layer != 1) return;
    if (bandActive_) {
        const Vector2 a = pressPoint_, b = bandPoint_;
        const std::uint32_t green = 0xFF00FF00;
        engine.DrawLine(Vector2(a.x, a.y), Vector2(b.x, a.y), green, 1.0f);
        engine.DrawLine(Vector2(b.x, a.y), Vector2(b.x, b.y), green, 1.0f);
        engine.DrawLine(Vector2(b.x, b.y), Vector2(a.x, b.y), green, 1.0f);
        engine.DrawLine(Vector2(a.x, b.y), Vector2(a.x, a.y), green, 1.0f);
    }
    // The dragged pieces are drawn again here at full scale and white tint, over the rest of layer
    // 1.
    if (action_)
        for (Object* object : action_->Objects()) object->Draw(engine, 1.0f, 0xFFFFFFFF);
    // The marker running along each host a moved piece could hang on.
    for (Object* object : Objects().GetObjects()) {
        const auto* host = object->Get<CanHaveThingsAttachedExtension>();
        if (!host || !host->Highlighted() || !object->GetVisibility()) continue;
        const Vector2 at = MarkerPoint(*object);
        engine.DrawCircle(at, kMarkerRadius, kMarkerColour, 12, true);
        engine.DrawCircle(at, kMarkerRadius + 2.0f, kMarkerRing, 12, false);
    }
    if (debug_switches::IsOn("Debug_ShowActions")) {
        // The history, newest first, for whoever is chasing an undo fault.
        std::string names;
        for (const auto& action : history_) names.append(action->GetName()).append("\n");
        engine.PrintText(TextStyle::Regular14, names, 800, 100, 2000, 2000, 0xFFFF0000);
    }
}

// The load only waits here until the next FrameHook. A second request before then replaces the
// name and the callback, and the replaced callback is never called.
void Creator::RequestLevelLoad(const std::string& name, std::function<void(bool)> done) {
    pendingLoad_ = name;
    pendingLoadDone_ = std::move(done);
}

void Creator::FrameHook() {
    if (!pendingLoad_.empty()) {
        // The request is taken out before LoadLevel runs, so a callback that asks for another load
        // queues it for the next frame and does not lose it.
        const std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        std::function<void(bool)> done = std::move(pendingLoadDone_);
        pendingLoadDone_ = nullptr;
        const bool loaded = LoadLevel(name);
        if (done) done(loaded);
    }
    // A refusal stays readable while the pointer moves on.
    GuiManager* gui = GetGuiManager();
    if (gui && !GetScreen().NoteShown())
        UpdateObjectTooltip(Vector2(static_cast<float>(gui->CursorX()), static_cast<float>(gui->CursorY())));
    UpdateHead();
    UpdateRadialMenu();
    UpdateUndoButtons();
}

void Creator::UpdateUndoButtons() {
    // Undo and Redo are enabled only when no drag is in progress and their lists are not empty.
    const std::pair<const char*, bool> buttons[] = {{"UndoButton", !action_ && !history_.empty()},
                                                     {"RedoButton", !action_ && !redo_.empty()}};
    for (const auto& [name, enabled] : buttons) {
        Widget* button = GetScreen().FindWidget(name);  // the editor's screen has none
        if (!button) continue;
        if (enabled)
            button->Enable();
        else
            button->Disable();
    }
}

// Names come from the level order file, in its order.
std::vector<std::string> Creator::GetLevelNames() const {
    std::vector<std::string> names;
    for (const LevelEntry& entry : ReadLevelOrder()) names.push_back(entry.name);
    return names;
}

// Builder ----------------------------------------------------------------------

Builder::Builder(ObjectManager& objects)
    : Creator(PartKind::Builder, "DATA:GUI\\Builder_Screen.lua", objects), progress_(ReadLevelOrder()) {
    // The Builder turns the drag filter on, so locked pieces cannot be picked up.
    SetDragFilter(true);
    // The screen's own hint text is kept to show for levels that have no goal.
    if (Widget* hint = GetScreen().FindWidget("HintText"))
        if (const TextExt* text = hint->Get<TextExt>()) defaultHint_ = text->Text();
}

namespace {

// "feed_the_whale", third in the order: "3 · Feed the whale" (Latin-1
// middle dot); a level outside the order goes without a number.
std::string LevelTitle(const std::string& name, const std::vector<LevelEntry>& order) {
    // Underscores become spaces, the first character is upper-cased, and the level's place in the
    // order is counted from 1.
    std::string title = name;
    std::replace(title.begin(), title.end(), '_', ' ');
    if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].name == name) return std::to_string(i + 1) + " \xB7 " + title;
    return title;
}

void SetLabel(Screen& screen, const char* name, const std::string& text) {
    Widget* widget = screen.FindWidget(name);
    if (TextExt* label = widget ? widget->Get<TextExt>() : nullptr) label->SetText(text);
}

// The plate under the level's name hugs the name: its rounded ends keep
// their drawn size, the plain middle stretches between them, and the whole
// stays centred in the name's box (never wider). Hidden without a name.
void FitTitlePlate(Screen& screen) {
    // Worked example with 16-pixel ends and a 300-pixel title box: text measuring 100.4 gives ceil
    // 101 + 40 = 141, which rounds to the even 142 and is centred at title.x + 79.
    constexpr float kMargin = 20.0f;  // from the words to each end of the plate
    Widget* title = screen.FindWidget("LevelTitle");
    Widget* left = screen.FindWidget("LevelTitlePlateLeft");
    Widget* middle = screen.FindWidget("LevelTitlePlate");
    Widget* right = screen.FindWidget("LevelTitlePlateRight");
    const TextExt* text = title ? title->Get<TextExt>() : nullptr;
    if (!text || !left || !middle || !right) return;
    const bool named = !text->Text().empty();
    for (Widget* piece : {left, middle, right}) piece->SetVisible(named);
    if (!named) return;
    // Ends are the fixed widths of the left and right caps, which are never stretched.
    const float ends = left->Width() + right->Width();
    float width = std::ceil(text->Measure(text->Text())) + 2.0f * kMargin;
    // The plate is at least the two ends plus 2 pixels, so the middle always has some width, and
    // at most the title box.
    width = std::clamp(width, ends + 2.0f, title->Width());
    // std::round moves halves away from zero: 141 * 0.5 = 70.5 rounds to 71, so the width becomes
    // 142.
    width = std::round(width * 0.5f) * 2.0f;  // even, so that the pieces sit on whole pixels
    const float x = std::round(title->Position().x + (title->Width() - width) * 0.5f);
    left->SetPosition(Vector2(x, left->Position().y));
    right->SetPosition(Vector2(x + width - right->Width(), right->Position().y));
    // The middle reaches a pixel under each end, so no seam shows.
    const float span = width - ends + 2.0f;
    // With ends of 16 each and width 142, the middle spans 142 - 32 + 2 = 112 and starts at x +
    // 15, a pixel under the left cap.
    middle->SetPosition(Vector2(x + left->Width() - 1.0f, middle->Position().y));
    middle->SetSize(span, middle->Height());
    const ObjectExt* shown = middle->Get<ObjectExt>();
    if (Object* picture = shown ? shown->GetObject() : nullptr; picture && picture->Width() > 0.0f) {
        const Vector2 scale = picture->Scale();
        // The picture's x scale is multiplied by the middle's span over its width, and a scale of
        // zero counts as 1.
        picture->SetScale(Vector2((scale.x == 0.0f ? 1.0f : scale.x) * span / picture->Width(),
                                  scale.y == 0.0f ? 1.0f : scale.y));
    }
}

}  // namespace

// The title uses the progress's level order, so the number matches the player's list.
std::string Builder::Title() const { return LevelTitle(LevelName(), progress_.Levels()); }

bool Builder::LoadProfile(const std::string& profile, const std::string& level) {
    progress_.Load(profile);
    notice_ = progress_.TakeNotice();
    if (!level.empty()) {
        const LevelMap map(progress_);
        // The last entry with the level's name wins; with none, the index stays -1.
        int index = -1;
        for (int i = 0; i < map.Count(); ++i)
            if (map.Name(i) == level) index = i;
        std::string refusal;
        // An empty answer from Pick means the profile may not play the level, and the warning logs
        // the reason Pick gave.
        if (!map.Pick(index, refusal).empty())
            progress_.SetCurrentLevel(level);
        else
            Log::Warning("The profile '%s' cannot play the level '%s': %s", profile.c_str(), level.c_str(),
                         refusal.c_str());
    }
    return LoadCurrentLevel();
}

bool Builder::LoadCurrentLevel() {
    const int start = progress_.Current();
    if (!progress_.Levels().empty()) {
        // Starts at the current level and, on each failure, moves on, until Current() is back
        // where the loop began; every sound still playing is stopped only once a level has loaded.
        do {
            if (LoadLevel(progress_.CurrentName())) {
                if (SoundInterface* sound = GetSoundInterface()) sound->StopAllSounds();
                return true;
            }
            progress_.NextLevel();
        } while (progress_.Current() != start);
    }
    Log::Message("Unable to load any levels!");
    GetScreen().ShowMessage("Error loading any levels.  Bad.");
    return false;
}

void Builder::RecordWin() {
    // A win counts once per level, however often this is called.
    if (winRecorded_) return;
    winRecorded_ = true;
    // The notice about saving is set only when LevelWon answers false, and only the first time.
    if (progress_.LevelWon() || saveProblemTold_) return;
    saveProblemTold_ = true;
    notice_ = "Your progress could not be saved: " + progress_.SaveProblem() + ".";
}

void Builder::LevelWon() {
    RecordWin();
    // The flag is reset before the next level loads, so that level's win can be recorded in turn.
    winRecorded_ = false;
    LoadCurrentLevel();
}

std::vector<std::string> Builder::GetLevelNames() const { return progress_.AvailableNames(); }

bool Builder::CanManipulate(Object& object) const {
    const auto* editor = object.Get<LevelEditorExtension>();
    // Pieces without a LevelEditorExtension can always be handled; locked or immobile ones cannot.
    return !editor || !(editor->GetSettings().locked || editor->GetSettings().immobile);
}

bool Builder::AcceptAction(CreatorAction& action, std::unique_ptr<CreatorAction>& followUp) {
    // Only a move dropped on the panel gets a ReturnAction follow-up. Whether the action itself
    // stands is Finish's answer either way.
    if (DroppedOnPanel(action) && dynamic_cast<MoveAction*>(&action))
        followUp = std::make_unique<ReturnAction>(*this, action.Objects(), GetToolbar());
    return action.Finish();
}

bool Builder::OnLevelLoaded() {
    // The progress's current level follows whatever level was loaded, including one loaded by
    // name.
    progress_.SetCurrentLevel(LevelName());
    std::vector<Object*> pieces;
    std::vector<Object*> hanging;
    for (Object* object : Objects().GetObjects()) {
        const auto* editor = object->Get<LevelEditorExtension>();
        // Only unlocked editor pieces leave the level; locked pieces and objects without the
        // extension stay where they are.
        if (!editor || editor->Locked()) continue;
        pieces.push_back(object);
        const auto* attachable = object->Get<CanBeAttachedExtension>();
        const auto* host = object->Get<CanHaveThingsAttachedExtension>();
        // An attached piece or a host with riders always gives one toolbar entry, even when it is
        // a cloned teleporter.
        if ((attachable && attachable->IsAttached()) || (host && !host->AttachedIds().empty())) {
            hanging.push_back(object);
            GetToolbar().Add(object->GetBlueprintName(), 1);
            continue;
        }
        // The partner the building mode made comes with its teleporter.
        const auto* teleporter = object->Get<TeleporterExtension>();
        // A cloned teleporter adds no entry of its own.
        if (!(teleporter && teleporter->Cloned())) GetToolbar().Add(object->GetBlueprintName(), 1);
    }
    // Pieces leave their hosts, and hosts let go of their pieces.
    for (Object* object : hanging) {
        // Attachments are undone after the scan and before removal, so no piece still hangs on a
        // host that is deleted.
        if (const auto* attachable = object->Get<CanBeAttachedExtension>(); attachable && attachable->IsAttached())
            Detach(*object, Objects().GetObjectByID(attachable->AttachedTo()));
        if (auto* host = object->Get<CanHaveThingsAttachedExtension>()) {
            // The rider ids are copied before each rider is detached, and the host's list is
            // emptied once all of them have let go.
            const std::vector<std::int32_t> riders = host->AttachedIds();
            for (std::int32_t id : riders)
                if (Object* rider = Objects().GetObjectByID(id)) Detach(*rider, object);
            host->AttachedIds().clear();
        }
    }
    // The pieces are first removed from the level and the removal flushed, and only then deleted.
    for (Object* piece : pieces) Objects().RemoveObject(piece);
    Objects().Flush();
    for (Object* piece : pieces) Manager().DeleteObject(piece);
    // Which level this is and what it asks stay in sight while building.
    SetLabel(GetScreen(), "LevelTitle", Title());
    FitTitlePlate(GetScreen());
    SetLabel(GetScreen(), "HintText", Goal().empty() ? defaultHint_ : Goal());
    // The player learns what the level asks before building (and, once, that
    // the progress cannot be saved).
    std::string message = Goal();
    // Each notice that is not empty goes in front: with goal G, unsaved notice U and notice N, the
    // message reads N, U, G, separated by blank lines.
    for (const std::string& notice : {UnsavedProgressNotice(), notice_})
        if (!notice.empty()) message = message.empty() ? notice : notice + "\n\n" + message;
    notice_.clear();
    if (!message.empty()) GetScreen().ShowMessage(message);
    return true;
}

// LevelEditor ------------------------------------------------------------------

LevelEditor::LevelEditor(ObjectManager& objects)
    : Creator(PartKind::LevelEditor, "DATA:GUI\\leveleditor_screen.lua", objects) {
    // The level is cleared first, so the editor starts with nothing but the main character's
    // bodies.
    ClearLevel();
    // Three bodies, one per mood, are made without physics and locked so they cannot be dragged
    // away; a blueprint that fails to load is skipped.
    auto emotions = std::make_unique<EmotionManager>(Manager(), this);
    for (const char* blueprint : {"zubo_angry", "zubo_happy", "zubo_scared"}) {
        Object* body = Manager().CreateObject(blueprint);
        if (!body) continue;
        body->EnablePhysics(false);
        if (auto* editor = body->Get<LevelEditorExtension>()) editor->GetSettings().locked = true;
        emotions->RegisterEmotionObject(body);
    }
    emotions->SetEmotion(Emotion::kHappy);
    // All the bodies are placed at (200, 200), and only the current, happy one is added to the
    // level.
    emotions->PlaceAll(Vector2(200.0f, 200.0f));
    if (Object* happy = emotions->GetCurrentObject()) Objects().AddObject(happy);
    SetEmotionManager(std::move(emotions));
    FillToolbar();

    levelProperties_ = std::make_unique<LevelPropertiesDialog>(GetScreen(), *this);
    platformProperties_ = std::make_unique<PlatformPropertiesDialog>(GetScreen(), Manager());
    BindClick(GetScreen(), "DefaultLockButton", [](Widget&) {});
    BindClick(GetScreen(), "PropertiesButton", [this](Widget&) { levelProperties_->Show(); });
    BindClick(GetScreen(), "RadialPlatformPropertiesButton", [this](Widget&) { platformProperties_->Show(); });

    std::vector<std::string> pictures;
    // The background is picked at random from the .tga, .jpg and .dds files in the Background
    // folder, and directories are skipped.
    for (const char* pattern : {"*.tga", "*.jpg", "*.dds"})
        for (const files::DirectoryEntry& entry : files::List(ResolvePath(std::string("DATA:Background\\") + pattern)))
            if (!entry.isDirectory) pictures.push_back(entry.name);
    if (!pictures.empty()) SetBackgroundPicture(pictures[static_cast<std::size_t>(std::rand()) % pictures.size()]);
}

void LevelEditor::FillToolbar() {
    GetToolbar().Clear();
    LuaDataFile list(ResolvePath("DATA:AllObjects.lua"));
    // Without an allobjects table, the toolbar stays empty after the Clear above.
    if (!list.PushTable("allobjects")) return;
    if (list.FirstElement()) {
        do {
            std::string blueprint;
            // Each entry with an object string becomes an unlimited toolbar item; entries without
            // one are skipped.
            if (list.GetString("object", blueprint)) GetToolbar().Add(blueprint, Toolbar::kUnlimited);
        } while (list.NextElement());
    }
    list.EndElements();
    list.PopTable();
}

bool LevelEditor::AcceptAction(CreatorAction& action, std::unique_ptr<CreatorAction>& followUp) {
    // Dropping on the panel deletes the pieces through a DeleteAction follow-up, but a drop that
    // holds the main character is refused as a whole.
    if (DroppedOnPanel(action)) {
        for (Object* object : action.Objects()) {
            const auto* editor = object->Get<LevelEditorExtension>();
            if (editor && editor->GetSettings().mainCharacter) return false;
        }
        followUp = std::make_unique<DeleteAction>(*this, action.Objects());
    }
    return action.Finish();
}

// The dialog's target is set even when there is no menu.
void LevelEditor::EnableRadialButtons(Object* object, RadialExt* menu) {
    // The properties item works on the piece the menu was opened on.
    if (platformProperties_) platformProperties_->SetTarget(object);
    if (!object || !menu) return;
    menu->SetItemEnabled(Proxy("RadialEmotionButton"), object->Get<EmotionExtension>() != nullptr);
    menu->SetItemEnabled(Proxy("RadialLockButton"), object->Get<LevelEditorExtension>() != nullptr);
    menu->SetItemEnabled(Proxy("RadialPlatformPropertiesButton"), object->Get<PlatformExtension>() != nullptr);
}

bool LevelEditor::OnLevelLoaded() {
    FillToolbar();
    return true;
}

std::vector<std::string> LevelEditor::GetLevelNames() const {
    std::vector<std::string> names;
    for (const std::string& name : LevelNames())
        if (!files::MatchesWildcard("LevelOrder", name)) names.push_back(name);
    return names;
}

bool LevelEditor::SaveLevel(const std::string& name) {
    // The level keeps its name until it is saved under the new one.
    saveProblem_.clear();
    // saveProblem_ was cleared first, so it holds only what this write reports, and the level name
    // changes only on success.
    if (!WriteLevel(name, *this, GetWorld(), &saveProblem_)) return false;
    SetLevelName(name);
    return true;
}

}  // namespace zubo
