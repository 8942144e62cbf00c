// The profiler's table on the World's frame: `Profile` from a script shows
// it over everything else, in opaque red at (100, 100), every frame; a
// second call hides it. A simulation tick measures its sections.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagnostics/Profiler.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

using testing_support::WorldFixture;

// Keeps every text printed.
class PrintRecorder : public GraphicsEngine {
public:
    // Built on a null graphics device, so nothing reaches a screen; every text the World prints
    // through the engine lands in prints by way of the override below.
    PrintRecorder() : GraphicsEngine(std::make_shared<platform::NullGraphicsDevice>(), nullptr, false) {}
    struct Print {
        TextStyle style;
        std::string text;
        int x, y, width, height;
        std::uint32_t colour;
    };
    // Stores each call as given, including the box size and colour, so the tests can check where
    // and how the table was drawn.
    void PrintText(TextStyle style, const std::string& text, int x, int y, int boxWidth, int boxHeight,
                   std::uint32_t colour) override {
        prints.push_back({style, text, x, y, boxWidth, boxHeight, colour});
    }
    std::vector<Print> prints;
};

class ProfilerDisplayTest : public WorldFixture {
protected:
    // The profiler is installed and the recorder initialised before the World starts. TearDown
    // undoes these steps in reverse order, clearing the global profiler only after the recorder is
    // gone.
    void SetUp() override {
        WorldFixture::SetUp();
        SetProfiler(&profiler);
        printer = std::make_unique<PrintRecorder>();
        printer->Initialise();
        world->Start(false);
    }
    void TearDown() override {
        printer.reset();
        SetProfiler(nullptr);
        WorldFixture::TearDown();
    }

    // The texts of one drawn frame that begin as the table does.
    std::vector<PrintRecorder::Print> TablesDrawn() {
        // Cleared first so the result holds only the texts of this one Draw. rfind at position 0
        // is a prefix test: only texts starting with "name " are kept as tables.
        printer->prints.clear();
        world->Draw();
        std::vector<PrintRecorder::Print> tables;
        for (const auto& p : printer->prints)
            if (p.text.rfind("name ", 0) == 0) tables.push_back(p);
        return tables;
    }

    Profiler profiler{"Frame"};
    std::unique_ptr<PrintRecorder> printer;
};

TEST_F(ProfilerDisplayTest, ProfileShowsTheTableEveryFrameUntilCalledAgain) {
    EXPECT_TRUE(TablesDrawn().empty());
    ASSERT_TRUE(global->RunString("Profile()", false));
    for (int frame = 0; frame < 3; ++frame) {
        const auto tables = TablesDrawn();
        ASSERT_EQ(tables.size(), 1u) << "frame " << frame;
        // Only a prefix is compared, so later parts of the text may differ between the drawn frame
        // and this later call to Text.
        EXPECT_EQ(tables[0].text.substr(0, 78), profiler.Text().substr(0, 78));
        EXPECT_EQ(tables[0].x, 100);
        EXPECT_EQ(tables[0].y, 100);
        EXPECT_EQ(tables[0].width, 1900);
        EXPECT_EQ(tables[0].height, 1900);
        // Opaque red in ARGB: full alpha, full red, no green or blue.
        EXPECT_EQ(tables[0].colour, 0xFFFF0000u);
    }
    // Drawn last, over the mode's screen.
    EXPECT_EQ(printer->prints.back().text, profiler.Text());
    ASSERT_TRUE(global->RunString("Profile()", false));
    EXPECT_TRUE(TablesDrawn().empty());
}

TEST_F(ProfilerDisplayTest, ASimulationTickMeasuresItsSections) {
    WriteLevelFile("robot.lua", testing_support::RobotLevel());
    world->EnterLevelEditor();
    ASSERT_TRUE(world->Editing()->LoadLevel("robot"));
    world->StartSimulation();
    ASSERT_TRUE(world->Simulating());
    // Three updates followed by one draw give the profiler both simulation sections and the
    // drawing section to record.
    for (int i = 0; i < 3; ++i) world->Update(1.0 / 30.0 + 0.001);
    world->Draw();
    std::vector<std::string> names;
    for (const ProfileEntry& e : profiler.Entries())
        if (e.calls > 0) names.push_back((e.parent ? e.parent->name + "/" : std::string()) + e.name);
    for (const char* expected : {"Simulation tick", "Simulation tick/Physics step", "Simulation tick/Object updates",
                                 "Simulation tick/Collision detection", "Simulation tick/Script Update", "Drawing"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
            << expected << " among " << ::testing::PrintToString(names);
}

}  // namespace
}  // namespace zubo
