#include "anim/AnimationBindings.h"

#include <luabind/class.hpp>

#include <cstdint>
#include <string>

#include "anim/Animation.h"
#include "anim/Motion.h"
#include "anim/MotionModel.h"

namespace zubo {
namespace anim {
namespace {

std::string DefaultMotionName(const MotionModel& model) { return model.GetDefaultMotionName(); }

// Scripts may leave out whether to hold the last frame.
void PushLooping(MotionModel& model, const std::string& name, bool loop) { model.PushMotion(name, loop, false); }

// The frame of the animation the model shows now, as Animation's own calls
// give it (1-based; 0 and 0 frames when it shows none). Bodies that start
// their sounds by frame ask this every tick: straight from the model, no
// Lua object is made for the motion and the animation each time.
const Animation* ShownAnimation(const MotionModel& model) {
    const Motion* motion = model.GetCurrentMotion();
    return motion ? motion->GetCurrentAnim() : nullptr;
}
std::uint32_t ShownFrameIndex(const MotionModel& model) {
    const Animation* animation = ShownAnimation(model);
    return animation ? animation->GetCurrentFrameIndex() : 0;
}
std::uint32_t ShownFrameCount(const MotionModel& model) {
    const Animation* animation = ShownAnimation(model);
    return animation ? animation->FrameCount() : 0;
}

}  // namespace

void RegisterAnimationBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        class_<Animation>("Animation")
            .def("GetCurrentFrameIndex", &Animation::GetCurrentFrameIndex)
            .def("FrameCount", &Animation::FrameCount)
            .def("SetCurrentFrameIndex", &Animation::SetCurrentFrameIndex)
            .def("AddDistortion", &Animation::AddDistortion)
            .def("ClearDistortions", &Animation::ClearDistortions),

        class_<Motion>("Motion")
            .def("GetCurrentAnimName", &Motion::GetCurrentAnimName)
            .def("GetCurrentAnim", &Motion::GetCurrentAnim),

        class_<MotionModel>("MotionModel")
            .def("GetCurrentMotion", &MotionModel::GetCurrentMotion)
            .def("GetCurrentMotionName", &MotionModel::GetCurrentMotionName)
            .def("GetDefaultMotionName", &DefaultMotionName)
            .def("GetMotion", &MotionModel::GetMotion)
            .def("PushMotion", &MotionModel::PushMotion)
            .def("PushMotion", &PushLooping)
            .def("PopMotion", &MotionModel::PopMotion)
            .def("GetCurrentFrameIndex", &ShownFrameIndex)
            .def("GetCurrentFrameCount", &ShownFrameCount)
    ];
}

}  // namespace anim
}  // namespace zubo
