#include "anim/MotionModel.h"

#include "diagnostics/Log.h"

namespace zubo {
namespace anim {

Motion* MotionModel::GetMotion(const std::string& name) const {
    auto it = motions_.find(name);
    return it == motions_.end() ? nullptr : it->second.get();
}

Motion* MotionModel::MakeMotion(const std::string& name) {
    std::unique_ptr<Motion>& slot = motions_[name];
    // A motion defined twice is read again in place, so that the stack never
    // points at a motion that is gone.
    if (slot) {
        slot->Clear();
    } else {
        slot = std::make_unique<Motion>();
    }
    return slot.get();
}

void MotionModel::PushIfFirst(const std::string& name) {
    if (!stack_.empty()) return;
    defaultMotionName_ = name;
    PushMotion(name, true, false);
}

Motion* MotionModel::AddMotion(const std::string& name, const std::vector<MotionEntrySettings>& entries) {
    Motion* motion = MakeMotion(name);
    for (const MotionEntrySettings& entry : entries) motion->AddEntry(entry);
    PushIfFirst(name);
    return motion;
}

Motion* MotionModel::AddMotion(const std::string& name, LuaDataFile* data) {
    Motion* motion = MakeMotion(name);
    if (data) motion->ReadAnimations(*data);
    PushIfFirst(name);
    return motion;
}

void MotionModel::Update(float dt) {
    if (motions_.empty()) return;
    updateState_ = updateState_ == kJustChanged ? kFreshFrame : kRunning;
    animationFinished_ = false;
    if (stack_.empty()) return;
    // A reference, not a copy of the entry and its name: only the pop at the
    // end takes the entry away, and nothing reads it after.
    const MotionStackEntry& top = stack_.back();
    Motion* motion = top.motion;
    Animation* animation = motion->CurrentAnimation();
    if (!animation) return;
    lastFrame_ = animation->CurrentFrame();
    motion->Update(dt);
    if (!motion->Finished()) return;
    animationFinished_ = true;
    updateState_ = kFreshFrame;
    if (top.loop) {
        previousMotionName_ = top.name;
        motion->ChooseNextAnimation();
    } else if (!top.holdLastFrame) {
        motion->ChooseNextAnimation();
        PopMotion();
    }
}

bool MotionModel::FrameChanged() const {
    if (motions_.empty()) return true;
    // With nothing to look at, report a change so that scripts still run.
    const Animation* animation = stack_.empty() ? nullptr : stack_.back().motion->CurrentAnimation();
    if (!animation) return true;
    return !(updateState_ == kRunning && animation->CurrentFrame() == lastFrame_);
}

const FrameRef& MotionModel::CurrentSprite() const {
    static const FrameRef kNone;
    return stack_.empty() ? kNone : stack_.back().motion->CurrentSprite();
}

void MotionModel::PushMotion(const std::string& name, bool loop, bool holdLastFrame) {
    if (loop && holdLastFrame) {
        Log::Warning("%s: can't both hold the last frame and loop. ignoring hold last frame", name.c_str());
        holdLastFrame = false;
    }
    // The covered motion starts afresh when it is uncovered again.
    if (!stack_.empty()) stack_.back().motion->ChooseNextAnimation();
    Motion* motion = GetMotion(name);
    if (!motion) {
        Log::Warning("'%s' motion does not exist!", name.c_str());
        return;
    }
    motion->ChooseNextAnimation();
    previousMotionName_ = GetCurrentMotionName();
    stack_.push_back(MotionStackEntry{motion, loop, holdLastFrame, name});
    updateState_ = kJustChanged;
    animationFinished_ = false;
}

void MotionModel::PopMotion() {
    if (stack_.size() < 2) {
        Log::Warning("popping empty motion stack");
        return;
    }
    previousMotionName_ = stack_.back().name;
    stack_.pop_back();
    updateState_ = kJustChanged;
}

void MotionModel::ResetToDefault() {
    stack_.clear();
    PushMotion(defaultMotionName_, true, false);
    updateState_ = kJustChanged;
}

void MotionModel::SetDefaultMotion(const std::string& name) {
    defaultMotionName_ = name;
    ResetToDefault();
}

void MotionModel::BuildCollisionMasks() {
    for (auto& [name, motion] : motions_) motion->BuildCollisionMasks();
}

}  // namespace anim
}  // namespace zubo
