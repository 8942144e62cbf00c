#pragma once
// A scratch data directory for the animation tests: DATA: points at it and it
// holds the game's own default animation, and archives made by hand.

#include <minizip/zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "anim/AnimationLoader.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/SpriteCache.h"
#include "platform/null/NullGraphicsDevice.h"
#include "unit/data/DataTestSupport.h"

namespace zubo::testing_support {

inline std::string Fixture(const std::string& name) {
    return ReadFile(std::string(ZUBO_FIXTURES_DIR) + "/anim/" + name);
}

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

// Writes a ZIP archive with the entries in order, stored without compression
// so that tests can damage an entry's bytes in place.
inline bool WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& entries) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    for (const ArchiveEntry& e : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Flips one byte in the middle of the first place where `bytes` appears.
inline bool DamageBytes(const std::string& path, const std::string& bytes) {
    std::string contents = ReadFile(path);
    std::size_t at = contents.find(bytes);
    if (at == std::string::npos) return false;
    contents[at + bytes.size() / 2] ^= 0x5a;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return true;
}

// A folder entry first (skipped by the game), then one frame per image.
inline std::vector<ArchiveEntry> FrameEntries(const std::string& folder, const std::vector<std::string>& images) {
    std::vector<ArchiveEntry> entries{{folder + "/", ""}};
    int i = 0;
    for (const std::string& image : images) {
        entries.push_back({folder + "/frame" + std::to_string(i++) + ".png", Fixture(image)});
    }
    return entries;
}

// The graphics engine on the null device (its shaders and fonts read from
// the game's data) with a sprite cache of its own, and DATA: pointing at a
// scratch directory that holds the game's default animation and image.
class AnimationData {
public:
    AnimationData() {
        for (const char* file : {"Animations/default.anim", "Images/default.tga"}) {
            std::filesystem::create_directories(std::filesystem::path(scratch_ / ("Data/" + std::string(file))).parent_path());
            std::filesystem::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/" + file, scratch_ / ("Data/" + std::string(file)));
        }
        gameAliases_.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        SetPathAliases(&gameAliases_);
        engine_.Initialise();
        aliases_.AddRealDirectory("DATA", scratch_ / "Data/");
        SetPathAliases(&aliases_);
        savedSettings_ = anim::GetLoadingSettings();
        anim::ForgetAnimationExceptions();
        // The default sprite is loaded once, before a test looks at the log.
        anim::DefaultFrame();
    }
    ~AnimationData() {
        anim::SetLoadingSettings(savedSettings_);
        SetPathAliases(nullptr);
        anim::ForgetAnimationExceptions();
    }

    SpriteCache& Cache() { return *engine_.GetSpriteCache(); }

    // The real path of a file below the data directory.
    std::string Real(const std::string& relative) const { return scratch_ / ("Data/" + relative); }
    void Write(const std::string& relative, const std::string& contents) const {
        scratch_.Write("Data/" + relative, contents);
    }

private:
    ScratchDirectory scratch_;
    PathAliases gameAliases_;
    GraphicsEngine engine_{std::make_shared<platform::NullGraphicsDevice>(), nullptr, false};
    PathAliases aliases_;
    anim::LoadingSettings savedSettings_;
};

}  // namespace zubo::testing_support
