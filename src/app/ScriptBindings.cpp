// Every module's Lua bindings, listed in one place, in the order each library
// registers them. A module that gains bindings adds its Register...Bindings
// function here and nowhere else.

#include "app/ScriptBindings.h"

#include "anim/AnimationBindings.h"
#include "behaviours/ObjectBindings.h"
#include "behaviours/SuctionBindings.h"
#include "core/CoreBindings.h"
#include "data/DataBindings.h"
#include "fx/FxBindings.h"
#include "graphics/GraphicsBindings.h"
#include "gui/GuiBindings.h"
#include "script/LuaLibManager.h"
#include "sound/SoundBindings.h"
#include "world/WorldBindings.h"

namespace zubo {

std::unique_ptr<LuaLib> MakeGameLibrary() {
    return std::make_unique<BindingLibrary>(std::vector<RegisterBindings>{
        RegisterCoreBindings,      // Vector2, Colour, CollisionReport
        RegisterObjectBindings,    // Object and the extension classes
        RegisterDataBindings,      // Print, ToggleForceReload
        RegisterWorldBindings,     // World_DoString, World_SetFPS, World_GetZubo, World_ChangeEmotion
        RegisterGraphicsBindings,  // lights, ambient, debug drawing
        RegisterGuiBindings,       // UI_ debug switches and reload, Input_ pointer, Bind
        RegisterSuctionBindings,   // World_GetSuckables
    });
}

std::unique_ptr<LuaLib> MakeAnimLibrary() {
    return std::make_unique<BindingLibrary>(std::vector<RegisterBindings>{anim::RegisterAnimationBindings});
}

std::unique_ptr<LuaLib> MakeFXLibrary() {
    return std::make_unique<BindingLibrary>(std::vector<RegisterBindings>{RegisterFxBindings});
}

std::unique_ptr<LuaLib> MakeSoundLibrary() {
    return std::make_unique<BindingLibrary>(std::vector<RegisterBindings>{RegisterSoundBindings});
}

void AddGameLibraries(LuaLibManager& manager) {
    manager.Add(MakeGameLibrary());
    manager.Add(MakeAnimLibrary());
    manager.Add(MakeFXLibrary());
    manager.Add(MakeSoundLibrary());
}

}  // namespace zubo
