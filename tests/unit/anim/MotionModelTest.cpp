/*
 * Tests the motion model's stack of playing motions. Covered are the first motion as the looping
 * default, push and pop with the previous name and update state, and a bottom entry that is never
 * popped. Others cover what happens when a motion finishes (popped, looped or held), when
 * FrameChanged is reported, reset, a change of default, an empty model and a motion defined twice.
 * The fixture adds motions holding a single always-chosen animation, and Playing returns the
 * animation of the top motion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using anim::Animation;
using anim::MotionModel;

// One step is one frame duration, so each Update(kStep) advances exactly one frame.
constexpr float kStep = Animation::kFrameDuration;

class MotionModelTest : public testing::Test {
protected:
    // A motion with one animation of the given number of frames.
    anim::Motion* Add(const std::string& name, std::size_t frames) {
        anim::Motion* motion = model.AddMotion(name, nullptr);
        // Frequencies of 1 and 1 make this entry due at every choice.
        motion->AddEntry(name, std::make_unique<Animation>(std::vector<anim::FrameRef>(frames), name + ".anim"), 1,
                         1);
        return motion;
    }
    Animation* Playing() { return model.GetCurrentMotion()->CurrentAnimation(); }
    std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        for (const auto& entry : model.Stack()) names.push_back(entry.name);
        return names;
    }

    testing_support::LogRecorder log;
    MotionModel model;
};

TEST_F(MotionModelTest, TheFirstMotionBecomesTheLoopingDefault) {
    Add("idle", 3);
    Add("walk", 4);
    EXPECT_EQ(model.GetDefaultMotionName(), "idle");
    EXPECT_EQ(StackNames(), std::vector<std::string>{"idle"});
    EXPECT_TRUE(model.Stack().back().loop);
    EXPECT_EQ(model.GetMotion("walk"), model.GetMotion("walk"));
    EXPECT_EQ(model.GetMotion("run"), nullptr);
}

TEST_F(MotionModelTest, PushAndPopKeepThePreviousNameAndUpdateState) {
    Add("idle", 3);
    Add("walk", 4);
    // The first update reports kFreshFrame; the push then sets kJustChanged and records idle as
    // the previous motion.
    model.Update(kStep);
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kFreshFrame);
    model.PushMotion("walk", true, false);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"idle", "walk"}));
    EXPECT_EQ(model.PreviousMotionName(), "idle");
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kJustChanged);
    EXPECT_EQ(model.GetCurrentMotionName(), "walk");
    EXPECT_EQ(model.GetCurrentMotion(), model.GetMotion("walk"));

    // Updating before the pop ensures the kJustChanged seen afterwards comes from the pop, not
    // from the earlier push.
    model.Update(kStep);
    model.PopMotion();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"idle"});
    EXPECT_EQ(model.PreviousMotionName(), "walk");
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kJustChanged);
}

TEST_F(MotionModelTest, TheBottomEntryIsNeverPopped) {
    Add("idle", 3);
    model.PopMotion();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"idle"});
    EXPECT_TRUE(log.Has("Warning: popping empty motion stack"));
}

TEST_F(MotionModelTest, PushingAnUnknownMotionOnlyRestartsTheTop) {
    Add("idle", 3);
    model.Update(kStep);
    ASSERT_EQ(Playing()->CurrentFrame(), 1u);
    // An unknown name leaves the stack as it is but rewinds the top animation from frame 1 to
    // frame 0.
    model.PushMotion("nope", false, false);
    EXPECT_TRUE(log.Has("Warning: 'nope' motion does not exist!"));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"idle"});
    EXPECT_EQ(Playing()->CurrentFrame(), 0u);
}

TEST_F(MotionModelTest, LoopWinsOverHoldingTheLastFrame) {
    Add("idle", 3);
    Add("walk", 2);
    // Asked for both flags, the model keeps loop, drops hold and logs a warning.
    model.PushMotion("walk", true, true);
    EXPECT_TRUE(log.Has("Warning: walk: can't both hold the last frame and loop. ignoring hold last frame"));
    EXPECT_TRUE(model.Stack().back().loop);
    EXPECT_FALSE(model.Stack().back().holdLastFrame);
}

TEST_F(MotionModelTest, AFinishedMotionWithoutLoopOrHoldIsPopped) {
    Add("idle", 3);
    Add("jump", 2);
    // The two-frame jump reaches frame 1 on the first step and runs past its end on the second. It
    // is popped back to idle in that same update, with AnimationFinished true.
    model.PushMotion("jump", false, false);
    model.Update(kStep);
    EXPECT_EQ(model.GetCurrentMotionName(), "jump");
    EXPECT_FALSE(model.AnimationFinished());
    model.Update(kStep);
    EXPECT_TRUE(model.AnimationFinished());
    EXPECT_EQ(model.GetCurrentMotionName(), "idle");
    EXPECT_EQ(model.PreviousMotionName(), "jump");
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kJustChanged);
}

TEST_F(MotionModelTest, AHeldLastFrameReportsAChangeAtEveryFurtherStep) {
    Add("idle", 3);
    Add("fall", 2);
    // Held, the motion finishes on frame 1 and stays on top. Afterwards each completed step
    // reports a change and a finish, while a half step reports neither.
    model.PushMotion("fall", false, true);
    model.Update(kStep);  // first update after the push
    EXPECT_TRUE(model.FrameChanged());
    model.Update(kStep * 0.5f);
    EXPECT_FALSE(model.FrameChanged());
    model.Update(kStep * 0.5f);  // runs past the last frame
    EXPECT_TRUE(model.AnimationFinished());
    EXPECT_EQ(model.GetCurrentMotionName(), "fall");
    EXPECT_EQ(Playing()->CurrentFrame(), 1u);
    for (int i = 0; i < 3; ++i) {
        model.Update(kStep * 0.5f);
        EXPECT_FALSE(model.FrameChanged()) << i;
        EXPECT_FALSE(model.AnimationFinished()) << i;
        model.Update(kStep * 0.5f);
        EXPECT_TRUE(model.FrameChanged()) << i;
        EXPECT_TRUE(model.AnimationFinished()) << i;
        EXPECT_EQ(Playing()->CurrentFrame(), 1u);
    }
}

TEST_F(MotionModelTest, ALoopingMotionStartsAgainWhenItFinishes) {
    Add("walk", 2);
    // The looping two-frame walk finishes on the second step and restarts at frame 0, recording
    // itself as the previous motion.
    model.Update(kStep);
    EXPECT_EQ(Playing()->CurrentFrame(), 1u);
    model.Update(kStep);
    EXPECT_TRUE(model.AnimationFinished());
    EXPECT_EQ(model.PreviousMotionName(), "walk");
    EXPECT_EQ(model.GetCurrentMotionName(), "walk");
    EXPECT_EQ(Playing()->CurrentFrame(), 0u);
    EXPECT_TRUE(model.FrameChanged());
    model.Update(kStep);
    EXPECT_FALSE(model.AnimationFinished());
    EXPECT_TRUE(model.FrameChanged());
    EXPECT_EQ(Playing()->CurrentFrame(), 1u);
}

TEST_F(MotionModelTest, FrameChangedOnlyWhenTheFrameMovedOrSomethingHappened) {
    Add("idle", 10);
    struct Case {
        float dt;
        bool changed;
    };
    // The first update reports a change with no time passed; after that, only a step does. 0.3
    // waits, 0.3 + 0.8 = 1.1 steps and keeps 0.1, 0.1 + 0.1 = 0.2 waits, 0.2 + 1 steps, and 0.0
    // leaves 0.2 waiting.
    const Case cases[] = {{0.0f, true},         {kStep * 0.3f, false}, {kStep * 0.8f, true},
                          {kStep * 0.1f, false}, {kStep, true},         {0.0f, false}};
    int i = 0;
    for (const Case& c : cases) {
        model.Update(c.dt);
        EXPECT_EQ(model.FrameChanged(), c.changed) << "update " << i++;
    }
}

TEST_F(MotionModelTest, ResetAndSetDefault) {
    Add("idle", 3);
    Add("walk", 2);
    Add("run", 2);
    model.PushMotion("walk", true, false);
    model.PushMotion("run", false, false);
    // Reset leaves the default alone on the stack, looping, with kJustChanged set and an empty
    // previous name.
    model.ResetToDefault();
    EXPECT_EQ(StackNames(), std::vector<std::string>{"idle"});
    EXPECT_TRUE(model.Stack().back().loop);
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kJustChanged);
    EXPECT_EQ(model.PreviousMotionName(), "");

    // Setting a new default also replaces the stack with that motion.
    model.SetDefaultMotion("run");
    EXPECT_EQ(model.GetDefaultMotionName(), "run");
    EXPECT_EQ(StackNames(), std::vector<std::string>{"run"});
}

TEST_F(MotionModelTest, AnEmptyModelDoesNothingAndAlwaysReportsAChange) {
    // With no motions, FrameChanged is still true after an update, and a pop only logs a warning.
    model.Update(kStep);
    EXPECT_TRUE(model.FrameChanged());
    EXPECT_FALSE(model.AnimationFinished());
    EXPECT_EQ(model.GetCurrentMotion(), nullptr);
    EXPECT_EQ(model.GetCurrentMotionName(), "");
    EXPECT_EQ(model.CurrentSprite(), nullptr);
    model.PopMotion();
    EXPECT_TRUE(log.Has("Warning: popping empty motion stack"));
}

TEST_F(MotionModelTest, AMotionDefinedTwiceIsReadAgainInPlace) {
    // Adding a name twice returns the same motion, still the current one, and afterwards the
    // five-frame animation is the one playing.
    anim::Motion* first = Add("idle", 3);
    anim::Motion* second = Add("idle", 5);
    EXPECT_EQ(first, second);
    EXPECT_EQ(model.MotionCount(), 1u);
    EXPECT_EQ(model.GetCurrentMotion(), first);
    EXPECT_EQ(Playing()->FrameCount(), 5u);
}

}  // namespace
}  // namespace zubo
