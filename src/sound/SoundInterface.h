#pragma once
// What the game asks of sound: music by song name, sound patches at a place
// in the world, the playback frequency that follows the game speed. The
// sound interpreter on the audio device implements it (SoundInterpreter.h);
// the silent sound below stands in for it in tests that only need to know
// what was asked.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector2.h"

namespace zubo {

// A sound a script started: stopping it later is all a script can do. A
// handle whose sound has ended, or that names none, does nothing.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(std::uint32_t sound) : sound_(sound) {}
    void StopPatch();
    std::uint32_t Sound() const { return sound_; }

private:
    std::uint32_t sound_ = 0;
};

class SoundInterface {
public:
    virtual ~SoundInterface() = default;

    // Once per pass of the main loop.
    virtual void Update() {}
    virtual void PlayMusic(const std::string& name, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    // Amplitude in hundredths of a decibel, -10000 to 0.
    virtual void SetMusicVolume(int amplitude) = 0;
    virtual bool IsMusicFinished() = 0;
    // The song started last, while it has neither ended nor been stopped (a
    // paused song still counts); "" otherwise.
    virtual std::string SongPlaying() = 0;
    virtual bool IsSong(const std::string& name) = 0;
    // A patch without a handle; volume 0 marks a sound outside the world.
    virtual void PlaySound(const std::string& name, bool loop, float volume, const Vector2& position) = 0;
    // The same, with a handle to stop it by.
    virtual SoundHandle CreateSound(const std::string& name, bool loop, float volume, const Vector2& position) = 0;
    // Stops the sound a handle names (nothing when it has ended).
    virtual void StopPatch(std::uint32_t sound) = 0;
    // For sounds started afterwards; 0 means each sound's own rate.
    virtual void SetFrequency(std::uint32_t hertz) = 0;
    virtual void StopAllSounds() = 0;
    // The first song of the song list, "" when there are no songs.
    virtual std::string FirstSongName() = 0;
};

// Plays nothing and remembers what it was asked, so that the game runs the
// same without a device. It knows the songs it is given.
class SilentSound : public SoundInterface {
public:
    explicit SilentSound(std::vector<std::string> songs = {}) : songs_(std::move(songs)) {}

    void PlayMusic(const std::string& name, bool loop) override;
    void StopMusic() override { musicPlaying_ = false; }
    void PauseMusic() override { musicPaused_ = true; }
    void ResumeMusic() override { musicPaused_ = false; }
    void SetMusicVolume(int amplitude) override;
    // Nothing plays, so nothing finishes: the playlists do not spin.
    bool IsMusicFinished() override { return false; }
    std::string SongPlaying() override { return musicPlaying_ ? currentSong_ : std::string(); }
    bool IsSong(const std::string& name) override;
    void PlaySound(const std::string& name, bool, float, const Vector2&) override { lastSound_ = name; }
    // Nothing plays, so a handle names no sound.
    SoundHandle CreateSound(const std::string& name, bool, float, const Vector2&) override {
        lastSound_ = name;
        return SoundHandle();
    }
    void StopPatch(std::uint32_t) override {}
    void SetFrequency(std::uint32_t hertz) override { frequency_ = hertz; }
    void StopAllSounds() override { ++stopAllCount_; }
    std::string FirstSongName() override { return songs_.empty() ? std::string() : songs_.front(); }

    const std::string& CurrentSong() const { return currentSong_; }
    // How many times a song was started.
    int MusicStarts() const { return musicStarts_; }
    bool MusicPlaying() const { return musicPlaying_; }
    bool MusicPaused() const { return musicPaused_; }
    int MusicVolume() const { return musicVolume_; }
    std::uint32_t Frequency() const { return frequency_; }
    const std::string& LastSound() const { return lastSound_; }
    int StopAllCount() const { return stopAllCount_; }

private:
    std::vector<std::string> songs_;
    std::string currentSong_;
    std::string lastSound_;
    int musicStarts_ = 0;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    int musicVolume_ = 0;
    std::uint32_t frequency_ = 0;
    int stopAllCount_ = 0;
};

// The sound of row "Sound Interpreter"; none before it starts.
SoundInterface* GetSoundInterface();
void SetSoundInterface(SoundInterface* sound);

}  // namespace zubo
