// Sound files damaged in ways a download or a careless editor leaves them:
// headers that lie about the format or the length, songs with rubbish in
// their middle. Each gives a warning naming the file and a silent patch, or
// a song that ends, never a crash or a hang.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "RealAudioTest.h"
#include "SoundTestSupport.h"
#include "sound/AudioDevice.h"
#include "sound/SoundInterpreter.h"

namespace zubo {
namespace {

using testing_support::LogRecorder;
using testing_support::MakeWav;
using testing_support::PatchFile;
using testing_support::ReadFile;
using testing_support::SoundData;

using testing_support::kSoundFixtures;

// The WAV header of MakeWav: "RIFF" size "WAVE" "fmt " 16, then the format
// (tag at 20, channels at 22, rate at 24, bits at 34), "data" at 36 and the
// data size at 40; samples from 44.
std::string Patched(std::string bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

// Rubbish of a fixed pattern written over the middle third of the bytes.
std::string Scrambled(std::string bytes) {
    std::uint32_t x = 12345;
    for (std::size_t i = bytes.size() / 3; i < 2 * bytes.size() / 3; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 16);
    }
    return bytes;
}

class DamagedSound : public testing_support::RealAudioTest {
};

TEST_F(DamagedSound, WavHeadersThatLieGiveSilentPatchesOrWhatSamplesThereAre) {
    const std::string wav = MakeWav(22050, 2000);
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;              // some samples can be trusted
        std::size_t samples;     // how many, when it loads
    };
    const Case cases[] = {
        {"no_channels", Patched(wav, 22, 0, 2), false, 0},
        {"huge_rate", Patched(wav, 24, 0xFFFFFFFFu, 4), false, 0},
        {"no_rate", Patched(wav, 24, 0, 4), false, 0},
        {"odd_format", Patched(wav, 20, 0x7777, 2), false, 0},
        // Seven bits a sample, one byte a frame: read as 8-bit samples, one
        // per byte of the data, noise but no harm.
        {"odd_bits", Patched(Patched(wav, 34, 7, 2), 32, 1, 2), true, 4000},
        {"no_fmt", Patched(wav, 12, 0x20202020u, 4), false, 0},
        // A data size far beyond the file: the samples that are there.
        {"long_data", Patched(wav, 40, 0xFFFFFFF0u, 4), true, 2000},
        {"long_riff", Patched(wav, 4, 0xFFFFFFF0u, 4), true, 2000},
        // Cut in the middle of one sample: the whole ones.
        {"half_sample", wav.substr(0, 44 + 2 * 700 + 1), true, 700},
    };
    for (const Case& c : cases) {
        data.Dir().Write(std::string("Sound/Wav/") + c.name + ".wav", c.bytes);
        data.Dir().Write(std::string("Sound/Patch/") + c.name + ".lua", PatchFile(c.name, std::string(c.name) + ".wav", 2));
    }
    LogRecorder log;
    auto sound = MakeSound();
    ASSERT_TRUE(sound->Device().Enabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = data.Dir() / (std::string("Sound/Wav/") + c.name + ".wav");
        platform::DecodedSound decoded;
        std::string error;
        EXPECT_EQ(platform::DecodeSoundFile(path, decoded, error), c.loads) << error;
        EXPECT_EQ(decoded.samples.size(), c.samples);
        EXPECT_EQ(sound->Device().HasPatch(c.name), c.loads);
        const std::string warning = std::string("Warning: Failed to load patch ") + c.name +
                                    " with filename DATA:Sound/Wav/" + c.name + ".wav!";
        EXPECT_EQ(log.Has(warning), !c.loads);
        // Playing it is silent at worst.
        SoundHandle handle = sound->CreateSound(c.name, false, 0.0f, Vector2());
        EXPECT_EQ(handle.Sound() != 0, c.loads);
        handle.StopPatch();
    }
    sound->Update();
}

TEST_F(DamagedSound, SongsWithRubbishInThemAreSkippedOrEndAndTheNextPlays) {
    const std::string ogg = ReadFile(kSoundFixtures + "short.ogg");
    const std::string mp3 = ReadFile(kSoundFixtures + "short.mp3");
    struct Case {
        const char* file;
        std::string bytes;
        bool refused;  // nothing in it can be played: skipped with a warning
    };
    const Case cases[] = {
        {"a_text.mp3", "ID3 and then nothing but words in this file\n", true},
        {"b_empty.mp3", "", true},
        {"c_zeros.mp3", std::string(4096, '\0'), true},
        {"d_cut.mp3", mp3.substr(0, mp3.size() / 2), false},
        {"e_scrambled.mp3", Scrambled(mp3), false},
        {"f_scrambled.ogg", Scrambled(ogg), false},
        {"g_ogg_named_mp3.mp3", ogg, false},
    };
    for (const Case& c : cases) data.Dir().Write(std::string("Sound/Music/") + c.file, c.bytes);
    data.Dir().Write("Sound/Music/z_good.ogg", ogg);
    auto sound = MakeSound();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        ASSERT_TRUE(sound->IsSong(name));
        LogRecorder log;
        sound->PlayMusic(name, false);
        if (c.refused) {
            EXPECT_TRUE(log.Contains(c.file));
            EXPECT_TRUE(sound->IsMusicFinished());
        } else {
            EXPECT_TRUE(WaitForEnd(*sound));
        }
        // The playlist goes on: the next song plays.
        sound->PlayMusic("z_good", false);
        EXPECT_EQ(sound->Device().CurrentSong(), "z_good");
        EXPECT_FALSE(sound->IsMusicFinished());
        sound->StopMusic();
    }
}

}  // namespace
}  // namespace zubo
