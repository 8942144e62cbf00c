// The sound card through OpenAL Soft, with files decoded by libsndfile.
// Every voice is an OpenAL source placed at the listener, so OpenAL adds no
// loudness or panning of its own: the game's attenuation is the whole gain.

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/AudioOutput.h"

namespace zubo::platform {
namespace {

// Hundredths of a decibel below full loudness to an OpenAL gain; 10000 and
// beyond is silence, as on the cards the game was made for.
float GainFromAttenuation(int attenuation) {
    if (attenuation <= 0) return 1.0f;
    if (attenuation >= 10000) return 0.0f;
    return std::pow(10.0f, -static_cast<float>(attenuation) / 2000.0f);
}

// OpenAL Soft takes pitches up to 255; a rate of 0 or below cannot play.
float UsablePitch(float pitch) {
    if (!(pitch > 0.0f)) return 1.0f;
    return std::min(pitch, 64.0f);
}

ALenum FormatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Reads up to `frames` frames as 16-bit samples, mixing more than two
// channels down to one. Returns the frames read.
sf_count_t ReadFrames(SNDFILE* file, int channels, std::vector<std::int16_t>& out, sf_count_t frames,
                      std::vector<std::int16_t>& scratch) {
    if (channels <= 2) {
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(frames) * channels);
        const sf_count_t got = sf_readf_short(file, out.data() + at, frames);
        out.resize(at + static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * channels);
        return std::max<sf_count_t>(got, 0);
    }
    scratch.resize(static_cast<std::size_t>(frames) * channels);
    const sf_count_t got = std::max<sf_count_t>(sf_readf_short(file, scratch.data(), frames), 0);
    for (sf_count_t f = 0; f < got; ++f) {
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += scratch[static_cast<std::size_t>(f * channels + c)];
        out.push_back(static_cast<std::int16_t>(sum / channels));
    }
    return got;
}

int OutputChannels(int channels) { return channels == 2 ? 2 : 1; }

class OpenALOutput : public AudioOutput {
public:
    OpenALOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alGenSources(1, &music_);
        if (alGetError() != AL_NO_ERROR) music_ = 0;
        PlaceAtListener(music_);
        if (music_) alGenBuffers(kStreamBuffers, streamBuffers_);
    }

    ~OpenALOutput() override {
        CloseStream();
        if (music_) {
            alDeleteSources(1, &music_);
            alDeleteBuffers(kStreamBuffers, streamBuffers_);
        }
        if (!voices_.empty()) {
            std::vector<ALuint> sources;
            for (const Voice& v : voices_) sources.push_back(v.source);
            for (ALuint s : sources) alSourceStop(s);
            alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        }
        if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    int CreateBuffer(const DecodedSound& sound) override {
        if (sound.samples.empty() || sound.rate <= 0) return -1;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return -1;
        alBufferData(buffer, FormatFor(sound.channels), sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return -1;
        }
        buffers_.push_back(buffer);
        return static_cast<int>(buffers_.size()) - 1;
    }

    int CreateVoice(int buffer) override {
        if (buffer < 0 || buffer >= static_cast<int>(buffers_.size())) return -1;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return -1;
        PlaceAtListener(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<std::size_t>(buffer)]));
        voices_.push_back({source});
        return static_cast<int>(voices_.size()) - 1;
    }

    void PlayVoice(int voice, bool loop, int attenuation, float pitch) override {
        const ALuint s = Source(voice);
        if (!s) return;
        alSourceStop(s);
        alSourceRewind(s);
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(s, AL_GAIN, GainFromAttenuation(attenuation));
        alSourcef(s, AL_PITCH, UsablePitch(pitch));
        alSourcePlay(s);
    }

    void StopVoice(int voice) override {
        const ALuint s = Source(voice);
        if (!s) return;
        alSourceStop(s);
        alSourceRewind(s);
    }

    bool IsVoicePlaying(int voice) override {
        const ALuint s = Source(voice);
        if (!s) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(s, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    bool PlayStream(const std::string& path, std::string& error) override {
        CloseStream();
        if (!music_) {
            error = "no voice left for music";
            return false;
        }
        SF_INFO info;
        std::memset(&info, 0, sizeof info);
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file) {
            error = sf_strerror(nullptr);
            return false;
        }
        if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
            sf_close(file);
            error = "no sound in it";
            return false;
        }
        file_ = file;
        path_ = path;
        channels_ = info.channels;
        rate_ = info.samplerate;
        decoded_ = false;
        paused_ = false;
        // Fill the queue; a song with no readable samples at all is refused.
        int queued = 0;
        for (ALuint buffer : streamBuffers_) {
            if (!Fill(buffer)) break;
            alSourceQueueBuffers(music_, 1, &buffer);
            ++queued;
        }
        if (queued == 0) {
            CloseStream();
            error = "no samples could be decoded";
            return false;
        }
        alSourcef(music_, AL_GAIN, streamGain_);
        alSourcePlay(music_);
        return true;
    }

    void StopStream() override {
        if (!music_) return;
        alSourceStop(music_);
        paused_ = false;
        stopped_ = true;
    }

    void PauseStream() override {
        if (!music_ || !file_) return;
        alSourcePause(music_);
        paused_ = true;
    }

    void ResumeStream() override {
        if (!music_ || !file_) return;
        paused_ = false;
        stopped_ = false;
        ALint state = AL_STOPPED;
        alGetSourcei(music_, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && !StreamAtEnd()) alSourcePlay(music_);
    }

    void SetStreamAttenuation(int attenuation) override {
        streamGain_ = GainFromAttenuation(attenuation);
        if (music_) alSourcef(music_, AL_GAIN, streamGain_);
    }

    bool StreamAtEnd() override {
        if (!music_ || !file_) return true;
        // A stopped song stays where it was, as a paused one does.
        if (!decoded_ || stopped_) return false;
        ALint state = AL_STOPPED, queued = 0, processed = 0;
        alGetSourcei(music_, AL_SOURCE_STATE, &state);
        alGetSourcei(music_, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(music_, AL_BUFFERS_PROCESSED, &processed);
        return state != AL_PLAYING && state != AL_PAUSED && processed >= queued;
    }

    void RewindStream() override {
        if (!file_) return;
        const std::string path = path_;
        std::string error;
        if (!PlayStream(path, error)) CloseStream();
    }

    void Update() override {
        if (!music_ || !file_ || (decoded_ && StreamAtEnd())) return;
        ALint processed = 0;
        alGetSourcei(music_, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(music_, 1, &buffer);
            if (!decoded_ && Fill(buffer)) alSourceQueueBuffers(music_, 1, &buffer);
        }
        // A slow frame may let the queue run dry before the song's end:
        // start it again where it is.
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(music_, AL_SOURCE_STATE, &state);
        alGetSourcei(music_, AL_BUFFERS_QUEUED, &queued);
        if (state == AL_STOPPED && queued > 0 && !paused_ && !stopped_) alSourcePlay(music_);
    }

    void CloseStream() override {
        if (music_) {
            alSourceStop(music_);
            alSourcei(music_, AL_BUFFER, 0);
        }
        if (file_) sf_close(file_);
        file_ = nullptr;
        decoded_ = false;
        paused_ = false;
        stopped_ = false;
    }

private:
    static constexpr int kStreamBuffers = 4;
    static constexpr sf_count_t kStreamFrames = 8192;

    struct Voice {
        ALuint source;
    };

    static void PlaceAtListener(ALuint source) {
        if (!source) return;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }

    ALuint Source(int voice) const {
        if (voice < 0 || voice >= static_cast<int>(voices_.size())) return 0;
        return voices_[static_cast<std::size_t>(voice)].source;
    }

    // Decodes the next piece of the song into the buffer; false at its end
    // (or where the file is damaged, which ends the song there).
    bool Fill(ALuint buffer) {
        if (decoded_ || !file_) return false;
        samples_.clear();
        const sf_count_t got = ReadFrames(file_, channels_, samples_, kStreamFrames, scratch_);
        if (got <= 0) {
            decoded_ = true;
            return false;
        }
        alBufferData(buffer, FormatFor(OutputChannels(channels_)), samples_.data(),
                     static_cast<ALsizei>(samples_.size() * sizeof(std::int16_t)), rate_);
        if (got < kStreamFrames) decoded_ = true;
        return true;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> buffers_;
    std::vector<Voice> voices_;

    ALuint music_ = 0;
    ALuint streamBuffers_[kStreamBuffers] = {};
    SNDFILE* file_ = nullptr;
    std::string path_;
    int channels_ = 0;
    int rate_ = 0;
    bool decoded_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    float streamGain_ = 1.0f;
    std::vector<std::int16_t> samples_;
    std::vector<std::int16_t> scratch_;
};

}  // namespace

bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error) {
    sound = DecodedSound();
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.samplerate > 384000) {
        sf_close(file);
        error = "no sound format in it";
        return false;
    }
    std::vector<std::int16_t> scratch;
    const int outChannels = OutputChannels(info.channels);
    // Read piece by piece rather than trusting the frame count of the header,
    // which a cut-off file overstates.
    for (;;) {
        const sf_count_t got = ReadFrames(file, info.channels, sound.samples, 16384, scratch);
        if (got <= 0) break;
        if (sound.samples.size() > kMaxDecodedSamples) {
            sf_close(file);
            sound = DecodedSound();
            error = "too long for a sound patch";
            return false;
        }
    }
    sf_close(file);
    if (sound.samples.empty()) {
        error = "no samples in it";
        return false;
    }
    sound.channels = outChannels;
    sound.rate = info.samplerate;
    return true;
}

std::unique_ptr<AudioOutput> OpenAudioOutput(std::string& error) {
    // OpenAL Soft prints its own errors (such as a missing sound card) to
    // the terminal; the game says what matters in its log. A level the
    // player set is kept.
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound device gave no context";
        return nullptr;
    }
    alGetError();
    return std::make_unique<OpenALOutput>(device, context);
}

}  // namespace zubo::platform
