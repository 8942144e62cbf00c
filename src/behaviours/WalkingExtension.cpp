#include "behaviours/WalkingExtension.h"

#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/MessageRouter.h"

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

WalkingExtension::WalkingExtension(const WalkingExtension& other)
    : ObjectExtension(other),
      settings_(other.settings_),
      state_(other.state_),
      surface_(other.surface_),
      feelerStart_(other.feelerStart_),
      feelerEnd_(other.feelerEnd_),
      jumpBeginStarted_(other.jumpBeginStarted_),
      jumpEndStarted_(other.jumpEndStarted_) {}

WalkingExtension::~WalkingExtension() {
    if (listening_) {
        if (MessageRouter* router = GetMessageRouter()) router->RemoveListener(&WalkingExtension::OnMessage, this);
    }
}

std::unique_ptr<ObjectExtensionBase> WalkingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (MessageRouter* router = GetMessageRouter()) {
        router->AddListener(&WalkingExtension::OnMessage, copy.get());
        copy->listening_ = true;
    }
    return copy;
}

void WalkingExtension::OnMessage(const Message& message) {
    // Until it has landed a walker hears nothing.
    if (!surface_) return;
    switch (message.Type()) {
        case MessageType::Sound:
        case MessageType::Scare:
            break;
        case MessageType::SurfaceChanged:
        case MessageType::Alert:
            // Handled by the walking rules themselves.
            break;
        default:
            Log::Warning("Unknown Message Type Sent");
            break;
    }
}

void WalkingExtension::Update(float) {}

void WalkingExtension::Save(LuaDataFile&) {}

void WalkingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
