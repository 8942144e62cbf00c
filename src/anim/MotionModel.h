#pragma once
// The animation state of one game object: its motions by name and a stack
// of active motions, of which only the top one plays.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/Motion.h"

namespace zubo {
class LuaDataFile;

namespace anim {

struct MotionStackEntry {
    Motion* motion = nullptr;
    bool loop = false;
    bool holdLastFrame = false;
    std::string name;
};

class MotionModel {
public:
    // Where the update stands: right after a push or pop, after the first
    // update or an update in which the animation finished, or neither.
    enum UpdateState : int { kJustChanged = 0, kFreshFrame = 1, kRunning = 2 };

    // Reads the "MotionModel" table of an object's data; the reader stands in
    // the table that holds it. Without such a table the model stays empty.
    void Load(LuaDataFile& reader);

    void Update(float dt);
    bool FrameChanged() const;
    bool AnimationFinished() const { return animationFinished_; }
    const std::string& PreviousMotionName() const { return previousMotionName_; }
    const FrameRef& CurrentSprite() const;
    void ResetToDefault();
    void SetDefaultMotion(const std::string& name);

    // Makes a motion with the given entries (or the "Animations" of the
    // motion table the reader stands in). The first motion added to an empty
    // stack becomes the default and is pushed looping.
    Motion* AddMotion(const std::string& name, const std::vector<MotionEntrySettings>& entries);
    Motion* AddMotion(const std::string& name, LuaDataFile* data);
    void BuildCollisionMasks();

    // Script operations.
    Motion* GetCurrentMotion() const { return stack_.empty() ? nullptr : stack_.back().motion; }
    std::string GetCurrentMotionName() const { return stack_.empty() ? std::string() : stack_.back().name; }
    const std::string& GetDefaultMotionName() const { return defaultMotionName_; }
    Motion* GetMotion(const std::string& name) const;
    void PushMotion(const std::string& name, bool loop, bool holdLastFrame);
    void PopMotion();

    int GetUpdateState() const { return updateState_; }
    const std::deque<MotionStackEntry>& Stack() const { return stack_; }
    std::size_t MotionCount() const { return motions_.size(); }

private:
    Motion* MakeMotion(const std::string& name);
    void PushIfFirst(const std::string& name);

    std::unordered_map<std::string, std::unique_ptr<Motion>> motions_;
    std::deque<MotionStackEntry> stack_;  // back is the top
    std::string defaultMotionName_;
    std::string previousMotionName_;
    int updateState_ = kJustChanged;
    std::uint32_t lastFrame_ = 0;
    bool animationFinished_ = false;
};

}  // namespace anim
}  // namespace zubo
