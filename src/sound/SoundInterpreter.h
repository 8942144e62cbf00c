#pragma once
// The game's sound: turns a sound's nominal volume and place in the world
// into how loud the card plays it, measured from the main character; lets
// the world hear sounds that happen in it; and passes music requests to the
// audio device.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sound/AudioDevice.h"
#include "sound/SoundInterface.h"

namespace zubo {

class SoundInterpreter : public SoundInterface {
public:
    // The volume model.
    static constexpr float kFullVolume = 100.0f;      // heard with no main character about
    static constexpr float kHearingRadius = 30.0f;    // no loss within it
    static constexpr float kLossPerUnit = 0.04f;      // beyond the radius
    static constexpr float kAttenuationRange = 4000.0f;  // hundredths of a decibel
    static constexpr float kCurveExponent = 1.80103f;    // 100 to it gives 4000

    // Where the main character stands, or nothing when the world has none.
    using MainCharacterFinder = std::function<std::optional<Vector2>()>;
    // Tells the world a sound started at a place with a volume.
    using Announcer = std::function<void(const Vector2& position, float volume)>;

    explicit SoundInterpreter(std::unique_ptr<AudioDevice> device);

    void SetMainCharacterFinder(MainCharacterFinder finder) { finder_ = std::move(finder); }
    void SetAnnouncer(Announcer announcer) { announcer_ = std::move(announcer); }

    // The volume left after the distance from the main character.
    static float PositionalVolume(float volume, const Vector2& position, const std::optional<Vector2>& main);
    // Hundredths of a decibel below full loudness for a volume of 0 to 100.
    static int AttenuationFor(float volume);

    void Update() override { device_->Update(); }
    void PlayMusic(const std::string& name, bool loop) override { device_->PlayMusic(name, loop); }
    void StopMusic() override { device_->StopMusic(); }
    void PauseMusic() override { device_->PauseMusic(); }
    void ResumeMusic() override { device_->ResumeMusic(); }
    void SetMusicVolume(int amplitude) override { device_->SetMusicAmplitude(amplitude); }
    bool IsMusicFinished() override { return device_->IsMusicAtEnd(); }
    std::string SongPlaying() override { return device_->IsMusicAtEnd() ? std::string() : device_->CurrentSong(); }
    bool IsSong(const std::string& name) override { return device_->IsSong(name); }
    void PlaySound(const std::string& name, bool loop, float volume, const Vector2& position) override;
    SoundHandle CreateSound(const std::string& name, bool loop, float volume, const Vector2& position) override;
    void StopPatch(std::uint32_t sound) override { device_->StopPatch(sound); }
    void SetFrequency(std::uint32_t hertz) override { device_->SetFrequency(hertz); }
    void StopAllSounds() override { device_->StopAll(); }
    std::string FirstSongName() override;

    AudioDevice& Device() { return *device_; }

private:
    MainCharacterFinder finder_;
    Announcer announcer_;
    std::unique_ptr<AudioDevice> device_;
};

// The sound of the game: on the system's sound card unless "nosound" is
// given or there is none, in which case it plays nothing (and says so once,
// calmly, naming the reason given). Songs are listed either way, so levels
// keep their build music.
std::unique_ptr<SoundInterpreter> StartSound(bool nosound, const std::string& reason = "nosound");

}  // namespace zubo
