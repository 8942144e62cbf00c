#pragma once
// One particle of an effect, and the pieces of a scripted ("Custom") effect
// type that scripts steer: the particle list and the two policies.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "core/Vector2.h"

namespace zubo {

class FXParticle;
class GraphicsEngine;

enum class ParticleFade : std::int32_t { None = 0, Linear = 1, Quadratic = 2 };
enum class ParticleLayer : std::int32_t { Background = 0, Midground = 1, Foreground = 2 };

// The number by which scripts know a particle: a particle gets one when it
// is first handed to a script and loses it when it is freed, so that a
// script which keeps a particle beyond its life finds nothing behind its
// number (never freed memory). The number belongs to the particle's place
// in memory: copies and moves do not take it along.
class ParticleScriptId {
public:
    ParticleScriptId() = default;
    ParticleScriptId(const ParticleScriptId&) {}
    ParticleScriptId& operator=(const ParticleScriptId&) { return *this; }
    ~ParticleScriptId();

    // The particle's number, given now if it has none yet (never 0).
    std::uint64_t Of(FXParticle& particle);

private:
    std::uint64_t value_ = 0;
};

class FXParticle {
public:
    FXParticle() = default;
    // A copy shares the animation's frames but keeps its own timing: it
    // starts from the first frame.
    FXParticle(const FXParticle& other);
    FXParticle& operator=(const FXParticle& other);
    FXParticle(FXParticle&&) = default;
    FXParticle& operator=(FXParticle&&) = default;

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

    // The particle's own copy of the animation (none: nothing is drawn).
    void SetAnimation(const anim::Animation& animation);
    const anim::Animation* GetAnimation() const { return animation_.get(); }
    // Placed somewhere: previous and current position both there.
    void PlaceAt(const Vector2& position) { position_ = previous_ = position; }
    // Carried along with its effect: the last step stays what it was.
    void Shift(const Vector2& by) {
        position_ += by;
        previous_ += by;
    }

    // One update: the animation runs on, the life runs down and the particle
    // moves by its velocity. A particle at rest keeps its previous position,
    // so that a pattern can tell whether it moved in the last step.
    void Update(float dt);
    // 1 for immortal particles and those without fade; else the share of
    // life left (linear) or its square root (quadratic).
    float Alpha() const;
    // Draws the current frame centred on the position.
    void Draw(GraphicsEngine& engine, bool flipped) const;

    // The number a script knows this particle by, and the live particle
    // behind a number (none once it is freed).
    std::uint64_t ScriptId() { return scriptId_.Of(*this); }
    static FXParticle* FindScripted(std::uint64_t id);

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
    std::unique_ptr<anim::Animation> animation_;
    ParticleScriptId scriptId_;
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

    CustomSpawnPolicy(FXParticles& particles, TemplateReader reader, std::size_t maxParticles = 2000)
        : particles_(particles), reader_(std::move(reader)), maxParticles_(maxParticles) {}

    // A new particle at the position, added to the effect; null when the
    // template cannot be read or the effect holds its most particles.
    FXParticle* SpawnParticle(const std::string& table, const Vector2& position);
    // A new update of the effect: the next spawn reads its template again.
    void BeginUpdate() { templateRead_ = false; }
    // The most particles the effect may hold.
    void SetMaxParticles(std::size_t count) { maxParticles_ = count; }

private:
    FXParticles& particles_;
    TemplateReader reader_;
    FXParticle template_;
    std::string templateTable_;
    bool templateRead_ = false;
    std::size_t maxParticles_;
};

// The pattern policy of a scripted effect: the script's "UpdatePattern"
// moves the particles; the policy itself offers nothing.
class CustomPatternPolicy {};

}  // namespace zubo
