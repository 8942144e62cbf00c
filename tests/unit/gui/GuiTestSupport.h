/*
 * Inline helpers for the toolkit's tests. Fixture builds paths under the gui fixtures folder. Raw
 * builds a RawInputEvent. Move, Press, Release and Key send one such event to a Screen and return
 * HandleEvent's answer, so a test can check whether the screen took it.
 */
#pragma once
// Helpers for the toolkit's tests: fixture screens, raw events and a
// recorder of the log.

#include <gtest/gtest.h>

#include <string>

#include "gui/GuiManager.h"
#include "gui/Screen.h"
#include "support/LogRecorder.h"

namespace zubo::gui_test {

using testing_support::LogRecorder;

inline std::string Fixture(const std::string& name) { return std::string(ZUBO_FIXTURES_DIR) + "/gui/" + name; }

inline RawInputEvent Raw(int type, float x, float y, int button = RawInputEvent::Left) {
    RawInputEvent e;
    e.type = type;
    // The cast truncates toward zero, so a click at 285.9 lands on pixel 285. Tests that pass
    // whole numbers are not affected.
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    e.button = button;
    return e;
}

inline bool Move(Screen& s, float x, float y) { return s.HandleEvent(Raw(RawInputEvent::CursorMotion, x, y)); }
inline bool Press(Screen& s, float x, float y) { return s.HandleEvent(Raw(RawInputEvent::ButtonDown, x, y)); }
inline bool Release(Screen& s, float x, float y) { return s.HandleEvent(Raw(RawInputEvent::ButtonUp, x, y)); }
inline bool Key(Screen& s, int code, char character = 0, float x = 0, float y = 0) {
    RawInputEvent e = Raw(RawInputEvent::Key, x, y);
    e.key = code;
    e.character = character;
    return s.HandleEvent(e);
}

}  // namespace zubo::gui_test
