#include "objects/ObjectScript.h"

#include <lua.hpp>
// call_function alone: the whole of luabind.hpp is not needed here.
#include <luabind/detail/call_function.hpp>

#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

bool ObjectScript::Bind(Object& object, const std::string& path) {
    data_.NewState();
    lua_State* L = data_.State();
    if (!L) return false;
    if (!data_.RunString("function bind_this( ptr ) this = ptr end")) return false;
    try {
        LuaRun run(L);
        luabind::call_function<void>(L, "bind_this", &object);
    } catch (const std::exception& e) {
        Log::Warning("error calling function %s: %s", "bind_this", e.what());
        lua_settop(L, 0);
        return false;
    }
    return data_.RunFile(path);
}

bool ObjectScript::Call(const std::string& name) { return data_.CallFunction(name); }

bool ObjectScript::HasFunction(const std::string& name) const {
    lua_State* L = data_.State();
    if (!L) return false;
    lua_getglobal(L, name.c_str());
    const bool isFunction = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return isFunction;
}

void ObjectScript::Collect() {
    CollectLuaGarbage(data_.State());
}

bool ObjectScript::GlobalString(const std::string& name, std::string& value) const {
    lua_State* L = data_.State();
    if (!L) return false;
    lua_getglobal(L, name.c_str());
    const bool isString = lua_type(L, -1) == LUA_TSTRING;
    if (isString) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        value.assign(text, length);
    }
    lua_pop(L, 1);
    return isString;
}

}  // namespace zubo
