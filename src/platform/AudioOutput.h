#pragma once
// The sound card as the game's sound layer sees it: buffers of decoded
// samples, voices that play a buffer (several voices may share one), and one
// streamed song. Loudness is given as an attenuation in hundredths of a
// decibel (0 loudest), the playback rate as a pitch factor (1 = the file's
// own rate).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zubo::platform {

struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved frames
};

// Reads a whole sound file (WAV and whatever else the decoder knows) into
// 16-bit samples. False, with the reason, when the file is missing, empty,
// cut short before its first sample, or not sound at all.
bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error);

// The most samples a decoded sound may hold (mono frames): a patch is a short
// sound, and a file claiming hours of samples is refused.
constexpr std::size_t kMaxDecodedSamples = 44100u * 2u * 120u;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A buffer holding the samples; -1 when it cannot be made.
    virtual int CreateBuffer(const DecodedSound& sound) = 0;
    // A voice that plays the buffer; -1 when the card has no more voices.
    virtual int CreateVoice(int buffer) = 0;
    // Starts the voice from the beginning.
    virtual void PlayVoice(int voice, bool loop, int attenuation, float pitch) = 0;
    // Stops the voice and rewinds it.
    virtual void StopVoice(int voice) = 0;
    virtual bool IsVoicePlaying(int voice) = 0;

    // Opens a song file and starts streaming it from its beginning, in place
    // of the song before; false with the reason when it cannot be decoded.
    virtual bool PlayStream(const std::string& path, std::string& error) = 0;
    virtual void StopStream() = 0;
    // Lets the song file go: no song is loaded afterwards.
    virtual void CloseStream() = 0;
    virtual void PauseStream() = 0;
    virtual void ResumeStream() = 0;
    virtual void SetStreamAttenuation(int attenuation) = 0;
    // The song has been heard to its end (or none is loaded).
    virtual bool StreamAtEnd() = 0;
    // Plays the song again from its beginning.
    virtual void RewindStream() = 0;

    // Once per pass of the main loop: keeps the streamed song fed.
    virtual void Update() = 0;
};

// The system's default sound device; null, with the reason, when there is none.
std::unique_ptr<AudioOutput> OpenAudioOutput(std::string& error);

}  // namespace zubo::platform
