#pragma once
// One sequence of frames played at a fixed 24 frames per second, read from an
// animation archive (".anim"). Frames are shared sprites: every animation
// made from the same archive shows the same textures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/Frame.h"

namespace zubo {
namespace anim {

// Slows a range of frames down, set up by scripts. The rate is the share of
// a frame step the range advances per step.
struct Distortion {
    std::uint32_t first = 0;  // 0-based, inclusive
    std::uint32_t last = 0;   // 0-based, inclusive
    float rate = 0.0f;
    float progress = 0.0f;
    float threshold = 0.0f;
};

class Animation {
public:
    static constexpr float kFrameDuration = 1.0f / 24.0f;
    static constexpr std::size_t kMaxNameLength = 254;
    static constexpr const char* kDefaultPath = "DATA:Animations/default.anim";

    // Loads the archive at the logical path, falling back to the default
    // animation when it is missing or unreadable. A path longer than 254
    // characters throws std::length_error("fixed_string_base copy").
    explicit Animation(const std::string& path);

    // An animation over frames made elsewhere; an empty list gets the
    // default sprite so that an animation never has zero frames.
    Animation(std::vector<FrameRef> frames, const std::string& name);

    // Shares the frames; starts from the first frame with no distortions.
    Animation(const Animation& other);
    Animation& operator=(const Animation&) = delete;

    void Update(float dt);
    void Rewind();

    // The frame shown now. A distortion may carry the frame counter past the
    // end for a while; the last frame is shown then.
    const FrameRef& CurrentSprite() const;
    void ReplaceCurrentSprite(FrameRef sprite);
    void BuildCollisionMasks();

    // Script operations (frame indices are 1-based there).
    std::uint32_t GetCurrentFrameIndex() const { return current_ + 1; }
    std::uint32_t FrameCount() const { return static_cast<std::uint32_t>(frames_.size()); }
    void SetCurrentFrameIndex(std::uint32_t index);
    void AddDistortion(std::uint32_t first, std::uint32_t last, std::uint32_t ticks);
    void ClearDistortions() { distortions_.clear(); }

    std::uint32_t CurrentFrame() const { return current_; }
    bool Finished() const { return finished_; }
    float Elapsed() const { return elapsed_; }
    float FrameDuration() const { return frameDuration_; }
    const std::string& Name() const { return name_; }
    const std::vector<FrameRef>& Frames() const { return frames_; }
    const std::vector<Distortion>& Distortions() const { return distortions_; }

private:
    void SetName(const std::string& name);
    // One frame step; returns the distortion that was in charge, if any.
    Distortion* Step();
    Distortion* DistortionCovering(std::uint32_t frame);

    std::vector<FrameRef> frames_;
    std::vector<Distortion> distortions_;
    float elapsed_ = 0.0f;
    float frameDuration_ = kFrameDuration;
    std::uint32_t current_ = 0;
    bool finished_ = false;
    std::string name_;
};

}  // namespace anim
}  // namespace zubo
