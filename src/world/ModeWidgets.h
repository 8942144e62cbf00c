#pragma once
// Widgets that the building modes and a simulation run share: the six speed
// buttons and Zubo's head showing its mood.

#include "gui/Screen.h"

namespace zubo {

class Object;

// Hides the six speed buttons and shows, for slow, medium and fast, the
// "Selected" look of the World's speed and the plain button of the others.
void ShowSpeedButtons(Screen& screen);
// "SpeedSlowButton" sets speed 2, "SpeedMediumButton" 0, "SpeedFastButton"
// 1, each then showing the buttons again.
void BindSpeedButtons(Screen& screen);

// The object the head widget shows; null without one.
Object* HeadObject(Screen& screen, const char* widget = "ZuboHead");
// The head's motions for a mood (0 happy, 1 scared, 2 angry): its face, and
// the change of face for scared and angry, shown at its last frame.
void ShowMoodOnHead(Object& head, int emotion);

}  // namespace zubo
