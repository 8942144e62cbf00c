// Vector2, Colour and CollisionReport as scripts see them. Value classes are
// copied into a script when a game function returns them and copied out when
// a script passes them.

#include "core/CoreBindings.h"

#include <luabind/class.hpp>
#include <luabind/operator.hpp>
#include <luabind/return_reference_to_policy.hpp>

#include "core/CollisionReport.h"
#include "core/Colour.h"
#include "core/Vector2.h"

namespace zubo {
namespace {

// Channels are set from doubles: script numbers are truncated toward zero
// and keep their low 8 bits, whatever their size.
int GetRed(const Colour& c) { return c.Red(); }
int GetGreen(const Colour& c) { return c.Green(); }
int GetBlue(const Colour& c) { return c.Blue(); }
int GetAlpha(const Colour& c) { return c.Alpha(); }
void SetRed(Colour& c, double v) { c.SetRed(v); }
void SetGreen(Colour& c, double v) { c.SetGreen(v); }
void SetBlue(Colour& c, double v) { c.SetBlue(v); }
void SetAlpha(Colour& c, double v) { c.SetAlpha(v); }

float Length(const Vector2& v) { return v.Length(); }
float LengthSqr(const Vector2& v) { return v.LengthSqr(); }
float Dot(const Vector2& v, const Vector2& w) { return v.Dot(w); }
Vector2 PerpDot(const Vector2& v) { return v.PerpDot(); }
Vector2& Normalize(Vector2& v) { return v.Normalize(); }

}  // namespace

void RegisterCoreBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        class_<Vector2>("Vector2")
            .def(constructor<>())
            .def(constructor<float, float>())
            .def_readwrite("x", &Vector2::x)
            .def_readwrite("y", &Vector2::y)
            .def("Length", &Length)
            .def("LengthSqr", &LengthSqr)
            .def("Dot", &Dot)
            .def("PerpDot", &PerpDot)
            .def("Normalize", &Normalize, return_reference_to(_1))
            .def(const_self + const_self)
            .def(const_self - const_self)
            .def(const_self * float()),

        class_<Colour>("Colour")
            .def(constructor<>())
            .def(constructor<double, double, double>())
            .def(constructor<double, double, double, double>())
            .property("r", &GetRed, &SetRed)
            .property("g", &GetGreen, &SetGreen)
            .property("b", &GetBlue, &SetBlue)
            .property("a", &GetAlpha, &SetAlpha),

        class_<CollisionReport>("CollisionReport")
            .def(constructor<>())
            .def_readwrite("collision_point", &CollisionReport::collisionPoint)
            .def_readwrite("relative_velocity", &CollisionReport::relativeVelocity)
            .def_readwrite("collision_count", &CollisionReport::collisionCount)
            .def_readwrite("id_1", &CollisionReport::id1)
            .def_readwrite("id_2", &CollisionReport::id2)
    ];
}

}  // namespace zubo
