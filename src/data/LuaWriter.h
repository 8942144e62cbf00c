#pragma once
// The text form in which LuaDataFile writes a table: a Lua chunk that, when
// run, assigns the same table to the same global name.

#include <string>

struct lua_State;

namespace zubo {

// The text for the table at stack index `index` written as global `name`.
std::string WriteLuaTable(lua_State* L, int index, const std::string& name);

// A string as a Lua long-bracket literal that reads back as the same bytes:
// "[[text]]" where that works, else the lowest level "[=[text]=]", ... that
// does. (Carriage returns read back as line feeds in any long bracket.)
std::string LongBracketLiteral(const std::string& text);

}  // namespace zubo
