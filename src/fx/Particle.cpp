#include "fx/Particle.h"

#include <cmath>

namespace zubo {

void FXParticle::Displace(const Vector2& v) {
    previous_ = position_;
    position_ = position_ + v;
}

void FXParticle::SetPosition(const Vector2& position) {
    previous_ = position_;
    position_ = position;
}

void FXParticle::Rotate(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    facing_ = Vector2(facing_.x * c - facing_.y * s, facing_.x * s + facing_.y * c);
    previous_ = position_;
}

FXParticle* CustomSpawnPolicy::SpawnParticle(const std::string& table, const Vector2& position) {
    if (!templateRead_ || table != templateTable_) {
        FXParticle fresh;
        if (!reader_ || !reader_(table, fresh)) return nullptr;
        template_ = fresh;
        templateTable_ = table;
        templateRead_ = true;
    }
    auto particle = std::make_unique<FXParticle>(template_);
    particle->SetPosition(position);
    particle->SetPosition(position);  // no motion yet: previous = position
    particles_.Particles().push_back(std::move(particle));
    return particles_.Particles().back().get();
}

}  // namespace zubo
