#pragma once
// A scratch "DATA:" folder with sound files for the sound tests, and a
// writer of small WAV files.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "data/PathAliases.h"

namespace zubo::testing_support {

// The sound files the sound tests read.
inline const std::string kSoundFixtures = std::string(ZUBO_FIXTURES_DIR) + "/sound/";

// A mono 16-bit PCM WAV file of a sine tone.
inline std::string MakeWav(int rate, int frames, int channels = 1) {
    std::string body;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.05));
        for (int c = 0; c < channels; ++c) {
            body.push_back(static_cast<char>(v & 0xff));
            body.push_back(static_cast<char>((v >> 8) & 0xff));
        }
    }
    auto u32 = [](std::uint32_t x) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((x >> (8 * i)) & 0xff);
        return s;
    };
    auto u16 = [](std::uint16_t x) {
        std::string s(2, '\0');
        s[0] = static_cast<char>(x & 0xff);
        s[1] = static_cast<char>(x >> 8);
        return s;
    };
    const auto ch = static_cast<std::uint16_t>(channels);
    std::string fmt = u16(1) + u16(ch) + u32(static_cast<std::uint32_t>(rate)) +
                      u32(static_cast<std::uint32_t>(rate * 2 * channels)) + u16(static_cast<std::uint16_t>(2 * ch)) +
                      u16(16);
    std::string riff = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" +
                       u32(static_cast<std::uint32_t>(body.size())) + body;
    return "RIFF" + u32(static_cast<std::uint32_t>(riff.size())) + riff;
}

inline std::string PatchFile(const std::string& name, const std::string& wav, int polyphony) {
    std::string text = "Patch = { name = \"" + name + "\", filepath = \"DATA:Sound/Wav/" + wav + "\"";
    if (polyphony > 0) text += ", max_polyphony = " + std::to_string(polyphony);
    return text + " }\n";
}

// "DATA:" pointing at a scratch folder for the life of the object.
class SoundData {
public:
    SoundData() {
        aliases_.AddRealDirectory("DATA", dir_.Path() + "/");
        saved_ = GetPathAliases();
        SetPathAliases(&aliases_);
    }
    ~SoundData() { SetPathAliases(saved_); }

    // A patch with a WAV of its own (rate and length given).
    void AddPatch(const std::string& name, int polyphony, int rate = 44100, int frames = 4410) {
        dir_.Write("Sound/Wav/" + name + ".wav", MakeWav(rate, frames));
        dir_.Write("Sound/Patch/" + name + ".lua", PatchFile(name, name + ".wav", polyphony));
    }
    const ScratchDirectory& Dir() const { return dir_; }

private:
    ScratchDirectory dir_;
    PathAliases aliases_;
    PathAliases* saved_ = nullptr;
};

}  // namespace zubo::testing_support
