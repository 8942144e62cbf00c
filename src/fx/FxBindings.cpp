/*
 * Gives Lua scripts the effects library through luabind: effect handles, particles, particle
 * lists, the two scripted-effect policies, a spawn function and a Layers table. Scripts never hold
 * a particle pointer. They hold a ParticleHandle whose number is looked up in the live registry of
 * Particle.cpp on every call, so a particle freed between calls makes setters do nothing and
 * getters return nil. Handed turns the pointers that spawning and listing produce into such
 * handles.
 */
#include "fx/FxBindings.h"

#include <luabind/class.hpp>
#include <luabind/function.hpp>
#include <luabind/object.hpp>

#include <cstdint>
#include <string>

#include "data/ScriptList.h"
#include "fx/Effects.h"
#include "fx/Particle.h"

namespace zubo {
namespace {

FXHandle FX_SpawnEffect(const std::string& name, const Vector2& position) {
    return StartEffect(name, nullptr, position);
}

// What a script holds of a particle: its number. A particle freed since
// (its life ran out, its effect ended) is found no more: then the calls on
// it do nothing, the getters answer nil and IsValid false.
struct ParticleHandle {
    // 0 is never handed out (numbers start at 1), so a default handle finds nothing.
    std::uint64_t id = 0;
    FXParticle* Get() const { return FXParticle::FindScripted(id); }
};

// Two checks: the number must still be registered, and the particle must have life left or be
// immortal. A particle whose life has run out but is not yet freed answers false here while its
// getters still work.
bool IsValid(const ParticleHandle& handle) {
    const FXParticle* particle = handle.Get();
    return particle && particle->IsValid();
}

// Method is a pointer to an FXParticle getter; its result is converted to a Lua value, or an empty
// object (nil) when the particle is gone.
template <auto Method>
luabind::object Get(const ParticleHandle& handle, lua_State* L) {
    const FXParticle* particle = handle.Get();
    if (!particle) return luabind::object();
    return luabind::object(L, (particle->*Method)());
}

template <auto Method, class Argument>
void Set(const ParticleHandle& handle, Argument argument) {
    if (FXParticle* particle = handle.Get()) (particle->*Method)(argument);
}

// Asking for the number registers the particle the first time it is handed out; a null particle (a
// failed spawn) becomes nil.
luabind::object Handed(FXParticle* particle, lua_State* L) {
    if (!particle) return luabind::object();
    return luabind::object(L, ParticleHandle{particle->ScriptId()});
}

luabind::object SpawnParticle(CustomSpawnPolicy& policy, const std::string& table, const Vector2& position,
                              lua_State* L) {
    return Handed(policy.SpawnParticle(table, position), L);
}

// A Lua array indexed from 1, in the order of the effect's list.
luabind::object GetParticles(FXParticles& particles, lua_State* L) {
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (auto& particle : particles.Particles()) list[index++] = Handed(particle.get(), L);
    // The table is pushed for MakeIterableList to act on at the top of the stack; the pop balances
    // the push while list keeps its own reference.
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

}  // namespace

void RegisterFxBindings(lua_State* L) {
    using namespace luabind;
    // FXParticle gets no constructor here, so scripts obtain particles only from SpawnParticle and
    // GetParticles; CustomPatternPolicy is exposed with no methods.
    module(L)[
        class_<FXHandle>("FXHandle")
            .def(constructor<>())
            .def("IsValid", &FXHandle::IsValid)
            .def("Stop", &FXHandle::Stop)
            .def("SetFlipped", &FXHandle::SetFlipped)
            .def("GetFlipped", &FXHandle::GetFlipped),
        class_<ParticleHandle>("FXParticle")
            .def("IsValid", &IsValid)
            .def("SetModulate", &Set<&FXParticle::SetModulate, std::uint32_t>)
            .def("GetModulate", &Get<&FXParticle::GetModulate>)
            .def("GetFacing", &Get<&FXParticle::GetFacing>)
            .def("SetFacing", &Set<&FXParticle::SetFacing, const Vector2&>)
            .def("Displace", &Set<&FXParticle::Displace, const Vector2&>)
            .def("GetPosition", &Get<&FXParticle::GetPosition>)
            .def("GetPrevPosition", &Get<&FXParticle::GetPrevPosition>)
            .def("SetPosition", &Set<&FXParticle::SetPosition, const Vector2&>)
            .def("GetScale", &Get<&FXParticle::GetScale>)
            .def("SetScale", &Set<&FXParticle::SetScale, const Vector2&>)
            .def("GetVelocity", &Get<&FXParticle::GetVelocity>)
            .def("SetVelocity", &Set<&FXParticle::SetVelocity, const Vector2&>)
            .def("Rotate", &Set<&FXParticle::Rotate, float>),
        class_<FXParticles>("FXParticles")
            .def("GetParticles", &GetParticles),
        class_<CustomSpawnPolicy>("CustomSpawnPolicy")
            .def("SpawnParticle", &SpawnParticle),
        class_<CustomPatternPolicy>("CustomPatternPolicy"),
        def("FX_SpawnEffect", &FX_SpawnEffect)
    ];
    // The drawing layers of particles.
    object layers = newtable(L);
    // Scripts see the enum's numbers: BACKGROUND 0, MIDGROUND 1, FOREGROUND 2.
    layers["BACKGROUND"] = static_cast<int>(ParticleLayer::Background);
    layers["MIDGROUND"] = static_cast<int>(ParticleLayer::Midground);
    layers["FOREGROUND"] = static_cast<int>(ParticleLayer::Foreground);
    globals(L)["Layers"] = layers;
}

}  // namespace zubo
