// The script functions that reach Zubo's moods: World_GetZubo and
// World_ChangeEmotion, through the level that is current.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "script/GlobalScriptState.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

// A level context whose object list stays empty and which never simulates; adding and removing
// objects are ignored, so only the emotion manager it points at matters to these tests.
class OneLevel : public LevelContext {
public:
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return emotions; }
    bool IsSimulating() const override { return false; }
    void AddToPlay(Object*) override {}
    void RemoveFromPlay(Object*) override {}

    std::vector<Object*> objects;
    EmotionManager* emotions = nullptr;
};

class ZuboFunctions : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
        for (const char* mood : {"happy", "scared", "angry"}) {
            std::ofstream out(objects / (std::string("mood_") + mood + ".lua"));
            out << "ObjectData = { MotionModel = { Motions = { { Name = 'standing', Animations = { { Name = "
                   "'standing', Path = 'DATA:Animations/default.anim', MinFreq = 1, MaxFreq = 1 } } } }, "
                   "DefaultAnimation = 'standing' }, Extensions = { EmotionExtension = { emotion = '"
                << mood << "' } } }\n";
        }
        global = std::make_unique<GlobalScriptState>();
        SetGlobalScriptState(global.get());
        // The bodies are registered happy, scared, angry, and each gets the id 100 plus the count
        // so far, so ids holds 100, 101 and 102 in that order.
        emotions = std::make_unique<EmotionManager>(*manager, &level);
        for (const char* mood : {"happy", "scared", "angry"}) {
            Object* body = Create(std::string("mood_") + mood);
            ASSERT_NE(body, nullptr);
            body->SetId(100 + static_cast<int>(ids.size()));
            ids.push_back(body->Id());
            emotions->RegisterEmotionObject(body);
        }
        // Only set after all three bodies are registered, so the level never hands out a manager
        // without bodies.
        level.emotions = emotions.get();
    }

    void TearDown() override {
        // The current level is cleared before the manager is freed, since the level still holds
        // its pointer.
        SetCurrentLevel(nullptr);
        emotions.reset();
        SetGlobalScriptState(nullptr);
        global.reset();
        ObjectWorld::TearDown();
    }

    // The ASSERT inside this helper ends only the helper, but the failed test reports the script
    // text.
    void Run(const std::string& text) { ASSERT_TRUE(global->RunString(text, false)) << text; }
    double Number(const std::string& name) {
        // The value starts at -12345 and is returned as GetNumber leaves it.
        double value = -12345;
        global->File().GetNumber(name, value);
        return value;
    }

    std::unique_ptr<GlobalScriptState> global;
    std::unique_ptr<EmotionManager> emotions;
    OneLevel level;
    std::vector<int> ids;  // happy, scared, angry
};

TEST_F(ZuboFunctions, OutsideALevelThereIsNoZuboAndNoMood) {
    // No current level is set here, so the script call changes no counter and happy stays shown.
    Run("World_ChangeEmotion(1, 5000) none = (World_GetZubo() == nil) and 1 or 0");
    EXPECT_EQ(Number("none"), 1);
    EXPECT_EQ(emotions->GetCurrentKind(), Emotion::kHappy);
    EXPECT_EQ(emotions->GetCounter(Emotion::kScared), 0u);
}

TEST_F(ZuboFunctions, ScriptsPushTheMoodAndFindTheBodyShownNow) {
    SetCurrentLevel(&level);
    Run("first = World_GetZubo():GetID()");
    // Before any change the first registered body, happy with id 100, is the one shown.
    EXPECT_EQ(Number("first"), ids[0]);

    // A counter of 600 does not switch the shown mood, while 1001 for scared below does.
    Run("World_ChangeEmotion(2, 600)");
    EXPECT_EQ(emotions->GetCounter(Emotion::kAngry), 600u);
    EXPECT_EQ(emotions->GetCurrentKind(), Emotion::kHappy);

    // Kinds beyond angry, however large, do nothing.
    Run("World_ChangeEmotion(3, 5000) World_ChangeEmotion(4294967297, 5000)");
    EXPECT_EQ(emotions->GetCurrentKind(), Emotion::kHappy);
    EXPECT_EQ(emotions->GetCounter(Emotion::kScared), 0u);

    Run("World_ChangeEmotion(1, 1001) now = World_GetZubo():GetID()");
    EXPECT_EQ(emotions->GetCurrentKind(), Emotion::kScared);
    // ids[1] is 101, the scared body.
    EXPECT_EQ(Number("now"), ids[1]);
}

}  // namespace
}  // namespace zubo
