// The shipped eaters and the robot: their frame settings fit the motions
// they play, so a bite catches during the snap and the glove strikes while
// it is out.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/ThwackableExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

// Fixture over the shipped blueprints, so each check reads the settings and motions the game
// itself loads rather than files the test writes.
class ShippedPieces : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        UseShippedBlueprints();
    }
    // Looks the motion up by name rather than pushing it, and calls ChooseNextAnimation first so
    // that a current animation exists to read. Returns 0 when the motion is missing or still has
    // no animation, which the callers assert against.
    std::uint32_t Frames(Object& object, const std::string& motion) {
        anim::Motion* found = object.GetMotionModel()->GetMotion(motion);
        if (!found) return 0;
        found->ChooseNextAnimation();
        return found->CurrentAnimation() ? found->CurrentAnimation()->FrameCount() : 0;
    }
};

// Each shipped eater is checked the same way. With a 12-frame eat, for example, framesToEat may be
// at most 10 so that frame framesToEat+1 still exists, and framesToEat plus excessFrames may reach
// 12 but not pass it.
TEST_F(ShippedPieces, EatersCatchWithinTheirEatMotion) {
    for (const char* name : {"zubo_happy", "zubo_scared", "zubo_angry", "HappyZubo", "ScaredZubo", "AngryZubo", "whale"}) {
        Object* eater = Create(name);
        ASSERT_NE(eater, nullptr);
        const EaterExtension* mouth = eater->Get<EaterExtension>();
        ASSERT_NE(mouth, nullptr) << name;
        const std::uint32_t frames = Frames(*eater, "eat");
        ASSERT_GT(frames, 0u) << name;
        const EaterExtension::Settings& s = mouth->GetSettings();
        // Caught after frames_to_eat, so a later frame must exist; eating
        // lasts no longer than the motion.
        EXPECT_LT(s.framesToEat + 1, static_cast<std::int32_t>(frames)) << name;
        EXPECT_LE(s.framesToEat + s.excessFrames, static_cast<std::int32_t>(frames)) << name;
        EXPECT_GT(s.radius, 0.0f) << name;
    }
    // Zubo eats the whole bite standing still: eating lasts the motion.
    Object* zubo = Create("zubo_happy");
    const EaterExtension::Settings& s = zubo->Get<EaterExtension>()->GetSettings();
    EXPECT_EQ(s.framesToEat + s.excessFrames, static_cast<std::int32_t>(Frames(*zubo, "eat")));
}

// Each row names a food, says whether each of the four eater names may eat it, and gives the
// emotion name its EdibleExtension carries. The toadstool, for one, is open only to zubo_happy and
// stands for "scared"; the fish is open only to the whale.
TEST_F(ShippedPieces, EdiblesAreForTheRightEaters) {
    struct Case {
        const char* name;
        bool whale, happy, scared, angry;
        const char* mood;
    };
    for (const Case& c : {Case{"apple", false, true, true, true, "happy"}, Case{"chilli", false, true, true, true, "angry"},
                          Case{"toadstool", false, true, false, false, "scared"},
                          Case{"fish", true, false, false, false, "happy"}}) {
        Object* food = Create(c.name);
        ASSERT_NE(food, nullptr);
        const EdibleExtension* edible = food->Get<EdibleExtension>();
        ASSERT_NE(edible, nullptr) << c.name;
        EXPECT_EQ(edible->AllowsEater("whale"), c.whale) << c.name;
        EXPECT_EQ(edible->AllowsEater("zubo_happy"), c.happy) << c.name;
        EXPECT_EQ(edible->AllowsEater("zubo_scared"), c.scared) << c.name;
        EXPECT_EQ(edible->AllowsEater("zubo_angry"), c.angry) << c.name;
        EXPECT_EQ(edible->GetSettings().emotionName, c.mood) << c.name;
    }
}

// The danger window must lie inside the thwack: 0 ≤ start ≤ end < frame count, so in a 12-frame
// thwack the latest possible end is 11. The shipped tin must also accept puffbot thwacks.
TEST_F(ShippedPieces, PuffbotStrikesWhileItsThwackPlaysAndKnocksTheTin) {
    Object* robot = Create("puffbot");
    ASSERT_NE(robot, nullptr);
    const ThwackerExtension::Settings& s = robot->Get<ThwackerExtension>()->GetSettings();
    const std::int32_t frames = static_cast<std::int32_t>(Frames(*robot, "thwack"));
    EXPECT_GE(s.dangerFramesStart, 0);
    EXPECT_LE(s.dangerFramesStart, s.dangerFramesEnd);
    EXPECT_LT(s.dangerFramesEnd, frames);
    Object* tin = Create("tin");
    ASSERT_NE(tin, nullptr);
    ASSERT_NE(tin->Get<ThwackableExtension>(), nullptr);
    EXPECT_TRUE(tin->Get<ThwackableExtension>()->GetSettings().thwackedByPuffbot);
}

}  // namespace
}  // namespace zubo
