// The shipped effects are heard where they happen, and the sparks light up
// their surroundings while they fly.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fx/Effects.h"
#include "graphics/Lights.h"
#include "unit/fx/FxTestSupport.h"

namespace zubo::testing_support {
namespace {

namespace fs = std::filesystem;

// Remembers the sounds the effects start: patch, volume and place.
class HeardSound : public SilentSound {
public:
    // One PlaySound call as it arrived: the patch name, the volume it was given and the place it
    // was played at.
    struct Heard {
        std::string patch;
        float volume;
        Vector2 position;
    };
    // The unnamed bool is ignored. Each call only appends, so a test clears heard before it starts
    // an effect and then counts what that one start added.
    void PlaySound(const std::string& name, bool, float volume, const Vector2& at) override {
        heard.push_back({name, volume, at});
    }
    std::vector<Heard> heard;
};

class EffectSounds : public EffectsWorld {
protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        // Copies every shipped effect into the scratch directory. overwrite_existing is needed
        // because EffectsWorld::SetUp has already copied BadFX.lua there.
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Effects", effectsDir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Unhooks the engine made by EffectsWorld before fx is reassigned. It is then replaced by
        // one that plays into heard and whose random source always returns 0.
        SetEffects(nullptr);
        fx = std::make_unique<FXEngine>(&heard, [] { return 0; });
        SetEffects(fx.get());
    }
    HeardSound heard;
};

TEST_F(EffectSounds, EachShippedEffectPlaysItsPatchInTheWorld) {
    const std::pair<const char*, const char*> cases[] = {
        {"Thwack/default", "fx_burst"},       {"Thwack/tin", "fx_burst"},
        {"Thwack/zubo_happy", "fx_burst"},    {"Thwack/zubo_scared", "fx_burst"},
        {"Thwack/zubo_angry", "fx_burst"},    {"puffbot/pow", "thwack_hit"},
        {"sparks", "fx_sparks"},              {"smoke", "fx_smoke"},
        {"rain", "fx_rain"},                  {"Spiral/default", "fx_spiral"},
        {"Spiral/apple", "fx_spiral"},        {"Spiral/fish", "fx_spiral"},
        {"Spiral/chilli", "fx_spiral"},       {"Spiral/toadstool", "fx_spiral"},
        {"Spiral/zubo_happy", "fx_spiral"},   {"Spiral/zubo_scared", "fx_spiral"},
        {"Spiral/zubo_angry", "fx_spiral"},   {"Zubo/emotion_happy", "mood_happy"},
        {"Zubo/emotion_scared", "mood_scared"}, {"Zubo/emotion_angry", "mood_angry"},
        {"Zubo/trip", "trip"},                {"teleport/poofin", "teleport"},
        {"teleport/poofout", "teleport"},
    };
    // Each case starts its effect unowned at (210, 330). It then expects exactly one sound, with
    // the case's patch, at that point.
    for (const auto& [effect, patch] : cases) {
        SCOPED_TRACE(effect);
        heard.heard.clear();
        LogRecorder log;
        const FXHandle handle = StartEffect(effect, nullptr, Vector2(210, 330));
        ASSERT_TRUE(handle.IsValid());
        // The effect must run under the name it was asked for. An effect that started under
        // another name would fail here even if its sound matched.
        EXPECT_EQ(fx->Find(handle.Effect())->Name(), effect);
        ASSERT_EQ(heard.heard.size(), 1u);
        EXPECT_EQ(heard.heard[0].patch, patch);
        // A world sound (a volume of 0 would be one of the interface).
        EXPECT_GT(heard.heard[0].volume, 0.0f);
        EXPECT_LE(heard.heard[0].volume, 100.0f);
        EXPECT_FLOAT_EQ(heard.heard[0].position.x, 210.0f);
        EXPECT_FLOAT_EQ(heard.heard[0].position.y, 330.0f);
        // LifecycleTest shows this message is logged when an effect file gives a sound without a
        // volume.
        EXPECT_FALSE(log.Contains("no volume set"));
        // The recording interface accepts any name, so the patch file is also looked up in the
        // game data. A sound name that has no patch fails here.
        EXPECT_TRUE(fs::exists(std::string(ZUBO_DATA_DIR) + "/Data/Sound/Patch/" + patch + ".lua")) << patch;
    }
    // The stand-in for a broken effect stays quiet.
    heard.heard.clear();
    // BadFX is started unowned at the origin and must add no sound at all.
    StartEffect("BadFX", nullptr, Vector2());
    EXPECT_TRUE(heard.heard.empty());
}

TEST_F(EffectSounds, SparksCarryALightThatFadesAndGoesWithThem) {
    LightTable* lights = GetLightTable();
    ASSERT_NE(lights, nullptr);
    // Emptied first, so the one light counted afterwards can only be the sparks' own.
    lights->Clear();
    const FXHandle handle = StartEffect("sparks", nullptr, Vector2(400, 300));
    ASSERT_EQ(lights->Lights().size(), 1u);
    const LightRecord& light = lights->Lights().begin()->second;
    EXPECT_FLOAT_EQ(light.position[0], 400.0f);
    EXPECT_FLOAT_EQ(light.position[1], 300.0f);
    EXPECT_GT(light.colour[0], light.colour[2]);  // a warm light
    float before = -1.0f;
    // before starts at -1, so the first step passes for any non-negative attenuation. After that,
    // attenuation[2] must grow strictly on each of the 30 updates.
    for (int i = 0; i < 30; ++i) {
        fx->Update(kStep, false);
        ASSERT_EQ(lights->Lights().size(), 1u);
        const float fade = lights->Lights().begin()->second.attenuation[2];
        EXPECT_GT(fade, before);  // dimmer with every step
        before = fade;
    }
    // After 60 updates of kStep (2 s in all), the effect has ended and its light has been removed
    // with it.
    for (int i = 0; i < 30; ++i) fx->Update(kStep, false);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(lights->Lights().empty());
}

}  // namespace
}  // namespace zubo::testing_support
