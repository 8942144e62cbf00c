#pragma once

struct lua_State;

namespace zubo {
namespace anim {

// Registers the script classes "Animation", "Motion" and "MotionModel".
// Scripts hold them as plain references into the game.
void RegisterAnimationBindings(lua_State* L);

}  // namespace anim
}  // namespace zubo
