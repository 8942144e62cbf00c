/*
 * Plays a list of frames by advancing a current index over time. Update accumulates elapsed time
 * and calls Step at most once per frame duration. Step either moves on one frame or, inside a
 * distortion range, adds the range's fractional rate to its progress and advances only when
 * progress passes a threshold. When the index runs past the end, Update pins it to the last frame
 * and sets finished, unless a distortion is still holding it.
 */
#include "anim/Animation.h"

#include <algorithm>
#include <stdexcept>

#include "anim/AnimationLoader.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace anim {

Animation::Animation(const std::string& path) {
    SetName(path);
    // The path is length-checked by SetName before loading, and the name then becomes the path the
    // loader reports.
    LoadedAnimation loaded = LoadAnimation(path);
    frames_ = std::move(loaded.frames);
    name_ = loaded.path;
}

Animation::Animation(std::vector<FrameRef> frames, const std::string& name) : frames_(std::move(frames)) {
    SetName(name);
    // Ensures at least one frame, which CurrentSprite's size() - 1 relies on.
    if (frames_.empty()) frames_.push_back(DefaultFrame());
}

Animation::Animation(const Animation& other)
    : frames_(other.frames_), frameDuration_(other.frameDuration_), name_(other.name_) {}

void Animation::SetName(const std::string& name) {
    // The name lives in a fixed buffer in the game's data layout.
    if (name.size() > kMaxNameLength) throw std::length_error("fixed_string_base copy");
    name_ = name;
}

void Animation::Rewind() {
    current_ = 0;
    elapsed_ = 0.0f;
    finished_ = false;
}

const FrameRef& Animation::CurrentSprite() const {
    // Clamped, because current_ may sit past the end while a distortion holds it.
    return frames_[std::min<std::size_t>(current_, frames_.size() - 1)];
}

void Animation::ReplaceCurrentSprite(FrameRef sprite) {
    if (!sprite) {
        Log::Warning("error replacing sprite");
        return;
    }
    frames_[std::min<std::size_t>(current_, frames_.size() - 1)] = std::move(sprite);
}

void Animation::BuildCollisionMasks() {
    for (const FrameRef& frame : frames_) BuildFrameMask(frame);
}

void Animation::SetCurrentFrameIndex(std::uint32_t index) {
    // Indices outside 1 ... FrameCount are clamped to the nearest frame.
    index = std::clamp<std::uint32_t>(index, 1, FrameCount());
    current_ = index - 1;
}

void Animation::AddDistortion(std::uint32_t first, std::uint32_t last, std::uint32_t ticks) {
    Distortion d;
    d.first = first;
    d.last = last;
    // Zero ticks would make an endless step; such a range plays at one tick.
    if (ticks == 0) ticks = 1;
    // Example: first 2, last 5, ticks 8 gives span 4 and rate 0.5 frames per step. If last is
    // below first, the span is 0 and the rate is 0.
    std::uint64_t span = last >= first ? static_cast<std::uint64_t>(last) - first + 1 : 0;
    d.rate = static_cast<float>(static_cast<double>(span) / ticks);
    distortions_.push_back(d);
}

Distortion* Animation::DistortionCovering(std::uint32_t frame) {
    for (Distortion& d : distortions_) {
        if (d.first <= frame && frame <= d.last) return &d;
    }
    return nullptr;
}

Distortion* Animation::Step() {
    if (distortions_.empty()) {
        ++current_;
        return nullptr;
    }
    if (Distortion* d = DistortionCovering(current_)) {
        d->progress += d->rate;
        // A fast range still moves on by at most one frame per step.
        if (d->progress - 1.0f > d->threshold) {
            ++current_;
            // Advancing again needs progress to exceed this point by more than 1.
            d->threshold = d->progress;
        }
        if (current_ > d->last) {
            // Resets the range after leaving it, so a later pass through it starts fresh.
            d->progress = 0.0f;
            d->threshold = 0.0f;
        }
        return d;
    }
    ++current_;
    if (current_ >= FrameCount()) {
        if (Distortion* d = DistortionCovering(current_)) {
            // Setting a nonzero threshold makes Update treat the animation as held, so it is
            // neither clamped nor marked finished.
            d->threshold = 1.0f;
            return d;
        }
    }
    return nullptr;
}

void Animation::Update(float dt) {
    finished_ = false;
    elapsed_ += dt;
    Distortion* active = nullptr;
    if (elapsed_ >= frameDuration_) {
        // One step per update at most; a surplus waits for later updates.
        elapsed_ -= frameDuration_;
        active = Step();
    }
    if (current_ >= FrameCount()) {
        // Held means the returned distortion still has progress or threshold set. Without one, the
        // index is clamped to the last frame and finished is set for this update only.
        bool held = active && (active->threshold != 0.0f || active->progress != 0.0f);
        if (!held) {
            finished_ = true;
            current_ = FrameCount() - 1;
        }
    }
}

}  // namespace anim
}  // namespace zubo
