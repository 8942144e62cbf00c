/*
 * Keeps the ordered list of script libraries and opens Lua states with it. SetLuaLibManager hands
 * SetLuaEnvironment a callback, so each new state is passed through OpenEnvironment. Clearing the
 * manager removes that callback.
 */
#include "script/LuaLibManager.h"

#include <luabind/open.hpp>

#include "data/LuaDataFile.h"

namespace zubo {
namespace {
LuaLibManager* g_manager = nullptr;
}

void LuaLibManager::Add(std::unique_ptr<LuaLib> library) {
    libraries_.push_back(std::move(library));
}

void LuaLibManager::OpenEnvironment(LuaDataFile& file) const {
    lua_State* L = file.State();
    // A file without a state gets nothing registered.
    if (!L) return;
    OpenStandardLibraries(L);
    RegisterLoadFile(L);
    // luabind is opened before any library registers, because libraries register through
    // luabind::module.
    luabind::open(L);
    for (const auto& library : libraries_) library->Register(file);
}

void BindingLibrary::Register(LuaDataFile& file) {
    lua_State* L = file.State();
    if (!L) return;
    // Bindings run in list order, so a later module can rely on classes an earlier one registered.
    for (RegisterBindings bind : bindings_) bind(L);
}

LuaLibManager* GetLuaLibManager() { return g_manager; }

void SetLuaLibManager(LuaLibManager* manager) {
    g_manager = manager;
    if (manager)
        SetLuaEnvironment([](LuaDataFile& file) { GetLuaLibManager()->OpenEnvironment(file); });
    else
        SetLuaEnvironment(nullptr);
}

}  // namespace zubo
