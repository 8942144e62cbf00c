/*
 * Builds particle effects from Lua data files and runs them once each simulation step. Build reads
 * an effect's file, picks a pattern policy from its FXType and a spawn policy (rate-based, or
 * script-driven for Custom), and registers the effect under a nonzero id in an ordered list of
 * shared pointers and in an id map. Each FXBase update ages the effect, updates and culls its
 * particles, spawns new ones through its spawn policy and moves them through its pattern policy.
 * Engine-wide caps on effects and live particles rest on one particle count that every add and
 * every removal adjusts.
 */
#include "fx/FXEngine.h"

#include <lua.hpp>
#include <luabind/detail/call_function.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "data/FileSystem.h"
#include "data/LuaSandbox.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/DrawGeometry.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/Lights.h"
#include "objects/Object.h"
#include "sound/SoundInterface.h"

namespace zubo {
namespace {

// The logical path of the effect files; ResolvePath turns it into a real directory through the
// aliases.
constexpr const char* kEffectFolder = "DATA:Effects/";
// The effect that Create builds in place of one that fails to load; it never falls back from this
// one to itself.
constexpr const char* kBadEffect = "BadFX";
// Strings of effect files are read into buffers of this size (255
// characters and the end).
constexpr std::size_t kNameBuffer = 256;
// A light of an effect sits this far in front of the scene.
constexpr float kLightDepth = -10.0f;

using Failure = std::runtime_error;

// Pushes a table of the current one for as long as it lives.
class TableScope {
public:
    // Whether the push succeeded decides whether the destructor pops, so a missing table never
    // unbalances the file's table stack.
    TableScope(LuaDataFile& file, const std::string& name) : file_(file), pushed_(file.PushTable(name)) {}
    ~TableScope() {
        if (pushed_) file_.PopTable();
    }
    TableScope(const TableScope&) = delete;
    TableScope& operator=(const TableScope&) = delete;
    explicit operator bool() const { return pushed_; }

private:
    LuaDataFile& file_;
    bool pushed_;
};

std::string Lower(std::string text) {
    // Each char is cast to unsigned char first, since tolower on a negative value is undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Rotation by angle radians: turning (1, 0) by a quarter turn gives about (0, 1).
Vector2 Turned(const Vector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

bool HasGlobalFunction(lua_State* L, const char* name) {
    if (!L) return false;
    lua_getglobal(L, name);
    // Only a function counts; a missing global or a value of any other type answers false.
    const bool isFunction = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return isFunction;
}

// --------------------------------------------------------------------------
// Pattern policies

// "Rain": falls by "speed" a step; with "rain_height" it stops that far
// below (or above) the origin.
class RainPattern : public PatternPolicy {
public:
    void Read(LuaDataFile& data) override {
        data.GetNumber("speed", speed_);
        // hasHeight_ records whether the key exists, so a height of 0 still clamps.
        hasHeight_ = data.GetNumber("rain_height", height_);
    }
    void Update(FXBase& effect, float, const Vector2& origin) override {
        for (auto& particle : effect.Particles().Particles()) {
            particle->Displace(Vector2(0.0f, speed_));
            const Vector2 at = particle->GetPosition();
            // A particle more than height_ from the origin on either side is placed at origin.y +
            // height_, so one that passed on the negative side jumps to the positive side.
            if (hasHeight_ && std::fabs(at.y - origin.y) > height_)
                particle->SetPosition(Vector2(at.x, origin.y + height_));
        }
    }

private:
    float speed_ = 0.0f;
    float height_ = 0.0f;
    bool hasHeight_ = false;
};

// "Smoke": rises 4 units a step.
class SmokePattern : public PatternPolicy {
public:
    void Read(LuaDataFile&) override {}
    void Update(FXBase& effect, float, const Vector2&) override {
        // A fixed -4 in y per step, whatever dt is.
        for (auto& particle : effect.Particles().Particles()) particle->Displace(Vector2(0.0f, -4.0f));
    }
};

// "Spark": each particle flies straight on; a new one picks a random
// direction, moves "speed" along it and turns across it.
class SparkPattern : public PatternPolicy {
public:
    void Read(LuaDataFile& data) override { data.GetNumber("speed", speed_); }
    void Update(FXBase& effect, float, const Vector2&) override {
        if (speed_ == 0.0f) return;
        FXEngine& engine = effect.Engine();
        for (auto& particle : effect.Particles().Particles()) {
            // A particle whose position differs from its previous one repeats its last step, so it
            // keeps a straight line at a constant speed per step; one that has not moved yet is
            // launched below.
            const Vector2 step = particle->GetPosition() - particle->GetPrevPosition();
            if (step.x != 0.0f || step.y != 0.0f) {
                particle->Displace(step);
                continue;
            }
            // Two RandomUnit draws form the direction; with the default source each lies in [-1,
            // 1).
            const float dx = engine.RandomUnit();
            const float dy = engine.RandomUnit();
            const Vector2 d(dx, dy);
            // Both draws exactly in the middle: no direction, so along x.
            if (d.LengthSqr() == 0.0f) {
                particle->Displace(Vector2(speed_, 0.0f));
                particle->SetFacing(Vector2(0.0f, 1.0f));
                continue;
            }
            Vector2 direction = d;
            direction.Normalize();
            particle->Displace(direction * speed_);
            Vector2 across = d.PerpDot();
            across.Normalize();
            particle->SetFacing(across);
        }
    }

private:
    float speed_ = 0.0f;
};

// "ThwackBackground": drifts right and is thrown up by a speed that gravity
// changes once per particle per step; shrinks while it has size.
class ThwackPattern : public PatternPolicy {
public:
    void Read(LuaDataFile& data) override {
        data.GetNumber("start_velocity", velocity_);
        data.GetNumber("gravity", gravity_);
        data.GetNumber("shrinking_coeff", shrinking_);
    }
    void Update(FXBase& effect, float, const Vector2&) override {
        for (auto& particle : effect.Particles().Particles()) {
            particle->Displace(Vector2(4.0f, -velocity_));
            // The speed belongs to the policy, so each particle moves with the speed as it stood
            // and the next one with gravity added once more; with 3 particles and gravity 0.5, the
            // speed is 1.5 higher at the next step.
            velocity_ += gravity_;
            const Vector2 scale = particle->GetScale();
            // Shrinking stops once either dimension is zero or below, but a single step can take a
            // dimension below zero.
            if (scale.x > 0.0f && scale.y > 0.0f)
                particle->SetScale(scale - Vector2(shrinking_, shrinking_));
        }
    }

private:
    float velocity_ = 0.0f;
    float gravity_ = 0.0f;
    float shrinking_ = 0.0f;
};

// "Spiral": shrinks while it has size and turns by "angle_inc" a step.
class SpiralPattern : public PatternPolicy {
public:
    void Read(LuaDataFile& data) override {
        data.GetNumber("shrinking_coeff", shrinking_);
        data.GetNumber("angle_inc", angle_);
    }
    void Update(FXBase& effect, float, const Vector2&) override {
        for (auto& particle : effect.Particles().Particles()) {
            const Vector2 scale = particle->GetScale();
            if (scale.x > 0.0f && scale.y > 0.0f)
                particle->SetScale(scale - Vector2(shrinking_, shrinking_));
            particle->Rotate(angle_);
        }
    }

private:
    float shrinking_ = 0.0f;
    float angle_ = 0.0f;
};

// --------------------------------------------------------------------------
// Scripted effects: the file's "UpdateSpawn" and "UpdatePattern".

// Calls a function of the effect file with (policy, dt, particles, origin,
// owner). A failing script ends its effect with a warning.
template <class Policy>
void CallScript(FXBase& effect, const char* function, Policy* policy, float dt, const Vector2& origin) {
    lua_State* L = effect.File().State();
    // Without a Lua state the effect cannot run its script, so it ends.
    if (!L) {
        effect.Deactivate();
        return;
    }
    try {
        LuaRun run(L);
        luabind::call_function<void>(L, function, policy, dt, &effect.Particles(), origin, effect.Owner());
    } catch (const std::exception& e) {
        Log::Warning("%s: error calling function %s: %s", effect.Name().c_str(), function, e.what());
        // The stack is emptied so that a failed call leaves nothing behind in the effect's state.
        lua_settop(L, 0);
        effect.Deactivate();
    }
}

class ScriptSpawnPolicy : public SpawnPolicy {
public:
    void Read(FXEngine&, LuaDataFile&, const std::string&) override {}
    void Update(FXBase& effect, float dt, const Vector2& origin) override {
        // The custom policy is made on the first update, because Read gets no effect to bind to;
        // its callback reads the named table of Effect.Data as a particle template.
        if (!custom_) {
            FXBase* owner = &effect;
            custom_ = std::make_unique<CustomSpawnPolicy>(
                effect.Particles(), [owner](const std::string& table, FXParticle& particle) {
                    LuaDataFile& file = owner->File();
                    // Each table is pushed in turn; a missing one answers false, and the
                    // TableScopes pop whatever was pushed.
                    TableScope top(file, "Effect");
                    if (!top) return false;
                    TableScope data(file, "Data");
                    if (!data) return false;
                    TableScope named(file, table);
                    if (!named) return false;
                    try {
                        owner->Engine().ReadParticle(file, particle, "DATA:Effects/" + owner->Name() + ".lua");
                    } catch (const std::exception& e) {
                        Log::Warning("%s: %s", owner->Name().c_str(), e.what());
                        return false;
                    }
                    // A facing set on the effect overrides the template's facing.
                    if (owner->HasFacing()) particle.SetFacing(owner->StartFacing());
                    return true;
                });
        }
        std::vector<std::unique_ptr<FXParticle>>& particles = effect.Particles().Particles();
        const std::size_t before = particles.size();
        custom_->BeginUpdate();
        // The script may spawn up to the per-effect cap or up to what the effect has plus the
        // engine's room, whichever is less: 10 present with a room of 5 allow 15.
        custom_->SetMaxParticles(std::min(FXEngine::kMaxEffectParticles, before + effect.Engine().ParticleRoom()));
        CallScript(effect, "UpdateSpawn", custom_.get(), dt, origin);
        // The particles the script added are counted here as one batch; a list that did not grow
        // counts nothing.
        if (particles.size() > before) effect.Engine().CountParticles(particles.size() - before, true);
    }

private:
    std::unique_ptr<CustomSpawnPolicy> custom_;
};

class ScriptPatternPolicy : public PatternPolicy {
public:
    void Read(LuaDataFile&) override {}
    void Update(FXBase& effect, float dt, const Vector2& origin) override {
        // The script receives the custom pattern policy and moves the particles itself.
        CallScript(effect, "UpdatePattern", &custom_, dt, origin);
    }

private:
    CustomPatternPolicy custom_;
};

}  // namespace

// --------------------------------------------------------------------------
// RateSpawnPolicy

void RateSpawnPolicy::Read(FXEngine& engine, LuaDataFile& data, const std::string& file) {
    data.GetNumber("spawn_rate", spawnRate_);
    std::int64_t number = 0;
    // spawn_number is read as a 64-bit integer so that an out-of-range value can be clamped to [0,
    // kMaxSpawnNumber] before it is narrowed to int.
    if (data.GetNumber("spawn_number", number)) {
        if (number > FXEngine::kMaxSpawnNumber) {
            Log::Warning("%s: spawn_number %lld is more than %d; using %d", file.c_str(),
                         static_cast<long long>(number), FXEngine::kMaxSpawnNumber, FXEngine::kMaxSpawnNumber);
            number = FXEngine::kMaxSpawnNumber;
        } else if (number < 0) {
            Log::Warning("%s: spawn_number %lld is below 0; using 0", file.c_str(), static_cast<long long>(number));
            number = 0;
        }
        spawnNumber_ = static_cast<int>(number);
    }
    data.GetNumber("jitter", jitter_);
    TableScope particles(data, "Particles");
    // Rate-spawned effects need Data.Particles as their template; without it the build fails.
    if (!particles) throw Failure("No Particles table! Old version?");
    engine.ReadParticle(data, template_, file);
}

void RateSpawnPolicy::Update(FXBase& effect, float dt, const Vector2& origin) {
    timer_ -= dt;
    // One batch spawns per frame at most and the rate is added back, so the timer can stay behind:
    // with a rate of 0.1 and frames of 0.25, the timer goes 0, then -0.15, then -0.3, and every
    // frame spawns.
    if (timer_ > 0.0f) return;
    timer_ += spawnRate_;
    FXEngine& engine = effect.Engine();
    for (int i = 0; i < spawnNumber_; ++i) {
        const float r1 = engine.RandomUnit();
        const float r2 = engine.RandomUnit();
        // Each particle lands up to jitter_ from the origin on each axis; the batch stops at the
        // first refused add, which happens when a cap is reached.
        if (!effect.AddParticle(template_, origin + Vector2(r1, r2) * jitter_)) break;
    }
}

// --------------------------------------------------------------------------
// FXBase

FXBase::FXBase(FXEngine& engine, std::uint32_t id, FXType type, std::unique_ptr<SpawnPolicy> spawn,
               std::unique_ptr<PatternPolicy> pattern)
    : engine_(engine), id_(id), type_(type), spawn_(std::move(spawn)), pattern_(std::move(pattern)) {}

// Taking the remaining particles off the engine's count keeps the engine-wide total right when an
// effect is dropped with particles still alive.
FXBase::~FXBase() {
    // Disconnecting keeps the owner's Destroyed signal from calling into a destroyed effect.
    if (owner_ && ownerConnection_) owner_->Destroyed().Disconnect(ownerConnection_);
    if (light_)
        if (LightTable* lights = GetLightTable()) lights->Remove(light_);
    engine_.CountParticles(particles_.Particles().size(), false);
}

void FXBase::AttachTo(Object* owner) {
    // A previous owner is disconnected first, so only one owner's signal refers to this effect.
    if (owner_ && ownerConnection_) owner_->Destroyed().Disconnect(ownerConnection_);
    owner_ = owner;
    ownerConnection_ = 0;
    if (!owner) return;
    position_ = owner->GetPosition();
    // When the owner's Destroyed signal fires, the effect forgets the owner and stops being
    // active, so Origin never reads that owner again.
    ownerConnection_ = owner->Destroyed().Connect([this] {
        owner_ = nullptr;
        ownerConnection_ = 0;
        active_ = false;
    });
}

Vector2 FXBase::Origin() const {
    if (!owner_) return position_ + offset_;
    // The offset turns with the owner; a flipped owner mirrors it.
    float angle = FacingAngle(owner_->StoredFacing());
    Vector2 offset = offset_;
    if (owner_->GetFlipped()) {
        angle = -angle;
        offset.x = -offset.x;
    }
    return owner_->GetPosition() + Turned(offset, angle);
}

FXParticle* FXBase::AddParticle(const FXParticle& particle, const Vector2& position) {
    std::vector<std::unique_ptr<FXParticle>>& list = particles_.Particles();
    // The add is refused, and null answered, when the effect already holds kMaxEffectParticles or
    // the engine has no room left.
    if (list.size() >= FXEngine::kMaxEffectParticles || engine_.ParticleRoom() == 0) return nullptr;
    auto added = std::make_unique<FXParticle>(particle);
    added->PlaceAt(position);
    // A facing set on the effect applies to every new particle.
    if (hasFacing_) added->SetFacing(facing_);
    list.push_back(std::move(added));
    engine_.CountParticles(1, true);
    return list.back().get();
}

void FXBase::Update(float dt) {
    if (!active_) return;
    // 1. The owner is gone (destroyed, or killed and on its way).
    if (owner_ && owner_->Killed()) {
        active_ = false;
        return;
    }
    // 2. Life and spawning time.
    if (life_ != kForever && life_ != 0.0f) {
        remaining_ -= dt;
        if (remaining_ <= 0.0f) {
            active_ = false;
            return;
        }
    }
    // Spawning stops when the spawn life runs out, but the effect lives on until its own life ends
    // or it is stopped.
    if (spawnRemaining_ != kForever) {
        spawnRemaining_ -= dt;
        if (spawnRemaining_ <= 0.0f) spawning_ = false;
    }
    // 3. The particles live on; the dead ones go, the others keep their order.
    std::vector<std::unique_ptr<FXParticle>>& list = particles_.Particles();
    for (auto& particle : list) particle->Update(dt);
    const auto dead = std::remove_if(list.begin(), list.end(), [](const auto& p) { return !p->IsValid(); });
    // The removed particles are taken off the engine's count before erase, while the dead range
    // can still be measured.
    engine_.CountParticles(static_cast<std::size_t>(list.end() - dead), false);
    list.erase(dead, list.end());
    // 4. to 7.
    const Vector2 origin = Origin();
    if (spawning_) spawn_->Update(*this, dt, origin);
    // A failing script call during spawning deactivates the effect, and the pattern then does not
    // run.
    if (!active_) return;
    pattern_->Update(*this, dt, origin);
    if (light_) UpdateLight();
}

void FXBase::UpdateLight() {
    LightTable* lights = GetLightTable();
    const LightRecord* current = lights ? lights->Get(light_) : nullptr;
    // A light that is already gone from the table is left alone.
    if (!current) return;
    LightRecord record = *current;
    const Vector2 origin = Origin();
    record.position[0] = origin.x;
    record.position[1] = origin.y;
    const bool ends = life_ != kForever && life_ > 0.0f;
    const float share = ends ? std::max(0.0f, remaining_ / life_) : 1.0f;
    // The third attenuation term grows from 0 to maxAttenuation_ as the life runs out: with a
    // quarter of the life left it is half the maximum, since 1 - sqrt(0.25) = 0.5. An effect
    // without an end keeps 0.
    record.attenuation[2] = maxAttenuation_ * (1.0f - std::sqrt(share));
    lights->Set(light_, record);
}

void FXBase::Draw(GraphicsEngine& engine, int layer) const {
    for (const auto& particle : particles_.Particles())
        if (static_cast<int>(particle->Layer()) == layer) particle->Draw(engine, flipped_);
}

void FXBase::Stop(bool gracefully) {
    if (!gracefully) {
        active_ = false;
        return;
    }
    spawning_ = false;
    // An effect that would live forever gets a life of two seconds, so that
    // it does end.
    if (life_ == kForever || life_ == 0.0f) life_ = 2.0f;
    // Every graceful stop leaves exactly two seconds, whether that is more or less than what was
    // left.
    remaining_ = 2.0f;
}

void FXBase::MoveTo(const Vector2& position) {
    // The particles shift by the same amount as the effect: a move from (0, 0) to (5, 2) moves
    // every particle by (5, 2).
    const Vector2 by = position - position_;
    position_ = position;
    for (auto& particle : particles_.Particles()) particle->Shift(by);
}

void FXBase::SetFacing(const Vector2& facing) {
    // hasFacing_ makes particles added later take this facing too.
    hasFacing_ = true;
    facing_ = facing;
    for (auto& particle : particles_.Particles()) particle->SetFacing(facing);
}

// --------------------------------------------------------------------------
// FXEngine

const std::map<std::string, FXType>& FXEngine::TypeNames() {
    // Type names are matched exactly, case included.
    static const std::map<std::string, FXType> names = {
        {"Rain", FXType::Rain},     {"Smoke", FXType::Smoke},
        {"Spark", FXType::Spark},   {"Custom", FXType::Custom},
        {"ThwackBackground", FXType::ThwackBackground}, {"Spiral", FXType::Spiral},
    };
    return names;
}

FXEngine::FXEngine(SoundInterface* sound, RandomSource random) : sound_(sound), random_(std::move(random)) {
    // Without a source, std::rand is kept to 15 bits, so the division by 32768 in RandomUnit gives
    // [-1, 1).
    if (!random_) random_ = [] { return std::rand() & 0x7FFF; };
}

FXEngine::~FXEngine() {
    // The id map is cleared first because it holds raw pointers into the effects.
    byId_.clear();
    effects_.clear();
}

void FXEngine::Preload() {
    const std::string folder = ResolvePath(kEffectFolder);
    if (folder.empty()) return;
    // Each file whose name ends in the letters lua, in any case, is opened and closed at once;
    // only the opening itself is wanted.
    for (const std::string& file : files::ListTree(folder)) {
        if (file.size() < 3 || Lower(file.substr(file.size() - 3)) != "lua") continue;
        LuaDataFile opened(ResolvePath(kEffectFolder + file));
    }
}

// A source value r maps to r / 16384 - 1, so 0 gives -1, 16384 gives 0 and 32767 gives just under
// 1.
float FXEngine::RandomUnit() { return static_cast<float>(random_()) / 32768.0f * 2.0f - 1.0f; }

// The room is never negative: at or over kMaxParticles there is none.
std::size_t FXEngine::ParticleRoom() const { return liveParticles_ < kMaxParticles ? kMaxParticles - liveParticles_ : 0; }

void FXEngine::CountParticles(std::size_t count, bool added) {
    if (added)
        liveParticles_ += count;
    else
        liveParticles_ -= std::min(count, liveParticles_);
}

const anim::Animation& FXEngine::TemplateAnimation(const std::string& path) {
    auto found = animations_.find(path);
    // Each path is loaded once; the map owns every animation through a unique_ptr, so returned
    // references stay valid for the engine's life.
    if (found != animations_.end()) return *found->second;
    auto animation = std::make_unique<anim::Animation>(path);
    return *animations_.emplace(path, std::move(animation)).first->second;
}

void FXEngine::ReadParticle(LuaDataFile& data, FXParticle& particle, const std::string& file) {
    char animation[kNameBuffer] = "";
    if (!data.GetString("animation", animation, sizeof animation)) {
        Log::Warning("%s: particles without animation; using the default one", file.c_str());
        std::snprintf(animation, sizeof animation, "%s", anim::Animation::kDefaultPath);
    }
    particle.SetAnimation(TemplateAnimation(animation));
    float life = 0.0f;
    data.GetNumber("life", life);
    particle.SetLife(life);
    std::int64_t placement = static_cast<std::int64_t>(ParticleLayer::Foreground);
    // An absent placement means the foreground layer; only 0, 1 and 2 are accepted, and anything
    // else also becomes foreground.
    if (data.GetNumber("particle_placement", placement) && (placement < 0 || placement > 2)) {
        Log::Warning("%s: particle_placement %lld is not 0, 1 or 2; using 2", file.c_str(),
                     static_cast<long long>(placement));
        placement = static_cast<std::int64_t>(ParticleLayer::Foreground);
    }
    particle.SetLayer(static_cast<ParticleLayer>(placement));
    std::string fade;
    ParticleFade kind = ParticleFade::None;
    if (data.GetString("fade", fade)) {
        // The fade name is compared without regard to case; an unknown name is logged and leaves
        // no fade.
        fade = Lower(fade);
        if (fade == "linear")
            kind = ParticleFade::Linear;
        else if (fade == "quadratic")
            kind = ParticleFade::Quadratic;
        else if (fade != "none")
            Log::Message("FX: bad fade type. Defaulting to none.");
    }
    particle.SetFade(kind);
}

std::uint32_t FXEngine::Create(const std::string& name, Object* owner, const Vector2& position) {
    // At the cap the warning is logged once for a run of refusals; the next start under the cap
    // clears the flag.
    if (effects_.size() >= kMaxEffects) {
        if (!warnedTooMany_) Log::Warning("%zu effects are running; %s is not started", effects_.size(), name.c_str());
        warnedTooMany_ = true;
        return 0;
    }
    warnedTooMany_ = false;
    // A failing effect is replaced by BadFX; if BadFX fails too, the answer is id 0.
    if (name != kBadEffect) {
        try {
            return Build(name, owner, position);
        } catch (const std::exception& e) {
            Log::Warning("%s: %s", name.c_str(), e.what());
        }
    }
    try {
        return Build(kBadEffect, owner, position);
    } catch (const std::exception& e) {
        Log::Warning("Failed to load default FX: %s", e.what());
    }
    return 0;
}

std::uint32_t FXEngine::Build(const std::string& name, Object* owner, const Vector2& position) {
    // 1. The file, named by a name of the effect folder.
    if (!CheckDataName(name, "effect")) throw Failure(name + " is not an effect name");
    const std::string file = kEffectFolder + name + ".lua";
    const std::string path = ResolvePath(file);
    // A missing alias, a missing file and a directory of that name all fail the same way.
    if (path.empty() || !files::Exists(path) || files::IsDirectory(path)) throw Failure(name + " does not exist!");
    LuaDataFile data(path);

    std::shared_ptr<FXBase> effect;
    bool scripted = false;
    std::uint32_t id = 0;
    {
        // 2. The type.
        TableScope effectTable(data, "Effect");
        char typeName[kNameBuffer] = "";
        // Without an Effect table, typeName stays empty; it then names no type, so the build
        // fails.
        if (effectTable) data.GetString("FXType", typeName, sizeof typeName);
        const auto type = TypeNames().find(typeName);
        if (type == TypeNames().end()) {
            Log::Warning("%s: %s is not a valid FXType!", name.c_str(), typeName);
            throw Failure("invalid FXType");
        }

        // 3. The effect from its type.
        std::unique_ptr<SpawnPolicy> spawn;
        std::unique_ptr<PatternPolicy> pattern;
        switch (type->second) {
            case FXType::Rain: pattern = std::make_unique<RainPattern>(); break;
            case FXType::Smoke: pattern = std::make_unique<SmokePattern>(); break;
            case FXType::Spark: pattern = std::make_unique<SparkPattern>(); break;
            case FXType::Custom: pattern = std::make_unique<ScriptPatternPolicy>(); break;
            case FXType::ThwackBackground: pattern = std::make_unique<ThwackPattern>(); break;
            case FXType::Spiral: pattern = std::make_unique<SpiralPattern>(); break;
        }
        scripted = type->second == FXType::Custom;
        if (scripted) {
            // A Custom effect needs both global functions before it starts; otherwise the build
            // fails.
            if (!HasGlobalFunction(data.State(), "UpdateSpawn") || !HasGlobalFunction(data.State(), "UpdatePattern"))
                throw Failure("No update function!");
            spawn = std::make_unique<ScriptSpawnPolicy>();
        } else {
            spawn = std::make_unique<RateSpawnPolicy>();
        }
        id = nextId_++;
        // Ids skip 0 when the counter wraps around, since 0 means no effect to handles and to
        // Create's callers.
        if (id == 0) id = nextId_++;
        effect = std::make_shared<FXBase>(*this, id, type->second, std::move(spawn), std::move(pattern));
        effect->SetName(name);
        // An owned effect follows its owner; any other effect stays at the given position.
        if (owner)
            effect->AttachTo(owner);
        else
            effect->SetPosition(position);

        // 4. The effect's keys.
        if (effectTable) {
            bool gui = false;
            // GUIEffect is read from the Effect table; such effects keep running while paused.
            if (data.GetBoolean("GUIEffect", gui)) effect->SetGuiEffect(gui);
        }
        std::string sound;
        bool hasSound = false;
        float volume = 0.0f;
        bool hasVolume = false;
        struct LightSettings {
            bool wanted = false;
            int red = 0, green = 0, blue = 0;
            float maxAttenuation = 0.0f, outer = 0.0f, inner = 0.0f;
        } light;
        {
            TableScope settings(data, "Data");
            if (!settings) {
                // Without Data, a rate-spawned effect has no particle template; a scripted one
                // spawns its own particles.
                if (!scripted) throw Failure("No Particles table! Old version?");
            } else {
                // The spawn and pattern policies read their own keys from the same Data table.
                effect->Spawn().Read(*this, data, file);
                effect->Pattern().Read(data);
                float life = 0.0f;
                if (data.GetNumber("life", life)) effect->SetLife(life);
                float spawnLife = 0.0f;
                if (data.GetNumber("spawn_life", spawnLife)) effect->SetSpawnLife(spawnLife);
                Vector2 offset;
                if (data.GetPair("offset", offset.x, offset.y)) effect->SetOffset(offset);
                // The lighting settings are only gathered here; the light is made after the Data
                // scope closes.
                TableScope lighting(data, "lighting");
                if (lighting) {
                    light.wanted = true;
                    data.GetNumber("red", light.red);
                    data.GetNumber("green", light.green);
                    data.GetNumber("blue", light.blue);
                    TableScope attenuation(data, "attenuation");
                    if (attenuation) {
                        data.GetNumber("max_attenuation", light.maxAttenuation);
                        data.GetNumber("outer_radius", light.outer);
                        data.GetNumber("inner_radius", light.inner);
                    }
                }
            }
            // sound and volume are keys of Data as well.
            if (settings) {
                char soundName[kNameBuffer] = "";
                hasSound = data.GetString("sound", soundName, sizeof soundName);
                sound = soundName;
                hasVolume = data.GetNumber("volume", volume);
            }
        }

        // 5. The light.
        if (light.wanted)
            if (LightTable* lights = GetLightTable()) {
                const std::uint16_t handle = lights->Create();
                // A handle of 0 makes no light, and the effect goes on without one.
                if (handle) {
                    LightRecord record;
                    // Colours from 0 to 255 become 0 to 1; values are clamped first, so 300 gives
                    // 1.
                    record.colour[0] = static_cast<float>(std::clamp(light.red, 0, 255)) / 255.0f;
                    record.colour[1] = static_cast<float>(std::clamp(light.green, 0, 255)) / 255.0f;
                    record.colour[2] = static_cast<float>(std::clamp(light.blue, 0, 255)) / 255.0f;
                    record.colour[3] = 1.0f;
                    const Vector2 origin = effect->Origin();
                    record.position[0] = origin.x;
                    record.position[1] = origin.y;
                    record.position[2] = kLightDepth;
                    // As the lights of lamps: the outer radius first (how far
                    // the light reaches a walker), then the inner one; the third
                    // term grows as the effect dies.
                    record.attenuation[0] = light.outer;
                    record.attenuation[1] = light.inner;
                    record.attenuation[2] = 0.0f;
                    // An outer radius of 50 gives a range of 150.
                    record.range = light.outer + 100.0f;
                    lights->Set(handle, record);
                    effect->SetLight(handle, light.maxAttenuation);
                }
            }

        // 6. The sound.
        if (hasSound) {
            if (!hasVolume) {
                // A missing volume plays at 0, which the log line calls a GUI sound.
                Log::Message("%s played with no volume set -- default to GUI sound", sound.c_str());
                volume = 0.0f;
            }
            // The sound is started once here; nothing ties it to the effect's later life.
            if (sound_) sound_->PlaySound(sound, false, volume, effect->Position());
        }

    }  // the file is back at its top level

    // 7. Into the list; a scripted effect keeps its file, which knows the
    // effect as "this".
    if (scripted) {
        // Kept by the effect, the file's state serves CallScript on every update.
        effect->KeepFile(data);
        lua_State* L = data.State();
        // bind_this stores the effect's handle in the global this, so the script reaches its own
        // effect through a weak handle.
        if (data.RunString("function bind_this( ptr ) this = ptr end")) {
            try {
                LuaRun run(L);
                luabind::call_function<void>(L, "bind_this", FXHandle(id));
            } catch (const std::exception& e) {
                Log::Warning("error calling function %s: %s", "bind_this", e.what());
                // A failed bind leaves the effect running without this.
                lua_settop(L, 0);
            }
        }
    }
    // Both containers must gain the effect: Find goes through the map, while Update and Draw go
    // through the list.
    effects_.push_back(effect);
    byId_[id] = effect.get();
    return id;
}

FXBase* FXEngine::Find(std::uint32_t effect) const {
    const auto found = byId_.find(effect);
    // Ids of removed effects are gone from the map, so stale handles find nothing.
    return found == byId_.end() ? nullptr : found->second;
}

bool FXEngine::IsActive(std::uint32_t effect) const {
    const FXBase* found = Find(effect);
    return found && found->Active();
}

void FXEngine::Stop(std::uint32_t effect, bool gracefully) {
    if (FXBase* found = Find(effect)) found->Stop(gracefully);
}

void FXEngine::SetFlipped(std::uint32_t effect, bool flipped) {
    if (FXBase* found = Find(effect)) found->SetFlipped(flipped);
}

bool FXEngine::GetFlipped(std::uint32_t effect) const {
    const FXBase* found = Find(effect);
    return found && found->Flipped();
}

void FXEngine::MoveTo(std::uint32_t effect, const Vector2& position) {
    if (FXBase* found = Find(effect)) found->MoveTo(position);
}

void FXEngine::SetFacing(std::uint32_t effect, const Vector2& facing) {
    if (FXBase* found = Find(effect)) found->SetFacing(facing);
}

void FXEngine::Update(float dt, bool paused) {
    // Effects that scripts start during the pass join it at the next one.
    const std::size_t count = effects_.size();
    // Both bounds are checked: count keeps new effects out of this pass, and size guards against a
    // list that got shorter.
    for (std::size_t i = 0; i < count && i < effects_.size(); ++i) {
        // A copy of the shared pointer keeps the effect alive through its own update even if the
        // list changes.
        const std::shared_ptr<FXBase> effect = effects_[i];
        // While paused only GUI effects run; the others keep their state.
        if (!effect->Active() || (paused && !effect->IsGuiEffect())) continue;
        effect->Update(dt);
    }
    for (const auto& effect : effects_)
        if (!effect->Active()) byId_.erase(effect->Id());
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e->Active(); }),
                   effects_.end());
}

void FXEngine::Draw(GraphicsEngine& engine, int layer) {
    for (const auto& effect : effects_)
        if (effect->Active()) effect->Draw(engine, layer);
}

void FXEngine::StopAll() {
    // StopAll only deactivates; the effects are removed at the next Update.
    for (const auto& effect : effects_) effect->Deactivate();
}

std::size_t FXEngine::ParticleCount() const {
    std::size_t count = 0;
    // Counts the particles actually held, which can be checked against the running total that the
    // caps use.
    for (const auto& effect : effects_) count += effect->Particles().Particles().size();
    return count;
}

}  // namespace zubo
