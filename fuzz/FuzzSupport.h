#pragma once
// What the fuzzing harnesses share: a quiet log, a scratch directory for
// readers that take a path, and a small running game (the shipped data, the
// script environment, a graphics engine on the null device, the physics,
// the objects, the GUI, a silent sound and a World that makes the real
// modes) for the readers that need one. Each harness builds what it needs
// once, in LLVMFuzzerInitialize, and reuses it for every input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/ScriptBindings.h"
#include "behaviours/RegisterExtensions.h"
#include "building/BuildingModes.h"
#include "data/LuaObjectManager.h"
#include "data/LuaSandbox.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/GuiManager.h"
#include "objects/MessageRouter.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/GlobalScriptState.h"
#include "script/LuaLibManager.h"
#include "sound/SoundInterface.h"
#include "world/World.h"

namespace zubo::fuzzing {

// Drops every log line: the readers warn about nearly every input.
class QuietLog : public LogListener {
public:
    QuietLog() { Log::AddListener(this); }
    ~QuietLog() override { Log::RemoveListener(this); }
    void Receive(const char*) override {}
};

// A directory under $TMPDIR (or /tmp), removed when it goes.
class Scratch {
public:
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zubo_fuzz_XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "/tmp";
    }
    ~Scratch() {
        std::error_code ec;
        if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Path() const { return path_; }
    // Writes the bytes to the file below the directory; its full path.
    std::string Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const {
        const std::string full = path_ + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return full;
    }

private:
    std::string path_;
};

// Scripts stopped after a short time: a loop that never ends is refused by
// the runaway guard well before libFuzzer's own timeout.
constexpr double kFuzzRunLimit = 0.5;

// The running game. DATA: is a scratch directory of links to the shipped
// data (the Effects folder is a real one, of links to the shipped effects,
// so that a harness can add an effect file); LEVELS: is a scratch directory
// with the Game folder the level editor reads. A file of the top of Data
// named in "replaced" is written with the text given instead of linked.
class Game {
public:
    explicit Game(const std::map<std::string, std::string>& replaced = {}) {
        namespace fs = std::filesystem;
        SetLuaRunLimit(kFuzzRunLimit);
        const fs::path shipped = fs::path(ZUBO_DATA_DIR) / "Data";
        const fs::path data = fs::path(scratch.Path()) / "Data";
        fs::create_directories(data / "Effects");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "Effects" || replaced.count(name)) continue;
            fs::create_symlink(entry.path(), data / name);
        }
        for (const auto& [name, text] : replaced) std::ofstream(data / name, std::ios::binary) << text;
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Effects"))
            fs::create_symlink(entry.path(), data / "Effects" / entry.path().filename());
        aliases.AddRealDirectory("DATA", data.string() + "/");
        levels = scratch.Path() + "/Levels/Game";
        std::filesystem::create_directories(levels);
        aliases.AddRealDirectory("LEVELS", scratch.Path() + "/Levels/");
        SetPathAliases(&aliases);
        SetLuaObjectManager(&cache);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        engine = std::make_unique<GraphicsEngine>(std::make_shared<platform::NullGraphicsDevice>(), nullptr, false);
        engine->Initialise();
        SetObjectExtensionManager(&extensions);
        RegisterGameExtensions(extensions);
        manager = std::make_unique<ObjectManager>(physics);
        manager->LoadDrawingOrder("DATA:DrawingOrder.lua");
        SetPhysicsWorld(&physics);
        SetObjectManager(manager.get());
        SetMessageRouter(&router);
        global = std::make_unique<GlobalScriptState>();
        SetGlobalScriptState(global.get());
        SetSoundInterface(&sound);
        SetGuiManager(&gui);
        world = std::make_unique<World>(1);
        world->SetModeFactory(BuildingModeFactory());
        SetWorld(world.get());
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Writes a level file and has the file cache read it anew.
    std::string WriteLevel(const std::string& name, const std::uint8_t* data, std::size_t size) {
        const std::string path = scratch.Write("Levels/Game/" + name + ".lua", data, size);
        cache.Forget(path);
        return path;
    }

    // Writes a file below DATA: and has the file cache read it anew.
    std::string WriteData(const std::string& relative, const std::uint8_t* data, std::size_t size) {
        const std::string path = scratch.Write("Data/" + relative, data, size);
        cache.Forget(path);
        return path;
    }

    QuietLog quiet;
    Scratch scratch;
    std::string levels;
    PathAliases aliases;
    LuaObjectManager cache;
    LuaLibManager libraries;
    std::unique_ptr<GraphicsEngine> engine;
    PhysicsWorld physics;
    ObjectExtensionManager extensions;
    std::unique_ptr<ObjectManager> manager;
    MessageRouter router;
    GuiManager gui;
    std::unique_ptr<GlobalScriptState> global;
    SilentSound sound{{"song_a", "song_b"}};
    std::unique_ptr<World> world;
};

}  // namespace zubo::fuzzing
