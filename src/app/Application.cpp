#include "app/Application.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/DebugConnection.h"
#include "app/DesktopKeys.h"
#include "app/LevelRunner.h"
#include "app/LevelVerifier.h"
#include "app/Soak.h"
#include "app/Options.h"
#include "app/SubsystemTable.h"
#include "app/UserFiles.h"
#include "graphics/VirtualScreen.h"
#include "app/WindowManager.h"
#include "anim/AnimationLoader.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "graphics/GraphicsEngine.h"
#include "gui/GuiManager.h"
#include "gui/KeyNames.h"
#include "gui/Keyboard.h"
#include "platform/KeyCodes.h"
#include "platform/Clock.h"
#include "platform/Signals.h"
#include "platform/UserDirectories.h"
#include "platform/Window.h"
#include "sound/SoundInterface.h"
#include "world/EditingMode.h"
#include "world/LevelFile.h"
#include "world/World.h"

namespace zubo {
namespace {

static_assert(platform::kCaretHomeKey == kKeyHome && platform::kCaretEndKey == kKeyEnd,
              "the window and the text boxes agree on the caret keys");

bool g_focus = true;
platform::Window* g_gameWindow = nullptr;

// The started game. It is kept here rather than in RunGame's frame: an
// error that leaves RunGame must not close the window under the running
// rows, which the program entry then shuts down in order.
std::unique_ptr<platform::Window> g_window;
std::unique_ptr<SubsystemTable> g_subsystems;

// Changes to the working directory named by the option. The directory name
// ignores trailing blanks, which the option parser keeps.
void ChangeWorkingDirectory(const std::string& value) {
    std::string dir = value;
    while (!dir.empty() && dir.back() == ' ') dir.pop_back();
    if (dir.empty() || chdir(dir.c_str()) != 0)
        Log::Warning("Could not change the working directory to \"%s\"", dir.c_str());
}

// Tests only: ZUBO_QUIT_AFTER_FRAMES=n ends the main loop once n frames have
// been drawn; 0 when unset or not a positive number.
long FramesBeforeQuit() {
    const char* text = std::getenv("ZUBO_QUIT_AFTER_FRAMES");
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return *end == '\0' && frames > 0 ? frames : 0;
}

class MainLoop {
public:
    MainLoop(platform::Window& window, bool trackFocus)
        : window_(window), trackFocus_(trackFocus), quitAfterFrames_(FramesBeforeQuit()),
          desktopKeys_(window, [] {
              if (GraphicsEngine* graphics = GetGraphicsEngine())
                  SaveScreenshot(*graphics, ScreenshotDirectory(), std::time(nullptr));
          }) {}

    // Runs until the quit message or a quit signal; returns the exit code.
    int Run() {
        platform::Clock clock;
        std::uint64_t last = clock.Read();
        for (;;) {
            platform::YieldTimeSlice();
            if (platform::QuitSignalled()) {
                Log::Message("Quitting on a signal");
                return 0;
            }
            if (quitAfterFrames_ > 0 && framesDrawn_ >= quitAfterFrames_) {
                World* world = GetWorld();
                Log::Message("Quitting after %ld frames, %llu simulation ticks", framesDrawn_,
                             static_cast<unsigned long long>(world ? world->SimulationTicks() : 0));
                return 0;
            }
            // Text from the developer's console is taken like a window
            // message: one read, then the next pass.
            if (DebugConnection* debug = GetDebugConnection(); debug && debug->Poll()) continue;
            platform::WindowEvent event;
            if (window_.PollEvent(event)) {
                if (event.type == platform::WindowEventType::Quit) return event.exitCode;
                Handle(event);
                continue;
            }
            const std::uint64_t reading = clock.Read();
            const double frameTime = static_cast<double>(reading - last) /
                                     static_cast<double>(clock.Frequency());
            last = reading;
            Frame(frameTime);
            Rest();
        }
    }

private:
    // Sleeps until the next tick or frame is due rather than spinning, but
    // never so long that window events wait noticeably.
    static void Rest() {
        World* world = GetWorld();
        if (!world) return;
        constexpr double kLongestRest = 0.02;
        constexpr double kMargin = 0.001;  // the sleep may overshoot a little
        // Without the focus every pass only redraws: sixty a second will do.
        const double wanted = g_focus ? world->SecondsUntilDue() : 1.0 / 60.0;
        const double due = std::min(wanted, kLongestRest) - kMargin;
        if (due > 0.0) platform::SleepSeconds(due);
    }

    void Frame(double frameTime) {
        {
            ProfileScope measured("Frame");
            RunFrame(frameTime);
        }
        if (Profiler* profiler = GetProfiler()) profiler->Update(static_cast<float>(frameTime));
    }

    // The profiler's keys, as they went down at the keyboard's last poll;
    // only the first that did counts.
    static void ProfilerKeys(const Keyboard& keyboard) {
        Profiler* profiler = GetProfiler();
        if (!profiler) return;
        if (keyboard.KeyPressed(kKeyDownArrow)) profiler->NextLine();
        else if (keyboard.KeyPressed(kKeyUpArrow)) profiler->PreviousLine();
        else if (keyboard.KeyPressed(kKeyBackspace)) profiler->LeaveToParent();
        else if (keyboard.KeyPressed(kKeyEnter)) profiler->EnterSelected();
    }

    void RunFrame(double frameTime) {
        World* world = GetWorld();
        if (g_focus) {
            GuiManager* gui = GetGuiManager();
            if (gui && gui->GetKeyboard()) ProfilerKeys(*gui->GetKeyboard());
            if (gui) gui->Update();
            if (world) {
                const std::uint64_t before = world->RenderedFrames();
                world->Update(frameTime);
                framesDrawn_ += static_cast<long>(world->RenderedFrames() - before);
            }
            if (SoundInterface* sound = GetSoundInterface()) sound->Update();
        } else if (world) {
            // Keep the window painted while it is inactive.
            world->RenderFrameNow();
            ++framesDrawn_;
        }
    }

    void Handle(const platform::WindowEvent& event) {
        if (desktopKeys_.Handle(event)) return;
        GuiManager* gui = GetGuiManager();
        using T = platform::WindowEventType;
        switch (event.type) {
        case T::PointerMove:
            if (gui) {
                int x = event.x, y = event.y;
                if (!window_.Windowed()) window_.CursorPosition(x, y);
                platform::Rect viewport = VirtualViewport(window_.ClientArea(), !window_.Windowed());
                int vx = 0, vy = 0;
                MapToVirtual(viewport, x, y, vx, vy);
                gui->SetCursor(vx, vy);
            }
            break;
        case T::LeftDown: if (gui) gui->SetButton(true, true); break;
        case T::LeftUp: if (gui) gui->SetButton(true, false); break;
        case T::RightDown: if (gui) gui->SetButton(false, true); break;
        case T::RightUp: if (gui) gui->SetButton(false, false); break;
        case T::KeyDown:
        case T::KeyUp:
            if (const int caretKey = platform::CaretKeyFromScanCode(event.key)) {
                if (gui && event.type == T::KeyDown) gui->KeyDown(caretKey);
                break;
            }
            if (gui) {
                const int code = platform::GameKeyFromScanCode(event.key);
                gui->SetKeyHeld(code, event.type == T::KeyDown);
                // With a keyboard the frame's poll finds the newly pressed
                // keys; without one the window's key messages stand in.
                if (event.type == T::KeyDown && code != 0 && !gui->GetKeyboard()) gui->KeyDown(code);
            }
            break;
        case T::Exposed:
            if (GraphicsEngine* graphics = GetGraphicsEngine()) graphics->ForgetShownFrame();
            break;
        case T::FocusGained: if (trackFocus_) g_focus = true; break;
        case T::FocusLost: if (trackFocus_) g_focus = false; break;
        default: break;
        }
    }

    platform::Window& window_;
    bool trackFocus_;
    long quitAfterFrames_;
    long framesDrawn_ = 0;
    DesktopKeys desktopKeys_;
};

}  // namespace

bool HasFocus() { return g_focus; }
platform::Window* GameWindow() { return g_gameWindow; }

std::string JoinArguments(int argc, const char* const* argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

SubsystemTable& StartGameSubsystems(std::vector<SubsystemRow> rows) {
    if (g_subsystems) {
        std::unique_ptr<SubsystemTable> earlier = std::move(g_subsystems);
        earlier->StopAll();
    }
    g_subsystems = std::make_unique<SubsystemTable>(std::move(rows));
    g_subsystems->StartAll();
    return *g_subsystems;
}

void ShutDownGame() {
    if (g_subsystems) {
        if (World* world = GetWorld()) {
            world->Stop();
            world->renderFrame = nullptr;
        }
        if (GraphicsEngine* graphics = GetGraphicsEngine()) graphics->SetRenderCallback(nullptr);
        // Taken out first: a row that fails to stop must not stop twice.
        std::unique_ptr<SubsystemTable> subsystems = std::move(g_subsystems);
        subsystems->StopAll();
    }
    g_gameWindow = nullptr;
    g_window.reset();
}

// "-level NAME": the level opens at once, in the level editor with
// "-leveleditor", else in the building mode as a player finds it (without a
// profile, so a win there is not recorded anywhere).
void OpenLevel(World& world, const std::string& level, const Options& options) {
    if (!options.Present("leveleditor")) world.EnterBuilder("");
    EditingMode* editing = world.Editing();
    if (!ValidLevelName(level, "open") || !editing || !editing->LoadLevel(level))
        Log::Warning("Cannot open level %s", level.c_str());
}

int EndAfterError(const std::string& text) {
    // Log::Fatal would leave at once; the rows are shut down first.
    Log::Message("Fatal: %s", text.c_str());
    try {
        ShutDownGame();
    } catch (const std::exception& error) {
        Log::Message("Fatal: %s", error.what());
    } catch (...) {
        Log::Message("Fatal: unknown error while shutting down");
    }
    return Log::kFatalExitCode;
}

int RunGame(const std::string& commandLine) {
    platform::InstallQuitSignals();
    SetOptions(Options::Parse(commandLine));
    const Options& options = GetOptions();
    anim::SetLoadingSettings({!options.Present("nolighting"), options.Present("noanims")});
    if (auto dir = options.Value("wkdir"))
        ChangeWorkingDirectory(*dir);
    else if (const std::string installed = InstalledDataDirectory(platform::ProgramDirectory()); !installed.empty())
        ChangeWorkingDirectory(installed);
    if (options.Present("runlevel") && options.Present("verify")) return VerifyLevelHeadless(options);
    if (options.Present("runlevel")) return RunLevelHeadless(options);
    if (options.Present("soak")) return RunSoakHeadless(options);

    platform::WindowSettings settings;
    settings.windowed = options.Present("window");
    std::string error;
    std::unique_ptr<platform::Window> created = platform::CreateSdlWindow(settings, error);
    if (!created) {
        // Nothing has started; without a window there is no game to run.
        Log::Message("Could not create the window: %s", error.c_str());
        return 1;
    }

    ShutDownGame();  // a game left over from an earlier run in this process
    g_window = std::move(created);
    g_gameWindow = g_window.get();
    platform::Window* window = g_gameWindow;
    StartGameSubsystems(GameSubsystemRows());

    GetWindowManager()->SetWindow(window);
    // Text from the console is read only from here on, with the window up.
    if (DebugConnection* debug = GetDebugConnection()) debug->Attach();
    window->Show();

    World* world = GetWorld();
    world->postQuit = [window](int code) { window->PostQuit(code); };
    // The render timer draws a frame through the engine; the World draws in it.
    world->renderFrame = [] {
        if (GraphicsEngine* graphics = GetGraphicsEngine()) graphics->RenderFrame();
    };
    world->renderFrameIfChanged = [] {
        GraphicsEngine* graphics = GetGraphicsEngine();
        return graphics && graphics->RenderFrameIfChanged();
    };
    if (GraphicsEngine* graphics = GetGraphicsEngine())
        graphics->SetRenderCallback([world] { world->Draw(); });
    world->Start(options.Present("leveleditor"));
    if (const std::optional<std::string> level = options.Value("level")) OpenLevel(*world, *level, options);

    int exitCode = 0;
    if (!options.Present("shutdown")) {
        MainLoop loop(*window, !options.Present("nokillfocus"));
        exitCode = loop.Run();
    }

    ShutDownGame();
    return exitCode;
}

}  // namespace zubo
