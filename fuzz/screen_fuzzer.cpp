// Screen files: the input is a screen file a level brings along, loaded
// into a screen of a running game, which is then updated, drawn and given
// a click and a key.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "gui/GuiManager.h"
#include "gui/Screen.h"

namespace {
zubo::fuzzing::Game* g_game;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = g_game->WriteLevel("fuzz_screen", data, size);
    zubo::Screen screen;
    screen.Load(path);
    zubo::RawInputEvent events[4];
    events[0].type = zubo::RawInputEvent::CursorMotion;
    events[1].type = zubo::RawInputEvent::ButtonDown;
    events[2].type = zubo::RawInputEvent::ButtonUp;
    for (int i = 0; i < 3; ++i) {
        events[i].x = 512;
        events[i].y = 384;
        events[i].button = zubo::RawInputEvent::Left;
    }
    events[3].type = zubo::RawInputEvent::Key;
    events[3].key = 13;
    events[3].character = 'a';
    for (const zubo::RawInputEvent& event : events) {
        screen.HandleEvent(event);
        screen.Update(1.0f / 30.0f);
        screen.Draw(*g_game->engine);
    }
    return 0;
}
