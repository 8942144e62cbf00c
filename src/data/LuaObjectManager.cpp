/*
 * Runs Lua files through an in-memory cache of their text. Fetch normalises the path and returns
 * the cached entry, or reads the file (the precompiled twin first when allowed) and stores it.
 * RunFile restricts a shared-file state before fetching, then hands the text to RunLuaChunk, which
 * loads and calls it and logs any error. RunLuaFile goes through the manager given to
 * SetLuaObjectManager, or else through a temporary one that keeps nothing.
 */
#include "data/LuaObjectManager.h"

#include <lua.hpp>

#include "data/FileSystem.h"
#include "data/LuaSandbox.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

LuaObjectManager* g_manager = nullptr;

// Reads the precompiled twin when there is one and it may be used, else the
// file itself.
bool ReadLuaFile(const std::string& normalised, bool twinAllowed, std::string& contents,
                 bool& precompiled) {
    std::string twin = normalised;
    // "x.lua" becomes "x.luc"; a name already ending in 'c' gives a twin equal to itself, which is
    // then never read as a twin.
    twin.back() = 'c';
    precompiled = twinAllowed && twin != normalised &&
                  files::ReadWholeFile(twin, contents, kMaxLuaFileBytes);
    return precompiled || files::ReadWholeFile(normalised, contents, kMaxLuaFileBytes);
}

}  // namespace

bool RunLuaChunk(lua_State* L, const char* data, std::size_t size, const std::string& name,
                 bool precompiled) {
    // Counts the run for the memory limit and the runaway guard while the chunk loads and runs.
    LuaRun run(L);
    // Mode "t" refuses binary chunks, so only a cached twin may load as bytecode.
    int status = luaL_loadbufferx(L, data, size, name.c_str(), precompiled ? "bt" : "t");
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    const char* message = lua_tostring(L, -1);
    Log::Warning("Error loading %s: %s", name.c_str(), message ? message : "(error object is not a string)");
    // Pops the error message so the stack ends as it began.
    lua_pop(L, 1);
    return false;
}

const LuaObjectManager::CachedFile* LuaObjectManager::Fetch(const std::string& path,
                                                            bool twinAllowed) {
    const std::string key = files::Normalise(path);
    auto it = files_.find(key);
    // A precompiled entry is not reused when twins are barred; the file is read again from source
    // and replaces it.
    if (it != files_.end() && (twinAllowed || !it->second.precompiled)) return &it->second;
    CachedFile file;
    if (!ReadLuaFile(key, twinAllowed, file.contents, file.precompiled)) {
        Log::Warning("Failed to open file: %s", path.c_str());
        return nullptr;
    }
    return &(files_[key] = std::move(file));
}

bool LuaObjectManager::RunFile(lua_State* L, const std::string& path) {
    if (path.empty() || !L) return false;
    if (forceReload_) files_.clear();
    const bool shared = IsSharedFilePath(path);
    // Done before Fetch so the twin check below already sees the restricted state.
    if (shared) RestrictToSharedFiles(L);
    // A shared-file state never runs a precompiled chunk, whatever file it names.
    const CachedFile* file = Fetch(path, !shared && !IsRestrictedToSharedFiles(L));
    if (!file) return false;
    // The chunk is compiled before it runs, so a LoadFile inside it that
    // empties the cache cannot pull the text away underneath.
    return RunLuaChunk(L, file->contents.data(), file->contents.size(), path, file->precompiled);
}

void LuaObjectManager::ToggleForceReload() {
    forceReload_ = !forceReload_;
    Log::Message(forceReload_ ? "Force reload is on" : "Force reload is off");
}

void LuaObjectManager::Forget(const std::string& path) { files_.erase(files::Normalise(path)); }

bool LuaObjectManager::IsCached(const std::string& path) const {
    return files_.count(files::Normalise(path)) != 0;
}

LuaObjectManager* GetLuaObjectManager() { return g_manager; }
void SetLuaObjectManager(LuaObjectManager* manager) { g_manager = manager; }

bool RunLuaFile(lua_State* L, const std::string& path) {
    if (g_manager) return g_manager->RunFile(L, path);
    // Reads straight from disk; its cache is dropped on return.
    LuaObjectManager uncached;
    return uncached.RunFile(L, path);
}

}  // namespace zubo
