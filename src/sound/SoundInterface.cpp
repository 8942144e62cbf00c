/*
 * Keeps SilentSound's music bookkeeping and the process-wide sound pointer that handles and
 * bindings reach through GetSoundInterface. SetSoundInterface only swaps the pointer and deletes
 * nothing.
 */
#include "sound/SoundInterface.h"

#include <algorithm>

#include "diagnostics/Log.h"

namespace zubo {

void SilentSound::PlayMusic(const std::string& name, bool) {
    if (!IsSong(name)) {
        Log::Message("Music: %s not found", name.c_str());
        return;
    }
    currentSong_ = name;
    musicPlaying_ = true;
    ++musicStarts_;
}

void SilentSound::SetMusicVolume(int amplitude) {
    // Both ends are accepted: -10000 and 0 are stored, while -10001 or 1 only log and leave the
    // previous volume in place.
    if (amplitude < -10000 || amplitude > 0) {
        Log::Message("Invalid amplitude %d. Allowable amplitude is [-10000,0]", amplitude);
        return;
    }
    musicVolume_ = amplitude;
}

bool SilentSound::IsSong(const std::string& name) {
    return std::find(songs_.begin(), songs_.end(), name) != songs_.end();
}

namespace {
SoundInterface* g_sound = nullptr;
}

void SoundHandle::StopPatch() {
    if (sound_ != 0 && g_sound) g_sound->StopPatch(sound_);
}

SoundInterface* GetSoundInterface() { return g_sound; }
void SetSoundInterface(SoundInterface* sound) { g_sound = sound; }

}  // namespace zubo
