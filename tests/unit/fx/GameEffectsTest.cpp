// The game's own effect files and the effects the game starts by itself.

#include <filesystem>
#include <string>
#include <vector>

#include "behaviours/EmotionExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "data/FileSystem.h"
#include "unit/fx/FxTestSupport.h"

namespace zubo::testing_support {
namespace {

namespace fs = std::filesystem;

class GameEffects : public EffectsWorld {
protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        // Brings the whole shipped effects tree into the scratch directory, overwriting the
        // BadFX.lua copied by the base fixture.
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Effects", effectsDir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

TEST_F(GameEffects, EveryShippedEffectStartsAsItselfAndRunsWithoutWarnings) {
    // The listed paths are relative to effectsDir, as the preload test joins them back onto it.
    // The game ships at least 20 effect files.
    const std::vector<std::string> files = files::ListTree(effectsDir.string());
    ASSERT_GE(files.size(), 20u);
    for (const std::string& file : files) {
        // Drops the four-character ".lua" suffix, so "Thwack/tin.lua" becomes the effect name
        // "Thwack/tin".
        const std::string name = file.substr(0, file.size() - 4);
        SCOPED_TRACE(name);
        // A fresh engine for each file, so effects and particles left over from the previous file
        // are not counted.
        MakeEngine();
        Object* owner = Create("crate");
        owner->SetPosition(Vector2(400, 300));
        LogRecorder log;
        const FXHandle loose = StartEffect(name, nullptr, Vector2(500, 400));
        // The same effect is started a second time, riding a crate, so both the unowned path and
        // the owned path run.
        const FXHandle riding = StartEffect(name, owner, owner->GetPosition());
        ASSERT_TRUE(loose.IsValid());
        ASSERT_TRUE(riding.IsValid());
        EXPECT_EQ(fx->Find(loose.Effect())->Name(), name);
        // most keeps the peak particle count over the 90 updates (3 s). The recorded draw calls
        // are cleared each step, so the recording does not grow across the loop.
        std::size_t most = 0;
        for (int i = 0; i < 90; ++i) {
            fx->Update(kStep, false);
            most = std::max(most, fx->ParticleCount());
            engine->calls.clear();
            for (int layer = 0; layer < 3; ++layer) fx->Draw(*engine, layer);
        }
        EXPECT_GT(most, 0u) << "shows nothing";
        // Every log line from the whole run is checked. Any line containing "Warning" fails and is
        // printed.
        for (const std::string& text : log.texts) EXPECT_EQ(text.find("Warning"), std::string::npos) << text;
        manager->DeleteObject(owner);
        // Deleting the owner invalidates the riding handle at once, before any further update.
        EXPECT_FALSE(riding.IsValid());
    }
}

TEST_F(GameEffects, ThePreloadReadsEveryEffectFileOnce) {
    // The cache is emptied first, so only Preload can have put the effect files into it.
    cache.Clear();
    fx->Preload();
    for (const std::string& file : files::ListTree(effectsDir.string()))
        EXPECT_TRUE(cache.IsCached((effectsDir / file).string())) << file;
}

// The level seen by the mood manager.
class MoodLevel : public LevelContext {
public:
    // The smallest level the mood manager accepts: it always reports that it is simulating, and it
    // ignores objects added to or removed from play.
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return emotions; }
    bool IsSimulating() const override { return true; }
    void AddToPlay(Object*) override {}
    void RemoveFromPlay(Object*) override {}
    std::vector<Object*> objects;
    // Set only after the manager exists, because the manager is built with a pointer to this
    // level.
    EmotionManager* emotions = nullptr;
};

TEST_F(GameEffects, AMoodPushShowsItsEffectOnZuboOnceAtATime) {
    const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
    // The three mood bodies come from the game's object definitions, copied into the scratch
    // Objects directory so that Create can find them.
    for (const char* name : {"HappyZubo", "ScaredZubo", "AngryZubo"})
        fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + name + ".lua",
                      objects / (std::string(name) + ".lua"));
    MoodLevel level;
    auto emotions = std::make_unique<EmotionManager>(*manager, &level);
    level.emotions = emotions.get();
    Object* happy = Create("HappyZubo");
    Object* scared = Create("ScaredZubo");
    Object* angry = Create("AngryZubo");
    ASSERT_TRUE(happy && scared && angry);
    for (Object* body : {happy, scared, angry}) emotions->RegisterEmotionObject(body);
    // With all three registered, the happy body is the current one.
    ASSERT_EQ(emotions->GetCurrentObject(), happy);

    // A push of 10 toward scared does not change the body. It starts one effect on the current,
    // happy body, named for the pushed mood.
    emotions->ChangeEmotion(Emotion::kScared, 10);
    ASSERT_EQ(fx->Effects().size(), 1u);
    const FXBase& first = *fx->Effects()[0];
    EXPECT_EQ(first.Name(), "Zubo/emotion_scared");
    EXPECT_EQ(first.Owner(), happy);
    // While it plays, more pushes start no more.
    emotions->ChangeEmotion(Emotion::kAngry, 10);
    emotions->ChangeEmotion(Emotion::kHappy, 10);
    EXPECT_EQ(fx->Effects().size(), 1u);
    // 60 updates (2 s) are enough for the scared effect to end. After that, a new push starts an
    // effect again.
    Run(60);
    EXPECT_TRUE(fx->Effects().empty());
    emotions->ChangeEmotion(Emotion::kAngry, 10);
    ASSERT_EQ(fx->Effects().size(), 1u);
    EXPECT_EQ(fx->Effects()[0]->Name(), "Zubo/emotion_angry");

    // A mood change: the new body shows the change at its next update.
    fx->StopAll();
    // StopAll only invalidates; this update is what empties the effects list, so the search below
    // sees only new effects.
    Run(1);
    // A push of 5000 toward angry is large enough to make the angry body the current one.
    emotions->ChangeEmotion(Emotion::kAngry, 5000);
    Object* now = emotions->GetCurrentObject();
    ASSERT_EQ(now, angry);
    now->Update(kStep);
    bool changed = false;
    // The other effects are searched rather than indexed, because the change effect only has to be
    // among them. Its name is written in lower case.
    for (const auto& effect : fx->Effects())
        changed = changed || (effect->Name() == "zubo/change_emotion" && effect->Owner() == angry);
    EXPECT_TRUE(changed);
    // The level is unhooked before the manager is destroyed, so it never points at a freed
    // manager.
    level.emotions = nullptr;
    emotions.reset();
}

}  // namespace
}  // namespace zubo::testing_support
