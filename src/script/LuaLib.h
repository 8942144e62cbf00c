#pragma once
// A script library: registers its functions and classes into every fresh
// Lua state. Registration must keep nothing of the state, which may be
// closed at any time after.

#include <utility>
#include <vector>

struct lua_State;

namespace zubo {

class LuaDataFile;

class LuaLib {
public:
    virtual ~LuaLib() = default;
    virtual void Register(LuaDataFile& file) = 0;
};

// Registers one module's functions and classes (a module's
// Register...Bindings function, beside the module it binds).
using RegisterBindings = void (*)(lua_State* L);

// A library made of modules' bindings, registered in list order. The script
// runtime knows no module: the program hands it these lists at start-up.
class BindingLibrary : public LuaLib {
public:
    explicit BindingLibrary(std::vector<RegisterBindings> bindings) : bindings_(std::move(bindings)) {}
    void Register(LuaDataFile& file) override;

private:
    std::vector<RegisterBindings> bindings_;
};

}  // namespace zubo
