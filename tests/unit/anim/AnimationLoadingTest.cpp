/*
 * Tests how anim::Animation loads frame archives, using the AnimationData fixture's scratch data
 * folder. Each test writes `.anim` ZIP archives, or junk files, under DATA:Animations. It then
 * builds Animations from DATA: paths and checks three things: the frames they hold, how sprites
 * are shared through the fixture's sprite cache, and the exact warnings that LogRecorder captured.
 * Broken or missing archives are expected to fall back to the shipped default animation.
 * Normal-map twins (`_nm` archives) and the loading settings decide which images get read at all.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "graphics/Sprite.h"
#include "AnimTestSupport.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using anim::Animation;
using testing_support::AnimationData;
using testing_support::FrameEntries;
using testing_support::WriteArchive;

// `data` is declared before `log`, so the fixture's setup (including the default frame load)
// happens before recording starts. On teardown, the recorder detaches first.
class AnimationLoading : public testing::Test {
protected:
    void Archive(const std::string& name, const std::vector<std::string>& images) {
        // All frames go in folder "x", giving entries x/frame0.png, x/frame1.png and so on. An
        // ASSERT failure here only leaves this helper.
        ASSERT_TRUE(WriteArchive(data.Real("Animations/" + name), FrameEntries("x", images)));
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const std::string& line : log.texts) {
            // An rfind at position 0 is a prefix test, so only lines starting with "Warning: "
            // count.
            if (line.rfind("Warning: ", 0) == 0) warnings.push_back(line);
        }
        return warnings;
    }
    // The frames a fallback should equal; the default animation is built fresh for each
    // comparison.
    std::vector<anim::FrameRef> DefaultAnimationFrames() { return Animation(Animation::kDefaultPath).Frames(); }

    AnimationData data;
    testing_support::LogRecorder log;
};

TEST_F(AnimationLoading, EveryEntryAfterTheFirstIsAFrame) {
    Archive("walk.anim", {"red.png", "green.png", "blue.png"});
    Animation walk("DATA:Animations/walk.anim");
    // Three images give three frames because the leading folder entry is skipped.
    EXPECT_EQ(walk.FrameCount(), 3u);
    EXPECT_EQ(walk.Name(), "DATA:Animations/walk.anim");
    EXPECT_EQ(walk.FrameDuration(), 1.0f / 24.0f);
    std::set<anim::FrameRef> distinct(walk.Frames().begin(), walk.Frames().end());
    // Three distinct frame references show that each image became its own sprite.
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationLoading, TheShippedDefaultAnimationLoads) {
    Animation fallback(Animation::kDefaultPath);
    // The shipped default has two frames and loads without a warning.
    EXPECT_EQ(fallback.FrameCount(), 2u);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationLoading, FramesAreSharedByEveryAnimationOfTheArchive) {
    Archive("walk.anim", {"red.png", "green.png"});
    const std::size_t cached = data.Cache().NamedCount();
    Animation first("DATA:Animations/walk.anim");
    // The first load adds exactly one named sprite per frame, here 2.
    EXPECT_EQ(data.Cache().NamedCount(), cached + 2);
    Animation second("DATA:Animations/walk.anim");
    EXPECT_EQ(data.Cache().NamedCount(), cached + 2);  // nothing decoded again
    // The cache key is the entry name followed by the archive path, e.g. "x/frame1.png" plus
    // "DATA:Animations/walk.anim".
    EXPECT_NE(data.Cache().Find("x/frame1.pngDATA:Animations/walk.anim"), nullptr);
    Animation copy(first);
    EXPECT_EQ(first.Frames(), second.Frames());
    EXPECT_EQ(first.Frames(), copy.Frames());
    EXPECT_NE(first.Frames()[0], nullptr);
}

// An archive is read once while its frames stay cached: gone from the disk
// it still loads; once its frames are purged it is read again.
TEST_F(AnimationLoading, AnArchiveIsReadAgainOnlyWhenItsFramesAreGone) {
    Archive("walk.anim", {"red.png", "green.png"});
    // Keeping the frames in `frames` keeps their sprites cached, so the deleted file is never
    // opened again.
    std::vector<anim::FrameRef> frames = Animation("DATA:Animations/walk.anim").Frames();
    ASSERT_EQ(frames.size(), 2u);
    std::remove(data.Real("Animations/walk.anim").c_str());
    EXPECT_EQ(Animation("DATA:Animations/walk.anim").Frames(), frames);
    EXPECT_TRUE(Warnings().empty());

    frames.clear();
    // Clearing the only held references lets Purge drop the sprites. The next load then reads the
    // disk, finds nothing and falls back to the default.
    data.Cache().Purge();
    Animation reread("DATA:Animations/walk.anim");
    EXPECT_EQ(reread.Frames(), DefaultAnimationFrames());
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Warning: DATA:Animations/walk.anim does not exist, loading default!"});
}

TEST_F(AnimationLoading, BrokenArchivesFallBackToTheDefaultAnimation) {
    data.Write("Animations/junk.anim", "this is not a zip archive");
    data.Write("Animations/empty.anim", "");
    struct Case {
        std::string path;
        std::string warning;
    };
    const Case cases[] = {
        {"DATA:Animations/nothere.anim", "Warning: DATA:Animations/nothere.anim does not exist, loading default!"},
        {"DATA:Animations/junk.anim", "Warning: Error loading DATA:Animations/junk.anim, loading default!"},
        {"DATA:Animations/empty.anim", "Warning: Error loading DATA:Animations/empty.anim, loading default!"},
        {"NOALIAS:walk.anim", "Warning: NOALIAS:walk.anim does not exist, loading default!"},
    };
    for (const Case& c : cases) {
        // The log is cleared per case so that each one expects exactly its own single warning.
        log.texts.clear();
        Animation animation(c.path);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.path;
        EXPECT_EQ(animation.Frames(), DefaultAnimationFrames()) << c.path;
        // A fallback reports the default path as its name, not the requested one.
        EXPECT_EQ(animation.Name(), Animation::kDefaultPath);
    }
}

TEST_F(AnimationLoading, AnArchiveWithoutFramesShowsTheDefaultSprite) {
    Archive("hollow.anim", {});
    Animation hollow("DATA:Animations/hollow.anim");
    // An archive holding only its folder entry still gives one frame, the default sprite, plus a
    // zero-frames warning.
    ASSERT_EQ(hollow.FrameCount(), 1u);
    EXPECT_EQ(hollow.Frames()[0], anim::DefaultFrame());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Warning: The animation DATA:Animations/hollow.anim has zero frames!"});
}

TEST_F(AnimationLoading, AnUnreadableFrameIsLeftOut) {
    Archive("torn.anim", {"red.png", "green.png", "blue.png"});
    // Entries are stored uncompressed, so green.png's bytes appear verbatim and get damaged in
    // place.
    ASSERT_TRUE(testing_support::DamageBytes(data.Real("Animations/torn.anim"), testing_support::Fixture("green.png")));
    Animation torn("DATA:Animations/torn.anim");
    // Only the damaged frame is dropped: 3 entries give 2 frames and one warning naming the
    // archive.
    EXPECT_EQ(torn.FrameCount(), 2u);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Warning: error loading sprite: DATA:Animations/torn.anim"});
}

// Which frames carry a normal map.
std::vector<bool> NormalMaps(const Animation& animation) {
    std::vector<bool> present;
    // Maps each frame to whether a normal map is attached.
    for (const anim::FrameRef& frame : animation.Frames()) present.push_back(frame->NormalMap() != nullptr);
    return present;
}

TEST_F(AnimationLoading, TheNormalMapTwinPairsItsEntriesWithTheFrames) {
    Archive("lit.anim", {"red.png", "green.png"});
    // The twin uses folder "n" rather than "x", yet both frames get maps, so entries are paired by
    // position.
    ASSERT_TRUE(WriteArchive(data.Real("Animations/lit_nm.anim"), FrameEntries("n", {"normal.png", "normal.png"})));
    Animation lit("DATA:Animations/lit.anim");
    EXPECT_EQ(NormalMaps(lit), (std::vector<bool>{true, true}));
    EXPECT_NE(lit.Frames()[0]->GetTexture(), nullptr);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationLoading, ABrokenNormalMapTwinOnlyLosesTheNormalMaps) {
    Archive("a.anim", {"red.png", "green.png", "blue.png"});
    Archive("b.anim", {"red.png", "green.png", "blue.png"});
    data.Write("Animations/a_nm.anim", "not a zip");
    ASSERT_TRUE(WriteArchive(data.Real("Animations/b_nm.anim"), FrameEntries("n", {"normal.png"})));
    Animation a("DATA:Animations/a.anim");
    Animation b("DATA:Animations/b.anim");
    // A junk twin leaves every frame without a normal map but keeps all three frames.
    EXPECT_EQ(NormalMaps(a), (std::vector<bool>{false, false, false}));
    // The short twin stops after its only entry: the first frame keeps it.
    EXPECT_EQ(NormalMaps(b), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"Warning: corrupt normal map file: DATA:Animations/a_nm.anim",
                                                    "Warning: corrupt normal map file: DATA:Animations/b_nm.anim"}));
}

TEST_F(AnimationLoading, WithoutLightingTheTwinIsNotRead) {
    anim::SetLoadingSettings({/*normalMaps*/ false, /*onlyExceptions*/ false});  // -nolighting
    Archive("a.anim", {"red.png"});
    data.Write("Animations/a_nm.anim", "not a zip");
    Archive("b.anim", {"red.png"});
    ASSERT_TRUE(WriteArchive(data.Real("Animations/b_nm.anim"), FrameEntries("n", {"normal.png"})));
    Animation a("DATA:Animations/a.anim");
    Animation b("DATA:Animations/b.anim");
    // With normal maps off, neither twin is opened, so even the junk one gives no warning.
    EXPECT_EQ(NormalMaps(a), std::vector<bool>{false});
    EXPECT_EQ(NormalMaps(b), std::vector<bool>{false});
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationLoading, WithNoAnimsOnlyListedAnimationsAreRead) {
    anim::SetLoadingSettings({/*normalMaps*/ true, /*onlyExceptions*/ true});  // -noanims
    data.Write("exceptions.lua", "Exceptions = { \"zubo_\", \"Effects/\" }\n");
    Archive("zubo_walk.anim", {"red.png", "green.png"});
    Archive("robot_walk.anim", {"red.png", "green.png", "blue.png"});
    Animation listed("DATA:Animations/zubo_walk.anim");
    Animation other("DATA:Animations/robot_walk.anim");
    // zubo_walk matches the listed "zubo_" entry and loads real, distinct frames.
    EXPECT_NE(listed.Frames()[0], anim::DefaultFrame());
    EXPECT_NE(listed.Frames()[0], listed.Frames()[1]);
    // The unlisted animation keeps its frame count of 3, but every frame is the default sprite.
    ASSERT_EQ(other.FrameCount(), 3u);
    for (const anim::FrameRef& frame : other.Frames()) EXPECT_EQ(frame, anim::DefaultFrame());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationLoading, NormalMapPathsInsertBeforeTheFirstExtension) {
    EXPECT_EQ(anim::NormalMapPath("DATA:Animations/walk.anim"), "DATA:Animations/walk_nm.anim");
    // The suffix goes before the first dot in the whole path, even inside a folder name. A .png
    // path comes back unchanged.
    EXPECT_EQ(anim::NormalMapPath("DATA:a.anim/b.anim"), "DATA:a_nm.anim/b.anim");
    EXPECT_EQ(anim::NormalMapPath("DATA:walk.png"), "DATA:walk.png");
}

using AnimationLoadingDeathTest = AnimationLoading;

TEST_F(AnimationLoadingDeathTest, AMissingDefaultAnimationIsFatal) {
    // The fatal text goes to standard error once no listener takes it.
    auto load = [this](const char* path) {
        // The listener is removed inside the death-test child only, so the fatal text reaches
        // standard error, where EXPECT_EXIT matches it.
        Log::RemoveListener(&log);
        Animation animation(path);
    };
    std::filesystem::remove(data.Real("Animations/default.anim"));
    // With the default archive gone, the fallback for a missing animation has nothing to load and
    // the program exits.
    EXPECT_EXIT(load("DATA:Animations/nothere.anim"), testing::ExitedWithCode(Log::kFatalExitCode),
                "Fatal: Error loading default anim");
    data.Write("Animations/default.anim", "broken");
    // A corrupt default archive, loaded directly, also ends the program with the fatal exit code.
    EXPECT_EXIT(load(Animation::kDefaultPath), testing::ExitedWithCode(Log::kFatalExitCode),
                "Fatal: Error loading default anim");
}

}  // namespace
}  // namespace zubo
