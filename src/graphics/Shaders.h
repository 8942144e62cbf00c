#pragma once
// The game's three shaders ("DATA:Shaders/default.fx", "normalmap.fx" and
// "redmask.fx") are GLSL programs. Their uniforms are found by name through
// a fixed table of semantics, and every shader shares the values stored
// under those semantics (the shared constants), as if from one pool.
//
// A shader file holds both stages: the vertex stage is compiled with
// VERTEX_SHADER defined, the fragment stage with FRAGMENT_SHADER. A line
//     //@texture <uniform> name="DATA:..." [type="cube"|"volume"]
// binds a texture file to a sampler uniform of the shader.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Lights.h"
#include "graphics/Matrix.h"
#include "graphics/Texture.h"
#include "platform/GraphicsDevice.h"

namespace zubo {

enum class Semantic {
    World, View, Projection, WorldView, ViewProjection, WorldViewProjection, TangentSpace,
    MaterialAmbient, MaterialDiffuse, MaterialSpecular, CameraPosition,
    MaterialPower, Time, MeshRadius, Tiled, Special,
    NormalMap, DiffuseMap, HeightMap, GlossMap,
    TextureHeight, TextureWidth, LightGlobalAmbient,
    Ps20Light0, Ps20Light1, Ps20Light2, Ps14Light0, Ps14Light1, Ps14Light2,
    NumberOfEnabledLights,
    Count
};
constexpr int kSemanticCount = static_cast<int>(Semantic::Count);

enum class SemanticClass { Matrix, Vector, Scalar, Texture, Structure };

struct SemanticInfo {
    const char* name;
    SemanticClass kind;
};
const SemanticInfo& DescribeSemantic(Semantic s);

// The semantic a uniform stands for (name without regard to case, and the
// class of its type), or Count. Members of the light structures ("name.member")
// give their member index in the structure's floats through firstFloat/floats.
Semantic MatchSemantic(const std::string& uniformName, platform::UniformType type, int& firstFloat,
                       int& floats);

// The values every shader sees.
class ShaderConstants {
public:
    ShaderConstants();

    void SetMatrix(Semantic s, const Matrix4& m);
    void SetVector(Semantic s, const float v[4]);
    void SetScalar(Semantic s, float value);
    void SetTexture(Semantic s, platform::TextureId id);
    // Fills the light slots from up to three lights (the rest with zeros).
    void SetLights(const LightRecord* const* lights, int count);

    const float* Values(Semantic s) const { return slots_[static_cast<int>(s)].values; }
    platform::TextureId TextureOf(Semantic s) const { return slots_[static_cast<int>(s)].texture; }
    std::uint32_t Version(Semantic s) const { return slots_[static_cast<int>(s)].version; }
    const Matrix4& MatrixOf(Semantic s) const;

private:
    struct Slot {
        float values[16] = {};
        platform::TextureId texture = 0;
        std::uint32_t version = 1;
    };
    void Store(Semantic s, const float* values, int count);

    std::array<Slot, kSemanticCount> slots_;
    std::array<Matrix4, 7> matrices_;
};

class Shader {
public:
    // Compiles the shader file's text; false (with the compiler's text in
    // errors) when it does not compile.
    bool Compile(platform::GraphicsDevice& device, const std::string& source, std::string& errors);
    void Release(platform::GraphicsDevice& device);

    // Makes the shader current and hands it every shared value it has not
    // seen yet, and the textures it samples.
    platform::DeviceResult Begin(platform::GraphicsDevice& device, const ShaderConstants& constants);

    bool Uses(Semantic s) const;
    // Whether the shader reads the placement of each draw (world, worldview
    // or tangentspace); shaders that do not can draw pre-placed corners.
    bool ReadsPlacement() const { return readsPlacement_; }
    platform::ProgramId Program() const { return program_; }
    // Texture files named by the shader's annotations, bound to samplers.
    void BindAnnotatedTextures(const std::shared_ptr<platform::GraphicsDevice>& device,
                               const std::string& source);

private:
    struct Binding {
        Semantic semantic;
        int location;
        platform::UniformType type;
        int firstFloat;
        int unit;                  // texture unit, for samplers
        std::uint32_t seen = 0;    // the version last handed over
    };
    struct AnnotatedTexture {
        int location;
        int unit;
        std::shared_ptr<Texture> texture;
    };

    platform::ProgramId program_ = 0;
    std::vector<Binding> bindings_;
    std::vector<AnnotatedTexture> annotated_;
    std::vector<platform::UniformInfo> uniforms_;
    bool readsPlacement_ = false;
    bool samplersSet_ = false;
};

// The texture unit each texture semantic samples from.
int TextureUnitOf(Semantic s);

// The three shaders by their role.
enum class ShaderRole { Default = 0, NormalMap = 1, RedMask = 2 };

class ShaderLibrary {
public:
    static const char* const kFiles[3];

    // Loads and compiles the three files; one that does not compile is
    // logged and left out.
    void Load(const std::shared_ptr<platform::GraphicsDevice>& device);
    void Release(platform::GraphicsDevice& device);

    // The shader of the role, or null when it did not compile.
    Shader* Get(ShaderRole role) { return loaded_[static_cast<int>(role)] ? &shaders_[static_cast<int>(role)] : nullptr; }
    // The number given at load (1, 2, 3 in load order; 0 when left out).
    int Number(ShaderRole role) const { return numbers_[static_cast<int>(role)]; }

private:
    std::array<Shader, 3> shaders_;
    std::array<bool, 3> loaded_ = {false, false, false};
    std::array<int, 3> numbers_ = {0, 0, 0};
};

// The two stage sources of a shader file.
void SplitShaderStages(const std::string& source, std::string& vertex, std::string& fragment);

}  // namespace zubo
