/*
 * Widgets shared by the building modes and a run. kSpeedButtons pairs each speed value with the
 * names of its plain and selected buttons. ShowSpeedButtons reads the World's speed and shows one
 * look per speed, and the click handlers bound by BindSpeedButtons set the speed and call it
 * again. ShowMoodOnHead turns a mood number into motions on the head object.
 */
#include "world/ModeWidgets.h"

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "gui/ModalDialog.h"
#include "gui/Widget.h"
#include "gui/WidgetExts.h"
#include "objects/Object.h"
#include "world/World.h"

namespace zubo {
namespace {

struct SpeedButton {
    int speed;
    const char* plain;
    const char* selected;
};

// The rows are in the order slow, medium, fast, each with the speed value its click sets.
constexpr SpeedButton kSpeedButtons[] = {
    {2, "SpeedSlowButton", "SpeedSlowSelectedButton"},
    {0, "SpeedMediumButton", "SpeedMediumSelectedButton"},
    {1, "SpeedFastButton", "SpeedFastSelectedButton"},
};

void SetShown(Screen& screen, const char* name, bool shown) {
    if (Widget* widget = screen.FindWidget(name)) widget->SetVisible(shown);
}

}  // namespace

void ShowSpeedButtons(Screen& screen) {
    World* world = GetWorld();
    // Without a World, speed 0 is used, which shows medium as selected.
    const int speed = world ? world->GameSpeed() : 0;
    for (const SpeedButton& button : kSpeedButtons) {
        // All six buttons are hidden first, so the selected look of a previous speed does not stay
        // on screen.
        SetShown(screen, button.plain, false);
        SetShown(screen, button.selected, false);
    }
    for (const SpeedButton& button : kSpeedButtons)
        SetShown(screen, button.speed == speed ? button.selected : button.plain, true);
}

void BindSpeedButtons(Screen& screen) {
    for (const SpeedButton& button : kSpeedButtons) {
        const int speed = button.speed;
        // Only the plain buttons get clicks. The lambda keeps a reference to the screen, so the
        // screen must outlive its bindings.
        BindClick(screen, button.plain, [&screen, speed](Widget&) {
            if (World* world = GetWorld()) world->SetGameSpeed(speed);
            ShowSpeedButtons(screen);
        });
    }
}

Object* HeadObject(Screen& screen, const char* widget) {
    Widget* head = screen.FindWidget(widget);
    ObjectExt* shown = head ? head->Get<ObjectExt>() : nullptr;
    return shown ? shown->GetObject() : nullptr;
}

void ShowMoodOnHead(Object& head, int emotion) {
    anim::MotionModel* motions = head.GetMotionModel();
    if (!motions) return;
    static const char* const kFaces[3] = {"Happy", "Scared", "Angry"};
    static const char* const kChanges[3] = {nullptr, "ScaredTransition", "AngryTransition"};
    // Any mood outside 0 to 2 is shown as happy, and happy has no change of face.
    if (emotion < 0 || emotion > 2) emotion = 0;
    motions->ResetToDefault();
    motions->SetDefaultMotion(kFaces[emotion]);
    if (kChanges[emotion]) motions->PushMotion(kChanges[emotion], false, false);
    anim::Motion* top = motions->GetCurrentMotion();
    anim::Animation* animation = top ? top->GetCurrentAnim() : nullptr;
    // Frame numbers count from 1: the last is the count.
    if (animation && animation->FrameCount() > 0) animation->SetCurrentFrameIndex(animation->FrameCount());
}

}  // namespace zubo
