// Buttons that show an object: the hover and press motions, and a click
// that waits for the press motion to end.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "anim/MotionModel.h"
#include "app/ScriptBindings.h"
#include "behaviours/RegisterExtensions.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "gui/ModalDialog.h"
#include "objects/Object.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/LuaLibManager.h"

namespace zubo {
namespace {

using namespace gui_test;

// Each test builds the globals the screen's objects need before loading the fixture. These are the
// path aliases, the script libraries, a graphics engine on a null device, the extension kinds and
// an object manager.
class ObjectButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        aliases.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        // Kept so TearDown can put back whatever aliases were installed before the test.
        previous = GetPathAliases();
        SetPathAliases(&aliases);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        engine = std::make_unique<GraphicsEngine>(std::make_shared<platform::NullGraphicsDevice>(), nullptr, false);
        engine->Initialise();
        SetObjectExtensionManager(&extensions);
        RegisterGameExtensions(extensions);
        objects = std::make_unique<ObjectManager>(physics);
        SetObjectManager(objects.get());
        screen = std::make_unique<Screen>();
        ASSERT_TRUE(screen->Load(Fixture("object_screen.lua")));
        ok = screen->FindWidget("Ok");
        // The fixture's Ok widget must carry an object; Motion and every test below dereference
        // it.
        ASSERT_NE(ok->Get<ObjectExt>()->GetObject(), nullptr);
        ASSERT_TRUE(BindClick(*screen, "Ok", [this](Widget&) { ++clicks; }));
    }

    // Undoes SetUp in reverse. The screen, whose widgets hold objects, goes before the object
    // manager and the engine it relies on.
    void TearDown() override {
        screen.reset();
        SetObjectManager(nullptr);
        objects.reset();
        SetObjectExtensionManager(nullptr);
        engine.reset();
        SetLuaLibManager(nullptr);
        SetPathAliases(previous);
    }

    std::string Motion() const {
        return ok->Get<ObjectExt>()->GetObject()->GetMotionModel()->GetCurrentMotionName();
    }

    // Frames of 1/30 s until the clicks reach the count; how many it took.
    int FramesUntil(int count) {
        for (int frame = 1; frame <= 300; ++frame) {
            screen->Update(1.0f / 30.0f);
            if (clicks >= count) return frame;
        }
        return -1;
    }

    PathAliases aliases;
    PathAliases* previous = nullptr;
    LuaLibManager libraries;
    std::unique_ptr<GraphicsEngine> engine;
    ObjectExtensionManager extensions;
    PhysicsWorld physics;
    std::unique_ptr<ObjectManager> objects;
    std::unique_ptr<Screen> screen;
    Widget* ok = nullptr;
    int clicks = 0;
};

TEST_F(ObjectButtonTest, TheWidgetTakesTheSizeOfItsPicture) {
    Object* object = ok->Get<ObjectExt>()->GetObject();
    EXPECT_EQ(ok->Width(), object->Width());
    EXPECT_EQ(ok->Height(), object->Height());
    EXPECT_GT(ok->Width(), 10.0f);
    // Checks that visibility is true.
    EXPECT_FALSE(object->GetVisibility() == false);
    EXPECT_TRUE(object->Updating());
}

TEST_F(ObjectButtonTest, HoverPlaysEnterAndLeavingPlaysExit) {
    EXPECT_EQ(Motion(), "default");
    Move(*screen, 110, 110);
    EXPECT_EQ(Motion(), "enter");
    Move(*screen, 900, 700);
    EXPECT_EQ(Motion(), "exit");
}

TEST_F(ObjectButtonTest, TheClickWaitsForThePressMotion) {
    Move(*screen, 110, 110);
    EXPECT_TRUE(Press(*screen, 110, 110));
    // The press starts the "click" motion and only marks the click pending; the click itself has
    // not run.
    EXPECT_EQ(Motion(), "click");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ok->Get<ButtonExt>()->ClickPending());
    Release(*screen, 110, 110);
    // More than one frame passes before the click runs, so it waits for the press motion to end
    // rather than for the release.
    EXPECT_GT(FramesUntil(1), 1);
    EXPECT_FALSE(ok->Get<ButtonExt>()->ClickPending());
}

TEST_F(ObjectButtonTest, ASecondPressWhileOneWaitsRunsAtOnce) {
    Press(*screen, 110, 110);
    Release(*screen, 110, 110);
    // Two presses: the pending click runs at once (clicks is already 1), and the second click is
    // then pending and comes due in some later frame.
    Press(*screen, 110, 110);  // a double click: a press too
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(FramesUntil(2), 0);
}

TEST_F(ObjectButtonTest, ADisabledButtonDoesNotRunTheClickThatComesDue) {
    Press(*screen, 110, 110);
    // Disabling while the click is pending means all 300 frames pass without it running.
    ok->Disable();
    EXPECT_EQ(FramesUntil(1), -1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace zubo
