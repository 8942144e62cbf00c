/*
 * Wraps one Lua state, shared through SharedState, for reading and writing game data in Lua form.
 * A cursor drives the reading: current_ is kGlobals at the top level, and any other value means
 * fields come from the table on top of the stack. PushTable and PopTable move into and out of
 * tables, FirstElement and NextElement keep a [table, key, value] triple on the stack, and the
 * Get* and Set* methods act on the current table. Every table access that can run a metamethod
 * goes through a C function under lua_pcall, so script errors never escape. Memory counters kept
 * in SharedState decide when a full collection is worth running. WriteTable serialises a global
 * table, replaces the file, and makes the object cache forget the path.
 */
#include "data/LuaDataFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>

#include "data/FileSystem.h"
#include "data/LuaObjectManager.h"
#include "data/LuaWriter.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

// Stays empty until SetLuaEnvironment; while empty, OpenLuaEnvironment opens the default
// libraries.
LuaEnvironment& Environment() {
    static LuaEnvironment environment;
    return environment;
}

// Takes the error message a failed load or call left on the stack.
std::string PopError(lua_State* L) {
    // lua_tostring gives null for an error value that is neither a string nor a number, such as a
    // raised table, so "?" stands in for it.
    const char* message = lua_tostring(L, -1);
    std::string text = message ? message : "?";
    lua_pop(L, 1);
    return text;
}

// Lua calls this on an error raised outside any protected call. The message is on top of the
// stack.
int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    Log::Fatal("unprotected Lua error: %s", message ? message : "?");
}

// Protected table access: a metamethod that raises an error, or a value that
// cannot be indexed at all, must not take the program down.
int GetTableProtected(lua_State* L) {
    // Runs under lua_pcall with the table at index 1 and the key at index 2. lua_gettable replaces
    // the key with the value, which is the single result.
    lua_gettable(L, 1);
    return 1;
}

// The arguments are table, key and value; lua_settable pops the key and the value, and nothing is
// returned.
int SetTableProtected(lua_State* L) {
    lua_settable(L, 1);
    return 0;
}

// Readers may nest deeply or leave keys behind; keep room on the stack.
void MakeRoom(lua_State* L) { lua_checkstack(L, 8); }

bool TopIsTable(lua_State* L) { return lua_gettop(L) > 0 && lua_istable(L, -1); }

// Returns the key and the value, or nothing once the table is exhausted. The callers tell the two
// cases apart by how many results were left.
int NextProtected(lua_State* L) {
    return lua_next(L, 1) ? 2 : 0;
}

// Replaces the key on top with table[key] (nil when it cannot be read).
void GetWithKeyOnTop(lua_State* L, int table) {
    // An absolute index is taken because the pushes below shift every relative index. The stack
    // runs: key; key, function, table, key; then key, value after the call; and the old key is
    // removed, so the key is replaced by its value.
    table = lua_absindex(L, table);
    LuaRun run(L);  // an __index metamethod is script code
    lua_pushcfunction(L, GetTableProtected);
    lua_pushvalue(L, table);
    lua_pushvalue(L, -3);
    // A failure leaves an error message, which is swapped for nil, so the stack has the same shape
    // after success and failure.
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    lua_remove(L, -2);
}

// A name beginning with a decimal digit is the number made of its leading
// digits; any other name is a string key.
void PushKey(lua_State* L, const std::string& name) {
    // "12abc" gives the integer 12, "007" gives 7, and "x1" stays the string "x1". Thus "1"
    // reaches t[1], the array slot, rather than t["1"].
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
        lua_Integer number = 0;
        for (char c : name) {
            if (c < '0' || c > '9') break;
            // Digits stop being added once the value reaches 10^14, so the result stays below
            // 10^15 and far inside 64 bits. Further digits are ignored.
            if (number < 100000000000000LL) number = number * 10 + (c - '0');
        }
        lua_pushinteger(L, number);
    } else {
        lua_pushlstring(L, name.data(), name.size());
    }
}

// The number truncated toward zero to 64 bits; out of range (and NaN) gives
// the lowest value, as the processor's own conversion does.
std::int64_t TruncateTo64(double value) {
    // The bounds are ±2^63, with the top one excluded because 2^63 is not representable. NaN fails
    // both comparisons and so takes the lowest value. For example, 1e19 gives INT64_MIN and -3.7
    // gives -3.
    if (!(value > -9223372036854775808.0 && value < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

void CopyCut(const char* text, std::size_t length, char* buffer, std::size_t size) {
    if (size == 0) return;
    // With length 10 and size 4, three bytes and a terminator are written. Embedded NUL bytes are
    // copied as they are.
    const std::size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

}  // namespace

LuaDataFile::SharedState::~SharedState() {
    // Runs when the last shared pointer to the state is released, closing the Lua state with it.
    if (L) lua_close(L);
}

LuaDataFile::LuaDataFile() = default;

LuaDataFile::LuaDataFile(const std::string& path) { Open(path); }

LuaDataFile::LuaDataFile(const char* text, std::size_t length) { OpenBuffer(text, length); }

void LuaDataFile::NewState(LuaTrust trust) {
    // The old state is dropped first. If the new state cannot be made, state_ stays null, and
    // every method that checks State() then does nothing or returns false.
    state_.reset();
    current_ = kGlobals;
    auto shared = std::make_shared<SharedState>();
    lua_State* L = NewCountedLuaState(&shared->taken);
    if (!L) return;
    shared->L = L;
    lua_atpanic(L, Panic);
    // state_ must be set before OpenLuaEnvironment, because the environment callback receives this
    // object and reads State() from it.
    state_ = std::move(shared);
    WatchLuaState(L);
    OpenLuaEnvironment(*this);
    SetLuaMemoryLimit(L, kGameMemoryLimit);
    // The restriction to shared files is applied last, after the environment and the memory limit
    // are in place.
    if (trust == LuaTrust::kSharedFile) RestrictToSharedFiles(L);
}

bool LuaDataFile::Open(const std::string& path) {
    NewState(TrustForPath(path));
    return RunFile(path);
}

bool LuaDataFile::OpenBuffer(const char* text, std::size_t length) {
    NewState();
    lua_State* L = State();
    if (!L) return false;
    LuaRun run(L);
    // Mode "t" accepts text only, so precompiled chunks are refused. Errors name the chunk
    // "buffer".
    int status = luaL_loadbufferx(L, text, length, "buffer", "t");
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    Log::Warning("Error loading lua buffer: %s", PopError(L).c_str());
    return false;
}

// Nothing is written here; the method only checks that the path can be written later. It also
// starts a fresh empty state, which callers fill through NewTable and the Set* methods before
// calling WriteTable.
bool LuaDataFile::CreateForWriting(const std::string& path) {
    const std::string target = files::PathForWriting(path);
    bool writable = false;
    if (!target.empty() && files::Exists(target)) {
        // Appending never truncates: the old contents stay until the new
        // text is complete.
        if (std::FILE* file = std::fopen(target.c_str(), "ab")) {
            std::fclose(file);
            writable = true;
        }
    } else if (!target.empty()) {
        // A missing file is not made here: a save cut short (the game killed
        // before WriteTable) must not leave an empty file where there was none.
        const std::size_t slash = target.rfind('/');
        // A missing file needs only an existing parent directory, where a leading slash means the
        // parent is "/". A bare name with no slash is taken as writable.
        writable = slash == std::string::npos || files::IsDirectory(slash == 0 ? "/" : target.substr(0, slash));
    }
    NewState();
    if (!writable) Log::Warning("Failed to open file: %s", path.c_str());
    return writable;
}

bool LuaDataFile::RunFile(const std::string& path) {
    lua_State* L = State();
    return L && RunLuaFile(L, path);
}

bool LuaDataFile::RunString(const std::string& text) {
    lua_State* L = State();
    if (!L) return false;
    LuaRun run(L);
    // The chunk name is the text itself, so error messages quote the code that failed.
    int status = luaL_loadbufferx(L, text.data(), text.size(), text.c_str(), "t");
    if (status == LUA_OK) status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_OK) return true;
    Log::Warning("%s", PopError(L).c_str());
    return false;
}

bool LuaDataFile::CallFunction(const std::string& name) {
    lua_State* L = State();
    if (!L) return false;
    LuaRun run(L);
    lua_getglobal(L, name.c_str());
    // A global that is not a function makes lua_pcall fail, and that error is logged like any
    // other.
    if (lua_pcall(L, 0, 0, 0) == LUA_OK) return true;
    Log::Warning("error calling function %s: %s", name.c_str(), PopError(L).c_str());
    return false;
}

void LuaDataFile::Collect() {
    lua_State* L = State();
    if (!L) return;
    // Memory taken by finalizers during the collection counts as a change.
    const LuaMemoryTaken taken = state_->taken;
    CollectLuaGarbage(L);
    state_->collected = true;
    state_->atCollect = taken;
    state_->runsAtCollect = LuaRunCount(L);
}

bool LuaDataFile::CollectOnceGarbageMayReach(std::uint64_t bytes) {
    lua_State* L = State();
    if (!L) return false;
    // Garbage is made only of memory taken since the last full collection:
    // below the limit there cannot be more garbage than that, and Lua's own
    // incremental collector keeps working on it meanwhile.
    if (state_->collected && state_->taken.bytes - state_->atCollect.bytes < bytes) return false;
    Collect();
    return true;
}

bool LuaDataFile::CollectIfChanged() {
    lua_State* L = State();
    if (!L) return false;
    // Nothing becomes garbage unless Lua code runs in the state (the game
    // enters it only through LuaRun, which counts) or memory is taken, so a
    // collection now would free nothing and run no finalizer.
    if (state_->collected && state_->taken.allocations == state_->atCollect.allocations &&
        LuaRunCount(L) == state_->runsAtCollect)
        return false;
    Collect();
    return true;
}

// Leaves exactly one value on the stack in every case: the field, or nil. Callers pop it.
void LuaDataFile::PushField(const std::string& name) {
    lua_State* L = State();
    MakeRoom(L);
    if (current_ == kGlobals) {
        lua_pushglobaltable(L);
        PushKey(L, name);
        GetWithKeyOnTop(L, -2);
        // At the top level, only the value stays; the copy of the global table below it is
        // removed.
        lua_remove(L, -2);
    } else if (lua_gettop(L) < 1) {
        lua_pushnil(L);
    } else {
        PushKey(L, name);
        GetWithKeyOnTop(L, -2);
    }
}

void LuaDataFile::SetField(const std::string& name) {
    lua_State* L = State();
    MakeRoom(L);
    const int value = lua_gettop(L);
    // Inside a table, the table must lie just below the value. With fewer than two slots on the
    // stack, the value is dropped and nothing is set.
    if (current_ != kGlobals && value < 2) {
        lua_pop(L, 1);
        return;
    }
    if (current_ == kGlobals)
        lua_pushglobaltable(L);
    else
        lua_pushvalue(L, -2);
    const int table = lua_gettop(L);
    LuaRun run(L);  // a __newindex metamethod is script code
    lua_pushcfunction(L, SetTableProtected);
    lua_pushvalue(L, table);
    PushKey(L, name);
    lua_pushvalue(L, value);
    // Errors from a __newindex metamethod are discarded with their message.
    if (lua_pcall(L, 3, 0, 0) != LUA_OK) lua_pop(L, 1);
    // Removes the value, the table copy and anything the call left behind, restoring the stack to
    // how it was before the caller pushed the value.
    lua_settop(L, value - 1);
}

bool LuaDataFile::PushTable(const std::string& name) {
    lua_State* L = State();
    if (!L) return false;
    if (current_ != kGlobals && !TopIsTable(L))
        Log::Fatal("LUA -- incorrect use of PushTable/PopTable");
    PushField(name);
    if (lua_istable(L, -1)) {
        // The table stays on the stack as the new current table. Only whether current_ equals
        // kGlobals is ever tested.
        current_ = -2;
        return true;
    }
    // A field that is not a table is popped, and the cursor stays where it was.
    lua_pop(L, 1);
    return false;
}

void LuaDataFile::PopTable() {
    lua_State* L = State();
    if (!L) return;
    if (lua_gettop(L) > 0) lua_pop(L, 1);
    // With nested tables the enclosing table becomes current again. When what remains below is not
    // a table, for example an empty stack after leaving the outermost table, the cursor returns to
    // the globals.
    if (!TopIsTable(L)) current_ = kGlobals;
}

bool LuaDataFile::FirstElement() {
    lua_State* L = State();
    if (!L || !TopIsTable(L)) return false;
    MakeRoom(L);
    lua_pushnil(L);
    current_ = -2;
    lua_pushcfunction(L, NextProtected);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    // The stack holds the table, the nil key, the function, and copies of the table and of nil.
    // base is the index of the nil key. A successful call replaces the last three with the key and
    // the value, giving exactly base + 2 slots.
    const int base = lua_gettop(L) - 3;
    if (lua_pcall(L, 2, LUA_MULTRET, 0) == LUA_OK && lua_gettop(L) == base + 2) {
        lua_remove(L, base);  // the nil key
        return true;
    }
    // An empty table or an error brings the stack back to the table on top.
    lua_settop(L, base - 1);
    return false;
}

bool LuaDataFile::NextElement() {
    lua_State* L = State();
    if (!L || lua_gettop(L) < 3) return false;
    // Expects [table, key, value]. After the value is popped, the key on top becomes the argument
    // to next.
    lua_pop(L, 1);  // the value
    MakeRoom(L);
    if (!lua_istable(L, -2)) {
        lua_pop(L, 1);
        return false;
    }
    lua_pushcfunction(L, NextProtected);
    lua_pushvalue(L, -3);
    lua_pushvalue(L, -3);
    const int key = lua_gettop(L) - 3;
    // On success the old key is removed, leaving [table, new key, value]. At the end, the stack is
    // cut back to the table.
    if (lua_pcall(L, 2, LUA_MULTRET, 0) == LUA_OK && lua_gettop(L) == key + 2) {
        lua_remove(L, key);
        return true;
    }
    lua_settop(L, key - 1);
    return false;
}

void LuaDataFile::EndElements() {
    lua_State* L = State();
    // Pops at most one value that is not a table. After a full iteration the table is already on
    // top, so nothing is popped.
    if (L && lua_gettop(L) > 0 && !lua_istable(L, -1)) lua_pop(L, 1);
}

int LuaDataFile::TopKind() const {
    lua_State* L = State();
    if (!L || lua_gettop(L) == 0) return kOther;
    switch (lua_type(L, -1)) {
    case LUA_TNIL: return kNil;
    case LUA_TBOOLEAN: return kBoolean;
    case LUA_TNUMBER: return kNumber;
    case LUA_TSTRING: return kString;
    case LUA_TTABLE: return kTable;
    case LUA_TUSERDATA: return kUserdata;
    default: return kOther;
    }
}

bool LuaDataFile::GetString(const std::string& name, std::string& destination) {
    lua_State* L = State();
    if (!L) return false;
    PushField(name);
    // lua_isstring is true for numbers too, so a numeric field comes back as text. The conversion
    // acts on the pushed copy, not on the table entry, and the length is used so embedded NUL
    // bytes are kept.
    bool ok = lua_isstring(L, -1);
    if (ok) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        destination.assign(text, length);
    }
    lua_pop(L, 1);
    return ok;
}

bool LuaDataFile::GetString(const std::string& name, char* buffer, std::size_t size) {
    lua_State* L = State();
    if (!L) return false;
    PushField(name);
    bool ok = lua_isstring(L, -1);
    if (ok) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        CopyCut(text, length, buffer, size);
    }
    lua_pop(L, 1);
    return ok;
}

bool LuaDataFile::GetInteger(const std::string& name, std::int64_t& destination) {
    double value = 0;
    if (!GetNumber(name, value)) return false;
    // The value is truncated through TruncateTo64, so 2.9 gives 2 and -2.9 gives -2.
    destination = TruncateTo64(value);
    return true;
}

bool LuaDataFile::GetNumber(const std::string& name, double& destination) {
    lua_State* L = State();
    if (!L) return false;
    PushField(name);
    // lua_isnumber also accepts strings that convert, so "3.5" gives 3.5.
    bool ok = lua_isnumber(L, -1);
    if (ok) destination = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return ok;
}

bool LuaDataFile::GetNumber(const std::string& name, float& destination) {
    double value = 0;
    if (!GetNumber(name, value)) return false;
    destination = static_cast<float>(value);
    return true;
}

bool LuaDataFile::GetBoolean(const std::string& name, bool& destination) {
    lua_State* L = State();
    if (!L) return false;
    PushField(name);
    // Only true booleans are accepted. nil, 0 and strings fail and leave the destination
    // unchanged.
    bool ok = lua_isboolean(L, -1);
    if (ok) destination = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return ok;
}

bool LuaDataFile::GetPair(const std::string& name, float& x, float& y) {
    lua_State* L = State();
    if (!L) return false;
    PushField(name);
    MakeRoom(L);
    bool ok = false;
    // The stack becomes [field, t[1]], then [field, t[1], t[2]]. Both must be real numbers, not
    // numeric strings: {3, 4} gives x = 3 and y = 4, while {x = 3, y = 4} fails.
    if (lua_istable(L, -1)) {
        lua_pushinteger(L, 1);
        GetWithKeyOnTop(L, -2);
        lua_pushinteger(L, 2);
        GetWithKeyOnTop(L, -3);
        ok = lua_type(L, -2) == LUA_TNUMBER && lua_type(L, -1) == LUA_TNUMBER;
        if (ok) {
            x = static_cast<float>(lua_tonumber(L, -2));
            y = static_cast<float>(lua_tonumber(L, -1));
        }
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return ok;
}

bool LuaDataFile::ElementAsString(std::string& destination) {
    lua_State* L = State();
    if (!L || lua_gettop(L) == 0 || !lua_isstring(L, -1)) return false;
    std::size_t length = 0;
    lua_pushvalue(L, -1);  // converting a number in place would upset next()
    const char* text = lua_tolstring(L, -1, &length);
    destination.assign(text, length);
    lua_pop(L, 1);
    return true;
}

bool LuaDataFile::ElementAsString(char* buffer, std::size_t size) {
    std::string text;
    if (!ElementAsString(text)) return false;
    // The full text is read first, then cut to the buffer the same way as GetString's buffer form.
    CopyCut(text.data(), text.size(), buffer, size);
    return true;
}

void LuaDataFile::NewTable(const std::string& name) {
    lua_State* L = State();
    if (!L) return;
    // The new table is stored in the current table. Reaching it afterwards takes PushTable(name).
    lua_newtable(L);
    SetField(name);
}

void LuaDataFile::SetString(const std::string& name, const std::string& text) {
    lua_State* L = State();
    if (!L) return;
    lua_pushlstring(L, text.data(), text.size());
    SetField(name);
}

void LuaDataFile::SetNumber(const std::string& name, double value) {
    lua_State* L = State();
    if (!L) return;
    lua_pushnumber(L, value);
    SetField(name);
}

void LuaDataFile::SetBoolean(const std::string& name, bool value) {
    lua_State* L = State();
    if (!L) return;
    lua_pushboolean(L, value);
    SetField(name);
}

bool LuaDataFile::WriteTable(const std::string& path, const std::string& name) {
    lua_State* L = State();
    if (!L) return false;
    std::string text;
    lua_pushglobaltable(L);
    // The global is looked up by its raw name, not through PushKey, so "1" stays a string key
    // here.
    lua_pushlstring(L, name.data(), name.size());
    GetWithKeyOnTop(L, -2);
    lua_remove(L, -2);
    const bool isTable = lua_istable(L, -1);
    // The whole text is built in memory before any file is touched.
    const bool complete = isTable && WriteLuaTable(L, lua_gettop(L), name, text);
    lua_pop(L, 1);
    if (!isTable) return false;
    if (!complete) {
        // The file is left as it was: nothing is written unless all of it is.
        Log::Warning("Cannot write %s: table %s is larger than %zu bytes or %zu values", path.c_str(), name.c_str(),
                     kMaxWrittenBytes, kMaxWrittenPairs);
        return false;
    }
    if (!files::WriteWholeFile(path, text)) {
        Log::Warning("Cannot open %s", path.c_str());
        return false;
    }
    // The cached copy of the file is dropped, so the next load reads the new text.
    if (LuaObjectManager* cache = GetLuaObjectManager()) cache->Forget(path);
    return true;
}

void SetLuaEnvironment(LuaEnvironment environment) { Environment() = std::move(environment); }

void OpenLuaEnvironment(LuaDataFile& file) {
    // A set environment replaces both the default libraries and LoadFile.
    if (Environment()) {
        Environment()(file);
        return;
    }
    OpenStandardLibraries(file.State());
    RegisterLoadFile(file.State());
}

void OpenStandardLibraries(lua_State* L) {
    // Only these libraries are opened: os, package and utf8 are not in the list.
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},           {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_DBLIBNAME, luaopen_debug},
        {LUA_IOLIBNAME, luaopen_io},
    };
    for (const luaL_Reg& library : libraries) {
        // With the last argument 1, the module is also set as a global. The copy left on the stack
        // is then popped.
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    OpenTextOnlyLoaders(L);
}

namespace {

int LoadFile(lua_State* L) {
    // Takes exactly one argument, a string; numbers pass lua_isstring as well. RunLuaFile's result
    // is not returned to the script.
    if (lua_gettop(L) != 1) {
        lua_pushstring(L, "incorrect argument to function `average'");
        return lua_error(L);
    }
    if (!lua_isstring(L, 1)) {
        lua_pushstring(L, "argument needs to be a string");
        return lua_error(L);
    }
    RunLuaFile(L, lua_tostring(L, 1));
    return 0;
}

}  // namespace

void RegisterLoadFile(lua_State* L) {
    // Makes LoadFile a global of the state.
    lua_register(L, "LoadFile", LoadFile);
}

}  // namespace zubo
