#include "fx/FxBindings.h"

#include <luabind/class.hpp>
#include <luabind/function.hpp>
#include <luabind/object.hpp>

#include <string>

#include "data/ScriptList.h"
#include "fx/Effects.h"
#include "fx/Particle.h"

namespace zubo {
namespace {

FXHandle FX_SpawnEffect(const std::string& name, const Vector2& position) {
    return StartEffect(name, nullptr, position);
}

luabind::object GetParticles(FXParticles& particles, lua_State* L) {
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (auto& particle : particles.Particles()) list[index++] = particle.get();
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

}  // namespace

void RegisterFxBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        class_<FXHandle>("FXHandle")
            .def(constructor<>())
            .def("IsValid", &FXHandle::IsValid)
            .def("Stop", &FXHandle::Stop)
            .def("SetFlipped", &FXHandle::SetFlipped)
            .def("GetFlipped", &FXHandle::GetFlipped),
        class_<FXParticle>("FXParticle")
            .def("IsValid", &FXParticle::IsValid)
            .def("SetModulate", &FXParticle::SetModulate)
            .def("GetModulate", &FXParticle::GetModulate)
            .def("GetFacing", &FXParticle::GetFacing)
            .def("SetFacing", &FXParticle::SetFacing)
            .def("Displace", &FXParticle::Displace)
            .def("GetPosition", &FXParticle::GetPosition)
            .def("GetPrevPosition", &FXParticle::GetPrevPosition)
            .def("SetPosition", &FXParticle::SetPosition)
            .def("GetScale", &FXParticle::GetScale)
            .def("SetScale", &FXParticle::SetScale)
            .def("GetVelocity", &FXParticle::GetVelocity)
            .def("SetVelocity", &FXParticle::SetVelocity)
            .def("Rotate", &FXParticle::Rotate),
        class_<FXParticles>("FXParticles")
            .def("GetParticles", &GetParticles),
        class_<CustomSpawnPolicy>("CustomSpawnPolicy")
            .def("SpawnParticle", &CustomSpawnPolicy::SpawnParticle),
        class_<CustomPatternPolicy>("CustomPatternPolicy"),
        def("FX_SpawnEffect", &FX_SpawnEffect)
    ];
    // The drawing layers of particles.
    object layers = newtable(L);
    layers["BACKGROUND"] = static_cast<int>(ParticleLayer::Background);
    layers["MIDGROUND"] = static_cast<int>(ParticleLayer::Midground);
    layers["FOREGROUND"] = static_cast<int>(ParticleLayer::Foreground);
    globals(L)["Layers"] = layers;
}

}  // namespace zubo
