#pragma once
// LuaDataFile: the one reader and writer of the game's Lua data files.
//
// A data file is a Lua chunk that assigns global tables. Reading it means
// running it in a fresh Lua state (with the game's whole script environment)
// and walking the tables it left behind:
//
//     LuaDataFile file(ResolvePath("DATA:Something.lua"));
//     if (file.PushTable("List")) {
//         if (file.FirstElement()) {
//             do { file.GetString("name", name); } while (file.NextElement());
//         }
//         file.EndElements();
//         file.PopTable();
//     }
//
// Navigation keeps a strict stack discipline so that readers nest: at the
// top level fields are read from the globals; PushTable makes the found table
// current; inside an element loop the element's value is current. Every field
// reader leaves the stack as it found it, and on false leaves its destination
// untouched. Field names that begin with a decimal digit address numeric keys
// ("1" is element 1).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "data/LuaSandbox.h"

struct lua_State;

namespace zubo {

class LuaDataFile {
public:
    // Kinds reported by TopKind.
    enum Kind {
        kUserdata = 0,
        kNil = 1,
        kNumber = 2,
        kString = 3,
        kTable = 4,
        kBoolean = 5,
        kOther = 6,  // function, light userdata, thread, no value
    };

    // No state yet.
    LuaDataFile();
    // Opens a fresh state and runs the file through the cache; a failure has
    // been logged and leaves a state without the file's data.
    explicit LuaDataFile(const std::string& path);
    // Opens a fresh state and runs the text.
    LuaDataFile(const char* text, std::size_t length);

    // Copies share one Lua state; the last copy to go closes it.
    LuaDataFile(const LuaDataFile& other) = default;
    LuaDataFile& operator=(const LuaDataFile& other) = default;
    ~LuaDataFile() = default;

    // Opening: each opens a fresh state with the whole environment first.
    // A file under "LEVELS:" gets a shared-file state (LuaSandbox.h).
    bool Open(const std::string& path);
    bool OpenBuffer(const char* text, std::size_t length);
    // Checks that the file can be written (an existing file opens for
    // appending; a missing one needs its directory) and opens a fresh, empty
    // state for the saver to build its tables in. The file keeps its old
    // contents until WriteTable replaces them, and a missing file stays
    // missing until then.
    bool CreateForWriting(const std::string& path);
    // Closes any state held and opens a fresh one; a shared-file state lacks
    // the functions that start programs or write files.
    void NewState(LuaTrust trust = LuaTrust::kGameFile);

    // Running more code in the state held.
    bool RunFile(const std::string& path);
    bool RunString(const std::string& text);
    bool CallFunction(const std::string& name);

    // A full garbage collection of the state (CollectLuaGarbage).
    void Collect();
    // The same collection, left out when it would find nothing new: no Lua
    // code has run in the state and it has taken no new memory since the
    // last collection made through this file. Answers whether it collected.
    bool CollectIfChanged();
    // The same collection, made only once the state has taken `bytes` of
    // memory since the last one (or has never been collected): it bounds the
    // garbage a state can hold without walking all of it after every call.
    // Answers whether it collected.
    bool CollectOnceGarbageMayReach(std::uint64_t bytes);
    // The bound the simulation keeps its states' garbage under, tick after
    // tick. Every state holds the whole game library, so a full collection
    // walks some 80 to 110 kilobytes: made after each call it was most of a
    // tick. This much still holds a state's garbage below what Lua's own
    // collector would let grow (about the state's size).
    static constexpr std::uint64_t kTickGarbageLimit = 64 * 1024;

    // Navigation.
    bool PushTable(const std::string& name);
    void PopTable();
    bool FirstElement();
    bool NextElement();
    void EndElements();
    int TopKind() const;

    // Reading fields of the current table.
    bool GetString(const std::string& name, std::string& destination);
    bool GetString(const std::string& name, char* buffer, std::size_t size);
    template <typename T>
    std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, bool>
    GetNumber(const std::string& name, T& destination) {
        std::int64_t value = 0;
        if (!GetInteger(name, value)) return false;
        destination = static_cast<T>(value);  // keeps the destination's low bits
        return true;
    }
    bool GetNumber(const std::string& name, float& destination);
    bool GetNumber(const std::string& name, double& destination);
    bool GetBoolean(const std::string& name, bool& destination);
    bool GetPair(const std::string& name, float& x, float& y);
    // The current element's value itself, for lists of strings.
    bool ElementAsString(std::string& destination);
    bool ElementAsString(char* buffer, std::size_t size);

    // Writing into the current table.
    void NewTable(const std::string& name);
    void SetString(const std::string& name, const std::string& text);
    void SetNumber(const std::string& name, double value);
    void SetBoolean(const std::string& name, bool value);

    // Writes the global table `name` and everything below it to the file.
    bool WriteTable(const std::string& path, const std::string& name);

    lua_State* State() const { return state_ ? state_->L : nullptr; }
    bool InGlobals() const { return current_ == kGlobals; }

    // Value of the current table marker while at the top level.
    static constexpr int kGlobals = 0;

private:
    struct SharedState {
        SharedState() = default;
        ~SharedState();
        SharedState(const SharedState&) = delete;
        SharedState& operator=(const SharedState&) = delete;
        lua_State* L = nullptr;
        // Memory taken (new blocks and blocks grown), counted by the state's
        // allocator.
        LuaMemoryTaken taken;
        // What the counts were at the last collection; none made yet while
        // `collected` is false.
        bool collected = false;
        LuaMemoryTaken atCollect;
        std::uint64_t runsAtCollect = 0;
    };

    // Pushes current[name], or nil when it cannot be read.
    void PushField(const std::string& name);
    void SetField(const std::string& name);  // current[name] = value on top (popped)
    bool GetInteger(const std::string& name, std::int64_t& destination);

    std::shared_ptr<SharedState> state_;
    int current_ = kGlobals;  // kGlobals, or -2: the table on top of the stack
};

// The environment given to every fresh state. The Lua lib manager installs
// one that adds luabind and the game's script libraries; until then (and in
// tests of this layer) a state gets the standard libraries and LoadFile.
using LuaEnvironment = std::function<void(LuaDataFile&)>;
void SetLuaEnvironment(LuaEnvironment environment);
void OpenLuaEnvironment(LuaDataFile& file);

// The standard libraries every state opens: base (with coroutine), table,
// string, math, debug and io; load, loadfile and dofile take source only.
void OpenStandardLibraries(lua_State* L);
// The global LoadFile (path): runs the file through the cache in that state;
// a file under "LEVELS:" first restricts the state to a shared-file state.
void RegisterLoadFile(lua_State* L);

}  // namespace zubo
