#include "data/LuaObjectManager.h"

#include <lua.hpp>

#include "data/FileSystem.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

LuaObjectManager* g_manager = nullptr;

// Reads the precompiled twin when there is one, else the file itself.
bool ReadLuaFile(const std::string& normalised, std::string& contents) {
    std::string twin = normalised;
    twin.back() = 'c';
    if (twin != normalised && files::ReadWholeFile(twin, contents, kMaxLuaFileBytes)) return true;
    return files::ReadWholeFile(normalised, contents, kMaxLuaFileBytes);
}

}  // namespace

bool RunLuaChunk(lua_State* L, const char* data, std::size_t size, const std::string& name) {
    int status = luaL_loadbuffer(L, data, size, name.c_str());
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    const char* message = lua_tostring(L, -1);
    Log::Warning("Error loading %s: %s", name.c_str(), message ? message : "(error object is not a string)");
    lua_pop(L, 1);
    return false;
}

const std::string* LuaObjectManager::Fetch(const std::string& path) {
    const std::string key = files::Normalise(path);
    auto it = files_.find(key);
    if (it != files_.end()) return &it->second;
    std::string contents;
    if (!ReadLuaFile(key, contents)) {
        Log::Warning("Failed to open file: %s", path.c_str());
        return nullptr;
    }
    return &files_.emplace(key, std::move(contents)).first->second;
}

bool LuaObjectManager::RunFile(lua_State* L, const std::string& path) {
    if (path.empty() || !L) return false;
    if (forceReload_) files_.clear();
    const std::string* contents = Fetch(path);
    if (!contents) return false;
    // The chunk is compiled before it runs, so a LoadFile inside it that
    // empties the cache cannot pull the text away underneath.
    return RunLuaChunk(L, contents->data(), contents->size(), path);
}

void LuaObjectManager::ToggleForceReload() {
    forceReload_ = !forceReload_;
    Log::Message(forceReload_ ? "Force reload is on" : "Force reload is off");
}

bool LuaObjectManager::IsCached(const std::string& path) const {
    return files_.count(files::Normalise(path)) != 0;
}

LuaObjectManager* GetLuaObjectManager() { return g_manager; }
void SetLuaObjectManager(LuaObjectManager* manager) { g_manager = manager; }

bool RunLuaFile(lua_State* L, const std::string& path) {
    if (g_manager) return g_manager->RunFile(L, path);
    LuaObjectManager uncached;
    return uncached.RunFile(L, path);
}

}  // namespace zubo
