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
    ];
}

}  // namespace anim
}  // namespace zubo
