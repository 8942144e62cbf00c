#pragma once
// Helpers for the graphics tests: a log recorder, the DATA alias pointed at a
// directory, fixture paths, and an engine on the null device.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogRecorder.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GameFiles.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/SpriteCache.h"
#include "platform/null/NullGraphicsDevice.h"

namespace zubo::graphics_test {

inline std::string Fixture(const std::string& name) {
    return std::string(ZUBO_FIXTURES_DIR) + "/graphics/" + name;
}

inline std::string GameData() {
    return std::string(ZUBO_DATA_DIR) + "/Data/";
}

using testing_support::LogRecorder;

// DATA names the directory while the scope lives.
class DataAlias {
public:
    explicit DataAlias(const std::string& directory) : previous_(GetPathAliases()) {
        aliases_.AddRealDirectory("DATA", directory);
        SetPathAliases(&aliases_);
    }
    ~DataAlias() { SetPathAliases(previous_); }

private:
    PathAliases aliases_;
    PathAliases* previous_;
};

// The engine on a null device, with the game's own shaders and fonts.
struct NullEngine {
    explicit NullEngine(const std::string& data = GameData(),
                        std::shared_ptr<platform::NullGraphicsDevice> d =
                            std::make_shared<platform::NullGraphicsDevice>())
        : alias(data), device(std::move(d)), engine(device, nullptr, false) {
        engine.Initialise();
    }
    SpriteCache& Cache() { return *engine.GetSpriteCache(); }
    platform::ProgramId ProgramOf(ShaderRole role) {
        Shader* s = engine.Shaders().Get(role);
        return s ? s->Program() : 0;
    }
    // The draw's value of a uniform of its program, by name.
    std::vector<float> Uniform(const platform::NullGraphicsDevice::DrawRecord& draw,
                               const std::string& name) {
        for (const platform::UniformInfo& u : device->ProgramUniforms(draw.program))
            if (u.name == name) {
                auto it = draw.uniforms.find(u.location);
                return it == draw.uniforms.end() ? std::vector<float>{} : it->second;
            }
        return {};
    }

    DataAlias alias;
    std::shared_ptr<platform::NullGraphicsDevice> device;
    GraphicsEngine engine;
};

}  // namespace zubo::graphics_test
