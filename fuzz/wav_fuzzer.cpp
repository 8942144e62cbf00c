// WAV decoding: the input is a sound patch's sound file, decoded whole to
// 16-bit samples as a patch is loaded.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/AudioOutput.h"

namespace {
zubo::fuzzing::Scratch* g_scratch;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_scratch = new zubo::fuzzing::Scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = g_scratch->Write("input.wav", data, size);
    zubo::platform::DecodedSound sound;
    std::string error;
    if (zubo::platform::DecodeSoundFile(path, sound, error)) {
        if (sound.samples.empty() || sound.channels < 1 || sound.channels > 2 || sound.rate <= 0 ||
            sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0)
            __builtin_trap();
    }
    return 0;
}
