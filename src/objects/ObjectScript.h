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
    // Reads a global that holds a string; false for any other kind.
    bool GlobalString(const std::string& name, std::string& value) const;

    LuaDataFile& Data() { return data_; }
    void Close() { data_ = LuaDataFile(); }

private:
    LuaDataFile data_;
};

}  // namespace zubo
