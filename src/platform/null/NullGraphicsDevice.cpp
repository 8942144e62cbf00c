#include "platform/null/NullGraphicsDevice.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace zubo::platform {
namespace {

// Any name not listed here, such as int or bool, becomes Other.
UniformType TypeNamed(const std::string& name) {
    if (name == "float") return UniformType::Float;
    if (name == "vec2") return UniformType::Vec2;
    if (name == "vec3") return UniformType::Vec3;
    if (name == "vec4") return UniformType::Vec4;
    if (name == "mat4") return UniformType::Mat4;
    if (name == "sampler2D") return UniformType::Sampler2D;
    if (name == "samplerCube") return UniformType::SamplerCube;
    if (name == "sampler3D") return UniformType::Sampler3D;
    return UniformType::Other;
}

// The number of floats SetUniform reads for a type; samplers and Other give 0, and SetUniform
// refuses those.
int FloatCount(UniformType type) {
    switch (type) {
    case UniformType::Float: return 1;
    case UniformType::Vec2: return 2;
    case UniformType::Vec3: return 3;
    case UniformType::Vec4: return 4;
    case UniformType::Mat4: return 16;
    default: return 0;
    }
}

// Splits GLSL text into words and single punctuation characters, without
// comments and preprocessor lines.
std::vector<std::string> Tokens(const std::string& source) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        // A line comment is skipped up to its newline, and the next pass then drops that newline
        // as whitespace.
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            // A block comment with no closing marker swallows the rest of the source.
            std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 2;
        } else if (c == '#') {
            while (i < source.size() && source[i] != '\n') ++i;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            // Letters, digits and underscores form one token, so 1.5 splits into the tokens 1, .
            // and 5.
            std::size_t start = i;
            while (i < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[i])) || source[i] == '_'))
                ++i;
            out.push_back(source.substr(start, i - start));
        } else {
            // Whitespace is dropped, and every other character is its own token, so += gives the
            // two tokens + and =.
            if (!std::isspace(static_cast<unsigned char>(c))) out.emplace_back(1, c);
            ++i;
        }
    }
    return out;
}

// The uniforms a program declares, struct members expanded as "name.member",
// the way a driver reports them.
std::vector<UniformInfo> DeclaredUniforms(const std::string& source) {
    std::vector<std::string> t = Tokens(source);
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> structs;
    std::vector<UniformInfo> out;
    // A repeated name is ignored, so a uniform declared in both stages appears once. The location
    // is its position in declaration order: the first uniform gets 0, the second 1.
    auto add = [&out](const std::string& name, UniformType type) {
        for (const UniformInfo& u : out)
            if (u.name == name) return;
        UniformInfo info;
        info.name = name;
        info.type = type;
        info.location = static_cast<int>(out.size());
        out.push_back(info);
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Members are read as triples of type, name and semicolon until the closing brace. For
        // example, struct L { vec3 dir; float power; } records (vec3, dir) and (float, power).
        if (t[i] == "struct" && i + 2 < t.size() && t[i + 2] == "{") {
            auto& members = structs[t[i + 1]];
            std::size_t j = i + 3;
            while (j + 2 < t.size() && t[j] != "}") {
                members.emplace_back(t[j], t[j + 1]);
                j += 3;  // type name ;
            }
            // i lands on the closing brace, and the loop's ++i moves past it.
            i = j;
        } else if (t[i] == "uniform" && i + 2 < t.size()) {
            const std::string& type = t[i + 1];
            const std::string& name = t[i + 2];
            // The struct table fills as the tokens are read, so only a struct declared earlier
            // expands. uniform L light; adds light.dir as Vec3 and light.power as Float.
            auto s = structs.find(type);
            if (s != structs.end()) {
                for (const auto& m : s->second) add(name + "." + m.second, TypeNamed(m.first));
            } else {
                add(name, TypeNamed(type));
            }
        }
    }
    return out;
}

// DXT3 takes 16 bytes for each 4x4 block, with at least one block in each direction. A 10x6
// texture gives 3x2 blocks, so 96 bytes; as 4 bytes per pixel it would take 240.
std::size_t DataBytes(int width, int height, TextureData format) {
    if (format == TextureData::Dxt3)
        return static_cast<std::size_t>(std::max(1, (width + 3) / 4)) * std::max(1, (height + 3) / 4) *
               16;
    return static_cast<std::size_t>(width) * height * 4;
}

}  // namespace

NullGraphicsDevice::NullGraphicsDevice() {
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(world_.m, identity, sizeof identity);
    std::memcpy(projection_.m, identity, sizeof identity);
}

// With no failWith hook every checked operation succeeds. The hook receives the operation's name,
// such as "Draw".
DeviceResult NullGraphicsDevice::Check(const std::string& operation) {
    return failWith ? failWith(operation) : kDeviceOk;
}

const NullGraphicsDevice::TextureRecord* NullGraphicsDevice::Texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

// An unknown id yields a reference to a static empty string, so the returned reference never
// dangles.
const std::string& NullGraphicsDevice::ProgramSource(ProgramId id) const {
    static const std::string none;
    auto it = programs_.find(id);
    return it == programs_.end() ? none : it->second.source;
}

// Returns the level field as set; only a successful Reset puts it back to Ok.
CooperativeLevel NullGraphicsDevice::TestCooperativeLevel() {
    return level;
}

DeviceResult NullGraphicsDevice::Reset() {
    // The call is logged before the check, so a refused Reset still shows up in calls. resets
    // counts only the successful ones.
    calls.push_back("Reset");
    DeviceResult r = Check("Reset");
    if (!Failed(r)) {
        ++resets;
        level = CooperativeLevel::Ok;
    }
    return r;
}

DeviceResult NullGraphicsDevice::Clear(std::uint32_t argb) {
    char text[32];
    // The colour is logged as eight hex digits, so 0xFF000000 gives "Clear FF000000".
    std::snprintf(text, sizeof text, "Clear %08X", argb);
    calls.push_back(text);
    return Check("Clear");
}

DeviceResult NullGraphicsDevice::BeginScene() {
    calls.push_back("BeginScene");
    // Stats start from zero each frame, and EndScene copies them to lastStats_, which holds the
    // last finished frame.
    stats_ = DeviceStats{};
    return Check("BeginScene");
}

DeviceResult NullGraphicsDevice::EndScene() {
    calls.push_back("EndScene");
    lastStats_ = stats_;
    return Check("EndScene");
}

DeviceResult NullGraphicsDevice::Present() {
    calls.push_back("Present");
    return Check("Present");
}

void NullGraphicsDevice::LimitNextFrame(float left, float top, float right, float bottom) {
    char text[64];
    // Fractions are scaled to a 1024x768 screen and rounded: a left of 0.5 logs 512, and a bottom
    // of 0.25 logs 192.
    std::snprintf(text, sizeof text, "Limit %d %d %d %d", static_cast<int>(left * 1024.0f + 0.5f),
                  static_cast<int>(top * 768.0f + 0.5f), static_cast<int>(right * 1024.0f + 0.5f),
                  static_cast<int>(bottom * 768.0f + 0.5f));
    calls.push_back(text);
}

void NullGraphicsDevice::SetWireframe(bool wireframe) {
    calls.push_back(wireframe ? "Wireframe on" : "Wireframe off");
}

DeviceResult NullGraphicsDevice::CreateTexture(int width, int height, TextureData format,
                                               const void* data, TextureId& id) {
    // id is zeroed first, so every failure leaves it at 0.
    id = 0;
    DeviceResult r = Check("CreateTexture");
    if (Failed(r)) return r;
    // The hook is consulted before these checks, so an injected failure wins over a bad size. DXT3
    // is refused unless dxt3 is set.
    if (width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize ||
        (format == TextureData::Dxt3 && !dxt3))
        return kDeviceInvalidCall;
    TextureRecord record;
    record.width = width;
    record.height = height;
    record.format = format;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Bytes are kept only when data is given and keepTextureData is set, and their count comes
    // from DataBytes.
    if (bytes && keepTextureData) record.data.assign(bytes, bytes + DataBytes(width, height, format));
    id = nextTexture_++;
    textures_[id] = std::move(record);
    return kDeviceOk;
}

DeviceResult NullGraphicsDevice::UpdateTexture(TextureId id, TextureData format, const void* data) {
    DeviceResult r = Check("UpdateTexture");
    if (Failed(r)) return r;
    auto it = textures_.find(id);
    if (it == textures_.end()) return kDeviceInvalidCall;
    it->second.format = format;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The size stays as created while the format may change, so switching a 10x6 texture to DXT3
    // copies 96 bytes.
    if (keepTextureData) it->second.data.assign(bytes, bytes + DataBytes(it->second.width, it->second.height, format));
    return kDeviceOk;
}

void NullGraphicsDevice::DestroyTexture(TextureId id) {
    textures_.erase(id);
    // Units that held the destroyed id go back to 0, so later draws record no dead texture.
    for (TextureId& unit : units_)
        if (unit == id) unit = 0;
}

DeviceResult NullGraphicsDevice::SetTexture(int unit, TextureId id) {
    // Only units 0 to 7 exist, and an out-of-range unit is refused before the hook is consulted.
    if (unit < 0 || unit >= 8) return kDeviceInvalidCall;
    units_[unit] = id;
    return Check("SetTexture");
}

DeviceResult NullGraphicsDevice::CreateProgram(const std::string& vertexSource,
                                               const std::string& fragmentSource, ProgramId& id,
                                               std::string& errors) {
    id = 0;
    DeviceResult r = Check("CreateProgram");
    if (Failed(r)) {
        errors = "0:1(1): error: the program was refused";
        return r;
    }
    ProgramRecord record;
    // The two stages are joined and parsed as one text, which lets add drop a uniform that both
    // stages declare.
    record.source = vertexSource + "\n" + fragmentSource;
    record.uniforms = DeclaredUniforms(record.source);
    id = nextProgram_++;
    programs_[id] = std::move(record);
    return kDeviceOk;
}

void NullGraphicsDevice::DestroyProgram(ProgramId id) {
    programs_.erase(id);
    // Destroying the program in use also unbinds it.
    if (program_ == id) program_ = 0;
}

std::vector<UniformInfo> NullGraphicsDevice::ProgramUniforms(ProgramId id) {
    auto it = programs_.find(id);
    return it == programs_.end() ? std::vector<UniformInfo>{} : it->second.uniforms;
}

DeviceResult NullGraphicsDevice::UseProgram(ProgramId id) {
    // Id 0 unbinds the program; an unknown non-zero id is refused and program_ stays as it was.
    if (id != 0 && programs_.find(id) == programs_.end()) return kDeviceInvalidCall;
    program_ = id;
    return Check("UseProgram");
}

DeviceResult NullGraphicsDevice::SetUniform(int location, UniformType type, const float* values) {
    // A negative location is accepted and ignored, before the bound program or the type is
    // checked.
    if (location < 0) return kDeviceOk;
    auto it = programs_.find(program_);
    if (it == programs_.end()) return kDeviceInvalidCall;
    const int n = FloatCount(type);
    if (n == 0) return kDeviceInvalidCall;
    // The values are stored on the bound program under their location, replacing earlier ones.
    it->second.values[location].assign(values, values + n);
    return Check("SetUniform");
}

DeviceResult NullGraphicsDevice::SetSampler(int location, int unit) {
    if (location < 0) return kDeviceOk;
    auto it = programs_.find(program_);
    if (it == programs_.end()) return kDeviceInvalidCall;
    it->second.samplers[location] = unit;
    return Check("SetSampler");
}

NullGraphicsDevice::DrawRecord& NullGraphicsDevice::NewDraw(Primitive primitive) {
    DrawRecord record;
    record.primitive = primitive;
    record.program = program_;
    // State is copied at draw time, so later changes to units, the matrix or uniforms leave
    // earlier records as they were.
    std::memcpy(record.textures, units_, sizeof units_);
    record.world = world_;
    auto it = programs_.find(program_);
    if (it != programs_.end()) {
        record.uniforms = it->second.values;
        record.samplers = it->second.samplers;
    }
    draws.push_back(std::move(record));
    ++stats_.drawRequests;
    ++stats_.drawCalls;
    // The returned reference points into draws and is invalidated by the next push_back.
    return draws.back();
}

DeviceResult NullGraphicsDevice::Draw(Primitive primitive, const TexturedVertex* vertices, int count) {
    DeviceResult r = Check("Draw");
    if (Failed(r)) return r;
    NewDraw(primitive).textured.assign(vertices, vertices + count);
    return kDeviceOk;
}

DeviceResult NullGraphicsDevice::Draw(Primitive primitive, const ColouredVertex* vertices, int count) {
    DeviceResult r = Check("Draw");
    if (Failed(r)) return r;
    NewDraw(primitive).coloured.assign(vertices, vertices + count);
    return kDeviceOk;
}

}  // namespace zubo::platform
