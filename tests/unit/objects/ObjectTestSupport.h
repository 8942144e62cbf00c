/*
 * Gives object tests a fixture that, before each test, fills a private scratch directory with
 * copies of the data and the object fixtures, points the global path-alias, script-cache, library
 * and extension registries at its own members, and builds an object manager on its physics world.
 * TearDown deletes every object and then unwinds the globals, roughly in the reverse of that
 * order. Tests create objects by name with Create, read numbers from an object's script data with
 * Global, and inspect the draws gathered by RecordingEngine. WriteTga writes test images whose
 * opaque pixels are chosen by a predicate.
 */
#pragma once
// A small running game for object tests: the script environment, the path
// aliases pointing at a scratch data directory filled from the object
// fixtures, a graphics engine on the null device that records what objects
// draw, the physics world, the extension kinds and the object manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/RegisterExtensions.h"
#include "data/LuaObjectManager.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "objects/Object.h"
#include "objects/ObjectExtensionManager.h"
#include "objects/ObjectManager.h"
#include "physics/PhysicsWorld.h"
#include "platform/null/NullGraphicsDevice.h"
#include "script/LuaLibManager.h"
#include "app/ScriptBindings.h"
#include "support/LogRecorder.h"
#include "unit/data/DataTestSupport.h"

namespace zubo::testing_support {

// One entry per DrawSpriteFacing call, keeping only the arguments tests compare; the sprite, the
// unnamed vector, the int and the second bool are dropped.
struct DrawCall {
    Vector2 position;
    Vector2 facing;
    Vector2 scale;
    float alpha;
    bool flipped;
    std::uint32_t colour;
};

// A 32-bit top-left-origin TGA; solid(x, y) pixels are opaque brown, the
// others fully transparent.
template <class F>
void WriteTga(const std::filesystem::path& path, int width, int height, F solid) {
    // Binary mode so the header and pixel bytes reach the file exactly as written.
    std::ofstream out(path, std::ios::binary);
    unsigned char header[18] = {};
    header[2] = 2;
    // Width and height are each stored as two bytes, low byte first, so only the low 16 bits of
    // each are kept.
    header[12] = static_cast<unsigned char>(width & 0xFF);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height & 0xFF);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = 32;
    header[17] = 0x28;
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // Pixels go out row by row from y 0, each row left to right, four bytes each, so a 2 by 2
    // image gives 18 + 16 = 34 bytes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool on = solid(x, y);
            // Only the fourth byte depends on solid, so every pixel has the same colour and
            // differs only in that byte.
            const unsigned char bgra[4] = {40, 80, 120, static_cast<unsigned char>(on ? 255 : 0)};
            out.write(reinterpret_cast<const char*>(bgra), 4);
        }
}

// Records every sprite an object draws.
class RecordingEngine : public GraphicsEngine {
public:
    // The base engine is built on a NullGraphicsDevice with nullptr and false as its other
    // arguments.
    RecordingEngine() : GraphicsEngine(std::make_shared<platform::NullGraphicsDevice>(), nullptr, false) {}
    // Overrides the sprite draw to append its arguments to calls instead of drawing anything.
    void DrawSpriteFacing(const Vector2& position, const Sprite*, const Vector2& facing, const Vector2&,
                          const Vector2& scale, float alpha, int, bool flipped, bool,
                          std::uint32_t colour) override {
        calls.push_back({position, facing, scale, alpha, flipped, colour});
    }
    // Grows with every draw and is never cleared here, so a test sees all draws since the engine
    // was made.
    std::vector<DrawCall> calls;
};

class ObjectWorld : public testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Each test gets a fresh scratch directory, so copied files from one test never leak into
        // the next.
        const fs::path data = fs::path(scratch.Path()) / "Data";
        fs::create_directories(data);
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Animations", data / "Animations", fs::copy_options::recursive);
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Extensions", data / "Extensions", fs::copy_options::recursive);
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Images", data / "Images", fs::copy_options::recursive);
        // The fixtures are merged into the Data directory after the other copies; with no
        // overwrite option, a fixture whose path matches an already copied file makes fs::copy
        // fail.
        fs::copy(std::string(ZUBO_FIXTURES_DIR) + "/objects", data, fs::copy_options::recursive);
        // Lets DATA: paths, such as the drawing order loaded below, resolve inside the scratch
        // Data directory.
        aliases.AddRealDirectory("DATA", data.string() + "/");
        SetPathAliases(&aliases);

        // The registries are given pointers to fixture members, so those members must outlive
        // every object; TearDown clears them again.
        SetLuaObjectManager(&cache);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);

        engine = std::make_unique<RecordingEngine>();
        engine->Initialise();

        SetObjectExtensionManager(&extensions);
        RegisterGameExtensions(extensions);
        // The manager is built on the physics member; since manager is declared last it is
        // destroyed before physics.
        manager = std::make_unique<ObjectManager>(physics);
        manager->LoadDrawingOrder("DATA:DrawingOrder.lua");
    }

    // The shipped blueprints in place of the fixtures', for tests of the
    // pieces the game ships.
    void UseShippedBlueprints() {
        namespace fs = std::filesystem;
        const fs::path objects = fs::path(scratch.Path()) / "Data" / "Objects";
        fs::remove_all(objects);
        fs::copy(std::string(ZUBO_DATA_DIR) + "/Data/Objects", objects, fs::copy_options::recursive);
    }

    void TearDown() override {
        // Loops over a copy of the object list, so DeleteObject can change the manager's own list
        // without breaking the loop.
        for (Object* object : std::vector<Object*>(manager->AllObjects())) manager->DeleteObject(object);
        manager.reset();
        // The registries are cleared only after the objects and the manager are gone, so deletion
        // still sees them.
        SetObjectExtensionManager(nullptr);
        engine.reset();
        SetLuaLibManager(nullptr);
        SetLuaObjectManager(nullptr);
        SetPathAliases(nullptr);
    }

    Object* Create(const std::string& name) {
        Object* object = manager->CreateObject(name);
        // EXPECT rather than ASSERT: the test goes on, and the caller gets nullptr back when
        // creation fails.
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    double Global(Object& object, const std::string& name) {
        // Stays -1 when GetNumber leaves it untouched, so a missing global and one holding -1 look
        // the same.
        double value = -1;
        object.Script().Data().GetNumber(name, value);
        return value;
    }

    // Declared first, so it is destroyed last, after everything that may still use its files.
    ScratchDirectory scratch;
    PathAliases aliases;
    LuaObjectManager cache;
    LuaLibManager libraries;
    std::unique_ptr<RecordingEngine> engine;
    PhysicsWorld physics;
    ObjectExtensionManager extensions;
    std::unique_ptr<ObjectManager> manager;
};

}  // namespace zubo::testing_support
