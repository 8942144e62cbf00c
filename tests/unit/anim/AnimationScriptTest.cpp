/*
 * Tests that Lua scripts can read and drive a motion model and its animations through luabind
 * globals. The fixture gives the model two motions, 'idle' and 'walk', each holding one four-frame
 * animation. It exposes that model and a second, empty model to scripts as the globals "model" and
 * "empty". Each test runs Lua text, then reads script globals back through the environment's typed
 * getters or checks the C++ objects directly.
 */
#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "anim/MotionModel.h"
#include "unit/script/ScriptTestSupport.h"

namespace zubo {
namespace {

using anim::Animation;

class AnimationScript : public testing_support::ScriptEnvironment {
protected:
    void SetUp() override {
        ScriptEnvironment::SetUp();
        // Each motion gets one entry named after it plus '_a', with frequencies 1 and 1. 'idle' is
        // added first, so it becomes the default and sits alone on the stack.
        for (const char* name : {"idle", "walk"}) {
            model.AddMotion(name, nullptr)
                ->AddEntry(std::string(name) + "_a",
                           std::make_unique<Animation>(std::vector<anim::FrameRef>(4), "x.anim"), 1, 1);
        }
        // The globals hold raw pointers to fixture members, which outlive every script run in the
        // test.
        luabind::globals(global->File().State())["model"] = &model;
        luabind::globals(global->File().State())["empty"] = &empty;
    }
    // A missing or non-boolean global fails the expectation and yields false.
    bool Boolean(const std::string& name) {
        bool value = false;
        EXPECT_TRUE(global->File().GetBoolean(name, value)) << name;
        return value;
    }

    anim::MotionModel model;
    anim::MotionModel empty;
};

TEST_F(AnimationScript, ScriptsDriveTheModelAndItsAnimations) {
    // Script frame indices are one-based, so SetCurrentFrameIndex(3) followed by
    // GetCurrentFrameIndex gives 3. The 'walk' push is looping and the 'idle' push asks for hold
    // only, so popping 'idle' leaves the looping 'walk' on top.
    Run("anim = model:GetCurrentMotion():GetCurrentAnim()\n"
        "count = anim:FrameCount()\n"
        "anim:SetCurrentFrameIndex(3)\n"
        "index = anim:GetCurrentFrameIndex()\n"
        "anim:AddDistortion(0, 1, 4)\n"
        "default = model:GetDefaultMotionName()\n"
        "model:PushMotion('walk', true)\n"
        "top = model:GetCurrentMotionName()\n"
        "walkAnim = model:GetMotion('walk'):GetCurrentAnimName()\n"
        "model:PushMotion('idle', false, true)\n"
        "model:PopMotion()\n"
        "afterPop = model:GetCurrentMotionName()\n"
        "missing = model:GetMotion('nope') == nil\n");
    EXPECT_EQ(Number("count"), 4);
    EXPECT_EQ(Number("index"), 3);
    EXPECT_EQ(String("default"), "idle");
    EXPECT_EQ(String("top"), "walk");
    EXPECT_EQ(String("walkAnim"), "walk_a");
    EXPECT_EQ(String("afterPop"), "walk");
    EXPECT_TRUE(Boolean("missing"));
    EXPECT_EQ(model.GetMotion("idle")->CurrentAnimation()->Distortions().size(), 1u);
    // The top entry after the pop is the looping 'walk' push, which was given no hold.
    EXPECT_FALSE(model.Stack().back().holdLastFrame);
    EXPECT_TRUE(model.Stack().back().loop);

    Run("model:GetMotion('idle'):GetCurrentAnim():ClearDistortions()");
    EXPECT_TRUE(model.GetMotion("idle")->CurrentAnimation()->Distortions().empty());
}

TEST_F(AnimationScript, TheModelTellsTheFrameItShows) {
    Run("model:PushMotion('walk', true)\n"
        "model:GetCurrentMotion():GetCurrentAnim():SetCurrentFrameIndex(2)\n"
        "index = model:GetCurrentFrameIndex()\n"
        "count = model:GetCurrentFrameCount()\n"
        "model:PopMotion()\n"
        "idleIndex = model:GetCurrentFrameIndex()\n");
    EXPECT_EQ(Number("index"), 2);
    EXPECT_EQ(Number("count"), 4);
    EXPECT_EQ(Number("idleIndex"), model.GetMotion("idle")->CurrentAnimation()->GetCurrentFrameIndex());
}

TEST_F(AnimationScript, AnEmptyModelGivesNilAndEmptyNames) {
    Run("noMotion = empty:GetCurrentMotion() == nil\n"
        "noName = empty:GetCurrentMotionName()\n"
        "noFrame = empty:GetCurrentFrameIndex()\n"
        "noFrames = empty:GetCurrentFrameCount()\n");
    EXPECT_TRUE(Boolean("noMotion"));
    EXPECT_EQ(String("noName"), "");
    EXPECT_EQ(Number("noFrame"), 0);
    EXPECT_EQ(Number("noFrames"), 0);
}

// Passing a number where a motion name belongs makes the binding raise a Lua error. RunString
// returns false, the log receives text, and the stack keeps only its default entry.
TEST_F(AnimationScript, WrongArgumentsRaiseAScriptError) {
    testing_support::ScriptLog log;
    EXPECT_FALSE(global->RunString("model:PushMotion(12)", false));
    EXPECT_FALSE(log.texts.empty());
    EXPECT_EQ(model.Stack().size(), 1u);
}

}  // namespace
}  // namespace zubo
