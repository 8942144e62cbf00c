// Zubo's bite as shipped: whatever food its reach test accepts, the body in
// the frames of "eat" where a bite catches touches it, in every mood and
// either way round, so that one bite is enough.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "physics/Collide.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

class ShippedBite : public testing_support::ObjectWorld {
protected:
    void SetUp() override {
        ObjectWorld::SetUp();
        UseShippedBlueprints();
    }
    // Shows frame `index` (from 0) of the motion playing and builds the mask.
    static void ShowFrame(Object& object, std::uint32_t index) {
        object.GetMotionModel()->GetCurrentMotion()->CurrentAnimation()->SetCurrentFrameIndex(index + 1);
        BuildObjectMask(object);
    }
};

// Where the food sits below the height of Zubo's middle: food lying on the
// ground Zubo walks on is some 32 lower, more or less on a slope.
const float kDrops[] = {16.0f, 24.0f, 32.0f, 40.0f, 45.0f};

TEST_F(ShippedBite, TheBiteTouchesFoodAtTheEdgeOfTheReach) {
    for (const char* eaterName : {"zubo_happy", "zubo_scared", "zubo_angry"}) {
        for (const char* foodName : {"apple", "chilli", "toadstool"}) {
            for (const bool flipped : {false, true}) {
                for (const float drop : kDrops) {
                    SCOPED_TRACE(std::string(eaterName) + " eating " + foodName + (flipped ? ", flipped" : "") +
                                 ", " + std::to_string(drop) + " below");
                    Object* eater = Create(eaterName);
                    Object* food = Create(foodName);
                    ASSERT_NE(eater, nullptr);
                    ASSERT_NE(food, nullptr);
                    if (!food->Get<EdibleExtension>()->AllowsEater(eaterName)) {
                        manager->DeleteObject(food);
                        manager->DeleteObject(eater);
                        continue;
                    }
                    const EaterExtension::Settings& s = eater->Get<EaterExtension>()->GetSettings();
                    eater->SetFlipped(flipped);
                    eater->ForcePosition(Vector2(0.0f, 0.0f));
                    // Just inside the reach, as far ahead as it goes at this
                    // height: where food is when a walking Zubo first finds it.
                    const float ahead = s.lengthForward + std::sqrt(s.radius * s.radius - drop * drop) - 1.0f;
                    food->ForcePosition(Vector2(flipped ? -ahead : ahead, drop));
                    BuildObjectMask(*food);
                    ASSERT_LE((eater->Get<EaterExtension>()->Mouth() - food->GetPosition()).Length(), s.radius);

                    eater->GetMotionModel()->PushMotion("eat", false, false);
                    ASSERT_EQ(eater->GetMotionModel()->GetCurrentMotionName(), "eat");
                    const std::uint32_t frames =
                        eater->GetMotionModel()->GetCurrentMotion()->CurrentAnimation()->FrameCount();
                    const std::uint32_t last = static_cast<std::uint32_t>(s.framesToEat + s.excessFrames);
                    int touching = 0;
                    for (std::uint32_t f = static_cast<std::uint32_t>(s.framesToEat) + 1; f < last && f < frames; ++f) {
                        ShowFrame(*eater, f);
                        if (Overlaps(eater->GetBody(), food->GetBody())) ++touching;
                    }
                    // Several frames, as the body's mask follows the frames
                    // a step or two late and food looks only when its own
                    // frame changes.
                    EXPECT_GE(touching, 3);
                    // Standing, Zubo does not reach that far (only food well
                    // below it comes close enough): the lunge does it.
                    ShowFrame(*eater, 0);
                    if (drop <= 32.0f) {
                        EXPECT_FALSE(Overlaps(eater->GetBody(), food->GetBody()));
                    }
                    manager->DeleteObject(food);
                    manager->DeleteObject(eater);
                }
            }
        }
    }
}

}  // namespace
}  // namespace zubo
