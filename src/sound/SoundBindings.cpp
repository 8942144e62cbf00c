/*
 * Exposes the sound to Lua through luabind. Each free function looks up the current sound
 * interface and forwards to it. While no interface is set, the functions do nothing and
 * Sound_CreateSound returns an empty handle. RegisterSoundBindings must run on a state before its
 * scripts call these names.
 */
#include "sound/SoundBindings.h"

#include <luabind/class.hpp>
#include <luabind/function.hpp>

#include <string>

#include "sound/SoundInterface.h"

namespace zubo {
namespace {

void Sound_PlayMusic(const std::string& song, bool loop) {
    if (SoundInterface* sound = GetSoundInterface()) sound->PlayMusic(song, loop);
}

// Where long is wider than int, script numbers beyond int range are clamped instead of wrapped,
// e.g. 5000000000 becomes 2147483647, which SetMusicVolume then refuses.
void Sound_SetMusicVolume(long amplitude) {
    // Out-of-range values reach the sound, which refuses them with its
    // message; numbers beyond an int are out of range too.
    if (amplitude < -2147483647L) amplitude = -2147483647L;
    if (amplitude > 2147483647L) amplitude = 2147483647L;
    if (SoundInterface* sound = GetSoundInterface()) sound->SetMusicVolume(static_cast<int>(amplitude));
}

SoundHandle Sound_CreateSound(const std::string& patch, bool loop, float volume, const Vector2& position) {
    SoundInterface* sound = GetSoundInterface();
    return sound ? sound->CreateSound(patch, loop, volume, position) : SoundHandle();
}

void Sound_StopAll() {
    if (SoundInterface* sound = GetSoundInterface()) sound->StopAllSounds();
}

}  // namespace

void RegisterSoundBindings(lua_State* L) {
    using namespace luabind;
    module(L)[
        class_<SoundHandle>("SoundHandle")
            .def(constructor<>())
            .def("StopPatch", &SoundHandle::StopPatch),
        def("Sound_PlayMusic", &Sound_PlayMusic),
        def("Sound_SetMusicVolume", &Sound_SetMusicVolume),
        def("Sound_CreateSound", &Sound_CreateSound),
        def("Sound_StopAll", &Sound_StopAll)
    ];
}

}  // namespace zubo
