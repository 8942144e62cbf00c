/*
 * Keeps a process-wide set of the addresses of objects and extensions that exist now, and turns a
 * script call on an address missing from it into a thrown error carrying the class and the called
 * name.
 */
#include "objects/LiveReferences.h"

#include <stdexcept>
#include <unordered_set>

extern "C" {
#include <lua.h>
}

namespace zubo::live_references {
namespace {

// A function-local static is built on first use, so an Add from any constructor finds the set
// ready.
std::unordered_set<const void*>& Live() {
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

void Add(const void* address) { Live().insert(address); }
void Remove(const void* address) { Live().erase(address); }
bool Contains(const void* address) { return Live().count(address) != 0; }

void ThrowDeleted(lua_State* L, const char* className) {
    std::string call = "call";
    lua_Debug frame;
    // Without a Lua state, a stack frame or a name for it, the message says "call".
    if (L && lua_getstack(L, 0, &frame) && lua_getinfo(L, "n", &frame) && frame.name) call = frame.name;
    // luabind turns the exception into a Lua error in the calling script.
    throw std::runtime_error(std::string(className) + ":" + call + " on a deleted object");
}

void RequireArgument(const Object* object, const char* className, lua_State* L) {
    if (object && !Contains(object)) ThrowDeleted(L, className);
}

}  // namespace zubo::live_references
