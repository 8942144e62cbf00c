// The shipped walkers and eaters make their noises: a step as each foot comes
// down, a thump on landing, the hop, the fall of a knock-down, the bite, the
// robot's swing and the whale's gulp, each in the world where it happens.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "sound/SoundInterface.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

// Remembers every sound started, with its volume and place.
class HeardSound : public SilentSound {
public:
    struct Heard {
        std::string patch;
        float volume;
        Vector2 position;
    };
    void PlaySound(const std::string& name, bool loop, float volume, const Vector2& at) override {
        CreateSound(name, loop, volume, at);
    }
    SoundHandle CreateSound(const std::string& name, bool, float volume, const Vector2& at) override {
        heard.push_back({name, volume, at});
        return SoundHandle();
    }
    std::vector<Heard> heard;
};

class PieceSounds : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        UseShippedBlueprints();
        SetSoundInterface(&sound);
    }
    void TearDown() override {
        SetSoundInterface(nullptr);
        ObjectWorld::TearDown();
    }
    // The patches heard while the piece plays the motion once through.
    std::vector<std::string> HeardDuring(const std::string& blueprint, const std::string& motion) {
        Object* piece = Create(blueprint);
        if (!piece) return {};
        piece->SetPosition(Vector2(300, 200));
        piece->SetUpdate(true);
        piece->Update(kStep);  // its OnInit, and settled in its default motion
        sound.heard.clear();
        anim::MotionModel* model = piece->GetMotionModel();
        model->PushMotion(motion, false, true);
        const std::uint32_t frames = model->GetCurrentMotion()->CurrentAnimation()->FrameCount();
        std::vector<std::string> patches;
        // One motion's worth of steps at 24 frames a second, 30 steps a second.
        for (std::uint32_t i = 0; i < frames * 30 / 24 + 1; ++i) {
            piece->Update(kStep);
            if (model->GetCurrentMotionName() != motion) break;
        }
        for (const HeardSound::Heard& h : sound.heard) {
            patches.push_back(h.patch);
            EXPECT_GT(h.volume, 0.0f) << h.patch << ": a sound in the world, not of the interface";
            EXPECT_NEAR(h.position.x, piece->GetPosition().x, 40.0f) << h.patch;
        }
        manager->DeleteObject(piece);
        return patches;
    }

    static constexpr float kStep = 1.0f / 30.0f;
    HeardSound sound;
};

using Patches = std::vector<std::string>;

TEST_F(PieceSounds, EachMotionMakesItsNoise) {
    struct Case {
        const char* blueprint;
        const char* motion;
        Patches heard;
    };
    const Case cases[] = {
        {"zubo_happy", "walking", {"walk_step", "walk_step"}},
        {"zubo_happy", "jump_begin", {"jump"}},
        {"zubo_happy", "jump_end", {"land"}},
        {"zubo_happy", "knock", {"knock_down"}},
        {"zubo_happy", "eat", {"eat_chomp"}},
        {"zubo_happy", "alert", {}},
        {"zubo_scared", "walking", {"walk_step", "walk_step"}},
        {"zubo_angry", "jump_end", {"land"}},
        {"HappyZubo", "eat", {"eat_chomp"}},
        {"ScaredZubo", "jump_end", {"land"}},
        {"AngryZubo", "walking", {"walk_step", "walk_step"}},
        {"puffbot", "thwack", {"thwack_swing"}},
        {"puffbot", "walking", {"walk_step", "walk_step"}},
        {"puffbot", "jump_end", {"land"}},
        {"whale", "eat", {"eat_gulp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.blueprint) + " " + c.motion);
        EXPECT_EQ(HeardDuring(c.blueprint, c.motion), c.heard);
    }
}

TEST_F(PieceSounds, EveryPatchAPieceNamesIsShipped) {
    // The patches of the table above and of the shipped effect files.
    for (const char* patch : {"walk_step", "jump", "land", "knock_down", "eat_chomp", "eat_gulp", "thwack_swing",
                              "thwack_hit", "fx_burst", "fx_sparks", "fx_smoke", "fx_rain", "fx_spiral",
                              "mood_happy", "mood_scared", "mood_angry", "trip", "teleport", "select_piece"}) {
        EXPECT_TRUE(fs::exists(std::string(ZUBO_DATA_DIR) + "/Data/Sound/Patch/" + patch + ".lua")) << patch;
        EXPECT_TRUE(fs::exists(std::string(ZUBO_DATA_DIR) + "/Data/Sound/Wav/" + patch + ".wav")) << patch;
    }
}

}  // namespace
}  // namespace zubo
