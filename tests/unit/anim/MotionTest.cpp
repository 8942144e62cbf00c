/*
 * Tests how a Motion picks its next animation among weighted variants. ReferenceChooser restates
 * the rule plainly. Rounds raise every play count by one until some entry reaches its target; a
 * shuffle then picks one due entry, whose count resets and whose new target is drawn between
 * MinFreq and MaxFreq. Seeded alike, the motion must give the identical sequence, so it must also
 * make the same rand calls in the same order. Further tests cover repeat targets, rewinding, the
 * finished flag, empty motions, frequency clamping and the warning for a missing animation.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "anim/Motion.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using anim::Animation;
using anim::Motion;

std::unique_ptr<Animation> Frames(std::size_t count) {
    return std::make_unique<Animation>(std::vector<anim::FrameRef>(count), "test.anim");
}

struct Variant {
    std::string name;
    std::uint32_t minFreq;
    std::uint32_t maxFreq;
};

// The choice of the next animation written out step by step, with full
// shuffles, as a yardstick for the motion's own.
class ReferenceChooser {
public:
    explicit ReferenceChooser(const std::vector<Variant>& variants) {
        // The initial targets are drawn in entry order, which is the same order the motion's
        // AddEntry calls consume rand.
        for (const Variant& v : variants) entries_.push_back({v, 0, Draw(v)});
    }

    std::string Choose() {
        std::vector<Entry*> eligible;
        // Each pass adds one to every count. An entry with target 1 is therefore due at every
        // choice; if none is due, another round runs.
        while (eligible.empty()) {
            for (Entry& e : entries_) ++e.playCount;
            for (Entry& e : entries_) {
                if (e.playCount >= e.target) eligible.push_back(&e);
            }
        }
        // The whole eligible list is shuffled and the front is taken, which costs one rand call
        // per element beyond the first.
        Shuffle(eligible);
        Entry* chosen = eligible.front();
        chosen->playCount = 0;
        chosen->target = Draw(chosen->variant);
        return chosen->variant.name;
    }

private:
    struct Entry {
        Variant variant;
        std::uint32_t playCount;
        std::uint32_t target;
    };
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        // Each position i swaps with a random index from 0 to i. That uses size - 1 rand calls,
        // and none for a list of zero or one element.
        for (std::size_t i = 1; i < list.size(); ++i) std::swap(list[i], list[std::rand() % (i + 1)]);
    }
    static std::uint32_t Draw(const Variant& v) {
        // The draw shuffles the offsets 0 to max - min and takes the first. For blink, 3 to 5, it
        // shuffles {0, 1, 2} with two rand calls and returns 3 plus the front.
        std::vector<std::uint32_t> list(v.maxFreq - v.minFreq + 1);
        std::iota(list.begin(), list.end(), 0u);
        Shuffle(list);
        return v.minFreq + list.front();
    }
    std::vector<Entry> entries_;
};

TEST(Motion, ChoosesVariantsByTheirFrequenciesLikeTheFullShuffle) {
    const std::vector<std::vector<Variant>> sets = {
        {{"idle", 1, 1}, {"blink", 3, 5}},
        {{"a", 1, 1}, {"b", 1, 1}, {"c", 2, 7}},
        {{"rare", 10, 40}, {"often", 2, 3}, {"sometimes", 5, 9}},
    };
    for (const auto& variants : sets) {
        for (unsigned seed : {1u, 17u, 2024u}) {
            std::srand(seed);
            ReferenceChooser reference(variants);
            std::vector<std::string> expected;
            for (int i = 0; i < 300; ++i) expected.push_back(reference.Choose());

            std::srand(seed);
            Motion motion;
            // The motion is built after reseeding because adding entries already draws their first
            // targets.
            for (const Variant& v : variants) motion.AddEntry(v.name, Frames(2), v.minFreq, v.maxFreq);
            std::vector<std::string> chosen;
            for (int i = 0; i < 300; ++i) {
                motion.ChooseNextAnimation();
                chosen.push_back(motion.GetCurrentAnimName());
            }
            EXPECT_EQ(chosen, expected) << "seed " << seed << ", first variant " << variants[0].name;
        }
    }
}

TEST(Motion, AVariantComesBackOnlyAfterItsRepeatTarget) {
    std::srand(99);
    Motion motion;
    motion.AddEntry("idle", Frames(2), 1, 1);
    motion.AddEntry("blink", Frames(2), 3, 5);
    const anim::MotionEntry* blink = motion.FindEntry("blink");
    // sinceBlink counts choices since the last blink and stays at -1 until the first one; target
    // holds the repeat target drawn at that blink.
    int sinceBlink = -1;
    std::uint32_t target = 0;
    int blinks = 0;
    int idles = 0;
    for (int i = 0; i < 2000; ++i) {
        motion.ChooseNextAnimation();
        if (sinceBlink >= 0) ++sinceBlink;
        if (motion.GetCurrentAnimName() == "blink") {
            if (sinceBlink >= 0) {
                // idle is due in every round, so each choice is one round, and a blink needs at
                // least its target of choices since the previous one.
                EXPECT_GE(sinceBlink, static_cast<int>(target));
            }
            target = blink->repeatTarget;
            EXPECT_GE(target, 3u);
            EXPECT_LE(target, 5u);
            sinceBlink = 0;
            ++blinks;
        } else {
            ++idles;
        }
    }
    EXPECT_GT(blinks, 200);
    EXPECT_GT(idles, blinks);
}

TEST(Motion, ChoosingRewindsTheChosenAnimation) {
    Motion motion;
    motion.AddEntry("only", Frames(4), 1, 1);
    Animation* animation = motion.CurrentAnimation();
    // Index 3 is frame 2. Choosing again restarts that animation at frame 0 and resets the play
    // count.
    animation->SetCurrentFrameIndex(3);
    motion.ChooseNextAnimation();
    EXPECT_EQ(animation->CurrentFrame(), 0u);
    EXPECT_EQ(motion.CurrentEntry()->playCount, 0u);
}

TEST(Motion, UpdateCopiesTheFinishedFlag) {
    Motion motion;
    motion.AddEntry("only", Frames(1), 1, 1);
    // The one-frame animation steps only when the second half completes, and the motion then
    // copies its Finished flag.
    motion.Update(Animation::kFrameDuration * 0.5f);
    EXPECT_FALSE(motion.Finished());
    motion.Update(Animation::kFrameDuration * 0.5f);
    EXPECT_TRUE(motion.Finished());
}

TEST(Motion, AMotionWithoutEntriesHasNothingToPlay) {
    Motion motion;
    // Reseeding and comparing the next rand value proves that choosing with no entries made no
    // rand call.
    std::srand(5);
    int next = std::rand();
    std::srand(5);
    motion.ChooseNextAnimation();
    EXPECT_EQ(std::rand(), next);  // no draw was made
    EXPECT_TRUE(motion.Finished());
    EXPECT_EQ(motion.GetCurrentAnimName(), "");
    EXPECT_EQ(motion.GetCurrentAnim(), nullptr);
    EXPECT_EQ(motion.CurrentSprite(), nullptr);
}

TEST(Motion, EntriesAddedInCodeKeepTheirFrequenciesInRange) {
    testing_support::LogRecorder log;
    Motion motion;
    std::srand(3);
    // UINT32_MAX clamps to kMaxFrequency with one warning per field, while the tame entry keeps 1.
    motion.AddEntry("wild", Frames(1), UINT32_MAX, UINT32_MAX);
    motion.AddEntry("tame", Frames(1), 1, 1);
    const anim::MotionEntry* wild = motion.FindEntry("wild");
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(wild->minFreq, anim::kMaxFrequency);
    EXPECT_EQ(wild->maxFreq, anim::kMaxFrequency);
    EXPECT_EQ(wild->repeatTarget, anim::kMaxFrequency);
    EXPECT_EQ(motion.FindEntry("tame")->maxFreq, 1u);
    EXPECT_EQ(log.texts, (std::vector<std::string>{
                             "Warning: Animation wild: MinFreq 4294967295 is out of range, using 1000",
                             "Warning: Animation wild: MaxFreq 4294967295 is out of range, using 1000"}));
    // The wild entry becomes due after its clamped target, like any other: the
    // tame one is due at every choice, so each choice is one round.
    int firstWild = -1;
    for (int i = 0; i < 3000 && firstWild < 0; ++i) {
        motion.ChooseNextAnimation();
        if (motion.GetCurrentAnimName() == "wild") firstWild = i;
    }
    // Choice i is round i + 1, so a target of 1000 makes index 999 the earliest possible.
    EXPECT_GE(firstWild, 999);
    EXPECT_EQ(wild->repeatTarget, anim::kMaxFrequency);
}

TEST(Motion, FindingAMissingAnimationIsLogged) {
    testing_support::LogRecorder log;
    Motion motion;
    motion.AddEntry("walk", Frames(2), 1, 1);
    // Looking up an entry by name returns its animation; an unknown name returns null and logs a
    // warning.
    EXPECT_EQ(motion.FindAnimation("walk"), motion.CurrentAnimation());
    EXPECT_EQ(motion.FindAnimation("run"), nullptr);
    EXPECT_TRUE(log.Has("Warning: run animation does not exist!"));
}

}  // namespace
}  // namespace zubo
