#pragma once
// The sound card as the game uses it: patches (short sounds, each loaded
// once into as many voices as may sound at once), the songs found in the
// music folder, the sounds started and still sounding, and the playback
// frequency that follows the game speed. Without an output (the option
// "nosound", or no sound card) it still knows the songs but plays nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace zubo {

class AudioDevice {
public:
    // The most copies of one patch that may sound at once.
    static constexpr int kMaxPolyphony = 32;

    // A null output makes a silent device.
    explicit AudioDevice(std::unique_ptr<platform::AudioOutput> output);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Enabled() const { return output_ != nullptr; }

    // The songs of a folder (a logical path such as "DATA:Sound/Music/"):
    // every file whose name holds ".mp3" or ".ogg", named by what comes before.
    void ListSongs(const std::string& folder);
    // Reads every file of the folder as a patch file (only when enabled).
    void LoadPatches(const std::string& folder);
    // One patch file, by its real path; false when it gave no patch.
    bool LoadPatchFile(const std::string& path);

    void Update();

    void PlayMusic(const std::string& name, bool loop);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void SetMusicAmplitude(int amplitude);
    bool IsMusicAtEnd();
    bool IsSong(const std::string& name) const;
    const std::vector<std::string>& Songs() const { return songs_; }

    // Starts a patch; the result names the sound for StopPatch, 0 when
    // nothing started.
    std::uint32_t PlayPatch(const std::string& name, bool loop, int attenuation);
    // Stops the sound if it still holds its voice.
    void StopPatch(std::uint32_t sound);
    void SetFrequency(std::uint32_t hertz) { frequency_ = hertz; }
    std::uint32_t Frequency() const { return frequency_; }
    void StopAll();

    // What the tests look at.
    bool HasPatch(const std::string& name) const { return patches_.count(name) != 0; }
    int Voices(const std::string& name) const;
    // The voice a started sound holds, -1 when it holds none any more.
    int VoiceOf(std::uint32_t sound) const;
    std::size_t PlayingCount() const { return playing_.size(); }
    int MusicAmplitude() const { return amplitude_; }
    const std::string& CurrentSong() const { return currentSong_; }
    // The playback rate factor a patch starts with at the present frequency.
    float PitchFor(const std::string& name) const;
    platform::AudioOutput* Output() { return output_.get(); }

private:
    struct Patch {
        int rate = 0;
        std::vector<int> voices;          // output voices, one per copy
        std::vector<std::uint32_t> owner; // the sound each copy last started
    };
    struct Playing {
        std::uint32_t sound;
        Patch* patch;
        int copy;
    };

    std::unique_ptr<platform::AudioOutput> output_;
    std::map<std::string, Patch> patches_;
    std::vector<Playing> playing_;
    std::vector<std::string> songs_;
    std::map<std::string, std::string> songFiles_;  // name -> logical path
    std::set<std::string> brokenSongs_;  // could not be opened; never tried again
    std::string currentSong_;
    bool loop_ = false;
    int amplitude_ = 0;
    std::uint32_t frequency_ = 0;
    std::uint32_t nextSound_ = 1;
    // Which copy a full patch cuts off: a generator of its own, so that
    // sounds never shift the numbers the physics and the motions draw.
    std::minstd_rand stealing_{20061u};
};

}  // namespace zubo
