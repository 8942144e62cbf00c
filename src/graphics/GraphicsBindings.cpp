/*
 * Registers plain Lua functions for lights, the global ambient colour and debug drawing. Each
 * fetches the light table or graphics engine afresh on every call, so no pointer is kept between
 * calls.
 */
#include "graphics/GraphicsBindings.h"

#include <luabind/function.hpp>
#include <luabind/scope.hpp>

#include <string>

#include "graphics/GraphicsEngine.h"
#include "core/Colour.h"
#include "core/Vector2.h"

namespace zubo {
namespace {

constexpr std::uint32_t kDebugRed = 0xFFFF0000u;

// Before the graphics engine starts and after it stops there are no lights
// and nothing to draw on: the functions then do nothing.

unsigned short World_CreateLight(const Vector2& position, const Colour& colour, float range, float z) {
    LightTable* lights = GetLightTable();
    // Without a light table no light is made and 0 is returned.
    return lights ? CreateLight(*lights, position, colour.value, range, z) : 0;
}

void World_MoveLight(unsigned short light, const Vector2& position) {
    if (LightTable* lights = GetLightTable()) MoveLight(*lights, light, position);
}

bool World_LightExists(unsigned short light) {
    LightTable* lights = GetLightTable();
    // False as well when there is no light table.
    return lights && lights->Exists(light);
}

void World_RemoveLight(unsigned short light) {
    if (LightTable* lights = GetLightTable()) lights->Remove(light);
}

// The third value is accepted and not used: the last term is always 1.
void World_SetLightAttenuation(unsigned short light, float a, float b, float) {
    if (LightTable* lights = GetLightTable()) SetLightAttenuation(*lights, light, a, b);
}

void World_SetGlobalAmbient(const Colour& colour) {
    // The colour's packed value is passed as it is.
    if (GraphicsEngine* engine = GetGraphicsEngine()) engine->SetGlobalAmbient(colour.value);
}

void Debug_DrawText(const std::string& text, const Vector2& position) {
    // The position is truncated to whole pixels.
    if (GraphicsEngine* engine = GetGraphicsEngine())
        engine->PrintText(TextStyle::Regular14, text, static_cast<int>(position.x),
                          static_cast<int>(position.y), 2000, 2000, kDebugRed);
}

void Debug_DrawLine(const Vector2& from, const Vector2& to) {
    if (GraphicsEngine* engine = GetGraphicsEngine()) engine->DrawLine(from, to, kDebugRed, 1.0f);
}

}  // namespace

void RegisterGraphicsBindings(lua_State* L) {
    // Global functions only, no classes; scripts pass lights back as the numbers World_CreateLight
    // returned.
    luabind::module(L)[
        luabind::def("World_CreateLight", &World_CreateLight),
        luabind::def("World_MoveLight", &World_MoveLight),
        luabind::def("World_LightExists", &World_LightExists),
        luabind::def("World_RemoveLight", &World_RemoveLight),
        luabind::def("World_SetLightAttenuation", &World_SetLightAttenuation),
        luabind::def("World_SetGlobalAmbient", &World_SetGlobalAmbient),
        luabind::def("Debug_DrawText", &Debug_DrawText),
        luabind::def("Debug_DrawLine", &Debug_DrawLine)
    ];
}

}  // namespace zubo
