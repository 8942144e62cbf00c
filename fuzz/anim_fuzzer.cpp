// The .anim archive reader: the input is the archive (a ZIP file, one frame
// image per entry), read entry by entry as the animation loader reads it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "anim/AnimationArchive.h"
#include "graphics/Image.h"

namespace {
zubo::fuzzing::Scratch* g_scratch;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static zubo::fuzzing::QuietLog quiet;
    g_scratch = new zubo::fuzzing::Scratch;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = g_scratch->Write("input.anim", data, size);
    zubo::anim::AnimationArchive archive(path);
    if (!archive.IsOpen() || !archive.GoToFirst()) return 0;
    int entries = 0;
    do {
        const std::string name = archive.EntryName();
        std::string bytes;
        if (archive.ReadEntry(bytes)) {
            zubo::ImageInfo info;
            zubo::ProbeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), info);
        }
    } while (++entries < 4096 && archive.GoToNext());
    return 0;
}
