/*
 * Plays songs as one stream and short sounds, called patches, as voices created ahead of time
 * through a platform AudioOutput. ListSongs maps song names to files. LoadPatchFile reads a Lua
 * "Patch" table, decodes its sound into one buffer and creates up to max_polyphony voices on it.
 * PlayPatch picks a free voice or takes one over, returns a non-zero handle recorded in the
 * patch's owner slots and in playing_, and Update drops entries whose voice has finished. Update
 * also rewinds looping songs, so it has to be called regularly.
 */
#include "sound/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

const char* const kSongExtensions[] = {".mp3", ".ogg"};

// The folder's real directory, with a trailing '/'.
std::string RealFolder(const std::string& folder) {
    // The alias is resolved before normalising, so an aliased folder and a plain one end up the
    // same way. For example, a folder "x" becomes "x/".
    std::string dir = ResolveOrKeep(folder);
    dir = files::Normalise(dir);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<platform::AudioOutput> output) : output_(std::move(output)) {}

AudioDevice::~AudioDevice() {
    StopAll();
    if (output_) output_->StopStream();
}

void AudioDevice::ListSongs(const std::string& folder) {
    const std::string dir = RealFolder(folder);
    // Lists all entries in the folder and skips subfolders.
    for (const files::DirectoryEntry& entry : files::List(dir + "*")) {
        if (entry.isDirectory) continue;
        for (const char* extension : kSongExtensions) {
            // The extension is searched for anywhere in the name, and the song name is everything
            // before its first occurrence. For example, "intro.ogg" is listed as "intro". ".mp3"
            // is tried before ".ogg".
            const std::size_t at = entry.name.find(extension);
            if (at == std::string::npos) continue;
            const std::string name = entry.name.substr(0, at);
            // The first file listed under a name keeps it. A later file with the same name, or a
            // file that is only an extension, is skipped.
            if (name.empty() || songFiles_.count(name)) break;
            songs_.push_back(name);
            songFiles_[name] = dir + entry.name;
            break;
        }
    }
}

void AudioDevice::LoadPatches(const std::string& folder) {
    if (!Enabled()) return;
    const std::string dir = RealFolder(folder);
    for (const files::DirectoryEntry& entry : files::List(dir + "*")) {
        if (!entry.isDirectory) LoadPatchFile(dir + entry.name);
    }
}

bool AudioDevice::LoadPatchFile(const std::string& path) {
    if (!Enabled()) return false;
    LuaDataFile reader(path);
    if (!reader.PushTable("Patch")) {
        Log::Warning("Patch file %s has no table Patch; it is left out", path.c_str());
        return false;
    }
    std::string name, filepath;
    reader.GetString("name", name);
    reader.GetString("filepath", filepath);
    double polyphony = 0.0;
    int copies = 1;
    // A missing max_polyphony keeps 1 voice. NaN, infinity or values below 1 give 1 voice. Finite
    // values above kMaxPolyphony give kMaxPolyphony voices. Others are truncated, so 3.7 gives 3
    // voices.
    if (!reader.GetNumber("max_polyphony", polyphony)) {
        Log::Message("Patch %s has no max_polyphony set!", name.c_str());
    } else if (!std::isfinite(polyphony) || polyphony < 1.0 || polyphony > kMaxPolyphony) {
        copies = std::isfinite(polyphony) && polyphony > kMaxPolyphony ? kMaxPolyphony : 1;
        Log::Warning("Patch %s asks for max_polyphony %g; using %d", name.c_str(), polyphony, copies);
    } else {
        copies = static_cast<int>(polyphony);
    }
    // The table is popped before any early return below, so the reader's stack stays balanced on
    // every path.
    reader.PopTable();
    if (name.empty() || filepath.empty()) {
        Log::Warning("Patch file %s names no patch or no sound file; it is left out", path.c_str());
        return false;
    }
    if (name.size() > 259 || filepath.size() > 259) {
        Log::Warning("Patch file %s has a name or file path longer than 259 characters; it is left out",
                     path.c_str());
        return false;
    }
    // A patch name already loaded is refused, and the first file that used it keeps it.
    if (patches_.count(name)) {
        Log::Message("Patch %s loaded twice!", name.c_str());
        return false;
    }
    // The default error text is what gets logged when the file cannot be located.
    std::string wav = files::Locate(ResolveOrKeep(filepath));
    platform::DecodedSound sound;
    std::string error = "the file is missing";
    int buffer = -1;
    if (!wav.empty() && platform::DecodeSoundFile(wav, sound, error)) {
        buffer = output_->CreateBuffer(sound);
        if (buffer < 0) error = "the sound card took no buffer for it";
    }
    if (buffer < 0) {
        Log::Warning("Failed to load patch %s with filename %s!", name.c_str(), filepath.c_str());
        Log::Message("Patch %s: %s", name.c_str(), error.c_str());
        return false;
    }
    Patch patch;
    patch.rate = sound.rate;
    // Every voice shares the one buffer. The loop stops at the first voice the output refuses, and
    // a patch with fewer voices than asked for is still kept.
    for (int i = 0; i < copies; ++i) {
        const int voice = output_->CreateVoice(buffer);
        if (voice < 0) break;
        patch.voices.push_back(voice);
    }
    if (patch.voices.empty()) {
        Log::Warning("Failed to load patch %s with filename %s!", name.c_str(), filepath.c_str());
        Log::Message("Patch %s: the sound card has no voice left", name.c_str());
        return false;
    }
    if (static_cast<int>(patch.voices.size()) < copies)
        Log::Warning("Patch %s: the sound card gave %d of its %d voices", name.c_str(),
                     static_cast<int>(patch.voices.size()), copies);
    // Each owner slot starts at 0, which no PlayPatch handle ever takes.
    patch.owner.assign(patch.voices.size(), 0);
    patches_.emplace(name, std::move(patch));
    return true;
}

void AudioDevice::Update() {
    if (!Enabled()) return;
    output_->Update();
    // A looping song is rewound only here, when the stream has reached its end.
    if (loop_ && !currentSong_.empty() && output_->StreamAtEnd()) output_->RewindStream();
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                  [this](const Playing& p) {
                                      // Entries whose voice has stopped, by itself or through
                                      // StopPatch, are removed here and not when they stop.
                                      return !output_->IsVoicePlaying(p.patch->voices[p.copy]);
                                  }),
                   playing_.end());
}

void AudioDevice::PlayMusic(const std::string& name, bool loop) {
    if (!Enabled()) return;
    auto file = songFiles_.find(name);
    if (file == songFiles_.end()) {
        Log::Message("Music: %s not found", name.c_str());
        return;
    }
    loop_ = loop;
    // currentSong_ is cleared first, so every failure below leaves no song current.
    currentSong_.clear();
    if (!files::Exists(file->second)) {
        Log::Message("Can't find the media file [%s].", file->second.c_str());
        output_->StopStream();
        return;
    }
    // A song that could not be opened is not opened again: a playlist may
    // draw it every frame, and a decoder may leave memory behind each time
    // it gives up on a file.
    if (brokenSongs_.count(name)) {
        output_->CloseStream();
        return;
    }
    std::string error;
    if (!output_->PlayStream(file->second, error)) {
        // Told once: a playlist asks for the next song as soon as this one
        // has not started, and may draw it again.
        if (brokenSongs_.insert(name).second)
            Log::Warning("Song %s cannot be played (%s): %s", name.c_str(), file->second.c_str(),
                         error.c_str());
        return;
    }
    // The stored amplitude, for example -2000, is applied as an attenuation of 2000 to the newly
    // started stream.
    output_->SetStreamAttenuation(-amplitude_);
    Log::Message("Music: playing %s", name.c_str());
    currentSong_ = name;
}

void AudioDevice::StopMusic() {
    if (Enabled()) output_->StopStream();
    currentSong_.clear();
}

void AudioDevice::PauseMusic() {
    if (Enabled()) output_->PauseStream();
}

void AudioDevice::ResumeMusic() {
    if (Enabled()) output_->ResumeStream();
}

void AudioDevice::SetMusicAmplitude(int amplitude) {
    // A value out of range is logged and ignored. A valid value is stored even while disabled, and
    // the next PlayMusic applies it.
    if (amplitude < -10000 || amplitude > 0) {
        Log::Message("Invalid amplitude %d. Allowable amplitude is [-10000,0]", amplitude);
        return;
    }
    amplitude_ = amplitude;
    if (Enabled()) output_->SetStreamAttenuation(-amplitude);
}

bool AudioDevice::IsMusicAtEnd() {
    // Silent: nothing plays, so nothing ends and the playlists stay still.
    if (!Enabled()) return false;
    return output_->StreamAtEnd();
}

bool AudioDevice::IsSong(const std::string& name) const { return songFiles_.count(name) != 0; }

std::uint32_t AudioDevice::PlayPatch(const std::string& name, bool loop, int attenuation) {
    if (!Enabled()) return 0;
    auto found = patches_.find(name);
    if (found == patches_.end()) {
        Log::Warning("sound file: %s not found!", name.c_str());
        return 0;
    }
    Patch& patch = found->second;
    const int copies = static_cast<int>(patch.voices.size());
    int copy = -1;
    // The first copy that is neither tracked in playing_ nor sounding on the output is chosen.
    for (int i = 0; i < copies && copy < 0; ++i) {
        const bool held = std::any_of(playing_.begin(), playing_.end(),
                                      [&](const Playing& p) { return p.patch == &patch && p.copy == i; });
        if (!held && !output_->IsVoicePlaying(patch.voices[i])) copy = i;
    }
    if (copy < 0) {
        // Every copy sounds: one of them, chosen at random, is cut off.
        copy = static_cast<int>(stealing_() % static_cast<unsigned>(copies));
        playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                      [&](const Playing& p) { return p.patch == &patch && p.copy == copy; }),
                       playing_.end());
    }
    const std::uint32_t sound = nextSound_++;
    // The counter skips 0 when it wraps, so 0 is always free to mean "no sound".
    if (nextSound_ == 0) nextSound_ = 1;
    // The handle of a copy that was taken over no longer matches this slot, so StopPatch with that
    // old handle finds nothing.
    patch.owner[copy] = sound;
    // Negative attenuations are raised to 0.
    output_->PlayVoice(patch.voices[copy], loop, std::max(attenuation, 0), PitchFor(name));
    playing_.push_back({sound, &patch, copy});
    return sound;
}

void AudioDevice::StopPatch(std::uint32_t sound) {
    if (!Enabled() || sound == 0) return;
    for (auto& [name, patch] : patches_) {
        for (std::size_t i = 0; i < patch.owner.size(); ++i) {
            // The voice is stopped, but its playing_ entry stays until the next Update.
            if (patch.owner[i] == sound) {
                output_->StopVoice(patch.voices[i]);
                return;
            }
        }
    }
}

void AudioDevice::StopAll() {
    if (!Enabled()) return;
    // Only voices tracked in playing_ are stopped.
    for (const Playing& p : playing_) output_->StopVoice(p.patch->voices[p.copy]);
    playing_.clear();
}

int AudioDevice::Voices(const std::string& name) const {
    auto found = patches_.find(name);
    return found == patches_.end() ? 0 : static_cast<int>(found->second.voices.size());
}

// Returns the copy index of a tracked sound, or -1 for an unknown or already pruned handle.
int AudioDevice::VoiceOf(std::uint32_t sound) const {
    for (const Playing& p : playing_)
        if (p.sound == sound) return p.copy;
    return -1;
}

float AudioDevice::PitchFor(const std::string& name) const {
    auto found = patches_.find(name);
    // The result is frequency_ divided by the patch's rate, so frequency_ 44100 with rate 22050
    // gives 2.0. It is 1.0 when frequency_ is 0, when the patch is unknown, or when its rate is
    // not positive.
    if (frequency_ == 0 || found == patches_.end() || found->second.rate <= 0) return 1.0f;
    return static_cast<float>(frequency_) / static_cast<float>(found->second.rate);
}

}  // namespace zubo
