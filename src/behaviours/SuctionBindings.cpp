// World_GetSuckables(x1, y1, x2, y2): the suckable objects of the level that
// a suction device may pull now (visible, not pulled within their
// tolerance) whose positions lie strictly inside the box with those two
// corners, as a list that is also an iterator:
//     for thing in World_GetSuckables(left, top, right, bottom) do ... end
// Outside a level the list is empty.

#include "behaviours/SuctionBindings.h"

#include <luabind/function.hpp>
#include <luabind/object.hpp>
#include <luabind/scope.hpp>

#include <vector>

#include "behaviours/LevelContext.h"
#include "behaviours/Suction.h"
#include "data/ScriptList.h"
#include "objects/Object.h"
#include "objects/ObjectExtension.h"

namespace zubo {
namespace {

luabind::object World_GetSuckables(double x1, double y1, double x2, double y2, lua_State* L) {
    // Kept between calls: a fan asks at every frame of its spin.
    static std::vector<Object*> found;
    if (LevelContext* level = CurrentLevel())
        FindSuckables(level->ObjectsInPlayWith(ExtensionType::kSuckable), SuctionBox(x1, y1, x2, y2), found);
    luabind::object list = luabind::newtable(L);
    int index = 1;
    for (Object* object : found) list[index++] = object;
    found.clear();
    list.push(L);
    MakeIterableList(L);
    lua_pop(L, 1);
    return list;
}

}  // namespace

void RegisterSuctionBindings(lua_State* L) {
    luabind::module(L)[luabind::def("World_GetSuckables", &World_GetSuckables)];
}

}  // namespace zubo
