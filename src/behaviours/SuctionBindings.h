#pragma once
// Lua bindings of the suction query (Suction.h).

struct lua_State;

namespace zubo {

void RegisterSuctionBindings(lua_State* L);

}  // namespace zubo
