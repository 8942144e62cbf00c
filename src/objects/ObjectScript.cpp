/*
 * Runs an object's blueprint script in a Lua state of its own, and skips calling an Update whose
 * body is empty. Emptiness is found by dumping the function and comparing its instructions with
 * those of function() end, which is compiled once in a separate state. The answer is cached per
 * function identity and cleared whenever the state is replaced.
 */
#include "objects/ObjectScript.h"

#include <cstring>
#include <lua.hpp>
// call_function alone: the whole of luabind.hpp is not needed here.
#include <luabind/detail/call_function.hpp>

#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

namespace {

int AppendDump(lua_State*, const void* bytes, std::size_t size, void* text) {
    // Serves as lua_dump's writer: each chunk is appended, and returning 0 lets the dump go on.
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// The instructions of a function dumped by Lua 5.2: after the 18-byte
// header come the first and last line (ints), the parameter count, the
// vararg flag and the stack size (bytes), the instruction count (int) and
// the instructions.
bool CodeOfDump(const std::string& dump, std::string& code) {
    constexpr std::size_t kHeader = 18;
    if (dump.size() < kHeader || dump.compare(0, 4, "\x1bLua") != 0 || static_cast<unsigned char>(dump[4]) != 0x52)
        return false;
    const std::size_t intSize = static_cast<unsigned char>(dump[7]);
    const std::size_t instructionSize = static_cast<unsigned char>(dump[9]);
    if (intSize != sizeof(int) || instructionSize == 0) return false;
    // With 4-byte ints, the first and last line take 8 bytes after the 18-byte header and three
    // single bytes follow, so the count sits at offset 29 and the instructions start at 33.
    std::size_t at = kHeader + 2 * intSize + 3;
    if (dump.size() < at + intSize) return false;
    int count = 0;
    std::memcpy(&count, dump.data() + at, sizeof count);
    at += intSize;
    // Checked by division, so that a large count cannot overflow the size product.
    if (count < 1 || (dump.size() - at) / instructionSize < static_cast<std::size_t>(count)) return false;
    code = dump.substr(at, static_cast<std::size_t>(count) * instructionSize);
    return true;
}

bool CodeOfFunction(lua_State* L, std::string& code) {
    std::string dump;
    // Dumps the function on top of the stack, which stays there afterwards.
    return lua_dump(L, AppendDump, &dump) == 0 && CodeOfDump(dump, code);
}

// The code of "function() end", compiled once in a state of its own.
const std::string& EmptyFunctionCode() {
    static const std::string code = [] {
        std::string result;
        lua_State* L = luaL_newstate();
        // An empty result turns the shortcut off: UpdateIsEmpty then never reports empty.
        if (!L) return result;
        if (luaL_loadstring(L, "return function() end") == LUA_OK && lua_pcall(L, 0, 1, 0) == LUA_OK &&
            lua_type(L, -1) == LUA_TFUNCTION)
            CodeOfFunction(L, result);
        lua_close(L);
        return result;
    }();
    return code;
}

}  // namespace

void ObjectScript::Close() {
    // Forgotten before the state is replaced, so the reference is released in the state that holds
    // it.
    ForgetUpdate();
    data_ = LuaDataFile();
}

void ObjectScript::ForgetUpdate() {
    // luaL_unref ignores LUA_NOREF, so this does nothing when no reference is held.
    if (lua_State* L = data_.State()) luaL_unref(L, LUA_REGISTRYINDEX, updateRef_);
    updateRef_ = LUA_NOREF;
    update_ = nullptr;
    updateEmpty_ = false;
}

bool ObjectScript::UpdateIsEmpty() {
    lua_State* L = data_.State();
    if (!L || !lua_checkstack(L, 3)) return false;
    lua_pushglobaltable(L);
    lua_pushliteral(L, "Update");
    // A raw lookup, so no metamethod of the global table runs.
    lua_rawget(L, -2);
    bool empty = false;
    // C functions and values that are not functions never count as empty.
    if (lua_type(L, -1) == LUA_TFUNCTION && !lua_iscfunction(L, -1)) {
        const void* function = lua_topointer(L, -1);
        if (function != update_) {
            ForgetUpdate();
            std::string code;
            const std::string& none = EmptyFunctionCode();
            // Only the instructions are compared.
            updateEmpty_ = !none.empty() && CodeOfFunction(L, code) && code == none;
            update_ = function;
            if (updateEmpty_) {
                lua_pushvalue(L, -1);
                updateRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
            }
        }
        empty = updateEmpty_;
    }
    // Pops the looked-up value and the global table.
    lua_pop(L, 2);
    return empty;
}

void ObjectScript::RunUpdate() {
    if (!UpdateIsEmpty()) Call("Update");
    data_.CollectOnceGarbageMayReach(LuaDataFile::kTickGarbageLimit);
}

bool ObjectScript::Bind(Object& object, const std::string& path) {
    // The cache refers to the state about to be discarded, so it is cleared before the new state
    // is made.
    ForgetUpdate();
    data_.NewState();
    lua_State* L = data_.State();
    if (!L) return false;
    if (!data_.RunString("function bind_this( ptr ) this = ptr end")) return false;
    try {
        LuaRun run(L);
        luabind::call_function<void>(L, "bind_this", &object);
    } catch (const std::exception& e) {
        Log::Warning("error calling function %s: %s", "bind_this", e.what());
        // Clears whatever the failed call left on the stack.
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
    // lua_isfunction counts C functions too.
    const bool isFunction = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return isFunction;
}

void ObjectScript::Collect() { data_.Collect(); }

bool ObjectScript::GlobalString(const std::string& name, std::string& value) const {
    lua_State* L = data_.State();
    if (!L) return false;
    lua_getglobal(L, name.c_str());
    // Only actual strings count: a number, which lua_tolstring would convert, gives false.
    const bool isString = lua_type(L, -1) == LUA_TSTRING;
    if (isString) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        // The length is used, so embedded zero bytes are kept.
        value.assign(text, length);
    }
    lua_pop(L, 1);
    return isString;
}

}  // namespace zubo
