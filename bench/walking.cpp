// Walkers on a long ground: 50 happy Zubos walking over three meadow
// platforms side by side, cratered, with planks laid over two of the gaps.
// One step is what a simulation tick spends on them: the physics step and
// every object's update (walking, the platforms' pixel surface queries,
// planks refreshing their surfaces).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptBindings.h"
#include "behaviours/LevelContext.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/RegisterExtensions.h"
#include "behaviours/WalkingExtension.h"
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
#include "script/LuaLibManager.h"

namespace zubo {
namespace {

// The fixed tick of 1/30 s, used both for the physics step and for every object's Update, so both
// advance the same time each step.
constexpr float kStep = 1.0f / 30.0f;

// The current level for the benchmark: it always reports simulating, and its gravity of 98 matches
// the SimulationGravity made in the scene. Every object the scene adds lands in objects, which
// Step walks, and RemoveFromPlay leaves that list unchanged.
class BenchLevel : public LevelContext {
public:
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return nullptr; }
    bool IsSimulating() const override { return true; }
    void AddToPlay(Object* object) override { objects.push_back(object); }
    void RemoveFromPlay(Object*) override {}
    float CurrentGravity() const override { return 98.0f; }
    std::vector<Object*> objects;
};

class WalkingScene {
public:
    // Registers the path aliases, Lua managers, graphics engine on the null device, extensions,
    // router and level before creating any object. It then builds the ground and the walkers, and
    // runs 150 warm-up steps (five seconds at kStep).
    explicit WalkingScene(int walkers) {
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
        // physics_ is declared before manager_, so it is already constructed when the manager is
        // given it here.
        manager_ = std::make_unique<ObjectManager>(physics_);
        gravity_ = std::make_unique<SimulationGravity>(physics_, 98.0f);

        for (int i = 0; i < 3; ++i) {
            // Platform centres sit at x 512, 1612 and 2712, and each gets a crater of radius 40
            // near its left part (x 300, 1400, 2500). Static pieces have physics disabled, so only
            // walkers move.
            Object* ground = Add("platform", Vector2(512.0f + 1100.0f * i, 500.0f), false);
            ground->Get<PlatformExtension>()->Crater(Vector2(300.0f + 1100.0f * i, 390.0f), 40.0f);
        }
        for (int i = 0; i < 2; ++i) {
            // Planks at x 1060 and 2160 lie between neighbouring platforms, one per gap, for the
            // two gaps.
            Object* plank = Add("plank", Vector2(1060.0f + 1100.0f * i, 400.0f), false);
            plank->SetNumTiles(4);
        }
        // Walkers are spread evenly from x 100. With 50 walkers the spacing is 3100/50 = 62, so
        // the last one starts at 100 + 49 * 62 = 3138.
        for (int i = 0; i < walkers; ++i)
            Add("HappyZubo", Vector2(100.0f + i * 3100.0f / walkers, 300.0f), true);
        // Let them land and start walking before anything is measured.
        for (int i = 0; i < 150; ++i) Step();
    }
    ~WalkingScene() {
        // Loops over a copy of AllObjects, so deleting objects does not disturb the iteration.
        // Teardown then runs roughly opposite to setup, clearing each global that pointed at a
        // member.
        for (Object* object : std::vector<Object*>(manager_->AllObjects())) manager_->DeleteObject(object);
        manager_.reset();
        gravity_.reset();
        SetCurrentLevel(nullptr);
        SetMessageRouter(nullptr);
        SetObjectExtensionManager(nullptr);
        engine_.reset();
        SetLuaLibManager(nullptr);
        SetLuaObjectManager(nullptr);
        SetPathAliases(nullptr);
    }

    // One tick: physics first, then every object's update on the new positions, then the router
    // delivers messages queued during those updates.
    void Step() {
        physics_.Step(kStep);
        for (Object* object : level_.objects) object->Update(kStep);
        router_.Dispatch();
    }

    // Platforms and planks have no WalkingExtension and are skipped. The comparison adds 1 or 0
    // per walker.
    int InState(WalkingExtension::State state) const {
        int count = 0;
        for (Object* object : level_.objects)
            if (const WalkingExtension* w = object->Get<WalkingExtension>()) count += w->GetState() == state;
        return count;
    }

private:
    Object* Add(const std::string& name, const Vector2& position, bool walker) {
        Object* object = manager_->CreateObject(name);
        // Aborts rather than running a benchmark on a scene missing a piece.
        if (!object) std::abort();
        if (!walker) object->GetBody().EnablePhysics(false);
        object->ForcePosition(position);
        // Objects are updated only when enabled, and pushing into level_.objects is what makes
        // Step reach them.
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
};

void BM_WalkersStep(benchmark::State& state) {
    // The scene, including its 150 warm-up steps, is built outside the timed loop, so only Step is
    // measured.
    WalkingScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    // Where the walkers are at the end.
    state.counters["walking"] = scene.InState(WalkingExtension::Walking);
    state.counters["standing"] = scene.InState(WalkingExtension::Standing);
    state.counters["falling"] = scene.InState(WalkingExtension::Falling);
}
// Runs with 50 walkers and reports time per step in microseconds.
BENCHMARK(BM_WalkersStep)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zubo
