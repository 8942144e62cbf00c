// The sound layer on a real OpenAL device (the null driver: no sound card
// needed): patches and their copies, songs that end, and files that are not
// what they claim to be.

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

// Builds on the real-device fixture, whose MakeSound moves the opened output into the new device,
// so each test calls MakeSound at most once; a second call would get an empty output.
class OpenALTest : public testing_support::RealAudioTest {
protected:
    // The song file takes the fixture's extension.
    void AddSong(const std::string& name, const std::string& fixture) {
        // The substring starts at the last dot and keeps it, so AddSong("vorbis", "short.ogg")
        // writes Sound/Music/vorbis.ogg. The fixture name must contain a dot: without one, rfind
        // gives npos and substr throws.
        const std::string extension = fixture.substr(fixture.rfind('.'));
        data.Dir().Write("Sound/Music/" + name + extension, ReadFile(kSoundFixtures + fixture));
    }
};

// Each file must fail to decode with a non-empty reason and leave no samples behind.
TEST_F(OpenALTest, BadSoundFilesGiveAReasonAndNoSamples) {
    const std::string wav = MakeWav(22050, 2000);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "RIFF? no, just words in a file\n"},
        {"header cut short", wav.substr(0, 20)},
        {"header and no samples", wav.substr(0, 44)},
        {"ogg headers only", ReadFile(kSoundFixtures + "cut_header.ogg")},
        {"zeros", std::string(5000, '\0')},
    };
    // Every case is written over the same bad.wav, so each decode sees only that case's bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Write returns the full path of the file it wrote, which is what the decoder opens.
        const std::string path = data.Dir().Write("bad.wav", c.bytes);
        platform::DecodedSound sound;
        std::string error;
        EXPECT_FALSE(platform::DecodeSoundFile(path, sound, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(sound.samples.empty());
    }
    platform::DecodedSound sound;
    std::string error;
    // A file that does not exist fails like a damaged one. Only the result is checked here.
    EXPECT_FALSE(platform::DecodeSoundFile(data.Dir() / "missing.wav", sound, error));
    // A file cut in its samples keeps those it has.
    const std::string cut = data.Dir().Write("cut.wav", wav.substr(0, 44 + 1000));
    // There are 1000 bytes after the 44-byte header, which make 500 samples of two bytes each.
    // This shows that a file cut inside its samples keeps the whole ones and its header values.
    ASSERT_TRUE(platform::DecodeSoundFile(cut, sound, error)) << error;
    EXPECT_EQ(sound.samples.size(), 500u);
    EXPECT_EQ(sound.rate, 22050);
    EXPECT_EQ(sound.channels, 1);
}

// A good patch loads beside three broken ones, so one bad file does not stop the others. Each
// broken one is left out, logs a warning with its DATA: path, and gives an empty handle.
TEST_F(OpenALTest, BrokenPatchesAreLeftOutWithAWarningNamingTheFile) {
    data.AddPatch("good", 2);
    const char* broken[] = {"empty", "text", "cut"};
    data.Dir().Write("Sound/Wav/empty.wav", "");
    data.Dir().Write("Sound/Wav/text.wav", "not sound at all");
    // Thirty bytes end inside the format header, before the data chunk begins.
    data.Dir().Write("Sound/Wav/cut.wav", MakeWav(44100, 100).substr(0, 30));
    for (const char* name : broken)
        data.Dir().Write(std::string("Sound/Patch/") + name + ".lua", PatchFile(name, std::string(name) + ".wav", 1));
    LogRecorder log;
    auto sound = MakeSound();
    ASSERT_TRUE(sound->Device().Enabled());
    EXPECT_EQ(sound->Device().Voices("good"), 2);
    for (const char* name : broken) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sound->Device().HasPatch(name));
        EXPECT_TRUE(log.Has(std::string("Warning: Failed to load patch ") + name + " with filename DATA:Sound/Wav/" +
                            name + ".wav!"));
        // A Sound() of 0 is the empty handle of a patch that is not there.
        EXPECT_EQ(sound->CreateSound(name, false, 0.0f, Vector2()).Sound(), 0u);
    }
}

// The patch holds 22050 samples at 22050 Hz, one second, and is started looping, so all of its
// copies are still sounding when they are counted.
TEST_F(OpenALTest, TheFourthStartOfAThreeCopyPatchCutsOneOff) {
    data.AddPatch("hum", 3, 22050, 22050);
    auto sound = MakeSound();
    AudioDevice& device = sound->Device();
    std::vector<std::uint32_t> sounds;
    // The fourth start finds all three copies busy and takes one of them from an earlier sound.
    for (int i = 0; i < 4; ++i) sounds.push_back(sound->CreateSound("hum", true, 0.0f, Vector2()).Sound());
    sound->Update();
    EXPECT_EQ(device.PlayingCount(), 3u);
    int cut = 0;
    // VoiceOf is negative for a sound that no longer holds a copy, so this counts the sounds that
    // were cut off.
    for (int i = 0; i < 3; ++i) cut += device.VoiceOf(sounds[static_cast<std::size_t>(i)]) < 0;
    EXPECT_EQ(cut, 1);  // exactly one of the first three lost its copy
    EXPECT_GE(device.VoiceOf(sounds[3]), 0);
    // Copies 0 to 2 on the output are hum's three copies, because hum is the only patch loaded.
    for (int copy = 0; copy < 3; ++copy) EXPECT_TRUE(device.Output()->IsVoicePlaying(copy));
    sound->StopAllSounds();
    for (int copy = 0; copy < 3; ++copy) EXPECT_FALSE(device.Output()->IsVoicePlaying(copy));
}

TEST_F(OpenALTest, ASoundThatEndsLeavesThePlayingList) {
    // The patch is 441 samples at 22050 Hz, which is 20 ms.
    data.AddPatch("tick", 1, 22050, 441);  // 20 ms
    auto sound = MakeSound();
    sound->PlaySound("tick", false, 0.0f, Vector2());
    bool ended = false;
    // The loop polls every 10 ms for at most 500 rounds, about five seconds. Update is what drops
    // a finished sound from the playing list.
    for (int i = 0; i < 500 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sound->Update();
        ended = sound->Device().PlayingCount() == 0;
    }
    EXPECT_TRUE(ended);
}

// Each song is given the fixture's container so that both decoders are covered. After WaitForEnd,
// one more Update checks that an ended song does not start again.
TEST_F(OpenALTest, ASongPlaysToItsEndAndReportsFinished) {
    AddSong("vorbis", "short.ogg");
    AddSong("mpeg", "short.mp3");
    auto sound = MakeSound();
    for (const char* song : {"vorbis", "mpeg"}) {
        SCOPED_TRACE(song);
        sound->PlayMusic(song, false);
        EXPECT_EQ(sound->Device().CurrentSong(), song);
        EXPECT_FALSE(sound->IsMusicFinished());
        EXPECT_TRUE(WaitForEnd(*sound));
        sound->Update();
        EXPECT_TRUE(sound->IsMusicFinished());  // it stays at its end
    }
}

// A looping song is rewound at its end, so no Update in the loop may report it finished.
TEST_F(OpenALTest, ALoopingSongNeverReportsFinished) {
    AddSong("short", "short.ogg");
    auto sound = MakeSound();
    sound->PlayMusic("short", true);
    // Three times its length.
    for (int i = 0; i < 120; ++i) {
        sound->Update();
        // The message gives the time elapsed, as i rounds of 10 ms.
        ASSERT_FALSE(sound->IsMusicFinished()) << "after " << i * 10 << " ms";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The three songs that cannot be opened at all are refused on the spot. Each logs a warning naming
// its file and is reported finished at once. The one cut in its data still plays until it ends.
TEST_F(OpenALTest, ADamagedSongIsSkippedAndTheNextOnePlays) {
    AddSong("a_empty", "empty.ogg");
    AddSong("b_text", "text.ogg");
    AddSong("c_headers", "cut_header.ogg");
    AddSong("d_half", "cut_data.ogg");
    AddSong("e_good", "short.ogg");
    auto sound = MakeSound();
    LogRecorder log;
    for (const char* bad : {"a_empty", "b_text", "c_headers"}) {
        SCOPED_TRACE(bad);
        sound->PlayMusic(bad, false);
        EXPECT_TRUE(log.Contains(std::string(bad) + ".ogg"));
        EXPECT_TRUE(sound->IsMusicFinished());  // the playlist goes on at once
    }
    // A song cut in its middle plays what it has and ends.
    sound->PlayMusic("d_half", false);
    EXPECT_TRUE(WaitForEnd(*sound));
    sound->PlayMusic("e_good", false);
    EXPECT_FALSE(sound->IsMusicFinished());
    EXPECT_EQ(sound->Device().CurrentSong(), "e_good");
    EXPECT_TRUE(WaitForEnd(*sound));
}

// Three rounds of good then bad. Each time the bad song has to stop the good one, leave no current
// song, and stay finished after an Update.
TEST_F(OpenALTest, ADamagedSongAskedForAgainStillEndsTheSongBefore) {
    AddSong("bad", "cut_header.ogg");
    AddSong("good", "short.ogg");
    auto sound = MakeSound();
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        sound->PlayMusic("good", false);
        ASSERT_FALSE(sound->IsMusicFinished());
        sound->PlayMusic("bad", false);
        EXPECT_TRUE(sound->IsMusicFinished());
        EXPECT_EQ(sound->Device().CurrentSong(), "");
        sound->Update();
        EXPECT_TRUE(sound->IsMusicFinished());
    }
}

// While paused, Update must never report the song finished. After ResumeMusic it runs to its end.
TEST_F(OpenALTest, PausedMusicDoesNotFinish) {
    AddSong("short", "short.ogg");
    auto sound = MakeSound();
    sound->PlayMusic("short", false);
    sound->PauseMusic();
    for (int i = 0; i < 60; ++i) {
        sound->Update();
        ASSERT_FALSE(sound->IsMusicFinished());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    sound->ResumeMusic();
    EXPECT_TRUE(WaitForEnd(*sound));
}

// The game's own sounds: every patch file loads, without a word in the log,
// and the patches the game plays by name are there.
TEST(ShippedSound, EveryPatchAndSongLoadsQuietly) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    // DATA: is pointed at the game's own data directory. The previous aliases are saved here and
    // put back at the end of the test.
    PathAliases aliases;
    aliases.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
    PathAliases* saved = GetPathAliases();
    SetPathAliases(&aliases);
    {
        LogRecorder log;
        // StartSound(false) starts the sound system with sound enabled, so patches and songs are
        // really loaded.
        auto sound = StartSound(false);
        if (!sound->Device().Enabled()) GTEST_SKIP() << "no OpenAL device";
        // Loading every patch and song must not have logged a single warning.
        for (const std::string& t : log.texts) EXPECT_EQ(t.find("Warning"), std::string::npos) << t;
        for (const char* patch : {"gui_mouseover", "gui_click", "level_complete", "walk_step", "land",
                                  "eat_chomp", "thwack_hit", "mood_happy", "mood_scared", "mood_angry"})
            EXPECT_TRUE(sound->Device().HasPatch(patch)) << patch;
        EXPECT_GE(sound->Device().Songs().size(), 3u);
        EXPECT_EQ(sound->FirstSongName(), "Amble");  // the main menu's song
        // Each song is started looping, in turn. Every one must become the current song and open
        // without a warning.
        for (const std::string& song : sound->Device().Songs()) {
            sound->PlayMusic(song, true);
            EXPECT_EQ(sound->Device().CurrentSong(), song);
            EXPECT_FALSE(sound->IsMusicFinished());
        }
        for (const std::string& t : log.texts) EXPECT_EQ(t.find("Warning"), std::string::npos) << t;
    }
    SetPathAliases(saved);
}

}  // namespace
}  // namespace zubo
