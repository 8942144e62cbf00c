/*
 * Tests loading a motion model from Lua data text, the way an object blueprint is read. SetUp
 * writes three animation archives. Load wraps the given table in an ObjectData global, enters that
 * table and calls MotionModel::Load, then checks the reader returns to globals. The tests cover
 * the resulting stack and default, a missing model, the first incomplete animation ending a list,
 * oddly shaped entries, frequency clamping and over-long paths. The log recorder collects every
 * warning for comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/MotionModel.h"
#include "AnimTestSupport.h"
#include "data/LuaDataFile.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using anim::MotionModel;
using testing_support::AnimationData;
using testing_support::FrameEntries;
using testing_support::WriteArchive;

class MotionData : public testing::Test {
protected:
    void SetUp() override {
        // The idle archive has two frames, blink one and walk three; walk's count of three is
        // checked after loading.
        ASSERT_TRUE(WriteArchive(data.Real("Animations/idle.anim"), FrameEntries("i", {"red.png", "green.png"})));
        ASSERT_TRUE(WriteArchive(data.Real("Animations/blink.anim"), FrameEntries("b", {"blue.png"})));
        ASSERT_TRUE(WriteArchive(data.Real("Animations/walk.anim"), FrameEntries("w", {"red.png", "blue.png", "green.png"})));
    }

    // Loads the model from an object's data text: the reader stands inside
    // "ObjectData", as when a blueprint is built.
    void Load(const std::string& objectData) {
        const std::string text = "ObjectData = " + objectData;
        LuaDataFile file(text.c_str(), text.size());
        // Load must start inside the ObjectData table. Returning to globals after one pop shows
        // that Load left the table depth balanced.
        ASSERT_TRUE(file.PushTable("ObjectData"));
        model.Load(file);
        file.PopTable();
        EXPECT_TRUE(file.InGlobals());
    }
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const auto& entry : model.Stack()) names.push_back(entry.name);
        return names;
    }
    std::vector<std::string> EntryNames(const std::string& motion) const {
        std::vector<std::string> names;
        for (const auto& entry : model.GetMotion(motion)->Entries()) names.push_back(entry->name);
        return names;
    }

    AnimationData data;
    testing_support::LogRecorder log;
    MotionModel model;
};

// The idle animations use the keys anim1 and anim2, while walking's animations form an array; both
// shapes load. Keyed entries have no fixed order, which is why the names are sorted before
// comparing.
constexpr const char* kIdle =
    "{ Name = 'idle', Animations = {"
    "  anim1 = { Path = 'DATA:Animations/idle.anim', Name = 'idle', MinFreq = 1, MaxFreq = 1 },"
    "  anim2 = { Path = 'DATA:Animations/blink.anim', Name = 'blink', MinFreq = 3, MaxFreq = 5 } } }";
constexpr const char* kWalk =
    "{ Name = 'walking', Animations = {"
    "  { Path = 'DATA:Animations/walk.anim', Name = 'walk', MinFreq = 1, MaxFreq = 1 } } }";

TEST_F(MotionData, AfterLoadingTheDefaultLoopsOnTopOfTheFirstMotion) {
    // Load first pushes the first motion looping, then the named default looping on top of it,
    // giving idle under walking with idle as the previous name.
    Load(std::string("{ MotionModel = { Motions = { ") + kIdle + ", " + kWalk +
         " }, DefaultAnimation = 'walking' } }");
    EXPECT_EQ(model.MotionCount(), 2u);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"idle", "walking"}));
    EXPECT_TRUE(model.Stack()[0].loop);
    EXPECT_TRUE(model.Stack()[1].loop);
    EXPECT_EQ(model.GetDefaultMotionName(), "walking");
    EXPECT_EQ(model.PreviousMotionName(), "idle");
    EXPECT_EQ(model.GetUpdateState(), MotionModel::kJustChanged);
    EXPECT_EQ(model.GetCurrentMotion()->GetCurrentAnimName(), "walk");
    EXPECT_EQ(model.GetCurrentMotion()->GetCurrentAnim()->FrameCount(), 3u);
    std::vector<std::string> idle = EntryNames("idle");
    std::sort(idle.begin(), idle.end());
    EXPECT_EQ(idle, (std::vector<std::string>{"blink", "idle"}));
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(MotionData, WithoutADefaultTheFirstMotionIsPushedTwice) {
    // Without DefaultAnimation, the first motion is the default and is still pushed a second time.
    Load(std::string("{ MotionModel = { Motions = { ") + kWalk + " } } }");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"walking", "walking"}));
    EXPECT_EQ(model.GetDefaultMotionName(), "walking");
}

TEST_F(MotionData, WithoutAMotionModelTheModelStaysEmpty) {
    Load("{ Extensions = {} }");
    EXPECT_EQ(model.MotionCount(), 0u);
    EXPECT_TRUE(model.Stack().empty());
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(MotionData, TheFirstIncompleteAnimationEndsTheMotionsList) {
    const char* cases[] = {"Path", "Name", "MinFreq", "MaxFreq"};
    // In each case entry b lacks one field while a and c are complete. The list stops at b, so c
    // is never read. The motion itself still loads and becomes the default.
    for (const std::string missing : cases) {
        auto entry = [&](const std::string& name, const std::string& path) {
            std::string text = "{ ";
            if (missing != "Path" || name != "b") text += "Path = '" + path + "', ";
            if (missing != "Name" || name != "b") text += "Name = '" + name + "', ";
            if (missing != "MinFreq" || name != "b") text += "MinFreq = 1, ";
            if (missing != "MaxFreq" || name != "b") text += "MaxFreq = 2, ";
            return text + "}";
        };
        // A fresh model for each case, so no motions carry over.
        model = MotionModel();
        Load("{ MotionModel = { Motions = { { Name = 'm', Animations = { " + entry("a", "DATA:Animations/idle.anim") +
             ", " + entry("b", "DATA:Animations/blink.anim") + ", " + entry("c", "DATA:Animations/walk.anim") +
             " } } }, DefaultAnimation = 'm' } }");
        EXPECT_EQ(EntryNames("m"), std::vector<std::string>{"a"}) << "without " << missing;
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"m", "m"})) << "without " << missing;
    }
}

TEST_F(MotionData, OddlyShapedDataIsSkippedWithoutHarm) {
    // The first motion item is a string and is skipped. The second has no Name, and its animation
    // list begins with 7, which ends the list before the valid entry. The 'nope' default does not
    // exist.
    Load("{ MotionModel = { Motions = { 'not a table', { Animations = { 7, { Path = 'DATA:Animations/walk.anim',"
         " Name = 'x', MinFreq = 1, MaxFreq = 1 } } }, " + std::string(kWalk) + " }, DefaultAnimation = 'nope' } }");
    // The motion without a name is kept under the empty name; its animations
    // ended at the entry that is not a table.
    ASSERT_NE(model.GetMotion(""), nullptr);
    EXPECT_TRUE(model.GetMotion("")->Entries().empty());
    ASSERT_NE(model.GetMotion("walking"), nullptr);
    // The failed push of 'nope' leaves only the first loaded motion, the unnamed one, on the
    // stack.
    EXPECT_EQ(StackNames(), std::vector<std::string>{""});
    EXPECT_TRUE(log.Has("Warning: 'nope' motion does not exist!"));
}

TEST_F(MotionData, FrequenciesOutsideTheirRangeAreClampedWithAWarning) {
    struct Case {
        const char* minText;
        const char* maxText;
        std::uint32_t minFreq;
        std::uint32_t maxFreq;
        std::vector<std::string> warnings;
    } cases[] = {
        {"3", "5", 3, 5, {}},
        {"0", "1000", 0, 1000, {}},
        {"1", "-1", 1, 0, {"Warning: Animation a: MaxFreq -1 is out of range, using 0"}},
        {"-5", "3", 0, 3, {"Warning: Animation a: MinFreq -5 is out of range, using 0"}},
        {"2", "4294967295", 2, 1000, {"Warning: Animation a: MaxFreq 4294967295 is out of range, using 1000"}},
        {"1e12", "-1e12", 1000, 0,
         {"Warning: Animation a: MinFreq 1000000000000 is out of range, using 1000",
          "Warning: Animation a: MaxFreq -1000000000000 is out of range, using 0"}},
        {"1001", "4294967296", 1000, 1000,  // 2^32 would keep only its low bits: 0
         {"Warning: Animation a: MinFreq 1001 is out of range, using 1000",
          "Warning: Animation a: MaxFreq 4294967296 is out of range, using 1000"}},
    };
    // Each case clears the log and loads a fresh model holding one entry 'a', so the warnings
    // compared belong to that case alone. Values outside 0 to 1000 clamp to the nearer end. The
    // warning prints the value read as an integer, so 1e12 appears as 1000000000000.
    for (const Case& c : cases) {
        log.texts.clear();
        model = MotionModel();
        Load(std::string("{ MotionModel = { Motions = { { Name = 'm', Animations = {"
                         " { Path = 'DATA:Animations/idle.anim', Name = 'a', MinFreq = ") +
             c.minText + ", MaxFreq = " + c.maxText + " } } } } } }");
        const std::string what = std::string(c.minText) + " / " + c.maxText;
        ASSERT_NE(model.GetMotion("m"), nullptr) << what;
        const anim::MotionEntry* entry = model.GetMotion("m")->FindEntry("a");
        ASSERT_NE(entry, nullptr) << what;
        EXPECT_EQ(entry->minFreq, c.minFreq) << what;
        EXPECT_EQ(entry->maxFreq, c.maxFreq) << what;
        EXPECT_GE(entry->repeatTarget, c.minFreq) << what;
        // MaxFreq can end below MinFreq, as in 1 / -1 giving 1 and 0, so the upper bound on the
        // target is the larger of the two.
        EXPECT_LE(entry->repeatTarget, std::max(c.minFreq, c.maxFreq)) << what;
        EXPECT_EQ(log.texts, c.warnings) << what;
    }
}

TEST_F(MotionData, AnimationPathsLongerThan254CharactersAreLeftOut) {
    // The path is 16 + 240 + 5 = 261 characters, more than the 254 a name holds.
    const std::string longPath = "DATA:Animations/" + std::string(240, 'a') + ".anim";
    Load("{ MotionModel = { Motions = { { Name = 'm', Animations = {"
         " { Path = '" + longPath + "', Name = 'long', MinFreq = 1, MaxFreq = 1 },"
         " { Path = 'DATA:Animations/idle.anim', Name = 'short', MinFreq = 1, MaxFreq = 1 } } } } } }");
    // Unlike a missing field, an over-long path drops only its own entry; loading goes on to
    // 'short'.
    EXPECT_EQ(EntryNames("m"), std::vector<std::string>{"short"});
    // The path is read as at most 255 characters, one more than a name holds.
    EXPECT_TRUE(log.Has("Warning: fixed_string_base copy: " + longPath.substr(0, 255)));
}

}  // namespace
}  // namespace zubo
