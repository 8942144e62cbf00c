// Starting 64 patches in one frame on the OpenAL device (the null driver
// unless ALSOFT_DRIVERS says otherwise): the game's own sounds, each started
// with a world position so the volume model and the announcement run too,
// then the frame's sound update. Every patch is stopped between frames.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/PathAliases.h"
#include "sound/SoundInterpreter.h"

namespace {

const std::string kGameData = std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/data/Data/";

void SixtyFourPatchesInOneFrame(benchmark::State& state) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    zubo::PathAliases aliases;
    aliases.AddRealDirectory("DATA", kGameData);
    zubo::SetPathAliases(&aliases);
    auto sound = zubo::StartSound(false);
    if (!sound->Device().Enabled()) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    int heard = 0;
    sound->SetMainCharacterFinder([] { return std::optional<zubo::Vector2>(zubo::Vector2(500.0f, 300.0f)); });
    sound->SetAnnouncer([&heard](const zubo::Vector2&, float) { ++heard; });
    const std::vector<std::string> patches = {"walk_step", "land",      "eat_chomp", "thwack_hit",
                                              "fx_burst",  "fx_sparks", "gui_click", "spring_boing"};
    sound->SetFrequency(80000);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            const zubo::Vector2 at(static_cast<float>(i * 16), static_cast<float>(300 + (i % 5) * 40));
            sound->PlaySound(patches[static_cast<std::size_t>(i) % patches.size()], false, 60.0f, at);
        }
        sound->Update();
        state.PauseTiming();
        sound->StopAllSounds();
        state.ResumeTiming();
    }
    state.counters["patches_per_frame"] = 64;
    benchmark::DoNotOptimize(heard);
    sound.reset();
    zubo::SetPathAliases(nullptr);
}
BENCHMARK(SixtyFourPatchesInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
