// Effect files: the input is "DATA:Effects/fuzz.lua", started as an effect
// in a running game and updated and drawn for a third of a second.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "fx/FXEngine.h"

namespace {
zubo::fuzzing::Game* g_game;
zubo::FXEngine* g_fx;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game;
    g_fx = new zubo::FXEngine(&g_game->sound);
    zubo::SetEffects(g_fx);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_game->WriteData("Effects/fuzz.lua", data, size);
    g_fx->Create("fuzz", nullptr, zubo::Vector2(100.0f, 100.0f));
    for (int frame = 0; frame < 10; ++frame) {
        g_fx->Update(1.0f / 30.0f, false);
        for (int layer = 0; layer < 3; ++layer) g_fx->Draw(*g_game->engine, layer);
    }
    g_fx->StopAll();
    g_fx->Update(1.0f / 30.0f, false);
    return 0;
}
