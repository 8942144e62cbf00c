#pragma once
// Lists handed to scripts: a table of the elements (1-based, so ipairs and
// # work) that can also be called as an iterator, as in
//     for report in this:GetCollisionReports() do ... end

struct lua_State;

namespace zubo {

// Turns the table on top of the stack into such a list (it stays on top).
void MakeIterableList(lua_State* L);

}  // namespace zubo
