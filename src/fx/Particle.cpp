/*
 * Keeps a registry from script numbers to live particles and implements particle copying, motion,
 * ageing, fading and drawing, plus the template-copying spawn of scripted effects. A particle gets
 * a number lazily through ParticleScriptId::Of, and its ParticleScriptId member removes the entry
 * when the particle is destroyed, so FindScripted returns only particles still alive.
 * SpawnParticle reads a template through its reader and keeps it until BeginUpdate or a different
 * table name, copying it for each new particle.
 */
#include "fx/Particle.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "graphics/GraphicsEngine.h"
#include "graphics/Sprite.h"

namespace zubo {
namespace {

// The particles scripts were given that are alive now, by number.
std::unordered_map<std::uint64_t, FXParticle*>& ScriptedParticles() {
    // Allocated and never freed, so particles destroyed during program exit still find the map to
    // erase themselves from.
    static auto* particles = new std::unordered_map<std::uint64_t, FXParticle*>();
    return *particles;
}

// Starts at 1 so that 0 can mean no number yet.
std::uint64_t nextScriptId = 1;

}  // namespace

ParticleScriptId::~ParticleScriptId() {
    if (value_) ScriptedParticles().erase(value_);
}

std::uint64_t ParticleScriptId::Of(FXParticle& particle) {
    // Numbered lazily: particles no script ever saw stay out of the map.
    if (!value_) {
        value_ = nextScriptId++;
        ScriptedParticles().emplace(value_, &particle);
    }
    return value_;
}

FXParticle* FXParticle::FindScripted(std::uint64_t id) {
    const auto found = ScriptedParticles().find(id);
    return found == ScriptedParticles().end() ? nullptr : found->second;
}

// scriptId_ is left out, so the copy starts without a number and cannot take over the original's
// map entry; the animation is copied into a new object of its own.
FXParticle::FXParticle(const FXParticle& other)
    : fade_(other.fade_),
      life_(other.life_),
      remaining_(other.remaining_),
      position_(other.position_),
      previous_(other.previous_),
      facing_(other.facing_),
      velocity_(other.velocity_),
      scale_(other.scale_),
      modulate_(other.modulate_),
      layer_(other.layer_),
      animation_(other.animation_ ? std::make_unique<anim::Animation>(*other.animation_) : nullptr) {}

FXParticle& FXParticle::operator=(const FXParticle& other) {
    if (this != &other) {
        // Copy then move: the defaulted move assigns scriptId_ through its copy assignment, which
        // does nothing, so this particle keeps its own number.
        FXParticle copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void FXParticle::SetAnimation(const anim::Animation& animation) {
    animation_ = std::make_unique<anim::Animation>(animation);
}

void FXParticle::Update(float dt) {
    if (animation_) animation_->Update(dt);
    // Immortal particles (life 0) never age. Velocity is added whole on each update, not scaled by
    // dt.
    if (life_ > 0.0f) remaining_ -= dt;
    if (velocity_.x != 0.0f || velocity_.y != 0.0f) Displace(velocity_);
}

float FXParticle::Alpha() const {
    if (life_ == 0.0f) return 1.0f;
    // Negative remaining life is held at 0. Example: life 2 and remaining 0.5 give share 0.25, so
    // linear alpha 0.25 and quadratic sqrt(0.25) = 0.5.
    const float share = std::max(0.0f, remaining_ / life_);
    switch (fade_) {
        case ParticleFade::Linear: return share;
        case ParticleFade::Quadratic: return std::sqrt(share);
        default: return 1.0f;
    }
}

void FXParticle::Draw(GraphicsEngine& engine, bool flipped) const {
    if (!animation_) return;
    const Sprite* sprite = animation_->CurrentSprite().get();
    // A particle shrunk to nothing on an axis is gone from sight (the engine
    // would draw a zero scale at the natural size).
    if (!sprite || scale_.x == 0.0f || scale_.y == 0.0f) return;
    const Vector2& pivot = sprite->Pivot();
    engine.DrawSpriteFacing(position_ - pivot, sprite, facing_, pivot, scale_, Alpha(), 1, flipped, false,
                            modulate_);
}

void FXParticle::Displace(const Vector2& v) {
    previous_ = position_;
    position_ = position_ + v;
}

void FXParticle::SetPosition(const Vector2& position) {
    // As with Displace, the old position becomes the previous one, so a pattern sees the jump as
    // the last step.
    previous_ = position_;
    position_ = position;
}

void FXParticle::Rotate(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    facing_ = Vector2(facing_.x * c - facing_.y * s, facing_.x * s + facing_.y * c);
    // After a rotation the last step reads as no movement.
    previous_ = position_;
}

FXParticle* CustomSpawnPolicy::SpawnParticle(const std::string& table, const Vector2& position) {
    // The cap is checked first: with maxParticles_ (2000 by default) particles already held,
    // nothing is read and null comes back.
    if (particles_.Particles().size() >= maxParticles_) return nullptr;
    if (!templateRead_ || table != templateTable_) {
        // Read into a fresh particle so that a failed read leaves the cached template and its
        // table name as they were.
        FXParticle fresh;
        if (!reader_ || !reader_(table, fresh)) return nullptr;
        template_ = fresh;
        templateTable_ = table;
        templateRead_ = true;
    }
    auto particle = std::make_unique<FXParticle>(template_);
    particle->PlaceAt(position);  // no motion yet: previous = position
    particles_.Particles().push_back(std::move(particle));
    // The pointer stays valid while the vector holds the unique_ptr; growing the vector moves the
    // pointers, not the particles.
    return particles_.Particles().back().get();
}

}  // namespace zubo
