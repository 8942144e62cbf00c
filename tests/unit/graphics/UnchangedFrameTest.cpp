// Frames drawn only where they change: a scene that stays the same presents
// nothing, a changed draw is drawn and presented within its old and new box,
// and anything else draws the whole frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"

namespace zubo {
namespace {

using graphics_test::Fixture;
using graphics_test::NullEngine;

// A still scene of two sprites; each case changes one thing about the first.
struct Scene {
    Vector2 at{100, 50};
    std::uint32_t colour = 0xFFFFFFFFu;
    float alpha = 1.0f;
    bool flipped = false;
    bool third = false;  // one draw more
    std::string text;
};

class UnchangedFrame : public ::testing::Test {
protected:
    NullEngine e;
    std::shared_ptr<Sprite> quadrants = e.Cache().LoadSprite(Fixture("quadrants64.tga"));
    Scene scene;

    void SetUp() override {
        e.engine.SetRenderCallback([this] {
            e.engine.DrawSprite(scene.at, quadrants.get(), 0.0f, Vector2(32, 32), Vector2(0, 0), scene.alpha, 1,
                                scene.flipped, false, scene.colour);
            e.engine.DrawSprite(Vector2(600, 400), quadrants.get(), 0.0f, Vector2(32, 32), Vector2(0, 0), 1.0f, 1,
                                false, false, 0xFFFFFFFFu);
            if (scene.third) e.engine.DrawSquare(Vector2(20, 20), 8.0f, 0xFF00FF00u);
        });
    }

    // The device calls of one RenderFrameIfChanged, and whether it drew.
    std::vector<std::string> Frame(bool& drew) {
        e.device->ClearRecords();
        drew = e.engine.RenderFrameIfChanged();
        return e.device->calls;
    }

    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    static std::string LimitOf(const std::vector<std::string>& calls) {
        for (const std::string& call : calls)
            if (call.rfind("Limit", 0) == 0) return call;
        return "";
    }
};

TEST_F(UnchangedFrame, AStillSceneIsDrawnOnceAndThenPresentsNothing) {
    bool drew = false;
    std::vector<std::string> calls = Frame(drew);
    EXPECT_TRUE(drew);
    EXPECT_TRUE(Has(calls, "Present"));
    EXPECT_EQ(LimitOf(calls), "");  // the first frame is whole
    EXPECT_EQ(e.device->draws.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        calls = Frame(drew);
        EXPECT_FALSE(drew);
        EXPECT_TRUE(calls.empty()) << calls.front();
        EXPECT_TRUE(e.device->draws.empty());
    }
}

TEST_F(UnchangedFrame, AChangedDrawIsDrawnWithinItsOldAndNewBox) {
    // The first sprite covers 100..164 x 50..114; the box grows two pixels
    // each way for filtering.
    const struct {
        const char* what;
        void (*change)(Scene&);
        const char* limit;
    } cases[] = {
        {"moved", [](Scene& s) { s.at = Vector2(110, 60); }, "Limit 98 48 176 126"},
        {"tinted", [](Scene& s) { s.colour = 0xFF808080u; }, "Limit 98 48 166 116"},
        {"faded", [](Scene& s) { s.alpha = 0.5f; }, "Limit 98 48 166 116"},
        {"flipped", [](Scene& s) { s.flipped = true; }, "Limit 98 48 166 116"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene = Scene{};
        e.engine.ForgetShownFrame();
        bool drew = false;
        Frame(drew);
        c.change(scene);
        const std::vector<std::string> calls = Frame(drew);
        EXPECT_TRUE(drew);
        EXPECT_EQ(LimitOf(calls), c.limit);
        EXPECT_TRUE(Has(calls, "Present"));
        // The whole scene is sent; the device keeps it within the box.
        EXPECT_EQ(e.device->draws.size(), 2u);
        Frame(drew);
        EXPECT_FALSE(drew);  // and the changed scene is still again
    }
}

TEST_F(UnchangedFrame, AnotherListOfDrawsOrAForgottenFrameIsDrawnWhole) {
    bool drew = false;
    Frame(drew);
    scene.third = true;
    std::vector<std::string> calls = Frame(drew);
    EXPECT_TRUE(drew);
    EXPECT_EQ(LimitOf(calls), "");
    EXPECT_EQ(e.device->draws.size(), 3u);

    e.engine.ForgetShownFrame();  // the window lost its pixels
    calls = Frame(drew);
    EXPECT_TRUE(drew);
    EXPECT_EQ(LimitOf(calls), "");
    EXPECT_TRUE(Has(calls, "Present"));
}

TEST_F(UnchangedFrame, AnOrdinaryFrameLeavesTheNextOneWhole) {
    bool drew = false;
    Frame(drew);
    e.engine.RenderFrame();  // a frame drawn without a sum (a run, a loading picture)
    const std::vector<std::string> calls = Frame(drew);
    EXPECT_TRUE(drew);
    EXPECT_EQ(LimitOf(calls), "");
}

}  // namespace
}  // namespace zubo
