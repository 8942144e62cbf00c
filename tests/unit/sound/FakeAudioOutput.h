#pragma once
// A sound card that plays nothing but remembers every call: voices sound
// until the test ends them, so what the sound layer chose can be read back.

#include <map>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

namespace zubo::testing_support {

class FakeAudioOutput : public platform::AudioOutput {
public:
    struct VoiceState {
        int buffer = -1;
        bool playing = false;
        bool loop = false;
        int attenuation = -1;
        float pitch = 0.0f;
        int starts = 0;
        int stops = 0;
    };
    struct Shared {
        std::vector<platform::DecodedSound> buffers;
        std::vector<VoiceState> voices;
        std::vector<std::string> streams;
        // Every file the card was asked to open as a stream, played or not.
        std::vector<std::string> opened;
        bool streamAtEnd = true;
        bool streamPaused = false;
        int streamAttenuation = 0;
        int maxVoices = 1000;
        int lastPlayed = -1;
    };

    explicit FakeAudioOutput(Shared& shared) : s_(shared) {}

    int CreateBuffer(const platform::DecodedSound& sound) override {
        s_.buffers.push_back(sound);
        return static_cast<int>(s_.buffers.size()) - 1;
    }
    int CreateVoice(int buffer) override {
        if (static_cast<int>(s_.voices.size()) >= s_.maxVoices) return -1;
        VoiceState v;
        v.buffer = buffer;
        s_.voices.push_back(v);
        return static_cast<int>(s_.voices.size()) - 1;
    }
    void PlayVoice(int voice, bool loop, int attenuation, float pitch) override {
        VoiceState& v = s_.voices.at(static_cast<std::size_t>(voice));
        v.playing = true;
        v.loop = loop;
        v.attenuation = attenuation;
        v.pitch = pitch;
        ++v.starts;
        s_.lastPlayed = voice;
    }
    void StopVoice(int voice) override {
        VoiceState& v = s_.voices.at(static_cast<std::size_t>(voice));
        v.playing = false;
        ++v.stops;
    }
    bool IsVoicePlaying(int voice) override { return s_.voices.at(static_cast<std::size_t>(voice)).playing; }

    bool PlayStream(const std::string& path, std::string& error) override {
        s_.opened.push_back(path);
        if (path.find("broken") != std::string::npos) {
            // As on the real card, the song before is let go all the same.
            s_.streamAtEnd = true;
            error = "not sound";
            return false;
        }
        s_.streams.push_back(path);
        s_.streamAtEnd = false;
        return true;
    }
    void StopStream() override {}
    void CloseStream() override { s_.streamAtEnd = true; }
    void PauseStream() override { s_.streamPaused = true; }
    void ResumeStream() override { s_.streamPaused = false; }
    void SetStreamAttenuation(int attenuation) override { s_.streamAttenuation = attenuation; }
    bool StreamAtEnd() override { return s_.streamAtEnd; }
    void RewindStream() override {
        s_.streams.push_back(s_.streams.empty() ? std::string() : s_.streams.back());
        s_.streamAtEnd = false;
    }
    void Update() override {}

private:
    Shared& s_;
};

}  // namespace zubo::testing_support
