#include "data/ScriptList.h"

#include <lua.hpp>

namespace zubo {
namespace {

// __call of a list: the next element on every call, nil at the end.
// Upvalue 1 is the position reached so far.
int NextElement(lua_State* L) {
    const lua_Integer next = lua_tointeger(L, lua_upvalueindex(1)) + 1;
    lua_pushinteger(L, next);
    lua_replace(L, lua_upvalueindex(1));
    lua_rawgeti(L, 1, static_cast<int>(next));
    return 1;
}

}  // namespace

void MakeIterableList(lua_State* L) {
    lua_newtable(L);  // metatable
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, &NextElement, 1);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
}

}  // namespace zubo
