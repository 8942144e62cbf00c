#pragma once
// One particle of an effect, and the pieces of a scripted ("Custom") effect
// type that scripts steer: the particle list and the two policies.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector2.h"

namespace zubo {

enum class ParticleFade : std::int32_t { None = 0, Linear = 1, Quadratic = 2 };
enum class ParticleLayer : std::int32_t { Background = 0, Midground = 1, Foreground = 2 };

class FXParticle {
public:
    // Alive: life left, or immortal (life 0).
    bool IsValid() const { return life_ == 0.0f || remaining_ > 0.0f; }

    std::uint32_t GetModulate() const { return modulate_; }
    void SetModulate(std::uint32_t colour) { modulate_ = colour; }
    const Vector2& GetFacing() const { return facing_; }
    void SetFacing(const Vector2& facing) { facing_ = facing; }
    // Moves by v; the previous position is where it was.
    void Displace(const Vector2& v);
    const Vector2& GetPosition() const { return position_; }
    const Vector2& GetPrevPosition() const { return previous_; }
    void SetPosition(const Vector2& position);
    const Vector2& GetScale() const { return scale_; }
    void SetScale(const Vector2& scale) { scale_ = scale; }
    const Vector2& GetVelocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    // Turns the facing by the angle (radians); the particle stays put.
    void Rotate(float angle);

    void SetLife(float seconds) { life_ = remaining_ = seconds; }
    float Life() const { return life_; }
    float RemainingLife() const { return remaining_; }
    void Age(float seconds) { remaining_ -= seconds; }
    ParticleFade Fade() const { return fade_; }
    void SetFade(ParticleFade fade) { fade_ = fade; }
    ParticleLayer Layer() const { return layer_; }
    void SetLayer(ParticleLayer layer) { layer_ = layer; }

private:
    ParticleFade fade_ = ParticleFade::None;
    float life_ = 0.0f;
    float remaining_ = 0.0f;
    Vector2 position_;
    Vector2 previous_;
    Vector2 facing_{1.0f, 0.0f};
    Vector2 velocity_;
    Vector2 scale_{1.0f, 1.0f};
    std::uint32_t modulate_ = 0xFFFFFFFF;
    ParticleLayer layer_ = ParticleLayer::Foreground;
};

// An effect's particles as a script iterates them.
class FXParticles {
public:
    std::vector<std::unique_ptr<FXParticle>>& Particles() { return particles_; }
    const std::vector<std::unique_ptr<FXParticle>>& Particles() const { return particles_; }

private:
    std::vector<std::unique_ptr<FXParticle>> particles_;
};

// The spawn policy of a scripted effect: its "UpdateSpawn" calls
// SpawnParticle. The first particle of one update reads its template from
// the named table of the effect's data; later ones copy it.
class CustomSpawnPolicy {
public:
    // Fills a particle from the named template table; false when there is
    // no such table.
    using TemplateReader = std::function<bool(const std::string& table, FXParticle& particle)>;

    CustomSpawnPolicy(FXParticles& particles, TemplateReader reader)
        : particles_(particles), reader_(std::move(reader)) {}

    // A new particle at the position, added to the effect; null when the
    // template cannot be read.
    FXParticle* SpawnParticle(const std::string& table, const Vector2& position);
    // A new update of the effect: the next spawn reads its template again.
    void BeginUpdate() { templateRead_ = false; }

private:
    FXParticles& particles_;
    TemplateReader reader_;
    FXParticle template_;
    std::string templateTable_;
    bool templateRead_ = false;
};

// The pattern policy of a scripted effect: the script's "UpdatePattern"
// moves the particles; the policy itself offers nothing.
class CustomPatternPolicy {};

}  // namespace zubo
