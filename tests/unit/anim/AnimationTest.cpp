/*
 * Tests the frame timing of a single Animation. Each Update advances at most one frame and keeps
 * any surplus time; distortions stretch or compress a range of frames. Finishing is reported only
 * on a step past the last frame. Further tests cover one-based clamped script indices, copies that
 * drop their state, the name length limit and the warning for a null sprite. The helpers build
 * animations of empty frame refs and play them one frame duration per step.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using anim::Animation;

Animation MakeAnimation(std::size_t frameCount) {
    return Animation(std::vector<anim::FrameRef>(frameCount), "test.anim");
}

// Updates by exactly one frame duration until the animation finishes and
// records the frame shown after each step.
std::vector<std::uint32_t> PlayToTheEnd(Animation& animation) {
    std::vector<std::uint32_t> shown;
    // The 1000-step cap ends the loop even if the animation never finishes, so a hang becomes a
    // failed comparison.
    while (shown.size() < 1000) {
        animation.Update(Animation::kFrameDuration);
        // The finishing step is not recorded, and frame 0 is shown before any update. A plain
        // 10-frame animation therefore yields frames 1 to 9: nine entries.
        if (animation.Finished()) break;
        shown.push_back(animation.CurrentFrame());
    }
    return shown;
}

std::map<std::uint32_t, int> StepsPerFrame(const std::vector<std::uint32_t>& shown) {
    std::map<std::uint32_t, int> steps;
    for (std::uint32_t frame : shown) ++steps[frame];
    return steps;
}

TEST(Animation, DistortedRangeShowsEachFrameForThreeSteps) {
    // Frames 2 to 5 with 8 ticks: rate 0.5.
    Animation animation = MakeAnimation(8);
    // The rate is the number of frames in the range over the ticks: frames 2 to 5 are 4 frames,
    // and 4 / 8 = 0.5.
    animation.AddDistortion(2, 5, 8);
    ASSERT_FLOAT_EQ(animation.Distortions()[0].rate, 0.5f);

    for (int pass = 0; pass < 2; ++pass) {  // the distortion resets for the next pass
        std::vector<std::uint32_t> shown = PlayToTheEnd(animation);
        // Frames 2 to 5 take three steps each, and the others one, for 15 recorded steps.
        std::map<std::uint32_t, int> expected = {{1, 1}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 1}, {7, 1}};
        EXPECT_EQ(StepsPerFrame(shown), expected) << "pass " << pass;
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        // Progress and threshold are back at zero after finishing, which lets the pass after
        // Rewind repeat the first one exactly.
        EXPECT_EQ(animation.Distortions()[0].progress, 0.0f);
        EXPECT_EQ(animation.Distortions()[0].threshold, 0.0f);
        EXPECT_EQ(animation.CurrentFrame(), 7u);
        animation.Rewind();
    }
}

TEST(Animation, FastDistortionsStillAdvanceOneFramePerStep) {
    for (std::uint32_t ticks : {1u, 2u, 4u, 8u, 12u}) {
        Animation animation = MakeAnimation(20);
        // Frames 2 to 17 are 16 frames, so the rate is 16 over the ticks. Even above rate 1,
        // frames 1 to 19 each show once.
        animation.AddDistortion(2, 17, ticks);  // rates 16, 8, 4, 2 and 1.33
        std::vector<std::uint32_t> shown = PlayToTheEnd(animation);
        for (const auto& [frame, steps] : StepsPerFrame(shown)) {
            EXPECT_EQ(steps, 1) << "ticks " << ticks << ", frame " << frame;
        }
        EXPECT_EQ(shown.size(), 19u) << "ticks " << ticks;
    }
}

TEST(Animation, ZeroTicksPlayLikeOneTick) {
    Animation animation = MakeAnimation(10);
    animation.AddDistortion(2, 5, 0);
    // Nine entries, the same as a 10-frame animation without any distortion.
    EXPECT_EQ(PlayToTheEnd(animation).size(), 9u);
}

TEST(Animation, OneUpdateTakesAtMostOneStepAndKeepsTheSurplus) {
    Animation animation = MakeAnimation(10);
    // An update of 5.5 durations moves one frame and leaves 4.5 in Elapsed. Update(0) then steps
    // from that surplus, and a quarter duration added to the remaining 3.5 steps once more.
    animation.Update(Animation::kFrameDuration * 5.5f);
    EXPECT_EQ(animation.CurrentFrame(), 1u);
    EXPECT_NEAR(animation.Elapsed(), Animation::kFrameDuration * 4.5f, 1e-5f);
    animation.Update(0.0f);
    EXPECT_EQ(animation.CurrentFrame(), 2u);
    animation.Update(Animation::kFrameDuration * 0.25f);
    EXPECT_EQ(animation.CurrentFrame(), 3u);
}

TEST(Animation, FinishesOnItsLastFrameAndReportsItAtEveryFurtherStep) {
    Animation animation = MakeAnimation(3);
    animation.Update(Animation::kFrameDuration);
    animation.Update(Animation::kFrameDuration);
    EXPECT_EQ(animation.CurrentFrame(), 2u);
    EXPECT_FALSE(animation.Finished());
    // The third full step runs past frame 2: Finished turns true while frame 2 stays shown. A half
    // step takes no step and clears Finished, and the second half completes a step and sets it
    // again.
    animation.Update(Animation::kFrameDuration);
    EXPECT_TRUE(animation.Finished());
    EXPECT_EQ(animation.CurrentFrame(), 2u);
    animation.Update(Animation::kFrameDuration * 0.5f);
    EXPECT_FALSE(animation.Finished());  // no step, no news
    animation.Update(Animation::kFrameDuration * 0.5f);
    EXPECT_TRUE(animation.Finished());
    EXPECT_EQ(animation.CurrentFrame(), 2u);
}

TEST(Animation, ScriptFrameIndicesAreOneBasedAndClamped) {
    Animation animation = MakeAnimation(4);
    EXPECT_EQ(animation.FrameCount(), 4u);
    EXPECT_EQ(animation.GetCurrentFrameIndex(), 1u);
    struct Case {
        std::uint32_t given;
        std::uint32_t frame;
    };
    // Each case pairs a one-based index with the expected zero-based frame: 3 gives 2, 1 gives 0
    // and 4 gives 3. An index of 0 clamps to the first frame and 99 to the last.
    for (Case c : {Case{3, 2}, Case{1, 0}, Case{4, 3}, Case{0, 0}, Case{99, 3}}) {
        animation.SetCurrentFrameIndex(c.given);
        EXPECT_EQ(animation.CurrentFrame(), c.frame) << "index " << c.given;
        EXPECT_EQ(animation.GetCurrentFrameIndex(), c.frame + 1);
    }
}

TEST(Animation, CopiesStartAfreshWithoutDistortions) {
    Animation animation = MakeAnimation(5);
    animation.AddDistortion(1, 3, 6);
    animation.Update(Animation::kFrameDuration * 1.5f);
    // The source is mid-frame and carries a distortion, yet the copy keeps only the name, the
    // frame count and the frame duration.
    Animation copy(animation);
    EXPECT_EQ(copy.Name(), "test.anim");
    EXPECT_EQ(copy.FrameCount(), 5u);
    EXPECT_EQ(copy.CurrentFrame(), 0u);
    EXPECT_EQ(copy.Elapsed(), 0.0f);
    EXPECT_TRUE(copy.Distortions().empty());
    EXPECT_EQ(copy.FrameDuration(), Animation::kFrameDuration);
    animation.ClearDistortions();
    EXPECT_TRUE(animation.Distortions().empty());
}

TEST(Animation, NamesLongerThan254CharactersAreRefused) {
    // A 254-character name fits; 255 throws std::length_error with the message checked below.
    EXPECT_NO_THROW(Animation(std::vector<anim::FrameRef>(1), std::string(254, 'a')));
    try {
        Animation(std::vector<anim::FrameRef>(1), std::string(255, 'a'));
        FAIL() << "no length error";
    } catch (const std::length_error& error) {
        EXPECT_STREQ(error.what(), "fixed_string_base copy");
    }
}

TEST(Animation, ReplacingTheSpriteWithNothingIsRefused) {
    testing_support::LogRecorder log;
    Animation animation = MakeAnimation(2);
    // A null sprite makes the animation log a warning, which the recorder holds for the rest of
    // the test.
    animation.ReplaceCurrentSprite(nullptr);
    EXPECT_TRUE(log.Has("Warning: error replacing sprite"));
}

}  // namespace
}  // namespace zubo
