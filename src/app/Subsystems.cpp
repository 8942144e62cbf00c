// The rows of the game's subsystem table, in start order. Each service is a
// process-wide singleton that lives from its row's start to its row's stop.

#include <memory>

#include "app/Application.h"
#include "app/DebugConnection.h"
#include "app/Options.h"
#include "app/ScriptBindings.h"
#include "app/SubsystemTable.h"
#include "app/UserFiles.h"
#include "app/WindowManager.h"
#include "behaviours/RegisterExtensions.h"
#include "building/BuildingModes.h"
#include "data/FileSystem.h"
#include "data/LuaObjectManager.h"
#include "diagnostics/Log.h"
#include "diagnostics/Profiler.h"
#include "data/PathAliases.h"
#include "fx/FXEngine.h"
#include "graphics/GraphicsEngine.h"
#include "gui/GuiManager.h"
#include "gui/Keyboard.h"
#include "gui/Screen.h"
#include "objects/MessageRouter.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/GlobalScriptState.h"
#include "script/LuaLibManager.h"
#include "sound/SoundInterface.h"
#include "sound/SoundInterpreter.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "objects/Object.h"
#include "world/World.h"

namespace zubo {
namespace {

// Start and stop step for a row with no work; returning true lets the table log the row as started
// and shut down.
bool Nothing() { return true; }

// Owners of the services: a row's start creates its object and hands the raw pointer to the
// matching global setter, and its stop clears the setter before destroying the object, so the
// getters never return a freed service.
std::unique_ptr<LuaObjectManager> g_luaObjectManager;
std::unique_ptr<LuaLibManager> g_luaLibManager;
std::unique_ptr<PathAliases> g_pathAliases;
std::unique_ptr<GlobalScriptState> g_globalScriptState;
std::unique_ptr<MessageRouter> g_messageRouter;
std::unique_ptr<GraphicsEngine> g_graphicsEngine;
std::unique_ptr<WindowManager> g_windowManager;
std::unique_ptr<PhysicsWorld> g_physicsWorld;
std::unique_ptr<GuiManager> g_guiManager;
std::unique_ptr<platform::InputDevices> g_inputDevices;
std::unique_ptr<ObjectExtensionManager> g_extensionManager;
std::unique_ptr<ObjectManager> g_objectManager;
std::unique_ptr<SoundInterface> g_sound;
std::unique_ptr<FXEngine> g_effects;
std::unique_ptr<World> g_world;
std::unique_ptr<DebugConnection> g_debugConnection;
std::unique_ptr<Profiler> g_profiler;

// The keyboard's reading of the real devices: the keys down, the keys in
// the order they went down, and the sticks.
void ReadInputDevices(Keyboard::State& down, Keyboard::Reading& reading) {
    if (!g_inputDevices) return;
    g_inputDevices->Read(down);
    std::vector<platform::KeyPress> presses;
    g_inputDevices->ReadPresses(presses);
    for (const platform::KeyPress& p : presses) reading.presses.push_back({p.code, p.shift, p.control, p.alt});
    platform::StickPositions sticks{};
    g_inputDevices->ReadSticks(sticks);
    reading.sticks = {sticks[0], sticks[1], sticks[2], sticks[3]};
}

}  // namespace

// The window manager has no setter of its own; other code reaches it only through this getter.
WindowManager* GetWindowManager() { return g_windowManager.get(); }

std::vector<SubsystemRow> GameSubsystemRows(bool headless) {
    // Building the table starts nothing: each row holds lambdas that SubsystemTable::StartAll runs
    // in this order. The graphics and sound rows capture `headless` by value.
    return {
        {"Profiler",
         [] {
             // Switched off until a script calls Profile.
             g_profiler = std::make_unique<Profiler>("Frame");
             SetProfiler(g_profiler.get());
             return true;
         },
         [] {
             // The global pointer is cleared before the profiler is destroyed, as in every row
             // below.
             SetProfiler(nullptr);
             g_profiler.reset();
             return true;
         }},
        {"Lua Object Manager",
         [] {
             g_luaObjectManager = std::make_unique<LuaObjectManager>();
             SetLuaObjectManager(g_luaObjectManager.get());
             return true;
         },
         [] {
             SetLuaObjectManager(nullptr);
             g_luaObjectManager.reset();
             return true;
         }},
        {"Lua Lib Manager",
         [] {
             g_luaLibManager = std::make_unique<LuaLibManager>();
             SetLuaLibManager(g_luaLibManager.get());
             return true;
         },
         [] {
             SetLuaLibManager(nullptr);
             g_luaLibManager.reset();
             return true;
         }},
        {"Filepath Aliases",
         [] {
             // Whatever "alias.lua" holds, the row starts; a missing or broken
             // file has been logged and leaves the table empty.
             g_pathAliases = std::make_unique<PathAliases>();
             SetPathAliases(g_pathAliases.get());
             g_pathAliases->LoadFrom("alias.lua");
             // Runs once the alias table is registered and loaded from alias.lua.
             SetUpPlayerFiles();
             return true;
         },
         [] {
             // The user directory is cleared while the aliases still exist, before their table
             // goes.
             files::ClearUserDirectory();
             SetPathAliases(nullptr);
             g_pathAliases.reset();
             return true;
         }},
        {"Filedump", Nothing, Nothing},
        {"Messaging System",
         [] {
             g_messageRouter = std::make_unique<MessageRouter>();
             SetMessageRouter(g_messageRouter.get());
             return true;
         },
         [] {
             SetMessageRouter(nullptr);
             g_messageRouter.reset();
             return true;
         }},
        {"Debug Connection",
         [] {
             // The stop step checks for a null connection, so this row succeeds whatever Start
             // returns.
             g_debugConnection = DebugConnection::Start("DATA:DebugConnectionData.lua");
             SetDebugConnection(g_debugConnection.get());
             return true;
         },
         [] {
             SetDebugConnection(nullptr);
             // The connection is taken out of the log's listeners before it is destroyed.
             if (g_debugConnection) Log::RemoveListener(g_debugConnection.get());
             g_debugConnection.reset();
             return true;
         }},
        {"Lua Game Lib",
         [] {
             // Dereferences the Lua Lib Manager row's object, so that row must have started. The
             // libraries are added before the global script state is created.
             AddGameLibraries(*g_luaLibManager);
             g_globalScriptState = std::make_unique<GlobalScriptState>();
             SetGlobalScriptState(g_globalScriptState.get());
             return true;
         },
         [] {
             SetGlobalScriptState(nullptr);
             g_globalScriptState.reset();
             return true;
         }},
        {"Graphics Engine",
         [headless] {
             if (headless) {
                 // As the software renderer: no compressed textures, and
                 // no copy of the pixels on the device's side.
                 auto device = std::make_shared<platform::NullGraphicsDevice>();
                 device->dxt3 = false;
                 device->keepTextureData = false;
                 // The engine gets the device and no window.
                 g_graphicsEngine = std::make_unique<GraphicsEngine>(device, nullptr, false);
                 g_graphicsEngine->Initialise();
                 return true;
             }
             // Without a drawing device there is no game: the row fails.
             platform::Window* window = GameWindow();
             if (!window) return false;
             // Fullscreen unless -window was given; a null engine fails the row, which StartAll
             // treats as fatal.
             g_graphicsEngine = CreateGraphicsEngine(*window, !GetOptions().Present("window"));
             return g_graphicsEngine != nullptr;
         },
         [] {
             g_graphicsEngine.reset();
             return true;
         }},
        {"Window Manager",
         [] {
             // Built after the graphics engine row and destroyed before it by the reverse stop
             // order.
             g_windowManager = std::make_unique<WindowManager>();
             return true;
         },
         [] {
             g_windowManager.reset();
             return true;
         }},
        {"Input Manager",
         [] {
             g_guiManager = std::make_unique<GuiManager>();
             // Input_SetMousePos moves the system pointer by the same amount.
             g_guiManager->SetCursorMover([](int dx, int dy) {
                 platform::Window* window = GameWindow();
                 if (!window) return;
                 int x = 0, y = 0;
                 window->CursorPosition(x, y);
                 window->WarpCursor(x + dx, y + dy);
             });
             // The real keyboard and controller, when the game has a window.
             if (GameWindow()) {
                 // The headless runner has no window, so it gets no input devices and no keyboard.
                 g_inputDevices = platform::CreateSdlInputDevices();
                 g_guiManager->SetKeyboard(std::make_unique<Keyboard>(Keyboard::FullSource(ReadInputDevices)));
             }
             SetGuiManager(g_guiManager.get());
             return true;
         },
         [] {
             SetGuiManager(nullptr);
             // The listeners go first, then the devices, then the manager.
             if (g_guiManager) g_guiManager->SetKeyboard(nullptr);
             g_inputDevices.reset();
             g_guiManager.reset();
             return true;
         }},
        {"Object Extension Manager",
         [] {
             g_extensionManager = std::make_unique<ObjectExtensionManager>();
             SetObjectExtensionManager(g_extensionManager.get());
             return true;
         },
         [] {
             SetObjectExtensionManager(nullptr);
             g_extensionManager.reset();
             return true;
         }},
        {"Register Extensions",
         [] {
             // Fills the manager of the row above. The row has no stop step, so StopAll passes
             // over it without logging.
             RegisterGameExtensions(*GetObjectExtensionManager());
             return true;
         },
         nullptr},
        {"Physics",
         [] {
             g_physicsWorld = std::make_unique<PhysicsWorld>();
             SetPhysicsWorld(g_physicsWorld.get());
             return true;
         },
         [] {
             SetPhysicsWorld(nullptr);
             g_physicsWorld.reset();
             return true;
         }},
        {"Object Manager",
         [] {
             // The object manager is given the physics world of the row above, which therefore
             // starts before it and stops after it.
             g_objectManager = std::make_unique<ObjectManager>(*g_physicsWorld);
             g_objectManager->LoadDrawingOrder("DATA:DrawingOrder.lua");
             SetObjectManager(g_objectManager.get());
             return true;
         },
         [] {
             SetObjectManager(nullptr);
             g_objectManager.reset();
             return true;
         }},
        {"Sound Interpreter",
         [headless] {
             // The headless runner plays no sound but knows the songs.
             auto sound = headless ? StartSound(true, "headless")
                                   : StartSound(GetOptions().Present("nosound"), "nosound");
             // Distances are measured from the main character of the level in play.
             sound->SetMainCharacterFinder([]() -> std::optional<Vector2> {
                 // Walks from the current level to its emotions to the current object; any missing
                 // link gives no position.
                 LevelContext* level = CurrentLevel();
                 EmotionManager* emotions = level ? level->Emotions() : nullptr;
                 Object* main = emotions ? emotions->GetCurrentObject() : nullptr;
                 if (!main) return std::nullopt;
                 return main->GetPosition();
             });
             // Objects that listen hear sounds started in the world.
             sound->SetAnnouncer([](const Vector2& position, float volume) {
                 // A sound is announced only while a message router is registered.
                 if (MessageRouter* router = GetMessageRouter()) router->Post(SoundMessage(position, volume));
             });
             // Handed to the owner only after the finder and announcer are set.
             g_sound = std::move(sound);
             SetSoundInterface(g_sound.get());
             // The widgets' sounds (hover and click) play through it.
             Screen::SetSoundPlayer([](const std::string& patch, bool loop, float volume, const Vector2& at) {
                 // The interface is looked up at play time, so widget sounds fall silent once the
                 // stop step clears it.
                 if (SoundInterface* sound = GetSoundInterface()) sound->PlaySound(patch, loop, volume, at);
             });
             return true;
         },
         [] {
             // The widgets' player is removed first, while the interface still exists.
             Screen::SetSoundPlayer(nullptr);
             SetSoundInterface(nullptr);
             g_sound.reset();
             return true;
         }},
        {"FX Engine",
         [] {
             // Takes the sound interface registered by the row above.
             g_effects = std::make_unique<FXEngine>(GetSoundInterface());
             g_effects->Preload();
             SetEffects(g_effects.get());
             return true;
         },
         [] {
             SetEffects(nullptr);
             g_effects.reset();
             return true;
         }},
        {"World",
         [] {
             // The world is given the platform clock's current time in milliseconds.
             g_world = std::make_unique<World>(platform::Clock::Milliseconds());
             // The world gets its building modes from this factory.
             g_world->SetModeFactory(BuildingModeFactory());
             SetWorld(g_world.get());
             return true;
         },
         [] {
             // The last row started, so the first one stopped.
             SetWorld(nullptr);
             g_world.reset();
             return true;
         }},
    };
}

}  // namespace zubo
