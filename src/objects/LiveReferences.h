#pragma once
// Scripts keep references to objects and their extensions as long as they
// like: a win condition across a level reload, a screen script after its
// screen was reloaded. The game remembers which objects and extensions exist
// now, and every script call on one first checks that it still does, so
// that a stale reference raises a Lua error naming the call ("Object:
// GetPosition on a deleted object") instead of touching freed memory.

#include <string>

struct lua_State;

namespace zubo {

class Object;
class ObjectExtensionBase;

namespace live_references {

// Called by the constructors and destructors of Object and
// ObjectExtensionBase.
void Add(const void* address);
void Remove(const void* address);
bool Contains(const void* address);

inline const void* KeyOf(const Object& object) { return &object; }
inline const void* KeyOf(const ObjectExtensionBase& extension) { return &extension; }

// Raises the script error "<class>:<called name> on a deleted object".
[[noreturn]] void ThrowDeleted(lua_State* L, const char* className);

template <class C>
void Require(const C& self, const char* className, lua_State* L) {
    if (!Contains(KeyOf(self))) ThrowDeleted(L, className);
}

// An object handed to a call as an argument: nil passes, a stale one raises.
void RequireArgument(const Object* object, const char* className, lua_State* L);

}  // namespace live_references

// Script entry points that check their object first: Checked<kName,
// &Class::Method>::Call, and the same over a free function whose first
// parameter is the object. The Lua state comes last and takes no script
// argument.
template <const char* ClassName, auto Function>
struct Checked;

template <const char* ClassName, class C, class R, class... A, R (C::*Method)(A...)>
struct Checked<ClassName, Method> {
    static R Call(C& self, A... args, lua_State* L) {
        live_references::Require(self, ClassName, L);
        return (self.*Method)(args...);
    }
};

template <const char* ClassName, class C, class R, class... A, R (C::*Method)(A...) const>
struct Checked<ClassName, Method> {
    static R Call(const C& self, A... args, lua_State* L) {
        live_references::Require(self, ClassName, L);
        return (self.*Method)(args...);
    }
};

template <const char* ClassName, class C, class R, class... A, R (*Function)(C&, A...)>
struct Checked<ClassName, Function> {
    static R Call(C& self, A... args, lua_State* L) {
        live_references::Require(self, ClassName, L);
        return Function(self, args...);
    }
};

}  // namespace zubo
