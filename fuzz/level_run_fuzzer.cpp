// A level played: the input holds a level file, its ".win" win condition and
// its ".gui" screen, cut apart by lines reading "--8<--". The level editor of
// a running game (the shipped blueprints, null graphics, silent sound) loads
// the level as a player's download, starts the simulation, runs it for some
// ticks with a frame between them, and stops it again. What only running
// reaches is reached here: the win condition's Update, the level's screen
// over the simulator's buttons, effects and objects made by scripts, and the
// simulator torn down while they live.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "world/EditingMode.h"

namespace {

zubo::fuzzing::Game* g_game;

constexpr int kTicks = 20;

// The part of the text before the next cut, and the rest after it.
std::string TakePart(std::string& text) {
    static const std::string kCut = "\n--8<--\n";
    const std::size_t at = text.find(kCut);
    std::string part = text.substr(0, at);
    text = at == std::string::npos ? std::string() : text.substr(at + kCut.size());
    return part;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_game = new zubo::fuzzing::Game(
        std::map<std::string, std::string>{{"AllObjects.lua", "allobjects = { { object = \"apple\" } }\n"}});
    g_game->world->Start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string level = TakePart(text);
    const std::string win = TakePart(text);
    const std::string screen = TakePart(text);
    auto bytes = [](const std::string& part) { return reinterpret_cast<const std::uint8_t*>(part.data()); };
    g_game->WriteLevel("fuzz_run", bytes(level), level.size());
    const std::string winPath = g_game->scratch.Write("Levels/Game/fuzz_run.win", bytes(win), win.size());
    g_game->cache.Forget(winPath);
    const std::string screenPath = g_game->scratch.Write("Levels/Game/fuzz_run.gui", bytes(screen), screen.size());
    g_game->cache.Forget(screenPath);

    zubo::World& world = *g_game->world;
    zubo::EditingMode* editor = world.Editing();
    if (editor->LoadLevel("fuzz_run")) {
        world.StartSimulation();
        for (int tick = 0; tick < kTicks && world.GetSimulator(); ++tick) {
            world.HeadlessFrame();
            world.SimulationTick(world.SimulationTimer());
        }
        world.StopSimulation();
        world.HeadlessFrame();
    }
    editor->ClearLevel();
    editor->TickUpdate(0.0f);
    return 0;
}
