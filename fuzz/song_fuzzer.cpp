// Song decoding: the input is a song file (Ogg Vorbis, MP3, or whatever the
// decoder takes), started as the game's music on OpenAL's null device and
// fed for a few frames, then stopped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/AudioOutput.h"

namespace {
zubo::fuzzing::Scratch* g_scratch;
zubo::platform::AudioOutput* g_output;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    g_scratch = new zubo::fuzzing::Scratch;
    std::string error;
    g_output = zubo::platform::OpenAudioOutput(error).release();
    if (!g_output) {
        std::fprintf(stderr, "song fuzzer: no sound output: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = g_scratch->Write("input.ogg", data, size);
    std::string error;
    if (g_output->PlayStream(path, error)) {
        for (int i = 0; i < 4; ++i) g_output->Update();
        g_output->StreamAtEnd();
        g_output->RewindStream();
        g_output->StopStream();
    }
    return 0;
}
