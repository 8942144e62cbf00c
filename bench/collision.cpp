// Collision pass and physics of a crowd of pixel bodies, against the same
// scene in Box2D. Each benchmark iteration is one simulation step of 1/30 s;
// every run covers the same first 300 steps from the same start, so the
// figures compare like with like:
//   step_us      physics world step and shape refresh
//   masks_us     staggered mask rebuilds for bodies whose facing changed
//   detect_us    pairwise detection (filter, box rejection, narrow phase, reports)
//   response_us  collision response (separation applied, velocities, turns)
// The Box2D rows time b2World::Step with its default solver iterations.
// Each run also prints a fingerprint of where the bodies ended up, so that a
// faster build can be shown to give the same simulation.
//
// Build and run (Release, benchmarks on):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUBO_BENCHMARKS=ON
//   cmake --build build-bench --target bench_collision && build-bench/bench_collision
//
// Scene for N bodies, each a solid 64 by 64 square of mass 10 (a box in
// Box2D): a third rest side by side on a long platform, a third fall from
// above onto it, and a third fall turned by 15 to 75 degrees. Gravity is the
// game's default level gravity.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <memory>
#include <vector>

#include "physics/Body.h"
#include "physics/Collide.h"
#include "physics/CollisionDetection.h"
#include "physics/CollisionState.h"
#include "physics/Gravity.h"
#include "physics/MaskBuilder.h"
#include "physics/PhysicsWorld.h"

namespace {

using zubo::Vector2;

constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 30.0f;
constexpr int kSize = 64;
constexpr int kGravity = 50;
constexpr float kPlatformHeight = 32.0f;
constexpr float kPlatformY = 700.0f;
constexpr float kSpacing = 72.0f;
constexpr float kPi = 3.14159265f;
constexpr float kMass = 10.0f;

// Where each body of the scene starts and how it is turned.
struct Placement {
    Vector2 position;
    float angle;  // radians
};

struct SceneLayout {
    float platformWidth;
    Vector2 platformCentre;
    std::vector<Placement> bodies;
};

SceneLayout Layout(int count) {
    SceneLayout layout;
    const int perRow = (count + 2) / 3;
    layout.platformWidth = kSpacing * static_cast<float>(perRow) + kSpacing;
    layout.platformCentre = Vector2(layout.platformWidth / 2.0f, kPlatformY);
    const float top = kPlatformY - kPlatformHeight / 2.0f;
    for (int i = 0; i < count; ++i) {
        const int group = i % 3;
        const int column = i / 3;
        const float x = kSpacing * (static_cast<float>(column) + 1.0f);
        if (group == 0) {
            // Resting: bottom row touching the platform.
            layout.bodies.push_back({Vector2(x, top - kSize / 2.0f), 0.0f});
        } else if (group == 1) {
            // Falling from a few heights.
            layout.bodies.push_back({Vector2(x + 20.0f, top - 200.0f - 90.0f * static_cast<float>(column % 4)), 0.0f});
        } else {
            const float angle = (15.0f + 15.0f * static_cast<float>(column % 5)) * kPi / 180.0f;
            layout.bodies.push_back({Vector2(x - 20.0f, top - 500.0f - 90.0f * static_cast<float>(column % 3)), angle});
        }
    }
    return layout;
}

zubo::Bitmask SolidSquare() {
    zubo::Bitmask mask(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) mask.Set(x, y);
    return mask;
}

// The game's side: bodies with pixel masks, as objects would hold them.
class ZuboScene {
public:
    explicit ZuboScene(int count)
        : gravity_(world_, zubo::GravityAcceleration(kGravity)), frame_(SolidSquare()) {
        const SceneLayout layout = Layout(count);
        zubo::Bitmask platformMask(static_cast<std::uint32_t>(layout.platformWidth),
                                   static_cast<std::uint32_t>(kPlatformHeight));
        for (std::uint32_t y = 0; y < platformMask.Height(); ++y)
            for (std::uint32_t x = 0; x < platformMask.Width(); ++x) platformMask.Set(x, y);

        AddBody(layout.platformCentre, 0.0f);
        Entry& platform = entries_.back();
        platform.body->EnablePhysics(false);
        platform.body->SetMass(0.0f);
        platform.body->Shape().EnsureMask() = platformMask;
        platform.rebuilds = false;

        for (const Placement& p : layout.bodies) AddBody(p.position, p.angle);
        for (Entry& e : entries_) colliders_.push_back(zubo::Collider{e.body.get(), e.id, e.reports.get()});
    }

    // One simulation tick in the game's order: collisions, then the
    // physics step, then the objects' updates.
    void Tick(double& stepSeconds, double& maskSeconds, double& detectSeconds, double& responseSeconds) {
        using Clock = std::chrono::steady_clock;
        zubo::DetectionStats stats;
        stats.timeResponse = true;
        const auto t0 = Clock::now();
        zubo::DetectCollisions(colliders_, [](std::size_t, std::size_t) { return true; }, &worldReports_, &stats);
        const auto t1 = Clock::now();
        world_.Step(kStep);
        worldReports_.clear();
        for (Entry& e : entries_) e.body->RefreshShape();
        const auto t2 = Clock::now();
        for (Entry& e : entries_) RebuildCheck(e);
        const auto t3 = Clock::now();

        const double detection = std::chrono::duration<double>(t1 - t0).count();
        detectSeconds += detection - stats.responseSeconds;
        responseSeconds += stats.responseSeconds;
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        maskSeconds += std::chrono::duration<double>(t3 - t2).count();
        hits_ += stats.hits;
    }

    std::size_t Hits() const { return hits_; }
    std::size_t Rebuilds() const { return rebuilds_; }
    // A fingerprint of where every body ended up, to show that a faster
    // build gives the same simulation.
    double Fingerprint() const {
        double sum = 0.0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const zubo::Body& b = *entries_[i].body;
            sum += static_cast<double>(i + 1) * (b.Position().x + 3.0 * b.Position().y + 7.0 * b.Facing().x);
        }
        return sum;
    }
    // Bodies that ended the run on or above the platform.
    int Settled() const {
        int n = 0;
        for (std::size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i].body->Position().y < kPlatformY) ++n;
        return n;
    }

private:
    struct Entry {
        std::unique_ptr<zubo::Body> body;
        std::unique_ptr<zubo::CollisionReports> reports;
        std::int32_t id = 0;
        bool rebuilds = true;
        zubo::CollisionState check;  // only its stagger is used
        Vector2 builtFacing;
    };

    void AddBody(Vector2 position, float angle) {
        Entry e;
        e.body = std::make_unique<zubo::Body>(world_, position);
        e.body->SetFacing(Vector2(std::cos(angle), std::sin(angle)));
        e.body->SetMass(kMass);
        e.body->SetStaticFriction(0.5f);
        e.body->SetKineticFriction(0.3f);
        e.body->SetRestitution(0.2f);
        e.reports = std::make_unique<zubo::CollisionReports>();
        e.id = static_cast<std::int32_t>(entries_.size());
        entries_.push_back(std::move(e));
        Build(entries_.back());
    }

    void Build(Entry& e) {
        e.builtFacing = e.body->Facing();
        zubo::BuildMask(zubo::MaskFrame{frame_.Bits(), kSize, kSize, 1}, e.builtFacing, false,
                        e.body->Shape().EnsureMask());
    }

    // The physics extension's staggered check (the game's own), then a
    // rebuild when the facing moved.
    void RebuildCheck(Entry& e) {
        if (!e.rebuilds) return;
        if (!e.check.CheckDue(e.id)) return;
        if (e.body->Facing() != e.builtFacing) {
            Build(e);
            ++rebuilds_;
        }
    }

    zubo::PhysicsWorld world_;
    zubo::SimulationGravity gravity_;
    zubo::Bitmask frame_;
    std::vector<Entry> entries_;
    std::vector<zubo::Collider> colliders_;
    std::vector<zubo::CollisionReport> worldReports_;
    std::size_t hits_ = 0;
    std::size_t rebuilds_ = 0;
};

// Box2D works in metres: 32 game units to the metre.
constexpr float kUnitsPerMetre = 32.0f;

class Box2DScene {
public:
    explicit Box2DScene(int count)
        : world_(b2Vec2(0.0f, zubo::GravityAcceleration(kGravity) / kUnitsPerMetre)) {
        const SceneLayout layout = Layout(count);
        b2BodyDef groundDef;
        groundDef.position.Set(layout.platformCentre.x / kUnitsPerMetre, layout.platformCentre.y / kUnitsPerMetre);
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(layout.platformWidth / 2.0f / kUnitsPerMetre, kPlatformHeight / 2.0f / kUnitsPerMetre);
        ground->CreateFixture(&groundBox, 0.0f);

        b2PolygonShape box;
        box.SetAsBox(kSize / 2.0f / kUnitsPerMetre, kSize / 2.0f / kUnitsPerMetre);
        const float area = (kSize / kUnitsPerMetre) * (kSize / kUnitsPerMetre);
        for (const Placement& p : layout.bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(p.position.x / kUnitsPerMetre, p.position.y / kUnitsPerMetre);
            def.angle = p.angle;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = kMass / area;
            fixture.friction = 0.3f;
            fixture.restitution = 0.2f;
            body->CreateFixture(&fixture);
        }
    }

    void Tick() { world_.Step(kStep, 8, 3); }
    int ContactCount() const { return world_.GetContactCount(); }

private:
    b2World world_;
};

void BM_Zubo(benchmark::State& state) {
    ZuboScene scene(static_cast<int>(state.range(0)));
    double step = 0, masks = 0, detect = 0, response = 0;
    for (auto _ : state) scene.Tick(step, masks, detect, response);
    const double steps = static_cast<double>(state.iterations());
    state.counters["step_us"] = step / steps * 1e6;
    state.counters["masks_us"] = masks / steps * 1e6;
    state.counters["detect_us"] = detect / steps * 1e6;
    state.counters["response_us"] = response / steps * 1e6;
    state.counters["hits_per_step"] = static_cast<double>(scene.Hits()) / steps;
    state.counters["rebuilds_per_step"] = static_cast<double>(scene.Rebuilds()) / steps;
    state.counters["settled"] = scene.Settled();
    std::fprintf(stderr, "fingerprint of BM_Zubo/%d: %.10g\n", static_cast<int>(state.range(0)), scene.Fingerprint());
}

void BM_Box2D(benchmark::State& state) {
    Box2DScene scene(static_cast<int>(state.range(0)));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["contacts"] = scene.ContactCount();
}

}  // namespace

BENCHMARK(BM_Zubo)->Arg(50)->Arg(100)->Arg(200)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2D)->Arg(50)->Arg(100)->Arg(200)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

namespace {

// One rebuild of a body's 64 by 64 mask at a few facings. Each rebuild is
// turned a millionth of a turn further, so that none is one the builder
// still keeps from before.
void BM_BuildMask(benchmark::State& state) {
    const zubo::Bitmask frame = SolidSquare();
    const float angle = static_cast<float>(state.range(0)) * kPi / 180.0f;
    zubo::Bitmask mask;
    float nudge = 0.0f;
    for (auto _ : state) {
        nudge += 2.0f * kPi * 1e-6f;
        const Vector2 facing(std::cos(angle + nudge), std::sin(angle + nudge));
        zubo::BuildMask(zubo::MaskFrame{frame.Bits(), kSize, kSize, 1}, facing, false, mask);
        benchmark::DoNotOptimize(mask.Words());
    }
}

}  // namespace

BENCHMARK(BM_BuildMask)->Arg(0)->Arg(10)->Arg(45)->Unit(benchmark::kMicrosecond);

namespace {

// The narrow phase of one contact: a box settling onto the platform, and
// two boxes meeting side by side.
void BM_FindContact(benchmark::State& state) {
    zubo::PhysicsWorld world;
    const bool sideBySide = state.range(0) == 1;
    zubo::Body a(world, Vector2(100, sideBySide ? 100.0f : 63.0f));
    a.SetPosition(sideBySide ? Vector2(103, 100) : Vector2(100, 66.5f));
    a.Shape().EnsureMask() = SolidSquare();
    zubo::Body b(world, sideBySide ? Vector2(165, 100) : Vector2(500, 114));
    if (sideBySide) {
        b.Shape().EnsureMask() = SolidSquare();
    } else {
        zubo::Bitmask platform(1000, 32);
        for (std::uint32_t y = 0; y < 32; ++y)
            for (std::uint32_t x = 0; x < 1000; ++x) platform.Set(x, y);
        b.Shape().EnsureMask() = platform;
    }
    for (auto _ : state) {
        const zubo::Contact contact = zubo::FindContact(a, b);
        benchmark::DoNotOptimize(contact);
        if (!contact.hit) state.SkipWithError("no contact");
    }
}

}  // namespace

BENCHMARK(BM_FindContact)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
