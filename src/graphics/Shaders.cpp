/*
 * Connects the uniforms of compiled GLSL programs to engine values named by semantics.
 * MatchSemantic turns each active uniform's name and type into a Semantic, resolving members of
 * the light structures to a float offset, and Shader::Compile keeps the matches as bindings.
 * ShaderConstants holds one slot of floats or a texture per semantic, with a version that rises
 * only when the stored value changes, and Shader::Begin uploads a binding only when that version
 * differs from the one it last sent. ShaderLibrary compiles the three fixed shader files and adds
 * textures named by //@texture lines in their source.
 */
#include "graphics/Shaders.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "diagnostics/Log.h"
#include "graphics/GameFiles.h"

namespace zubo {
namespace {

using platform::UniformType;

// Indexed by Semantic, so its order must follow the enum; MatchSemantic relies on the six light
// entries lying in one run from Ps20Light0 to Ps14Light2.
const SemanticInfo kSemantics[kSemanticCount] = {
    {"world", SemanticClass::Matrix},
    {"view", SemanticClass::Matrix},
    {"projection", SemanticClass::Matrix},
    {"worldview", SemanticClass::Matrix},
    {"viewprojection", SemanticClass::Matrix},
    {"worldviewprojection", SemanticClass::Matrix},
    {"tangentspace", SemanticClass::Matrix},
    {"materialAmbient", SemanticClass::Vector},
    {"materialDiffuse", SemanticClass::Vector},
    {"materialSpecular", SemanticClass::Vector},
    {"cameraposition", SemanticClass::Vector},
    {"materialpower", SemanticClass::Scalar},
    {"time", SemanticClass::Scalar},
    {"meshradius", SemanticClass::Scalar},
    {"tiled", SemanticClass::Scalar},
    {"special", SemanticClass::Scalar},
    {"NormalMap", SemanticClass::Texture},
    {"DiffuseMap", SemanticClass::Texture},
    {"HeightMap", SemanticClass::Texture},
    {"GlossMap", SemanticClass::Texture},
    {"textureHeight", SemanticClass::Scalar},
    {"textureWidth", SemanticClass::Scalar},
    {"LightGlobalAmbient", SemanticClass::Vector},
    {"PS20_LIGHT0", SemanticClass::Structure},
    {"PS20_LIGHT1", SemanticClass::Structure},
    {"PS20_LIGHT2", SemanticClass::Structure},
    {"PS14_LIGHT0", SemanticClass::Structure},
    {"PS14_LIGHT1", SemanticClass::Structure},
    {"PS14_LIGHT2", SemanticClass::Structure},
    {"NUMBER_OF_ENABLED_LIGHTS", SemanticClass::Scalar},
};

// Members of the two light structures and where they sit in its floats.
struct Member {
    const char* name;
    int first;
};
// first is the member's float offset within the semantic's slot: PS20 lights take 10 floats
// (colour 0-3, position 4-6, attenuation 7-9) and PS14 lights 9, as SetLights writes them.
const Member kPs20Members[] = {{"colour", 0}, {"position", 4}, {"attenuation", 7}};
const Member kPs14Members[] = {{"colour", 0}, {"position", 4}, {"derived", 7}, {"spare", 8}};

// ASCII case-insensitive, with the lengths required to match, so a prefix never matches.
bool SameText(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ClassFits(SemanticClass kind, UniformType type) {
    switch (kind) {
    case SemanticClass::Matrix: return type == UniformType::Mat4;
    case SemanticClass::Vector:
        return type == UniformType::Vec2 || type == UniformType::Vec3 || type == UniformType::Vec4;
    case SemanticClass::Scalar: return type == UniformType::Float;
    case SemanticClass::Texture:
        return type == UniformType::Sampler2D || type == UniformType::SamplerCube ||
               type == UniformType::Sampler3D;
    // A light structure never matches by its bare name; only its dotted members bind.
    case SemanticClass::Structure: return false;
    }
    return false;
}

int FloatsOf(UniformType type) {
    switch (type) {
    case UniformType::Float: return 1;
    case UniformType::Vec2: return 2;
    case UniformType::Vec3: return 3;
    case UniformType::Vec4: return 4;
    case UniformType::Mat4: return 16;
    // Samplers and other types count 0 floats, which keeps them from binding to a light member.
    default: return 0;
    }
}

bool IsTexture(Semantic s) {
    return kSemantics[static_cast<int>(s)].kind == SemanticClass::Texture;
}

// Units 0 to 3 belong to the four map semantics of TextureUnitOf, so textures from //@texture
// lines take units 4 and up.
constexpr int kFirstAnnotatedUnit = 4;

// Reads key="value" pairs of an annotation line.
std::string Attribute(const std::string& line, const std::string& key) {
    std::size_t at = 0;
    while ((at = line.find(key + "=\"", at)) != std::string::npos) {
        // The key must start the line or follow whitespace, so looking up name does not match the
        // tail of a key such as filename. For //@texture gDetail name="rock.png" the result is
        // rock.png; a missing closing quote gives an empty string.
        if (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1]))) {
            const std::size_t start = at + key.size() + 2;
            const std::size_t end = line.find('"', start);
            if (end == std::string::npos) return std::string();
            return line.substr(start, end - start);
        }
        at += key.size();
    }
    return std::string();
}

}  // namespace

const SemanticInfo& DescribeSemantic(Semantic s) {
    return kSemantics[static_cast<int>(s)];
}

// Returns Semantic::Count when nothing matches, with floats set from the type even then.
// PS14_LIGHT1.derived declared as float gives Ps14Light1 with firstFloat 7 and floats 1; a bare
// name must also fit its semantic's class, so a vec4 named time is not bound.
Semantic MatchSemantic(const std::string& name, UniformType type, int& firstFloat, int& floats) {
    firstFloat = 0;
    floats = FloatsOf(type);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        const std::string base = name.substr(0, dot), member = name.substr(dot + 1);
        for (int i = static_cast<int>(Semantic::Ps20Light0); i <= static_cast<int>(Semantic::Ps14Light2); ++i) {
            if (!SameText(base, kSemantics[i].name)) continue;
            const bool ps20 = i <= static_cast<int>(Semantic::Ps20Light2);
            const Member* members = ps20 ? kPs20Members : kPs14Members;
            const int count = ps20 ? 3 : 4;
            for (int m = 0; m < count; ++m)
                if (SameText(member, members[m].name) && floats > 0) {
                    firstFloat = members[m].first;
                    return static_cast<Semantic>(i);
                }
        }
        return Semantic::Count;
    }
    for (int i = 0; i < kSemanticCount; ++i)
        if (SameText(name, kSemantics[i].name) && ClassFits(kSemantics[i].kind, type))
            return static_cast<Semantic>(i);
    return Semantic::Count;
}

int TextureUnitOf(Semantic s) {
    switch (s) {
    case Semantic::DiffuseMap: return 0;
    case Semantic::NormalMap: return 1;
    case Semantic::HeightMap: return 2;
    case Semantic::GlossMap: return 3;
    default: return -1;
    }
}

// ShaderConstants ------------------------------------------------------------

ShaderConstants::ShaderConstants() {
    // The first seven semantics are the matrices; their slots start as identity so a shader
    // reading one before any SetMatrix gets identity.
    for (Matrix4& m : matrices_) m = Matrix4::Identity();
    for (int i = 0; i < 7; ++i) std::memcpy(slots_[i].values, matrices_[i].Data(), 16 * sizeof(float));
}

void ShaderConstants::Store(Semantic s, const float* values, int count) {
    Slot& slot = slots_[static_cast<int>(s)];
    // An unchanged value keeps its version, which lets Shader::Begin skip the upload.
    if (std::memcmp(slot.values, values, count * sizeof(float)) == 0) return;
    std::memcpy(slot.values, values, count * sizeof(float));
    ++slot.version;
}

void ShaderConstants::SetMatrix(Semantic s, const Matrix4& m) {
    const int i = static_cast<int>(s);
    // Only the seven matrix semantics have a matrix to keep; other semantics are ignored.
    if (i >= 7) return;
    matrices_[i] = m;
    Store(s, m.Data(), 16);
}

const Matrix4& ShaderConstants::MatrixOf(Semantic s) const {
    // Indices past the matrices read the last one, TangentSpace.
    return matrices_[std::min(static_cast<int>(s), 6)];
}

// Reads exactly four floats from v whatever the uniform's size.
void ShaderConstants::SetVector(Semantic s, const float v[4]) {
    Store(s, v, 4);
}

void ShaderConstants::SetScalar(Semantic s, float value) {
    Store(s, &value, 1);
}

void ShaderConstants::SetTexture(Semantic s, platform::TextureId id) {
    Slot& slot = slots_[static_cast<int>(s)];
    if (slot.texture == id) return;
    slot.texture = id;
    ++slot.version;
}

void ShaderConstants::SetLights(const LightRecord* const* lights, int count) {
    // The count is stored as given, while at most three lights are written.
    SetScalar(Semantic::NumberOfEnabledLights, static_cast<float>(count));
    for (int i = 0; i < kMaxLightsPerSprite; ++i) {
        // Light slots from count up stay all zero, and ps14[8], the spare member, is always zero.
        float ps20[10] = {}, ps14[9] = {};
        if (i < count) {
            const LightRecord& l = *lights[i];
            std::memcpy(ps20, l.colour, sizeof l.colour);
            std::memcpy(ps20 + 4, l.position, sizeof l.position);
            std::memcpy(ps20 + 7, l.attenuation, sizeof l.attenuation);
            std::memcpy(ps14, l.colour, sizeof l.colour);
            std::memcpy(ps14 + 4, l.position, sizeof l.position);
            ps14[7] = l.derived;
        }
        Store(static_cast<Semantic>(static_cast<int>(Semantic::Ps20Light0) + i), ps20, 10);
        Store(static_cast<Semantic>(static_cast<int>(Semantic::Ps14Light0) + i), ps14, 9);
    }
}

// Shader ---------------------------------------------------------------------

void SplitShaderStages(const std::string& source, std::string& vertex, std::string& fragment) {
    // The defines go right after the #version line, which must come first.
    std::string head, body = source;
    std::size_t line = 0;
    const std::size_t version = source.find("#version");
    if (version != std::string::npos) {
        const std::size_t end = source.find('\n', version);
        head = source.substr(0, end == std::string::npos ? source.size() : end + 1);
        body = end == std::string::npos ? std::string() : source.substr(end + 1);
        line = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    } else {
        head = "#version 330 core\n";
    }
    const std::string lineDirective = "#line " + std::to_string(line + 1) + "\n";
    vertex = head + "#define VERTEX_SHADER 1\n" + lineDirective + body;
    fragment = head + "#define FRAGMENT_SHADER 1\n" + lineDirective + body;
}

bool Shader::Compile(platform::GraphicsDevice& device, const std::string& source,
                     std::string& errors) {
    std::string vertex, fragment;
    SplitShaderStages(source, vertex, fragment);
    platform::ProgramId program = 0;
    // On failure the earlier program and its bindings are kept.
    if (platform::Failed(device.CreateProgram(vertex, fragment, program, errors))) return false;
    program_ = program;
    bindings_.clear();
    annotated_.clear();
    readsPlacement_ = false;
    // A new program has no sampler units assigned yet, so Begin assigns them again.
    samplersSet_ = false;
    uniforms_ = device.ProgramUniforms(program);
    for (const platform::UniformInfo& u : uniforms_) {
        int first = 0, floats = 0;
        const Semantic s = MatchSemantic(u.name, u.type, first, floats);
        if (s == Semantic::Count) continue;
        bindings_.push_back({s, u.location, u.type, first, TextureUnitOf(s)});
        // Records whether the shader uses the World, WorldView or TangentSpace matrix.
        if (s == Semantic::World || s == Semantic::WorldView || s == Semantic::TangentSpace)
            readsPlacement_ = true;
    }
    return true;
}

void Shader::BindAnnotatedTextures(const std::shared_ptr<platform::GraphicsDevice>& device,
                                   const std::string& source) {
    int unit = kFirstAnnotatedUnit;
    std::size_t at = 0;
    // Each //@texture line names a program uniform followed by name="file" and optionally
    // type="..."; 10 is the length of //@texture.
    while ((at = source.find("//@texture", at)) != std::string::npos) {
        const std::size_t end = source.find('\n', at);
        const std::string line = source.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at += 10;
        std::size_t nameStart = 10;
        while (nameStart < line.size() && std::isspace(static_cast<unsigned char>(line[nameStart]))) ++nameStart;
        std::size_t nameEnd = nameStart;
        while (nameEnd < line.size() && !std::isspace(static_cast<unsigned char>(line[nameEnd]))) ++nameEnd;
        const std::string uniform = line.substr(nameStart, nameEnd - nameStart);
        const std::string file = Attribute(line, "name");
        const std::string type = Attribute(line, "type");
        auto info = std::find_if(uniforms_.begin(), uniforms_.end(),
                                 [&](const platform::UniformInfo& u) { return u.name == uniform; });
        // Lines naming an unknown uniform or no file, and files that fail to open, decode or
        // upload, are skipped without using up a unit.
        if (info == uniforms_.end() || file.empty()) continue;
        if (!type.empty()) {
            // Cube and volume textures have no place in a 2D game's shaders.
            Log::Warning("Texture %s: %s textures are not supported", file.c_str(), type.c_str());
            continue;
        }
        std::string path = ResolveGraphicsPath(file);
        if (path.empty()) path = file;
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<Texture> texture;
        ImageInfo imageInfo;
        if (!ReadGraphicsFile(path, bytes)) continue;
        RgbaImage image;
        if (DecodeImage(bytes.data(), bytes.size(), image, imageInfo) != ImageError::None) continue;
        // Shaders sample the whole texture: it stays padded.
        if (platform::Failed(Texture::Create(device, PadToPowerOfTwo(image), TextureFormat::Dxt3, texture, 0, 0,
                                             false)))
            continue;
        annotated_.push_back({info->location, unit++, texture});
    }
}

void Shader::Release(platform::GraphicsDevice& device) {
    device.DestroyProgram(program_);
    program_ = 0;
    bindings_.clear();
    annotated_.clear();
}

bool Shader::Uses(Semantic s) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [s](const Binding& b) { return b.semantic == s; });
}

platform::DeviceResult Shader::Begin(platform::GraphicsDevice& device,
                                     const ShaderConstants& constants) {
    platform::DeviceResult r = device.UseProgram(program_);
    if (platform::Failed(r)) return r;
    // Sampler-to-unit assignments stay with the program, so they are set once per compile.
    if (!samplersSet_) {
        for (const Binding& b : bindings_)
            if (IsTexture(b.semantic)) device.SetSampler(b.location, b.unit);
        for (const AnnotatedTexture& t : annotated_) device.SetSampler(t.location, t.unit);
        samplersSet_ = true;
    }
    for (Binding& b : bindings_) {
        if (IsTexture(b.semantic)) {
            // Textures are bound on every call whatever their version, since another program may
            // have used the same unit since.
            r = device.SetTexture(b.unit, constants.TextureOf(b.semantic));
        } else {
            const std::uint32_t version = constants.Version(b.semantic);
            // A uniform is sent only when the slot's version differs from the one this binding
            // last sent, reading from firstFloat within the slot.
            if (version == b.seen) continue;
            r = device.SetUniform(b.location, b.type, constants.Values(b.semantic) + b.firstFloat);
            b.seen = version;
        }
        // The failing uniform already counts as sent, while the bindings after it keep their old
        // version and are tried again on the next call.
        if (platform::Failed(r)) return r;
    }
    for (const AnnotatedTexture& t : annotated_) {
        r = device.SetTexture(t.unit, t.texture->Id());
        if (platform::Failed(r)) return r;
    }
    return platform::kDeviceOk;
}

// ShaderLibrary --------------------------------------------------------------

const char* const ShaderLibrary::kFiles[3] = {
    "DATA:Shaders/default.fx", "DATA:Shaders/normalmap.fx", "DATA:Shaders/redmask.fx"};

void ShaderLibrary::Load(const std::shared_ptr<platform::GraphicsDevice>& device) {
    // Loaded shaders are numbered from 1 in file order, skipping failures: if normalmap.fx fails,
    // default.fx gets 1, redmask.fx 2 and the failed one 0.
    int next = 1;
    for (int i = 0; i < 3; ++i) {
        loaded_[i] = false;
        numbers_[i] = 0;
        std::string path = ResolveGraphicsPath(kFiles[i]);
        if (path.empty()) path = kFiles[i];
        std::vector<std::uint8_t> bytes;
        if (!ReadGraphicsFile(path, bytes)) {
            Log::Warning("Cannot open shader %s", kFiles[i]);
            continue;
        }
        const std::string source(bytes.begin(), bytes.end());
        std::string errors;
        if (!shaders_[i].Compile(*device, source, errors)) {
            Log::Warning("%s: %s", kFiles[i], errors.c_str());
            continue;
        }
        // Annotated textures need the compiled program's uniform list, so they come after Compile.
        shaders_[i].BindAnnotatedTextures(device, source);
        loaded_[i] = true;
        numbers_[i] = next++;
    }
}

void ShaderLibrary::Release(platform::GraphicsDevice& device) {
    for (int i = 0; i < 3; ++i) {
        // Only shaders that loaded own a program to destroy.
        if (loaded_[i]) shaders_[i].Release(device);
        loaded_[i] = false;
        numbers_[i] = 0;
    }
}

}  // namespace zubo
