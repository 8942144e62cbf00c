// The level loader: the input is a level file's text, loaded by the level
// editor of a running game (the shipped blueprints, null graphics, silent
// sound), as the game loads a level a player was given.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "world/EditingMode.h"

namespace {
zubo::fuzzing::Game* g_game;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game;
    g_game->world->Start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_game->WriteLevel("fuzz", data, size);
    g_game->world->Editing()->LoadLevel("fuzz");
    return 0;
}
