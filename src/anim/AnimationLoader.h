#pragma once
// Reading an animation's frames from its archive, with the fallbacks to the
// default animation.

#include <string>
#include <vector>

#include "anim/Frame.h"

namespace zubo {
namespace anim {

// How animations are read this run; the program sets it at start-up from its
// options ("-nolighting", "-noanims").
struct LoadingSettings {
    bool normalMaps = true;       // read the "_nm" twins (per-pixel lighting)
    bool onlyExceptions = false;  // read only the animations of "DATA:exceptions.lua"
};
const LoadingSettings& GetLoadingSettings();
void SetLoadingSettings(const LoadingSettings& settings);

struct LoadedAnimation {
    std::vector<FrameRef> frames;  // never empty
    std::string path;              // the archive actually read
};

// Loads the frames of the archive at a logical path. A missing or unreadable
// archive falls back to "DATA:Animations/default.anim"; a missing or
// unreadable default animation is fatal ("Error loading default anim").
LoadedAnimation LoadAnimation(const std::string& path);

// The normal-map twin: "_nm" inserted before the first ".anim".
std::string NormalMapPath(const std::string& path);

// The frame sprites of animations are cached under the entry's file name
// followed by the archive path.
std::string FrameKey(const std::string& entryName, const std::string& archivePath);

// A frame made from an image in memory (with its normal map when given),
// cached under the key, or the cached one; none when nothing can be made.
FrameRef FindFrame(const std::string& key);
FrameRef MakeFrame(const std::string& key, const std::string& image, const std::string* normalMap);

// With onlyExceptions set only animations whose path contains one of the
// strings of "DATA:exceptions.lua" are read; the others show the default
// sprite. The list is read once per run.
bool AnimationIsExempt(const std::string& path);
// Forgets the list so that the next question reads it again.
void ForgetAnimationExceptions();

}  // namespace anim
}  // namespace zubo
