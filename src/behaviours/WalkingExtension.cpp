#include "behaviours/WalkingExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void WalkingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("speed", settings_.speed);
    reader.GetNumber("walking_offset", settings_.walkingOffset);
    reader.GetNumber("collision_offet_x", settings_.collisionOffsetX);
    reader.GetNumber("collision_offet_y", settings_.collisionOffsetY);
    reader.GetNumber("length", settings_.length);
    reader.GetNumber("trip_force_x", settings_.tripForce.x);
    reader.GetNumber("trip_force_y", settings_.tripForce.y);
    reader.GetNumber("jump_force_x", settings_.jumpForce.x);
    reader.GetNumber("jump_force_y", settings_.jumpForce.y);
    reader.GetNumber("min_fall_time", settings_.minFallTime);
    reader.GetNumber("knockdown_velocity_threshold", settings_.knockdownVelocityThreshold);
    reader.GetNumber("knockdown_force_x", settings_.knockdownForce.x);
    reader.GetNumber("knockdown_force_y", settings_.knockdownForce.y);
    reader.GetNumber("knockdown_anger", settings_.knockdownAnger);
    reader.GetBoolean("doesJump", settings_.doesJump);
    reader.GetBoolean("turnsAround", settings_.turnsAround);
    reader.GetBoolean("useRotation", settings_.useRotation);
    reader.GetBoolean("isHit", settings_.isHit);
    float degrees = 0.0f;
    if (reader.GetNumber("max_degrees", degrees)) settings_.maxSlope = degrees * kRadiansPerDegree;
}

std::unique_ptr<ObjectExtensionBase> WalkingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->frameSpeeds_.clear();
    copy->noWalkFrames_.clear();
    copy->jumpCountdown_ = 0;
    copy->fallTimer_ = 0.0f;
    return copy;
}

void WalkingExtension::Update(float) {}

void WalkingExtension::Save(LuaDataFile&) {}

void WalkingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
