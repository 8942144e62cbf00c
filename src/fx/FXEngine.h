#pragma once
// The effects engine: smoke, sparks, rain, spirals, the burst behind a
// thwack and effects scripted in Lua, each described by an effect file
// "DATA:Effects/" + name + ".lua". An effect sits at a place or rides on an
// object (and ends with it), spawns particles by its spawn policy, moves them
// by its pattern policy, may carry a light and start a sound, and ends when
// its life runs out or it is stopped. Particles are animated sprites drawn in
// three layers between the objects.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/Animation.h"
#include "core/Vector2.h"
#include "data/LuaDataFile.h"
#include "fx/Effects.h"
#include "fx/Particle.h"

namespace zubo {

class FXBase;
class FXEngine;
class SoundInterface;

// The six effect types, by index.
enum class FXType : int { Rain = 0, Smoke = 1, Spark = 2, Custom = 3, ThwackBackground = 4, Spiral = 5 };

// Makes new particles of an effect.
class SpawnPolicy {
public:
    virtual ~SpawnPolicy() = default;
    // Reads its keys from the effect's "Data" table (current in the file);
    // throws std::runtime_error with the failure text.
    virtual void Read(FXEngine& engine, LuaDataFile& data, const std::string& file) = 0;
    virtual void Update(FXBase& effect, float dt, const Vector2& origin) = 0;
};

// Moves the particles of an effect on every update.
class PatternPolicy {
public:
    virtual ~PatternPolicy() = default;
    virtual void Read(LuaDataFile& data) = 0;
    virtual void Update(FXBase& effect, float dt, const Vector2& origin) = 0;
};

// Bursts of "spawn_number" copies of the "Particles" template every
// "spawn_rate" seconds, the first on the first update, each placed at the
// origin plus "jitter" times a random offset in the unit square.
class RateSpawnPolicy : public SpawnPolicy {
public:
    void Read(FXEngine& engine, LuaDataFile& data, const std::string& file) override;
    void Update(FXBase& effect, float dt, const Vector2& origin) override;

    int SpawnNumber() const { return spawnNumber_; }
    float SpawnRate() const { return spawnRate_; }
    float Jitter() const { return jitter_; }
    const FXParticle& Template() const { return template_; }

private:
    int spawnNumber_ = 0;
    float spawnRate_ = 0.0f;
    float jitter_ = 0.0f;
    float timer_ = 0.0f;
    FXParticle template_;
};

// One effect.
class FXBase {
public:
    static constexpr float kForever = 3.4028235e38f;

    FXBase(FXEngine& engine, std::uint32_t id, FXType type, std::unique_ptr<SpawnPolicy> spawn,
           std::unique_ptr<PatternPolicy> pattern);
    ~FXBase();
    FXBase(const FXBase&) = delete;
    FXBase& operator=(const FXBase&) = delete;

    void Update(float dt);
    void Draw(GraphicsEngine& engine, int layer) const;
    // Gracefully: no more spawning and two seconds to live; else at once.
    void Stop(bool gracefully);
    void Deactivate() { active_ = false; }

    // Rides on the owner from now on and ends when it is destroyed.
    void AttachTo(Object* owner);
    void SetPosition(const Vector2& position) { position_ = position; }
    // Moves the effect and its particles by the same step.
    void MoveTo(const Vector2& position);
    void SetFacing(const Vector2& facing);
    // Where new particles appear (see the origin rule in FXEngine.cpp).
    Vector2 Origin() const;

    std::uint32_t Id() const { return id_; }
    FXType Type() const { return type_; }
    bool Active() const { return active_; }
    bool IsGuiEffect() const { return gui_; }
    void SetGuiEffect(bool gui) { gui_ = gui; }
    bool Spawning() const { return spawning_; }
    bool Flipped() const { return flipped_; }
    void SetFlipped(bool flipped) { flipped_ = flipped; }
    Object* Owner() const { return owner_; }
    const Vector2& Position() const { return position_; }
    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& offset) { offset_ = offset; }
    float Life() const { return life_; }
    float RemainingLife() const { return remaining_; }
    void SetLife(float seconds) { life_ = remaining_ = seconds; }
    void SetSpawnLife(float seconds) { spawnRemaining_ = seconds; }
    std::uint16_t Light() const { return light_; }
    void SetLight(std::uint16_t light, float maxAttenuation) {
        light_ = light;
        maxAttenuation_ = maxAttenuation;
    }
    bool HasFacing() const { return hasFacing_; }
    const Vector2& StartFacing() const { return facing_; }

    FXParticles& Particles() { return particles_; }
    const FXParticles& Particles() const { return particles_; }
    SpawnPolicy& Spawn() { return *spawn_; }
    PatternPolicy& Pattern() { return *pattern_; }
    FXEngine& Engine() { return engine_; }
    // The effect file's own state, kept for scripted types.
    LuaDataFile& File() { return file_; }
    void KeepFile(const LuaDataFile& file) { file_ = file; }
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // Adds a particle if the effect and the engine have room for it.
    FXParticle* AddParticle(const FXParticle& particle, const Vector2& position);

private:
    void UpdateLight();

    FXEngine& engine_;
    std::uint32_t id_;
    FXType type_;
    std::string name_;
    bool active_ = true;
    bool gui_ = false;
    Object* owner_ = nullptr;
    int ownerConnection_ = 0;
    Vector2 position_;
    Vector2 offset_;
    float life_ = kForever;
    float remaining_ = kForever;
    float spawnRemaining_ = kForever;
    bool spawning_ = true;
    bool flipped_ = false;
    bool hasFacing_ = false;
    Vector2 facing_{1.0f, 0.0f};
    std::uint16_t light_ = 0;  // 0: none
    float maxAttenuation_ = 0.0f;
    std::unique_ptr<SpawnPolicy> spawn_;
    std::unique_ptr<PatternPolicy> pattern_;
    FXParticles particles_;
    LuaDataFile file_;
};

class FXEngine : public EffectsInterface {
public:
    // A random number from 0 to 32767; the C library's rand() by default,
    // so that a seeded run repeats.
    using RandomSource = std::function<int()>;

    // The most particles one burst makes, one effect holds, and all effects
    // hold together; more live effects than kMaxEffects are refused.
    static constexpr int kMaxSpawnNumber = 500;
    static constexpr std::size_t kMaxEffectParticles = 4000;
    static constexpr std::size_t kMaxParticles = 20000;
    static constexpr std::size_t kMaxEffects = 500;

    // Effect sounds go to the sound given (none: effects are silent).
    explicit FXEngine(SoundInterface* sound, RandomSource random = RandomSource());
    ~FXEngine() override;
    FXEngine(const FXEngine&) = delete;
    FXEngine& operator=(const FXEngine&) = delete;

    // Start-up: reads every effect file under "DATA:Effects/" once, so that
    // later starts find them in the file cache.
    void Preload();

    // EffectsInterface.
    std::uint32_t Create(const std::string& name, Object* owner, const Vector2& position) override;
    bool IsActive(std::uint32_t effect) const override;
    void Stop(std::uint32_t effect, bool gracefully) override;
    void SetFlipped(std::uint32_t effect, bool flipped) override;
    bool GetFlipped(std::uint32_t effect) const override;
    void MoveTo(std::uint32_t effect, const Vector2& position) override;
    void SetFacing(std::uint32_t effect, const Vector2& facing) override;
    void Update(float dt, bool paused) override;
    void Draw(GraphicsEngine& engine, int layer) override;
    void StopAll() override;

    // The live effects in creation order; the effect behind an id (none once
    // it has left the list).
    const std::vector<std::shared_ptr<FXBase>>& Effects() const { return effects_; }
    FXBase* Find(std::uint32_t effect) const;
    std::size_t ParticleCount() const;
    // How many more particles all effects together may have now.
    std::size_t ParticleRoom() const;
    // Effects report the particles they gain and lose.
    void CountParticles(std::size_t count, bool added);

    // rand()/32768 * 2 - 1 on the engine's random source.
    float RandomUnit();
    // The animation of a particle template, read once per path.
    const anim::Animation& TemplateAnimation(const std::string& path);
    // Reads a particle template from the current table of the file (keys
    // "animation", "life", "particle_placement", "fade").
    void ReadParticle(LuaDataFile& data, FXParticle& particle, const std::string& file);

    static const std::map<std::string, FXType>& TypeNames();

private:
    // Builds the effect or throws std::runtime_error with the failure text.
    std::uint32_t Build(const std::string& name, Object* owner, const Vector2& position);

    SoundInterface* sound_;
    RandomSource random_;
    std::vector<std::shared_ptr<FXBase>> effects_;
    std::unordered_map<std::uint32_t, FXBase*> byId_;
    std::map<std::string, std::unique_ptr<anim::Animation>> animations_;
    std::size_t liveParticles_ = 0;
    std::uint32_t nextId_ = 1;
    bool warnedTooMany_ = false;
};

}  // namespace zubo
