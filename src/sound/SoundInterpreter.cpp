/*
 * Turns a sound's nominal volume and world position into a card attenuation and plays it on the
 * owned AudioDevice. CreateSound is the one path for patches: it asks the finder for the main
 * character, fades by distance, maps the result to hundredths of a decibel and tells the
 * announcer. StartSound builds the device, lists songs and loads patches before handing it over.
 */
#include "sound/SoundInterpreter.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/Log.h"

namespace zubo {

SoundInterpreter::SoundInterpreter(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    // A null device becomes a silent one, so every forwarding call can use device_ without
    // checking.
    if (!device_) device_ = std::make_unique<AudioDevice>(nullptr);
}

float SoundInterpreter::PositionalVolume(float volume, const Vector2& position,
                                         const std::optional<Vector2>& main) {
    if (!main) return kFullVolume;
    const float dx = position.x - main->x;
    const float dy = position.y - main->y;
    // Only distance beyond the radius costs volume: at 80 units and volume 100, d = 50 and heard =
    // 100 - 0.04 * 50 = 98.
    float d = std::sqrt(dx * dx + dy * dy) - kHearingRadius;
    if (!(d >= 0.0f)) d = 0.0f;  // also a position that is not a number
    const float heard = volume - kLossPerUnit * d;
    return heard > 0.0f ? heard : 0.0f;
}

int SoundInterpreter::AttenuationFor(float volume) {
    // Volumes above full loudness are as loud as the card plays.
    if (!(volume > 0.0f)) return static_cast<int>(kAttenuationRange);
    const float attenuation = kAttenuationRange - std::pow(volume, kCurveExponent);
    return attenuation > 0.0f ? static_cast<int>(attenuation) : 0;
}

SoundHandle SoundInterpreter::CreateSound(const std::string& name, bool loop, float volume,
                                          const Vector2& position) {
    int attenuation = 0;
    // Volume 0 skips the distance model and the announcer and plays at attenuation 0, full
    // loudness.
    if (volume != 0.0f) {
        const std::optional<Vector2> main = finder_ ? finder_() : std::nullopt;
        attenuation = AttenuationFor(PositionalVolume(volume, position, main));
        if (announcer_) announcer_(position, volume);
    }
    return SoundHandle(device_->PlayPatch(name, loop, attenuation));
}

void SoundInterpreter::PlaySound(const std::string& name, bool loop, float volume, const Vector2& position) {
    CreateSound(name, loop, volume, position);
}

std::string SoundInterpreter::FirstSongName() {
    const std::vector<std::string>& songs = device_->Songs();
    return songs.empty() ? std::string() : songs.front();
}

std::unique_ptr<SoundInterpreter> StartSound(bool nosound, const std::string& reason) {
    std::unique_ptr<platform::AudioOutput> output;
    if (nosound) {
        Log::Message("Sound is off (%s)", reason.c_str());
    } else {
        std::string error;
        output = platform::OpenAudioOutput(error);
        if (!output) {
            Log::Message("Unable to initialize D3D sound!");
            Log::Message("Sound is off: %s", error.c_str());
        }
    }
    auto device = std::make_unique<AudioDevice>(std::move(output));
    device->ListSongs("DATA:Sound/Music/");
    device->LoadPatches("DATA:Sound/Patch/");
    return std::make_unique<SoundInterpreter>(std::move(device));
}

}  // namespace zubo
