// Loading the same animation archive for 200 objects: the frames are decoded
// and compressed once, by the first object, and shared by all the others.
// The archive holds 12 frames of 64 x 64 (the default animation's images).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <minizip/zip.h>

#include "anim/Animation.h"
#include "anim/AnimationArchive.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/SpriteCache.h"
#include "platform/null/NullGraphicsDevice.h"

namespace {

using zubo::anim::Animation;

// The game's data directory, found from this source file's own path: two folders up from it, then
// data/Data/.
const std::string kGameData = std::filesystem::path(__FILE__).parent_path().parent_path().string() + "/data/Data/";
constexpr int kFrames = 12;
constexpr int kObjects = 200;
// BENCH: is mapped by Setup to the scratch directory, so this names the archive that WriteArchive
// writes there.
constexpr const char* kArchive = "BENCH:walk.anim";

// The graphics engine on the null device; BENCH: holds a 12-frame archive.
class Setup {
public:
    // The aliases are registered globally before the engine is initialised and before anything
    // resolves BENCH:. The archive is then written, and the run stops if it is missing, so no
    // benchmark times a load that cannot succeed.
    Setup() {
        aliases_.AddRealDirectory("DATA", kGameData);
        aliases_.AddRealDirectory("BENCH", directory_ + "/");
        zubo::SetPathAliases(&aliases_);
        engine_.Initialise();
        std::filesystem::create_directories(directory_);
        WriteArchive();
        if (!std::filesystem::exists(directory_ + "/walk.anim")) std::abort();
    }
    // The global alias pointer is cleared before aliases_ is destroyed, then the scratch directory
    // is deleted.
    ~Setup() {
        zubo::SetPathAliases(nullptr);
        std::filesystem::remove_all(directory_);
    }
    // The benchmarks purge this cache and read its named count to tell how many frames a load
    // decoded.
    zubo::SpriteCache& Cache() { return *engine_.GetSpriteCache(); }

private:
    // Builds walk.anim as a "walk/" folder entry followed by kFrames deflated PNG entries, each a
    // copy of one of the source archive's images.
    void WriteArchive() {
        // The default animation's two images, repeated under new entry names.
        std::vector<std::string> images;
        zubo::anim::AnimationArchive source(kGameData + "Animations/default.anim");
        // GoToFirst followed by GoToNext skips the first entry. Every later entry that reads back
        // becomes an image, until GoToNext returns false.
        for (bool more = source.GoToFirst() && source.GoToNext(); more; more = source.GoToNext()) {
            std::string bytes;
            if (source.ReadEntry(bytes)) images.push_back(bytes);
        }
        zipFile zip = zipOpen64((directory_ + "/walk.anim").c_str(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, "walk/", &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
        zipCloseFileInZip(zip);
        for (int i = 0; i < kFrames; ++i) {
            const std::string name = "walk/frame" + std::to_string(i) + ".png";
            // The frames cycle through the images. With two images, even frames get image 0 and
            // odd frames get image 1, six of each.
            const std::string& image = images[static_cast<std::size_t>(i) % images.size()];
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0);
            zipWriteInFileInZip(zip, image.data(), static_cast<unsigned>(image.size()));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    std::string directory_ = std::filesystem::temp_directory_path().string() + "/zubo_anim_bench";
    zubo::PathAliases aliases_;
    // Built before the constructor body runs; Initialise is called only after the aliases are set.
    zubo::GraphicsEngine engine_{std::make_shared<zubo::platform::NullGraphicsDevice>(), nullptr, false};
};

// Built on the first benchmark's call and shared by all three benchmarks; its destructor runs at
// program exit.
Setup& TheSetup() {
    static Setup setup;
    return setup;
}

// One object's load with nothing cached: every frame is decoded.
void BM_LoadArchiveCold(benchmark::State& state) {
    Setup& setup = TheSetup();
    for (auto _ : state) {
        // The purge happens outside the timed region, so every timed load starts with an empty
        // cache.
        state.PauseTiming();
        setup.Cache().Purge();
        state.ResumeTiming();
        Animation animation(kArchive);
        benchmark::DoNotOptimize(animation.Frames().data());
    }
    state.counters["frames"] = kFrames;
}

// 200 objects loading the same archive, starting from an empty cache.
void BM_Load200Objects(benchmark::State& state) {
    Setup& setup = TheSetup();
    std::size_t decoded = 0;
    std::size_t distinct = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.Cache().Purge();
        // Growth of this count over the loads is the number of frames that were decoded.
        const std::size_t before = setup.Cache().NamedCount();
        std::vector<std::unique_ptr<Animation>> objects;
        objects.reserve(kObjects);
        state.ResumeTiming();
        // Only the 200 constructions are timed.
        for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<Animation>(kArchive));
        state.PauseTiming();
        decoded = setup.Cache().NamedCount() - before;
        // Distinct frame addresses across all objects. 12 of them, against frame_refs of 200 × 12
        // = 2400, shows the frames were shared.
        std::set<const void*> frames;
        for (const auto& object : objects) {
            for (const auto& frame : object->Frames()) frames.insert(frame.get());
        }
        distinct = frames.size();
        // The objects are destroyed while timing is paused, so freeing them is not measured.
        objects.clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    state.counters["frames_decoded"] = static_cast<double>(decoded);
    state.counters["distinct_frames"] = static_cast<double>(distinct);
    state.counters["frame_refs"] = static_cast<double>(kObjects * kFrames);
}

// Every further object once the frames are cached: only the archive's
// directory is read.
void BM_LoadArchiveCached(benchmark::State& state) {
    Setup& setup = TheSetup();
    // The first load fills the cache outside the timed loop.
    Animation first(kArchive);
    const std::size_t cached = setup.Cache().NamedCount();
    for (auto _ : state) {
        Animation animation(kArchive);
        benchmark::DoNotOptimize(animation.Frames().data());
    }
    // Frames decoded over all iterations; 0 means the cached loads decoded nothing.
    state.counters["frames_decoded"] = static_cast<double>(setup.Cache().NamedCount() - cached);
}

}  // namespace

BENCHMARK(BM_LoadArchiveCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load200Objects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchiveCached)->Unit(benchmark::kMicrosecond);
