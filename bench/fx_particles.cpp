// 2000 live particles updated and drawn every frame: the game's smoke
// particle on a "Spark" effect that keeps 2000 alive (a burst of 100 every
// step, each living 20 steps), or 2000 immortal stars on four "Spiral"
// effects. Reported per frame: the update alone (no device), and a
// whole frame (update, the three layers drawn, present) on the real OpenGL
// device (run it on the offscreen driver: SDL_VIDEODRIVER=offscreen).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "anim/AnimationLoader.h"
#include "app/ScriptBindings.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "fx/FXEngine.h"
#include "graphics/GraphicsEngine.h"
#include "platform/Window.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/LuaLibManager.h"

namespace {

using zubo::Vector2;

constexpr float kStep = 1.0f / 30.0f;

// The game's data with two effects of the bench's own: a scratch directory
// that links every folder of the game's data and holds its own effects.
std::string BenchData() {
    namespace fs = std::filesystem;
    static std::string made;
    if (!made.empty()) return made;
    char pattern[] = "/tmp/zubo_fxbench_XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (!dir) return made;
    const fs::path root = fs::path(dir) / "Data";
    fs::create_directories(root / "Effects");
    for (const auto& entry : fs::directory_iterator(ZUBO_DATA_DIR "/Data"))
        if (entry.path().filename() != "Effects") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    // Born and dying all the time: 100 a step, each living 20 steps.
    std::ofstream(root / "Effects" / "sparks2000.lua")
        << "Effect = { FXType = 'Spark', Data = { spawn_rate = 0, spawn_number = 100, jitter = 20, speed = 3,"
           " Particles = { animation = 'DATA:Animations/Particles/smoke.anim', life = 0.6667, fade = 'linear' } } }\n";
    // 2000 immortal stars, all in one burst, turning and never shrinking.
    std::ofstream(root / "Effects" / "stars2000.lua")
        << "Effect = { FXType = 'Spiral', Data = { spawn_rate = 1000, spawn_life = 0.1, spawn_number = 500, jitter = 380,"
           " shrinking_coeff = 0, angle_inc = 0.05,"
           " Particles = { animation = 'DATA:Animations/Particles/star.anim', life = 0 } } }\n";
    made = (fs::path(dir) / "Data").string() + "/";
    return made;
}

class Game {
public:
    explicit Game(bool realDevice) {
        aliases_.AddRealDirectory("DATA", BenchData());
        zubo::SetPathAliases(&aliases_);
        zubo::SetLuaObjectManager(&cache_);
        zubo::AddGameLibraries(libraries_);
        zubo::SetLuaLibManager(&libraries_);
        std::shared_ptr<zubo::platform::GraphicsDevice> device;
        if (realDevice) {
            zubo::platform::WindowSettings settings;
            settings.windowed = true;
            std::string error;
            window_ = zubo::platform::CreateSdlWindow(settings, error);
            if (!window_) return;
            zubo::platform::PresentParameters params;
            auto gl = zubo::platform::CreateGlDevice(*window_, params, error);
            if (!gl) return;
            device = std::shared_ptr<zubo::platform::GraphicsDevice>(std::move(gl));
        } else {
            device = std::make_shared<zubo::platform::NullGraphicsDevice>();
        }
        engine_ = std::make_unique<zubo::GraphicsEngine>(device, window_.get(), false);
        engine_->Initialise();
        effects_ = std::make_unique<zubo::FXEngine>(nullptr);
        zubo::SetEffects(effects_.get());
        engine_->SetRenderCallback([this] {
            for (int layer = 0; layer < 3; ++layer) effects_->Draw(*engine_, layer);
        });
    }
    ~Game() {
        zubo::SetEffects(nullptr);
        effects_.reset();
        engine_.reset();
        zubo::SetLuaLibManager(nullptr);
        zubo::SetLuaObjectManager(nullptr);
        zubo::SetPathAliases(nullptr);
    }

    bool Ready() const { return engine_ != nullptr; }
    void Start(const std::string& name, const Vector2& at) { effects_->Create(name, nullptr, at); }
    void Update() { effects_->Update(kStep, false); }
    void Frame() {
        engine_->RenderFrame();
        engine_->GetDevice()->Finish();
    }
    std::size_t Particles() const { return effects_->ParticleCount(); }
    zubo::platform::DeviceStats Stats() const { return engine_->LastFrameStats(); }

private:
    zubo::PathAliases aliases_;
    zubo::LuaObjectManager cache_;
    zubo::LuaLibManager libraries_;
    std::unique_ptr<zubo::platform::Window> window_;
    std::unique_ptr<zubo::GraphicsEngine> engine_;
    std::unique_ptr<zubo::FXEngine> effects_;
};

// 2000 live particles: the sparks after 20 steps, or four effects of 500
// immortal stars.
void Fill(Game& game, int which) {
    if (which == 0) {
        game.Start("sparks2000", Vector2(512, 384));
    } else {
        for (int i = 0; i < 4; ++i) game.Start("stars2000", Vector2(212.0f + 200.0f * i, 384));
    }
    for (int i = 0; i < 40; ++i) game.Update();
}

void BM_Update(benchmark::State& state) {
    Game game(false);
    Fill(game, static_cast<int>(state.range(0)));
    for (auto _ : state) game.Update();
    state.counters["particles"] = static_cast<double>(game.Particles());
}

void BM_UpdateAndDraw(benchmark::State& state) {
    Game game(true);
    if (!game.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    Fill(game, static_cast<int>(state.range(0)));
    game.Frame();
    for (auto _ : state) {
        game.Update();
        game.Frame();
    }
    state.counters["particles"] = static_cast<double>(game.Particles());
    state.counters["draw_calls"] = game.Stats().drawCalls;
    state.counters["draws_asked"] = game.Stats().drawRequests;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// Argument: 0 sparks that are born and die all the time, 1 immortal stars.
BENCHMARK(BM_Update)->ArgName("effect")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndDraw)->ArgName("effect")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
