// The sound layer on a card that records what it is asked: the volume
// model, the copies of a patch, the playback rate, handles, music and the
// silent device.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "FakeAudioOutput.h"
#include "SoundTestSupport.h"
#include "sound/AudioDevice.h"
#include "sound/SoundInterpreter.h"

namespace zubo {
namespace {

using testing_support::FakeAudioOutput;
using testing_support::LogRecorder;
using testing_support::SoundData;

// One call the sound layer made to the announcer: where a world sound was started and at what
// volume.
struct Announced {
    Vector2 position;
    float volume;
};

// Every device made here plays on a fake card whose record is the `card` member. The tests inspect
// that record directly, and some change it to stand in for a voice ending or a stream reaching its
// end.
class SoundTest : public ::testing::Test {
protected:
    std::unique_ptr<SoundInterpreter> MakeSound() {
        auto device = std::make_unique<AudioDevice>(std::make_unique<FakeAudioOutput>(card));
        device->ListSongs("DATA:Sound/Music/");
        device->LoadPatches("DATA:Sound/Patch/");
        auto sound = std::make_unique<SoundInterpreter>(std::move(device));
        // The finder reads `main` through `this` each time it is called, so setting or resetting
        // `main` after MakeSound still takes effect.
        sound->SetMainCharacterFinder([this] { return main; });
        // Every announcement is appended, so the list grows in call order.
        sound->SetAnnouncer([this](const Vector2& p, float v) { announced.push_back({p, v}); });
        return sound;
    }
    // The voice of the last sound started.
    const FakeAudioOutput::VoiceState& LastStarted() {
        // lastPlayed stays -1 until the first start, and at() would then throw, so this is only
        // called after a sound has been played.
        return card.voices.at(static_cast<std::size_t>(card.lastPlayed));
    }

    SoundData data;
    FakeAudioOutput::Shared card;
    std::optional<Vector2> main;
    std::vector<Announced> announced;
};

// The expected loudness, worked out apart from the code under test. Nothing is lost within 30
// units of the main character. Beyond that, 0.04 is lost per unit, never going below 0. For
// example, volume 50 at 530 is 500 beyond the radius, loses 20 and gives 30.
float Formula(float volume, float distance) {
    float d = distance - 30.0f;
    if (d < 0.0f) d = 0.0f;
    return std::max(0.0f, volume - 0.04f * d);
}

TEST_F(SoundTest, VolumeModelFollowsDistanceFromTheMainCharacter) {
    data.AddPatch("boom", 1);
    auto sound = MakeSound();
    main = Vector2(100.0f, 200.0f);
    struct Case {
        float volume;
        float distance;
        float heard;       // by the formula, worked out by hand
        // Worked for 98: 98 raised to 1.80103 is about 3857, and 4000 - 3857 = 143. For 100 the
        // power is about 4000, so full loudness gives 0.
        int attenuation;   // 4000 - heard^1.80103, at least 0
    } cases[] = {
        {100.0f, 0.0f, 100.0f, 0},       // at the main character: full loudness
        {100.0f, 30.0f, 100.0f, 0},      // the edge of the hearing radius
        {100.0f, 80.0f, 98.0f, 143},     // 50 beyond it
        {50.0f, 10.0f, 50.0f, 2852},     // within the radius only the volume counts
        {50.0f, 530.0f, 30.0f, 3543},    // 500 beyond: 20 lost
        {10.0f, 280.0f, 0.0f, 4000},     // 10 lost: nothing left, the full 40 dB
        {10.0f, 5000.0f, 0.0f, 4000},    // never below 0
        {150.0f, 0.0f, 150.0f, 0},       // louder than full is still full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " at " << c.distance);
        // The offset is the distance times (0.6, -0.8), and 0.6² + 0.8² = 1, so the point lies
        // exactly c.distance from the main character.
        const Vector2 at(100.0f + c.distance * 0.6f, 200.0f - c.distance * 0.8f);
        const float heard = SoundInterpreter::PositionalVolume(c.volume, at, main);
        EXPECT_NEAR(heard, Formula(c.volume, c.distance), 1e-3f);
        EXPECT_NEAR(heard, c.heard, 1e-3f);
        sound->PlaySound("boom", false, c.volume, at);
        // boom has a single copy, so every start lands on voice 0 and overwrites its attenuation.
        // Checking voice 0 after each start therefore sees the current case.
        EXPECT_NEAR(card.voices[0].attenuation, c.attenuation, 1);
    }
}

TEST_F(SoundTest, WithoutMainCharacterEverySoundIsHeardAtFullVolume) {
    data.AddPatch("boom", 1);
    auto sound = MakeSound();
    main.reset();
    for (float volume : {1.0f, 50.0f, 100.0f}) {
        // Without a main character, the heard volume is 100 for any volume and any distance.
        EXPECT_EQ(SoundInterpreter::PositionalVolume(volume, Vector2(5000.0f, 5000.0f), main), 100.0f);
        sound->PlaySound("boom", false, volume, Vector2(5000.0f, 5000.0f));
        EXPECT_EQ(card.voices[0].attenuation, 0);
    }
}

TEST_F(SoundTest, WorldSoundsAreAnnouncedAndInterfaceSoundsAreNot) {
    data.AddPatch("boom", 2);
    auto sound = MakeSound();
    main = Vector2(0.0f, 0.0f);
    // Volume 0: full loudness however far away, and the world hears nothing.
    sound->PlaySound("boom", false, 0.0f, Vector2(9000.0f, 0.0f));
    EXPECT_EQ(card.voices[0].attenuation, 0);
    EXPECT_TRUE(announced.empty());
    // Volume 40 at distance 5 is within the hearing radius, so it is announced with its position
    // and volume as given.
    SoundHandle handle = sound->CreateSound("boom", false, 40.0f, Vector2(3.0f, 4.0f));
    EXPECT_NE(handle.Sound(), 0u);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].position.x, 3.0f);
    EXPECT_EQ(announced[0].position.y, 4.0f);
    EXPECT_EQ(announced[0].volume, 40.0f);
}

// The fake card never ends a voice on its own, so once three looping starts hold the three copies,
// every later start must take one of them.
TEST_F(SoundTest, AFullPatchCutsOffOneOfItsCopiesAtRandom) {
    data.AddPatch("step", 3);
    auto sound = MakeSound();
    AudioDevice& device = sound->Device();
    ASSERT_EQ(device.Voices("step"), 3);
    std::set<int> first;
    std::vector<SoundHandle> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(sound->CreateSound("step", true, 0.0f, Vector2()));
        // VoiceOf maps a started sound to the copy it plays on.
        first.insert(device.VoiceOf(handles.back().Sound()));
    }
    EXPECT_EQ(first, (std::set<int>{0, 1, 2}));  // three free copies, three different ones
    // Every copy sounds: each further start takes one of the three.
    std::set<int> taken;
    for (int i = 0; i < 60; ++i) {
        SoundHandle extra = sound->CreateSound("step", true, 0.0f, Vector2());
        const int copy = device.VoiceOf(extra.Sound());
        ASSERT_GE(copy, 0);
        ASSERT_LT(copy, 3);
        taken.insert(copy);
        EXPECT_EQ(device.PlayingCount(), 3u);  // never more than the copies
    }
    // Over 60 starts, each of the three copies was taken at least once.
    EXPECT_EQ(taken.size(), 3u);  // not always the same one
    int starts = 0;
    for (const auto& v : card.voices) starts += v.starts;
    // Three first starts plus 60 extra make 63 starts in all, counted over every voice of the
    // card.
    EXPECT_EQ(starts, 63);
}

TEST_F(SoundTest, ACopyHeldByASoundIsNotReusedUntilTheUpdateLetsItGo) {
    data.AddPatch("chirp", 2);
    auto sound = MakeSound();
    AudioDevice& device = sound->Device();
    SoundHandle a = sound->CreateSound("chirp", false, 0.0f, Vector2());
    const int copyA = device.VoiceOf(a.Sound());
    // Marking the voice as not playing stands in for the sound reaching its end. The device has
    // not yet noticed this.
    card.voices[static_cast<std::size_t>(copyA)].playing = false;  // it has finished
    SoundHandle b = sound->CreateSound("chirp", false, 0.0f, Vector2());
    EXPECT_NE(device.VoiceOf(b.Sound()), copyA);  // still held: the other copy
    // Update finds the finished voice and drops a's hold on it, so the next start can have that
    // copy again.
    sound->Update();
    EXPECT_EQ(device.VoiceOf(a.Sound()), -1);  // dropped
    SoundHandle c = sound->CreateSound("chirp", false, 0.0f, Vector2());
    EXPECT_EQ(device.VoiceOf(c.Sound()), copyA);
}

TEST_F(SoundTest, StopPatchStopsOnlyASoundThatStillOwnsItsCopy) {
    data.AddPatch("hum", 1);
    auto sound = MakeSound();
    // The interface is set for this test and cleared at its end, before `sound` is destroyed.
    SetSoundInterface(sound.get());
    SoundHandle first = sound->CreateSound("hum", true, 0.0f, Vector2());
    SoundHandle second = sound->CreateSound("hum", true, 0.0f, Vector2());  // cuts off the first
    // first lost its only copy to second, so stopping first must leave that copy playing.
    first.StopPatch();
    EXPECT_TRUE(card.voices[0].playing);  // the second sound plays on
    second.StopPatch();
    EXPECT_FALSE(card.voices[0].playing);
    SetSoundInterface(nullptr);
}

TEST_F(SoundTest, StopAllStopsEverySoundStarted) {
    data.AddPatch("a", 2);
    data.AddPatch("b", 1);
    auto sound = MakeSound();
    sound->PlaySound("a", true, 0.0f, Vector2());
    sound->PlaySound("a", true, 0.0f, Vector2());
    sound->PlaySound("b", true, 0.0f, Vector2());
    sound->StopAllSounds();
    for (const auto& v : card.voices) EXPECT_FALSE(v.playing);
    EXPECT_EQ(sound->Device().PlayingCount(), 0u);
}

// The pitch is the requested frequency divided by the patch's own rate, and 0 means a pitch of 1.
// For example, 80000 Hz on the 22050 Hz patch gives about 3.628.
TEST_F(SoundTest, PlaybackRateFollowsTheFrequencyForEachGameSpeed) {
    data.AddPatch("fast", 1, 44100);
    data.AddPatch("low", 1, 22050);
    auto sound = MakeSound();
    struct Case {
        std::uint32_t hertz;
        const char* patch;
        float pitch;
    } cases[] = {
        {80000, "fast", 80000.0f / 44100.0f},  // fast game speed
        {30000, "fast", 30000.0f / 44100.0f},  // slow game speed
        {0, "fast", 1.0f},                     // normal: the file's own rate
        {80000, "low", 80000.0f / 22050.0f},
        {0, "low", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hertz << " Hz, " << c.patch);
        sound->SetFrequency(c.hertz);
        sound->PlaySound(c.patch, false, 0.0f, Vector2());
        EXPECT_NEAR(LastStarted().pitch, c.pitch, 1e-5f);
    }
}

// Only the known patch has a voice, so voices[0] is its copy. Its counters show that neither the
// failed start nor StopPatch reached the card.
TEST_F(SoundTest, AnUnknownPatchWarnsAndGivesAnEmptyHandle) {
    data.AddPatch("known", 1);
    auto sound = MakeSound();
    SetSoundInterface(sound.get());
    LogRecorder log;
    SoundHandle handle = sound->CreateSound("no_such_patch", false, 0.0f, Vector2());
    EXPECT_EQ(handle.Sound(), 0u);
    EXPECT_TRUE(log.Has("Warning: sound file: no_such_patch not found!"));
    handle.StopPatch();  // does nothing
    EXPECT_EQ(card.voices[0].starts, 0);
    EXPECT_EQ(card.voices[0].stops, 0);
    SetSoundInterface(nullptr);
}

// One WAV file backs every patch here.
TEST_F(SoundTest, PatchFilesReadPolyphonyAndRefuseDuplicatesAndNonsense) {
    data.Dir().Write("Sound/Wav/w.wav", testing_support::MakeWav(22050, 100));
    data.Dir().Write("Sound/Patch/1_none.lua", testing_support::PatchFile("none", "w.wav", 0));
    data.Dir().Write("Sound/Patch/2_five.lua", testing_support::PatchFile("five", "w.wav", 5));
    data.Dir().Write("Sound/Patch/3_twice.lua", testing_support::PatchFile("five", "w.wav", 2));
    data.Dir().Write("Sound/Patch/4_huge.lua", testing_support::PatchFile("huge", "w.wav", 1000000));
    data.Dir().Write("Sound/Patch/5_neg.lua", "Patch = { name = \"neg\", filepath = \"DATA:Sound/Wav/w.wav\", max_polyphony = -3 }");
    data.Dir().Write("Sound/Patch/6_nothing.lua", "Something = 1");
    data.Dir().Write("Sound/Patch/7_missing.lua", testing_support::PatchFile("missing", "nowhere.wav", 1));
    LogRecorder log;
    auto sound = MakeSound();
    AudioDevice& device = sound->Device();
    // A polyphony of 0 is logged and read as one copy, and so is -3.
    EXPECT_EQ(device.Voices("none"), 1);
    EXPECT_TRUE(log.Has("Patch none has no max_polyphony set!"));
    // The first file naming five keeps its five copies. The later file for the same name only logs
    // that it was loaded twice.
    EXPECT_EQ(device.Voices("five"), 5);
    EXPECT_TRUE(log.Has("Patch five loaded twice!"));
    // A million copies are capped at kMaxPolyphony.
    EXPECT_EQ(device.Voices("huge"), AudioDevice::kMaxPolyphony);
    EXPECT_EQ(device.Voices("neg"), 1);
    // A file that defines no Patch table is reported by its file name.
    EXPECT_TRUE(log.Contains("6_nothing.lua"));
    EXPECT_FALSE(device.HasPatch("missing"));
    EXPECT_TRUE(log.Has("Warning: Failed to load patch missing with filename DATA:Sound/Wav/nowhere.wav!"));
}

TEST_F(SoundTest, SongsAreTheMusicFilesByName) {
    data.Dir().Write("Sound/Music/Beta.ogg", "x");
    data.Dir().Write("Sound/Music/alpha.mp3", "x");
    data.Dir().Write("Sound/Music/notes.txt", "x");
    data.Dir().Write("Sound/Music/Folder.ogg/inside.ogg", "x");
    auto sound = MakeSound();
    // Only .ogg and .mp3 files count as songs, and a directory named Folder.ogg does not. The
    // names drop their extension and are ordered without regard to case: plain byte order would
    // put Beta before alpha.
    EXPECT_EQ(sound->Device().Songs(), (std::vector<std::string>{"alpha", "Beta"}));
    EXPECT_TRUE(sound->IsSong("Beta"));
    EXPECT_FALSE(sound->IsSong("notes"));
    EXPECT_FALSE(sound->IsSong("Folder"));
    // The first song name follows the same order.
    EXPECT_EQ(sound->FirstSongName(), "alpha");
}

// The fake card refuses any path containing "broken" and leaves its stream at its end. The second
// request for it must not add a second warning.
TEST_F(SoundTest, ADamagedSongIsSkippedWithOneWarningAndTheNextPlays) {
    data.Dir().Write("Sound/Music/broken.ogg", "x");
    data.Dir().Write("Sound/Music/good.ogg", "x");
    auto sound = MakeSound();
    LogRecorder log;
    sound->PlayMusic("broken", false);
    EXPECT_TRUE(sound->IsMusicFinished());  // a playlist moves on at once
    sound->PlayMusic("broken", false);
    std::size_t warnings = 0;
    for (const std::string& t : log.texts) warnings += t.find("broken.ogg") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
    sound->PlayMusic("good", false);
    EXPECT_FALSE(sound->IsMusicFinished());
    // The failed open never reached the list of streams that played, so the only entry is
    // good.ogg.
    ASSERT_EQ(card.streams.size(), 1u);
    EXPECT_NE(card.streams[0].find("good.ogg"), std::string::npos);
}

TEST_F(SoundTest, ADamagedSongIsOpenedOnceHoweverOftenThePlaylistDrawsIt) {
    data.Dir().Write("Sound/Music/broken.ogg", "x");
    data.Dir().Write("Sound/Music/good.ogg", "x");
    auto sound = MakeSound();
    // Five draws of good then broken. Each time broken must end good at once and leave no current
    // song.
    for (int draw = 0; draw < 5; ++draw) {
        SCOPED_TRACE(draw);
        // Asked for in the middle of another song, it still ends that one.
        sound->PlayMusic("good", false);
        ASSERT_FALSE(sound->IsMusicFinished());
        sound->PlayMusic("broken", false);
        EXPECT_TRUE(sound->IsMusicFinished());
        EXPECT_EQ(sound->Device().CurrentSong(), "");
    }
    std::size_t opens = 0;
    for (const std::string& path : card.opened) opens += path.find("broken.ogg") != std::string::npos;
    // The card was asked to open broken.ogg only once: later requests are refused without opening
    // it again.
    EXPECT_EQ(opens, 1u);
    EXPECT_EQ(card.streams.size(), 5u);  // the good one plays each time
}

TEST_F(SoundTest, ALoopingSongStartsAgainAndAnotherStaysAtItsEnd) {
    data.Dir().Write("Sound/Music/tune.ogg", "x");
    auto sound = MakeSound();
    sound->PlayMusic("tune", true);
    // Setting streamAtEnd stands in for the song reaching its end. For a looping song, Update
    // rewinds it, and the fake card records that as another stream.
    card.streamAtEnd = true;
    sound->Update();
    EXPECT_EQ(card.streams.size(), 2u);  // played again
    EXPECT_FALSE(sound->IsMusicFinished());
    // Starting the song without looping adds a third stream. At its end there is no rewind, so the
    // count stays at 3 and the music is reported finished.
    sound->PlayMusic("tune", false);
    card.streamAtEnd = true;
    sound->Update();
    EXPECT_EQ(card.streams.size(), 3u);
    EXPECT_TRUE(sound->IsMusicFinished());
}

TEST_F(SoundTest, MusicVolumeOutsideItsRangeIsRefused) {
    data.Dir().Write("Sound/Music/tune.ogg", "x");
    auto sound = MakeSound();
    sound->PlayMusic("tune", false);
    sound->SetMusicVolume(-2500);
    // The amplitude is negated into an attenuation, so -2500 becomes 2500.
    EXPECT_EQ(card.streamAttenuation, 2500);
    LogRecorder log;
    // Anything outside [-10000, 0] is logged and ignored, so the card keeps 2500 and the device
    // keeps -2500.
    for (int bad : {-10001, 1, 100}) {
        sound->SetMusicVolume(bad);
        EXPECT_TRUE(log.Has("Invalid amplitude " + std::to_string(bad) + ". Allowable amplitude is [-10000,0]"));
    }
    EXPECT_EQ(card.streamAttenuation, 2500);
    EXPECT_EQ(sound->Device().MusicAmplitude(), -2500);
    sound->PlayMusic("nothing", false);
    EXPECT_TRUE(log.Has("Music: nothing not found"));
}

TEST_F(SoundTest, NosoundKnowsTheSongsAndDoesNothingElse) {
    data.AddPatch("boom", 2);
    data.Dir().Write("Sound/Music/tune.ogg", "x");
    LogRecorder log;
    // StartSound(true) starts without sound. Songs are still listed, but no patch is loaded.
    auto sound = StartSound(true);
    EXPECT_FALSE(sound->Device().Enabled());
    EXPECT_TRUE(sound->IsSong("tune"));  // levels keep their build music
    EXPECT_FALSE(sound->Device().HasPatch("boom"));
    sound->PlayMusic("tune", true);
    sound->SetMusicVolume(-100);
    sound->SetFrequency(80000);
    SoundHandle h = sound->CreateSound("boom", true, 50.0f, Vector2());
    sound->PlaySound("unknown", false, 0.0f, Vector2());
    EXPECT_EQ(h.Sound(), 0u);
    h.StopPatch();
    sound->PauseMusic();
    sound->ResumeMusic();
    sound->StopAllSounds();
    sound->Update();
    // Music is never reported finished here, so a playlist does not keep drawing new songs.
    EXPECT_FALSE(sound->IsMusicFinished());  // playlists do not spin
    EXPECT_EQ(sound->Device().PlayingCount(), 0u);
    for (const std::string& t : log.texts) EXPECT_EQ(t.find("Warning"), std::string::npos) << t;
    // The only line logged in this test is the notice that sound is off.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Sound is off (nosound)"}));
}

}  // namespace
}  // namespace zubo
