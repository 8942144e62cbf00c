// Whole frames through the real OpenGL device (run it on the offscreen
// driver: SDL_VIDEODRIVER=offscreen). A frame holds 500 sprites of 64 x 64,
// each turned, every tenth tiled three times and every seventh flipped, then
// 1000 small faded particles and a screen of text. Reported per frame: real
// time (frames per second), the CPU time of the game thread and the draw
// calls sent to the driver, with and without joining draws.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/PathAliases.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/SpriteCache.h"
#include "platform/Window.h"

namespace {

using zubo::Vector2;

// An 8 x 8 soft round particle as an uncompressed TGA in memory.
std::vector<std::uint8_t> ParticleImage() {
    std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 8, 0, 32, 0x28};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const float d = std::hypot(x - 3.5f, y - 3.5f) / 4.0f;
            const auto a = static_cast<std::uint8_t>(255.0f * std::fmax(0.0f, 1.0f - d));
            tga.insert(tga.end(), {120, 200, 255, a});  // b, g, r, a: orange
        }
    return tga;
}

class Scene {
public:
    explicit Scene(bool batching) {
        aliases_.AddRealDirectory("DATA", ZUBO_DATA_DIR "/Data/");
        zubo::SetPathAliases(&aliases_);
        zubo::platform::WindowSettings settings;
        settings.windowed = true;
        std::string error;
        window_ = zubo::platform::CreateSdlWindow(settings, error);
        if (!window_) return;
        zubo::platform::PresentParameters params;
        params.batching = batching;
        auto device = zubo::platform::CreateGlDevice(*window_, params, error);
        if (!device) return;
        engine_ = std::make_unique<zubo::GraphicsEngine>(
            std::shared_ptr<zubo::platform::GraphicsDevice>(std::move(device)), window_.get(), false);
        engine_->Initialise();
        sprite_ = engine_->GetSpriteCache()->LoadSprite("DATA:Images/default.tga");
        const std::vector<std::uint8_t> particle = ParticleImage();
        particle_ = engine_->GetSpriteCache()->MakeSprite("particle", particle.data(), particle.size(),
                                                          nullptr, 0);
        for (int i = 0; i < 40; ++i)
            lines_.push_back("Line " + std::to_string(i) +
                             ": the quick brown fox jumps over the lazy dog, 0123456789 times.");
        engine_->SetRenderCallback([this] { Draw(); });
    }
    ~Scene() {
        engine_.reset();
        zubo::SetPathAliases(nullptr);
    }

    bool Ready() const { return engine_ != nullptr; }
    zubo::GraphicsEngine& Engine() { return *engine_; }
    void Frame() {
        ++frame_;
        engine_->RenderFrame();
        engine_->GetDevice()->Finish();
    }

private:
    void Draw() {
        const float t = frame_ * 0.02f;
        for (int i = 0; i < 500; ++i) {
            const Vector2 position(static_cast<float>((i * 37) % 960), static_cast<float>((i * 53) % 700));
            const int tiles = i % 10 == 0 ? 3 : 1;
            engine_->DrawSprite(position, sprite_.get(), t + i * 0.1f, sprite_->Pivot(), Vector2(0, 0), 1.0f,
                                tiles, i % 7 == 0, false, 0xFFFFFFFFu);
        }
        for (int i = 0; i < 1000; ++i) {
            const float a = t * 3 + i * 0.37f;
            const Vector2 position(512 + std::cos(a) * (i % 400), 384 + std::sin(a) * (i % 300));
            engine_->DrawSprite(position, particle_.get(), a, particle_->Pivot(), Vector2(0, 0),
                                0.2f + (i % 8) * 0.1f, 1, false, false, 0xFFFFFFFFu);
        }
        for (std::size_t i = 0; i < lines_.size(); ++i)
            engine_->PrintText(zubo::TextStyle::Regular14, lines_[i], 8, static_cast<int>(i * 19), 2000, 2000,
                               0xFF202020u);
    }

    zubo::PathAliases aliases_;
    std::unique_ptr<zubo::platform::Window> window_;
    std::unique_ptr<zubo::GraphicsEngine> engine_;
    std::shared_ptr<zubo::Sprite> sprite_, particle_;
    std::vector<std::string> lines_;
    int frame_ = 0;
};

void BM_Frame(benchmark::State& state) {
    Scene scene(state.range(0) != 0);
    if (!scene.Ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    scene.Frame();  // glyph atlases and first uploads
    for (auto _ : state) scene.Frame();
    const zubo::platform::DeviceStats stats = scene.Engine().LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["draws_asked"] = stats.drawRequests;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

}  // namespace

// Argument: 1 joins draws that share their state, 0 sends each on its own.
BENCHMARK(BM_Frame)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
