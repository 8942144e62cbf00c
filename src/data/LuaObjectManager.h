#pragma once
// The Lua file cache ("Lua Object Manager"): every Lua file the game runs is
// read from disk once and kept in memory, so that reopening a level, a screen
// or an extension file only re-runs the cached text. Files of up to
// kMaxLuaFileBytes are kept; only regular files are read. A precompiled twin
// (the name with its last character replaced by 'c', so "x.lua" -> "x.luc",
// a luac5.2 chunk) is preferred over the source, except under "LEVELS:":
// shared files are always run from their source text, since Lua does not
// check precompiled chunks. A file under "LEVELS:" restricts the state that
// runs it to a shared-file state (LuaSandbox.h).

#include <cstddef>
#include <string>
#include <unordered_map>

struct lua_State;

namespace zubo {

// The largest Lua file the game reads (and the data-file writer writes):
// far above any level or profile, small enough that a huge file cannot
// exhaust memory.
constexpr std::size_t kMaxLuaFileBytes = 16 * 1024 * 1024;

class LuaObjectManager {
public:
    // Runs the file in the state through the cache. An empty path fails at
    // once; a missing file and a failing chunk log their warnings.
    bool RunFile(lua_State* L, const std::string& path);

    // With force reload on, the whole cache is emptied before every file run.
    bool ForceReload() const { return forceReload_; }
    void SetForceReload(bool on) { forceReload_ = on; }
    // Flips the flag and logs "Force reload is on" or "Force reload is off".
    void ToggleForceReload();

    bool IsCached(const std::string& path) const;
    // Drops the file from the cache: the game wrote it anew, and the next run
    // must read what was written.
    void Forget(const std::string& path);
    std::size_t CachedFileCount() const { return files_.size(); }
    void Clear() { files_.clear(); }

private:
    struct CachedFile {
        std::string contents;
        bool precompiled = false;  // read from the ".luc" twin
    };

    // The cached file, reading it on first use; null on failure.
    const CachedFile* Fetch(const std::string& path, bool twinAllowed);

    std::unordered_map<std::string, CachedFile> files_;  // normalised path -> file
    bool forceReload_ = false;
};

// The cache of row "Lua Object Manager"; none before it starts.
LuaObjectManager* GetLuaObjectManager();
void SetLuaObjectManager(LuaObjectManager* manager);

// Runs a Lua file in the state through the game's cache. Without a cache
// (before its row has started) the file is read straight from disk.
bool RunLuaFile(lua_State* L, const std::string& path);

// Loads and runs a chunk under the given name; logs "Error loading %s: %s".
// Only the cache's own precompiled twin is loaded as a binary chunk.
bool RunLuaChunk(lua_State* L, const char* data, std::size_t size, const std::string& name,
                 bool precompiled = false);

}  // namespace zubo
