// One whole simulation tick of a level built from the shipped blueprints,
// at 50, 100 and 200 objects, beside Box2D stepping the same number of boxes.
//
// Build and run (Release, benchmarks on):
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUBO_BENCHMARKS=ON
//   cmake --build build-bench --target bench_simulation_tick && build-bench/bench_simulation_tick
//
// The level repeats a cell of ten objects along the ground: a meadow
// platform, a plank bridging the gap to the next platform, three happy
// Zubos, two puffbots, a lamp, a wall and a ramp (a switch in every other
// cell), each with its script and extensions as shipped in
// data/Data/Objects. Zubos and puffbots have physics on; the pieces of
// mass 0 are held in place, as the walking benchmark holds its ground.
//
// RunTick does what the simulator's tick does for its objects, in the same
// order: collision detection over all pairs into the world's report list,
// the physics step of 1/30 s, the report list emptied, every object updated
// (each killed one has its collisions switched off), the queued messages
// delivered, and the global script state's full collection and "Update".
// Every run covers the same first 300 ticks from the same start, so the
// figures compare like with like, and prints a fingerprint of where the
// objects ended up: a faster build must print the same one.
//   tick_us    one whole tick
//   detect_us  of which the collision pass
//   step_us    of which the physics step
//   update_us  of which the objects' updates
//   late_us    of which message delivery and the global script state
//   allocs_per_tick  allocations through operator new in a tick
// The Box2D rows time b2World::Step of as many 64 by 64 boxes (a third
// resting on a platform, two thirds falling onto it) with its default
// solver iterations.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/ScriptBindings.h"
#include "behaviours/LevelContext.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/RegisterExtensions.h"
#include "behaviours/WalkingExtension.h"
#include "core/CollisionReport.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/Body.h"
#include "physics/Gravity.h"
#include "physics/PhysicsWorld.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/GlobalScriptState.h"
#include "script/LuaLibManager.h"

// Every allocation through operator new is counted, so that a run shows
// how many a tick makes (allocs_per_tick).
namespace {
std::size_t g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace zubo {
namespace {

constexpr int kTicks = 300;
constexpr float kStep = 1.0f / 30.0f;
constexpr float kGravity = 98.0f;
constexpr float kCellWidth = 1100.0f;
constexpr float kGroundY = 500.0f;

class BenchLevel : public LevelContext {
public:
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return nullptr; }
    bool IsSimulating() const override { return true; }
    void AddToPlay(Object* object) override { objects.push_back(object); }
    void RemoveFromPlay(Object*) override {}
    float CurrentGravity() const override { return kGravity; }
    std::vector<Object*> objects;
};

using Clock = std::chrono::steady_clock;

// Where the time of the ticks went, in seconds.
struct TickTimes {
    double detect = 0, step = 0, update = 0, late = 0;
};

// A running level: the script environment on the real data directory, the
// physics world, the extension kinds, the message router, the object
// manager and the world's own script state.
class Scene {
public:
    explicit Scene(int count) {
        aliases_.AddRealDirectory("DATA", std::string(ZUBO_DATA_DIR) + "/Data/");
        SetPathAliases(&aliases_);
        SetLuaObjectManager(&cache_);
        AddGameLibraries(libraries_);
        SetLuaLibManager(&libraries_);
        engine_ = std::make_unique<GraphicsEngine>(std::make_shared<platform::NullGraphicsDevice>(), nullptr, false);
        engine_->Initialise();
        SetObjectExtensionManager(&extensions_);
        RegisterGameExtensions(extensions_);
        SetMessageRouter(&router_);
        SetCurrentLevel(&level_);
        manager_ = std::make_unique<ObjectManager>(physics_);
        gravity_ = std::make_unique<SimulationGravity>(physics_, kGravity);
        global_ = std::make_unique<GlobalScriptState>();
        // A win condition's kind of work: count the ticks, keep a table.
        if (!global_->RunString("ticks = 0 seen = {} "
                                "function Update() ticks = ticks + 1 seen[ticks % 8] = { tick = ticks } end",
                                false))
            std::abort();

        for (int i = 0; i < count; ++i) AddCellObject(i);
        worldReports_.reserve(1024);
    }

    ~Scene() {
        for (Object* object : std::vector<Object*>(manager_->AllObjects())) manager_->DeleteObject(object);
        manager_.reset();
        global_.reset();
        gravity_.reset();
        SetCurrentLevel(nullptr);
        SetMessageRouter(nullptr);
        SetObjectExtensionManager(nullptr);
        engine_.reset();
        SetLuaLibManager(nullptr);
        SetLuaObjectManager(nullptr);
        SetPathAliases(nullptr);
    }

    std::vector<Object*>& Objects() { return level_.objects; }
    std::vector<CollisionReport>& WorldReports() { return worldReports_; }
    PhysicsWorld& Physics() { return physics_; }
    MessageRouter& Router() { return router_; }
    GlobalScriptState& Global() { return *global_; }
    TickTimes& Times() { return times_; }
    std::size_t& Reports() { return reports_; }

    // Where every object ended up, its facing, and whether it is alive: a
    // faster build must give the same number.
    double Fingerprint() const {
        double sum = 0.0;
        for (std::size_t i = 0; i < level_.objects.size(); ++i) {
            const Object& o = *level_.objects[i];
            const Vector2 p = o.GetPosition();
            const Vector2 f = o.GetBody().Facing();
            sum += static_cast<double>(i + 1) *
                   (p.x + 3.0 * p.y + 7.0 * f.x + 11.0 * f.y + (o.Killed() ? 13.0 : 0.0));
        }
        return sum;
    }

    int Walking() const {
        int count = 0;
        for (const Object* object : level_.objects)
            if (const WalkingExtension* w = object->Get<WalkingExtension>())
                count += w->GetState() == WalkingExtension::Walking;
        return count;
    }

private:
    // The i-th object of the level: cell i / 10, place i % 10 in it.
    void AddCellObject(int i) {
        const int cell = i / 10;
        const float left = kCellWidth * static_cast<float>(cell);
        switch (i % 10) {
            case 0: {
                Object* ground = Add("platform", Vector2(left + kCellWidth / 2.0f, kGroundY), false);
                ground->Get<PlatformExtension>()->Crater(Vector2(left + 750.0f, kGroundY - 110.0f), 40.0f);
                break;
            }
            case 1: {
                Object* plank = Add("plank", Vector2(left + kCellWidth - 10.0f, kGroundY - 100.0f), false);
                plank->SetNumTiles(4);
                break;
            }
            case 2: Add("HappyZubo", Vector2(left + 150.0f, kGroundY - 220.0f), true); break;
            case 3: Add("HappyZubo", Vector2(left + 420.0f, kGroundY - 260.0f), true); break;
            case 4: Add("puffbot", Vector2(left + 600.0f, kGroundY - 240.0f), true); break;
            case 5: Add("HappyZubo", Vector2(left + 880.0f, kGroundY - 300.0f), true); break;
            case 6: Add("lamp", Vector2(left + 300.0f, kGroundY - 160.0f), false); break;
            case 7: Add("puffbot", Vector2(left + 250.0f, kGroundY - 420.0f), true); break;
            case 8: Add("wall", Vector2(left + 50.0f, kGroundY - 170.0f), false); break;
            default: Add(cell % 2 ? "switch" : "ramp", Vector2(left + 520.0f, kGroundY - 140.0f), false); break;
        }
    }

    Object* Add(const std::string& name, const Vector2& position, bool moves) {
        Object* object = manager_->CreateObject(name);
        if (!object) {
            std::fprintf(stderr, "could not create %s\n", name.c_str());
            std::abort();
        }
        object->GetBody().EnablePhysics(moves);
        object->ForcePosition(position);
        object->SetUpdate(true);
        level_.objects.push_back(object);
        return object;
    }

    PathAliases aliases_;
    LuaObjectManager cache_;
    LuaLibManager libraries_;
    std::unique_ptr<GraphicsEngine> engine_;
    PhysicsWorld physics_;
    ObjectExtensionManager extensions_;
    MessageRouter router_;
    BenchLevel level_;
    std::unique_ptr<ObjectManager> manager_;
    std::unique_ptr<SimulationGravity> gravity_;
    std::unique_ptr<GlobalScriptState> global_;
    std::vector<CollisionReport> worldReports_;
    TickTimes times_;
    std::size_t reports_ = 0;
};

// One simulation tick of the scene's objects, in the simulator's order.
void RunTick(Scene& scene) {
    std::vector<Object*>& objects = scene.Objects();
    const auto t0 = Clock::now();
    DetectObjectCollisions(objects, &scene.WorldReports());
    scene.Reports() += scene.WorldReports().size();
    const auto t1 = Clock::now();
    scene.Physics().Step(kStep);
    scene.WorldReports().clear();
    const auto t2 = Clock::now();
    for (Object* object : objects) {
        object->Update(kStep);
        if (object->Killed())
            if (PhysicsExtension* physics = PhysicsOf(*object)) physics->EnableCollisions(false);
    }
    const auto t3 = Clock::now();
    scene.Router().Dispatch();
    scene.Global().CollectAndUpdate();
    const auto t4 = Clock::now();

    TickTimes& times = scene.Times();
    times.detect += std::chrono::duration<double>(t1 - t0).count();
    times.step += std::chrono::duration<double>(t2 - t1).count();
    times.update += std::chrono::duration<double>(t3 - t2).count();
    times.late += std::chrono::duration<double>(t4 - t3).count();
}

void BM_SimulationTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    const std::size_t allocationsBefore = g_allocations;
    const auto start = Clock::now();
    for (auto _ : state) RunTick(scene);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] = static_cast<double>(g_allocations - allocationsBefore) / ticks;
    const TickTimes& times = scene.Times();
    state.counters["tick_us"] = seconds / ticks * 1e6;
    state.counters["detect_us"] = times.detect / ticks * 1e6;
    state.counters["step_us"] = times.step / ticks * 1e6;
    state.counters["update_us"] = times.update / ticks * 1e6;
    state.counters["late_us"] = times.late / ticks * 1e6;
    state.counters["reports_per_tick"] = static_cast<double>(scene.Reports()) / ticks;
    state.counters["walking"] = scene.Walking();
    std::fprintf(stderr, "fingerprint of BM_SimulationTick/%d: %.10g\n", count, scene.Fingerprint());
}

// Box2D works in metres: 32 game units to the metre.
constexpr float kUnitsPerMetre = 32.0f;
constexpr float kBox = 64.0f;
constexpr float kSpacing = 72.0f;
constexpr float kPlatformHeight = 32.0f;

// The collision benchmark's scene: a third of the boxes resting side by
// side on a long platform, a third falling onto it, a third falling turned.
class Box2DScene {
public:
    explicit Box2DScene(int count) : world_(b2Vec2(0.0f, kGravity / kUnitsPerMetre)) {
        const int perRow = (count + 2) / 3;
        const float width = kSpacing * static_cast<float>(perRow) + kSpacing;
        b2BodyDef groundDef;
        groundDef.position.Set(width / 2.0f / kUnitsPerMetre, kGroundY / kUnitsPerMetre);
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundBox;
        groundBox.SetAsBox(width / 2.0f / kUnitsPerMetre, kPlatformHeight / 2.0f / kUnitsPerMetre);
        ground->CreateFixture(&groundBox, 0.0f);

        b2PolygonShape box;
        box.SetAsBox(kBox / 2.0f / kUnitsPerMetre, kBox / 2.0f / kUnitsPerMetre);
        const float top = kGroundY - kPlatformHeight / 2.0f;
        for (int i = 0; i < count; ++i) {
            const int column = i / 3;
            const float x = kSpacing * (static_cast<float>(column) + 1.0f);
            float y = top - kBox / 2.0f;
            float angle = 0.0f;
            if (i % 3 == 1) y = top - 200.0f - 90.0f * static_cast<float>(column % 4);
            if (i % 3 == 2) {
                y = top - 500.0f - 90.0f * static_cast<float>(column % 3);
                angle = (15.0f + 15.0f * static_cast<float>(column % 5)) * 3.14159265f / 180.0f;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(x / kUnitsPerMetre, y / kUnitsPerMetre);
            def.angle = angle;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 10.0f / ((kBox / kUnitsPerMetre) * (kBox / kUnitsPerMetre));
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

void BM_Box2D(benchmark::State& state) {
    Box2DScene scene(static_cast<int>(state.range(0)));
    const auto start = Clock::now();
    for (auto _ : state) scene.Tick();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["contacts"] = scene.ContactCount();
}

}  // namespace
}  // namespace zubo

BENCHMARK(zubo::BM_SimulationTick)->Arg(50)->Arg(100)->Arg(200)->Iterations(zubo::kTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(zubo::BM_Box2D)->Arg(50)->Arg(100)->Arg(200)->Iterations(zubo::kTicks)->Unit(benchmark::kMicrosecond);
