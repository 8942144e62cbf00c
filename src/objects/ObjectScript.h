#pragma once
// The script of one object: its blueprint, run in a Lua state of its own in
// which the global `this` is the object.

#include <string>

#include "data/LuaDataFile.h"

namespace zubo {

class Object;

class ObjectScript {
public:
    // Opens a fresh state with the whole environment, binds `this` to the
    // object and runs the blueprint file. False when the file fails.
    bool Bind(Object& object, const std::string& path);

    // Calls a global function; a failure has been logged.
    bool Call(const std::string& name);
    // True when the global is a function.
    bool HasFunction(const std::string& name) const;
    // A full garbage collection of the state.
    void Collect();
    // The script's part of a step with a frame change: "Update" is called,
    // then the state is collected fully. An Update with an empty body does
    // nothing when called and is not called; the collection after it is
    // left out when nothing has run or been allocated in the state since the
    // last one, as it would find nothing.
    void RunUpdate();
    // Reads a global that holds a string; false for any other kind.
    bool GlobalString(const std::string& name, std::string& value) const;

    LuaDataFile& Data() { return data_; }
    void Close();

private:
    // Whether the global Update is a Lua function with an empty body.
    bool UpdateIsEmpty();
    void ForgetUpdate();

    LuaDataFile data_;
    // The Update last looked at: its identity and whether its body is
    // empty. An empty one is held in the registry (updateRef_) so that
    // another function cannot take its place in memory unnoticed.
    const void* update_ = nullptr;
    bool updateEmpty_ = false;
    int updateRef_ = -2;  // LUA_NOREF
};

}  // namespace zubo
