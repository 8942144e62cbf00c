// The level loader: the input is a level file's text, loaded by the level
// editor of a running game (the shipped blueprints, null graphics, silent
// sound), as the game loads a level a player was given.
//
// After every load the level editor fills its palette anew: an icon object
// for each blueprint of "AllObjects.lua", built from its script, pictures,
// motions and collision masks, whatever the level holds. With the shipped
// list (23 pieces, platforms among them) a load took about a second under
// the sanitizers, three quarters of it in the palette. Here the list holds
// two small pieces, so the palette is still filled by the game's own code,
// cheaply; the objects the level names are made from the shipped blueprints
// as before.
//
// Each input also clears its level again (as the next load would do first)
// and lets the screen take one update (which deletes the palette items the
// load dropped), as the running game does between two loads. An input that leaves memory behind
// makes libFuzzer scan the whole heap for leaks, and the running game's
// heap is a few hundred megabytes: left to the next input's load, that scan
// ran after most inputs and took more time than the loads themselves.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "world/EditingMode.h"

namespace {
zubo::fuzzing::Game* g_game;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game({{"AllObjects.lua", "allobjects = { { object = \"apple\" }, { object = \"toadstool\" } }\n"}});
    g_game->world->Start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_game->WriteLevel("fuzz", data, size);
    zubo::EditingMode* editor = g_game->world->Editing();
    editor->LoadLevel("fuzz");
    editor->ClearLevel();
    editor->TickUpdate(0.0f);
    return 0;
}
