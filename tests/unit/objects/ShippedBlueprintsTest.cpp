// Every blueprint the game ships under data/Data/Objects builds with the real
// data (extension defaults, animations, normal maps) without a single
// warning, and the walkers carry every motion the walking rules play.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/WalkingExtension.h"
#include "graphics/Sprite.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;

// The object world, with the shipped blueprints in place of the fixtures.
class ShippedBlueprints : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        UseShippedBlueprints();
    }
};

std::vector<std::string> ShippedNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(std::string(ZUBO_DATA_DIR) + "/Data/Objects"))
        if (entry.path().extension() == ".lua") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ShippedBlueprints, EveryBlueprintBuildsWithoutWarnings) {
    const std::vector<std::string> names = ShippedNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        LogRecorder log;
        Object* object = manager->CreateObject(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_NE(object->CurrentFrame(), nullptr) << name;
        for (const std::string& text : log.texts) ADD_FAILURE() << name << " logged: " << text;
    }
}

struct WalkerCase {
    const char* blueprint;
    std::vector<std::string> motions;
};

const std::vector<std::string> kWalking = {"standing", "walking", "rise", "knock", "jump_begin", "jump_end", "alert"};

std::vector<std::string> With(std::vector<std::string> list, const char* extra) {
    list.push_back(extra);
    return list;
}

TEST_F(ShippedBlueprints, WalkersHaveEveryMotionAndStandOnTheirFeet) {
    const WalkerCase cases[] = {
        {"HappyZubo", With(kWalking, "eat")},   {"ScaredZubo", With(kWalking, "eat")},
        {"AngryZubo", With(kWalking, "eat")},   {"zubo_happy", With(kWalking, "eat")},
        {"zubo_scared", With(kWalking, "eat")}, {"zubo_angry", With(kWalking, "eat")},
        {"puffbot", With(kWalking, "thwack")},
    };
    for (const WalkerCase& c : cases) {
        LogRecorder log;
        Object* walker = manager->CreateObject(c.blueprint);
        ASSERT_NE(walker, nullptr) << c.blueprint;
        anim::MotionModel* model = walker->GetMotionModel();
        ASSERT_NE(model, nullptr) << c.blueprint;
        // Standing is the default, so the walker can pop back to it.
        EXPECT_EQ(model->GetDefaultMotionName(), "standing") << c.blueprint;
        for (const std::string& motion : c.motions) {
            EXPECT_NE(model->GetMotion(motion), nullptr) << c.blueprint << " has no " << motion;
            model->PushMotion(motion, true, false);
            ASSERT_NE(walker->CurrentFrame(), nullptr) << c.blueprint << " " << motion;
            EXPECT_EQ(walker->CurrentFrame()->TextureWidth(), 128) << c.blueprint << " " << motion;
            EXPECT_EQ(walker->CurrentFrame()->TextureHeight(), 128) << c.blueprint << " " << motion;
        }
        for (const std::string& text : log.texts) ADD_FAILURE() << c.blueprint << " logged: " << text;
        // The soles are on the frame's bottom row: the foot point lies half a
        // frame below the position.
        const WalkingExtension* walking = walker->Get<WalkingExtension>();
        ASSERT_NE(walking, nullptr) << c.blueprint;
        EXPECT_EQ(walking->GetSettings().walkingOffset, walker->CurrentFrame()->Pivot().y) << c.blueprint;
    }
}

}  // namespace
}  // namespace zubo
