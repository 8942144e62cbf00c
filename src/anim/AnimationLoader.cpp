/*
 * Turns a logical animation path into a list of frame sprites. LoadAnimation first asks the sprite
 * cache for a sequence remembered under the path; otherwise it resolves the real file, reads it
 * with ReadFrames, and falls back to the default archive when the file is missing or cannot be
 * opened, treating a failing default as fatal. ReadFrames walks the archive and its optional "_nm"
 * normal-map twin in step, reusing cached frames by key and building the rest. The loading
 * settings and the exception list are process-wide state consulted during each read.
 */
#include "anim/AnimationLoader.h"

#include <memory>
#include <optional>

#include "anim/Animation.h"
#include "anim/AnimationArchive.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/SpriteCache.h"

namespace zubo {
namespace anim {

namespace {
// Process-wide; SetLoadingSettings replaces it whole, and each later ReadFrames call reads it
// afresh.
LoadingSettings g_loadingSettings;
}

const LoadingSettings& GetLoadingSettings() { return g_loadingSettings; }
void SetLoadingSettings(const LoadingSettings& settings) { g_loadingSettings = settings; }

namespace {

constexpr std::size_t kExceptionLength = 256;  // at most 255 characters each

// The real file behind a logical path; plain paths are taken as they are.
std::string RealPath(const std::string& path) {
    // An empty result means no file was found; LoadAnimation relies on that to switch to the
    // default.
    return files::Locate(ResolveOrKeep(path));
}

std::optional<std::vector<std::string>>& Exceptions() {
    // An empty optional means the list has not been read yet; ForgetAnimationExceptions empties it
    // again.
    static std::optional<std::vector<std::string>> exceptions;
    return exceptions;
}

const std::vector<std::string>& ReadExceptions() {
    auto& exceptions = Exceptions();
    if (exceptions) return *exceptions;
    // The optional is filled before reading, so a missing file or table gives an empty list that
    // is not retried until forgotten.
    exceptions.emplace();
    LuaDataFile file(ResolvePath("DATA:exceptions.lua"));
    if (file.PushTable("Exceptions")) {
        if (file.FirstElement()) {
            do {
                char text[kExceptionLength];
                if (file.ElementAsString(text, sizeof text)) exceptions->push_back(text);
            } while (file.NextElement());
        }
        file.EndElements();
        file.PopTable();
    }
    return *exceptions;
}

// Reads the frames of one archive that exists. False when the archive
// cannot be opened or has no first entry. The frames' keys go to `keys`
// when every entry gave its own frame.
bool ReadFrames(const std::string& path, const std::string& realPath, std::vector<FrameRef>& frames,
                std::vector<std::string>* keys = nullptr) {
    AnimationArchive archive(realPath);
    // Only entries after the first become frames: the loop below calls GoToNext before each read,
    // and the normal-map twin skips its first entry the same way.
    if (!archive.GoToFirst()) return false;

    const LoadingSettings& settings = GetLoadingSettings();
    std::unique_ptr<AnimationArchive> normals;
    const std::string normalPath = NormalMapPath(path);
    const std::string normalReal = RealPath(normalPath);
    if (!normalReal.empty() && settings.normalMaps) {
        normals = std::make_unique<AnimationArchive>(normalReal);
        // A twin that cannot be positioned is dropped with a warning; the frames then load without
        // normal maps.
        if (!normals->GoToFirst()) {
            Log::Warning("corrupt normal map file: %s", normalPath.c_str());
            normals.reset();
        }
    }

    const bool onlyExceptions = settings.onlyExceptions;
    bool everyFrameKeyed = true;
    std::vector<std::string> frameKeys;
    while (archive.GoToNext()) {
        // The twin advances with the main archive, pairing entries by position; if it runs out
        // first, the remaining frames go without normal maps.
        if (normals && !normals->GoToNext()) {
            Log::Warning("corrupt normal map file: %s", normalPath.c_str());
            normals.reset();
        }
        FrameRef frame;
        // Non-exempt animations get one default sprite per entry, so the frame count still follows
        // the archive, but no key list is handed back.
        if (onlyExceptions && !AnimationIsExempt(path)) {
            frame = DefaultFrame();
            everyFrameKeyed = false;
        } else {
            // Example: entry "walk01.png" in "DATA:Animations/walk.anim" gives the key
            // "walk01.pngDATA:Animations/walk.anim".
            const std::string key = FrameKey(archive.EntryName(), path);
            frameKeys.push_back(key);
            frame = FindFrame(key);
            // A cached frame skips both reads; the twin's cursor has still moved, so the pairing
            // holds for later entries.
            if (!frame) {
                std::string image;
                std::string normalMap;
                const bool haveNormalMap = normals && normals->ReadEntry(normalMap);
                if (archive.ReadEntry(image)) frame = MakeFrame(key, image, haveNormalMap ? &normalMap : nullptr);
            }
        }
        // A failed entry is skipped, leaving fewer frames than keys, so the key list is withheld.
        if (!frame) {
            Log::Warning("error loading sprite: %s", path.c_str());
            everyFrameKeyed = false;
            continue;
        }
        frames.push_back(std::move(frame));
    }
    // Keys leave only when each entry gave its own frame, so a remembered sequence holds one key
    // per frame read.
    if (keys && everyFrameKeyed) *keys = std::move(frameKeys);
    return true;
}

}  // namespace

std::string NormalMapPath(const std::string& path) {
    std::string result = path;
    std::size_t at = result.find(".anim");
    // Example: "DATA:Animations/walk.anim" becomes "DATA:Animations/walk_nm.anim"; only the first
    // ".anim" is touched.
    if (at != std::string::npos) result.insert(at, "_nm");
    return result;
}

std::string FrameKey(const std::string& entryName, const std::string& archivePath) {
    return entryName + archivePath;
}

bool AnimationIsExempt(const std::string& path) {
    for (const std::string& exception : ReadExceptions()) {
        // A substring match: an exception "boss" exempts every path containing it.
        if (path.find(exception) != std::string::npos) return true;
    }
    return false;
}

void ForgetAnimationExceptions() { Exceptions().reset(); }

LoadedAnimation LoadAnimation(const std::string& requested) {
    LoadedAnimation result;
    // An archive read before whose frames are all still cached is not read
    // again: every Zubo of a level, and each run's copy, shares its frames.
    SpriteCache* sprites = GetSpriteCache();
    if (sprites) {
        // A non-empty remembered sequence is returned as is, under the requested path.
        result.frames = sprites->FindSequence(requested);
        if (!result.frames.empty()) {
            result.path = requested;
            return result;
        }
    }
    std::string path = requested;
    std::string realPath = RealPath(path);
    // From here on path differs from requested, so the default's frames are not remembered under
    // the requested name.
    if (realPath.empty()) {
        Log::Warning("%s does not exist, loading default!", path.c_str());
        path = Animation::kDefaultPath;
        realPath = RealPath(path);
    }
    std::vector<std::string> keys;
    if (ReadFrames(path, realPath, result.frames, &keys)) {
        // Only a read of the requested archive with a full key list is stored in the cache.
        if (sprites && path == requested && !keys.empty()) sprites->RememberSequence(requested, std::move(keys));
    } else {
        if (path == Animation::kDefaultPath) Log::Fatal("Error loading default anim");
        Log::Warning("Error loading %s, loading default!", path.c_str());
        path = Animation::kDefaultPath;
        result.frames.clear();
        // This read passes no key list, so the default's frames are not remembered here either.
        if (!ReadFrames(path, RealPath(path), result.frames)) Log::Fatal("Error loading default anim");
    }
    // An archive with no usable frames, such as one with a single entry, still yields one frame:
    // the default sprite.
    if (result.frames.empty()) {
        result.frames.push_back(DefaultFrame());
        Log::Warning("The animation %s has zero frames!", path.c_str());
    }
    result.path = path;
    return result;
}

}  // namespace anim
}  // namespace zubo
