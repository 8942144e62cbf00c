#pragma once
// The text form in which LuaDataFile writes a table: a Lua chunk that, when
// run, assigns the same table to the same global name.

#include <cstddef>
#include <string>

#include "data/LuaObjectManager.h"

struct lua_State;

namespace zubo {

// Bounds on one written table. A table that holds the same sub-table twice
// at each of many levels is small in memory but enormous as text, so the
// writer stops: at the size the game can read back, and at a number of
// key/value pairs visited (pairs without text, such as functions, count too).
constexpr std::size_t kMaxWrittenBytes = kMaxLuaFileBytes;
constexpr std::size_t kMaxWrittenPairs = 1u << 20;

// The text for the table at stack index `index` written as global `name`.
// False when the text would pass either bound (`text` is then incomplete).
bool WriteLuaTable(lua_State* L, int index, const std::string& name, std::string& text);

// A string as a Lua long-bracket literal that reads back as the same bytes:
// "[[text]]" where that works, else the lowest level "[=[text]=]", ... that
// does. (Carriage returns read back as line feeds in any long bracket.)
std::string LongBracketLiteral(const std::string& text);

}  // namespace zubo
