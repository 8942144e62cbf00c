#pragma once
// A small game for the effects tests: the object world (scratch data
// directory with the game's animations, a recording graphics engine, the
// object manager), an effects engine on a seeded random source that the
// tests can replay, and helpers to write effect files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "fx/FXEngine.h"
#include "sound/SoundInterface.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo::testing_support {

// The random numbers the engine draws (0 to 32767), from a fixed seed; a
// second source with the same seed replays them for the expected values.
class SeededDraws {
public:
    explicit SeededDraws(std::uint32_t seed) : generator_(seed) {}
    int Next() { return static_cast<int>(generator_() % 32768u); }
    // The engine's unit draw: rand()/32768 * 2 - 1.
    float Unit() { return static_cast<float>(Next()) / 32768.0f * 2.0f - 1.0f; }

private:
    std::minstd_rand generator_;
};

constexpr std::uint32_t kSeed = 20261214;
constexpr float kStep = 1.0f / 30.0f;

// "Effect = { FXType = type, Data = { data, Particles = { particles } } }"
inline std::string RateEffect(const std::string& type, const std::string& data,
                              const std::string& particles = "animation = 'DATA:Animations/Particles/star.anim'") {
    return "Effect = { FXType = '" + type + "', Data = { " + data + ", Particles = { " + particles + " } } }\n";
}

class EffectsWorld : public ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        effectsDir = std::filesystem::path(scratch.Path()) / "Data" / "Effects";
        std::filesystem::create_directories(effectsDir);
        // The game's own default effect and the particle art.
        std::filesystem::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Effects/BadFX.lua", effectsDir / "BadFX.lua");
        SetSoundInterface(&sound);
        MakeEngine();
    }

    void TearDown() override {
        SetEffects(nullptr);
        fx.reset();
        SetSoundInterface(nullptr);
        ObjectWorld::TearDown();
    }

    void MakeEngine() {
        SetEffects(nullptr);
        fx.reset();
        auto draws = std::make_shared<SeededDraws>(kSeed);
        fx = std::make_unique<FXEngine>(&sound, [draws] { return draws->Next(); });
        SetEffects(fx.get());
    }

    void WriteEffect(const std::string& name, const std::string& text) {
        const std::filesystem::path file = effectsDir / (name + ".lua");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        cache.Forget(file.string());  // the file cache must read it anew
    }

    FXBase& Effect(const FXHandle& handle) {
        FXBase* effect = fx->Find(handle.Effect());
        EXPECT_NE(effect, nullptr);
        return *effect;
    }

    void Run(int updates, float dt = kStep, bool paused = false) {
        for (int i = 0; i < updates; ++i) fx->Update(dt, paused);
    }

    std::filesystem::path effectsDir;
    SilentSound sound;
    std::unique_ptr<FXEngine> fx;
};

}  // namespace zubo::testing_support
