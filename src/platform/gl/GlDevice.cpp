// The OpenGL 3.3 core drawing device.
//
// Frames are drawn into an offscreen colour buffer the size of the virtual
// screen in pixels; Present copies it into the window (black bars around it
// in full screen) and swaps. The offscreen buffer keeps the last frame for
// read-back. Geometry arrives in small arrays; consecutive draws that share
// every state are joined into one driver call, in their order.
//
// Draws made between frames (debug drawing from a tick) would land in the
// last frame and be wiped by the next clear: they are kept, with the state
// they were made in, and drawn at the end of the next frame.

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_map>

#include "platform/GraphicsDevice.h"
#include "platform/gl/GlxCopySubBuffer.h"

namespace zubo::platform {
namespace {

// SetTexture refuses units outside 0 … 7. The device mirrors exactly this many bindings in units_,
// in every KeptDraw and in DrawKept's restore loop.
constexpr int kTextureUnits = 8;
// Size of each vertex stream's buffer. 4 MiB holds 174,762 textured vertices (24 bytes each) or
// 262,144 coloured ones (16 bytes each) before Upload must orphan it.
constexpr GLsizeiptr kStreamBytes = 4 * 1024 * 1024;
// Draws kept between two frames; more are dropped (frames may be skipped
// for a long time while the device is lost).
constexpr std::size_t kKeptDrawLimit = 4096;

// The device matrices are row-vector arrays uploaded without transposing, so GLSL sees them
// transposed. `projection * (world * v)` here therefore equals v * world * projection in the
// engine's order: world first, then projection.
const char* const kBuiltInVertex = R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColour;
layout(location = 2) in vec2 inTexCoord;
uniform mat4 world;
uniform mat4 projection;
out vec4 colour;
out vec2 texCoord;
void main() {
    gl_Position = projection * (world * vec4(inPosition, 1.0));
    colour = inColour;
    texCoord = inTexCoord;
}
)";

// Flush and DrawKept set `textured` only when the draw uses textured vertices and unit 0 has a
// texture. A coloured draw therefore never samples whatever texture unit 0 holds. Setup points
// `diffuse` at unit 0.
const char* const kBuiltInFragment = R"(#version 330 core
in vec4 colour;
in vec2 texCoord;
uniform sampler2D diffuse;
uniform bool textured;
out vec4 fragColour;
void main() {
    fragColour = textured ? colour * texture(diffuse, texCoord) : colour;
}
)";

// The starting world and projection transforms, copied in by Setup.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// GL_OUT_OF_MEMORY is the only error with its own code. Every other driver error becomes
// kDeviceInvalidCall.
DeviceResult ResultOf(GLenum error) {
    switch (error) {
    case GL_NO_ERROR: return kDeviceOk;
    case GL_OUT_OF_MEMORY: return kDeviceOutOfVideoMemory;
    default: return kDeviceInvalidCall;
    }
}

// Takes every pending driver error; the first decides the result.
DeviceResult DrainErrors() {
    // Reads at most 16 errors, so the loop is bounded even if the driver keeps reporting errors.
    // Anything left is taken by the next drain. For example, GL_INVALID_ENUM followed by
    // GL_OUT_OF_MEMORY yields kDeviceInvalidCall, because the first error decides.
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = e;
    }
    return ResultOf(first);
}

// Integer, boolean and other uniform types come out as Other. SetUniform refuses that type.
UniformType TypeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT: return UniformType::Float;
    case GL_FLOAT_VEC2: return UniformType::Vec2;
    case GL_FLOAT_VEC3: return UniformType::Vec3;
    case GL_FLOAT_VEC4: return UniformType::Vec4;
    case GL_FLOAT_MAT4: return UniformType::Mat4;
    case GL_SAMPLER_2D: return UniformType::Sampler2D;
    case GL_SAMPLER_CUBE: return UniformType::SamplerCube;
    case GL_SAMPLER_3D: return UniformType::Sampler3D;
    default: return UniformType::Other;
    }
}

// On success, returns the shader name. On failure, appends the driver's log to `errors`, deletes
// the shader and returns 0. The log buffer has at least one byte even when the driver reports
// length 0. Appending through c_str() stops at the log's terminating NUL.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& errors) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        errors += log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The fragment stage is compiled only when the vertex stage compiled, so a failure appends one
// stage's log. Either way, no shader object is left behind.
GLuint LinkProgram(const std::string& vertex, const std::string& fragment, std::string& errors) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, errors);
    GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, fragment, errors) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixing attribute locations before linking lets any program, built-in or the game's, read
    // both vertex streams. Their arrays use location 0 for position, 1 for colour and 2 for
    // texture coordinates.
    glBindAttribLocation(program, 0, "inPosition");
    glBindAttribLocation(program, 1, "inColour");
    glBindAttribLocation(program, 2, "inTexCoord");
    glLinkProgram(program);
    // The linked program keeps its attached stages alive. Deleting them here frees them with the
    // program later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        errors += log.c_str();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// One vertex layout with its own streaming buffer.
struct VertexStream {
    // The vertex array object recording this layout's attribute setup, bound again by each Upload.
    GLuint vao = 0;
    GLuint vbo = 0;
    // Bytes of the current buffer storage used since it was last orphaned.
    GLsizeiptr written = 0;
    // Bytes per vertex: 24 for textured, 16 for coloured. Upload turns byte offsets into vertex
    // indices with it.
    GLsizei stride = 0;

    // Allocates the stream buffer at its full size with no contents, and records the layout in the
    // VAO. Call once, with the context current.
    void Create(bool textured) {
        stride = textured ? sizeof(TexturedVertex) : sizeof(ColouredVertex);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        // ARGB words are b, g, r, a in memory: GL_BGRA reads them as r, g, b, a.
        glEnableVertexAttribArray(1);
        // With size GL_BGRA, the attribute must be normalized unsigned bytes. Each colour byte
        // reaches the shader as 0 … 1.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(12));
        if (textured) {
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
        } else {
            glDisableVertexAttribArray(2);
            // The coloured layout has no texture coordinates. With the array off, programs read
            // the current generic value, set here to (0, 0).
            glVertexAttrib2f(2, 0.0f, 0.0f);
        }
    }

    void Destroy() {
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        vbo = vao = 0;
    }

    // Uploads the vertices and returns the index of the first one.
    GLint Upload(const void* data, GLsizeiptr bytes) {
        // Appends the bytes after what was already written this round. When they would pass the
        // end, the buffer is orphaned first (given fresh storage, so the driver need not wait for
        // draws still reading the old one). Example with stride 24: written 240, 72 bytes, gives
        // first vertex 10 and written 312.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // An upload larger than the whole stream gets a buffer of its own size, starting at vertex
        // 0.
        if (bytes > kStreamBytes) {
            glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STREAM_DRAW);
            written = kStreamBytes;  // the next upload orphans it again
            return 0;
        }
        if (written + bytes > kStreamBytes) {
            glBufferData(GL_ARRAY_BUFFER, kStreamBytes, nullptr, GL_STREAM_DRAW);
            written = 0;
        }
        // Keep every draw's first vertex on a whole stride.
        written = (written + stride - 1) / stride * stride;
        glBufferSubData(GL_ARRAY_BUFFER, written, bytes, data);
        GLint first = static_cast<GLint>(written / stride);
        written += bytes;
        return first;
    }
};

// Joins primitives into plain triangles or lines.
template <typename Vertex>
void Expand(Primitive primitive, const Vertex* v, int count, std::vector<Vertex>& out) {
    // Everything becomes a plain list so that draws of different primitive kinds can share one
    // GL_TRIANGLES or GL_LINES call. A 5-vertex fan gives (0,1,2), (0,2,3), (0,3,4): 9 vertices.
    // Lists drop a partial tail: 7 list vertices give 6. Counts below one primitive add nothing.
    switch (primitive) {
    case Primitive::TriangleFan:
        for (int i = 1; i + 1 < count; ++i) {
            out.push_back(v[0]);
            out.push_back(v[i]);
            out.push_back(v[i + 1]);
        }
        break;
    case Primitive::TriangleStrip:
        for (int i = 0; i + 2 < count; ++i) {
            // Odd strip triangles swap their first two vertices so every triangle keeps the
            // winding of the first. For i = 1 this gives (2, 1, 3).
            out.push_back(v[i % 2 ? i + 1 : i]);
            out.push_back(v[i % 2 ? i : i + 1]);
            out.push_back(v[i + 2]);
        }
        break;
    case Primitive::TriangleList:
        out.insert(out.end(), v, v + count / 3 * 3);
        break;
    case Primitive::LineList:
        out.insert(out.end(), v, v + count / 2 * 2);
        break;
    case Primitive::LineStrip:
        // A 4-vertex line strip gives 3 segments, 6 vertices.
        for (int i = 0; i + 1 < count; ++i) {
            out.push_back(v[i]);
            out.push_back(v[i + 1]);
        }
        break;
    }
}

// The uniform values the game set on a program.
struct UniformValue {
    // The floats last set on one uniform location. Only the first 1, 2, 3, 4 or 16 entries mean
    // anything, according to the type.
    UniformType type = UniformType::Float;
    float v[16] = {};
};
struct ProgramValues {
    // Keyed by location, so setting a location again replaces its earlier value.
    std::unordered_map<int, UniformValue> uniforms;
    std::unordered_map<int, int> samplers;
};

// Replays one stored value with the call SetUniform used for it. Types SetUniform refuses never
// get stored.
void WriteUniform(int location, const UniformValue& u) {
    switch (u.type) {
    case UniformType::Float: glUniform1f(location, u.v[0]); break;
    case UniformType::Vec2: glUniform2f(location, u.v[0], u.v[1]); break;
    case UniformType::Vec3: glUniform3f(location, u.v[0], u.v[1], u.v[2]); break;
    case UniformType::Vec4: glUniform4f(location, u.v[0], u.v[1], u.v[2], u.v[3]); break;
    case UniformType::Mat4: glUniformMatrix4fv(location, 1, GL_FALSE, u.v); break;
    default: break;
    }
}

// Each location appears once per map, so the order in which the maps are walked makes no
// difference.
void WriteValues(const ProgramValues& values) {
    for (const auto& [location, u] : values.uniforms) WriteUniform(location, u);
    for (const auto& [location, unit] : values.samplers) glUniform1i(location, unit);
}

// A draw made between frames, with the state it was made in.
struct KeptDraw {
    // Tells which vertex vector is filled. Its vertices are already expanded into a plain list.
    bool textured = false;
    bool lines = false;
    std::vector<TexturedVertex> texturedVertices;
    std::vector<ColouredVertex> colouredVertices;
    ProgramId program = 0;
    ProgramValues values;
    // DestroyTexture clears any of these that name the texture it deletes.
    TextureId units[kTextureUnits] = {};
    DeviceMatrix world{}, projection{};
    bool wireframe = false;
};

class GlDevice : public GraphicsDevice {
public:
    // The device takes ownership of the context: the destructor deletes it.
    GlDevice(SDL_Window* window, SDL_GLContext context, PresentParameters params)
        : window_(window), context_(context), params_(std::move(params)) {}

    ~GlDevice() override {
        // GL calls act on the current context, so the context is made current before the objects
        // are deleted. The context itself is deleted only after that.
        SDL_GL_MakeCurrent(window_, context_);
        textured_.Destroy();
        coloured_.Destroy();
        if (builtIn_) glDeleteProgram(builtIn_);
        DestroyTarget();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }

    // Must run once, right after construction, with the context current. CreateGlDevice discards
    // the device when this returns false. The order matters: the streams and the built-in program
    // must exist before MakeTarget's errors are drained and judged.
    bool Setup(std::string& error) {
        // Epoxy reports the version times ten, so 3.3 is 33.
        if (epoxy_gl_version() < 33) {
            error = "OpenGL 3.3 is not available";
            return false;
        }
        // Whole frames wait for the display's retrace where the platform
        // offers it: adaptively first (a late frame goes out at once instead
        // of a whole retrace later), else always. Without it (a virtual X
        // server) frames go out at once and the main loop's sleep paces them.
        if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
        // Decides in Present whether a frame limited to a box can go to the window as that box
        // alone.
        copySubBuffer_ = CanCopySubBuffer(window_);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        // A software renderer decodes DXT3 at every texel it samples, which
        // makes whole frames half again slower than the same pixels kept
        // decompressed: there the textures go up decompressed (the same
        // pixels either way, as the blocks are decoded on our side).
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const bool software = renderer && (std::strstr(renderer, "llvmpipe") ||
                                           std::strstr(renderer, "softpipe") ||
                                           std::strstr(renderer, "Software"));
        // False here makes SupportsDxt3 false, and CreateTexture and UpdateTexture then refuse
        // DXT3 data.
        dxt3_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") && !software;
        textured_.Create(true);
        coloured_.Create(false);
        std::string errors;
        builtIn_ = LinkProgram(kBuiltInVertex, kBuiltInFragment, errors);
        if (!builtIn_) {
            error = "the built-in program does not compile: " + errors;
            return false;
        }
        // Locations cached for Flush and DrawKept. A uniform the compiler dropped would be -1,
        // which glUniform calls ignore.
        builtInWorld_ = glGetUniformLocation(builtIn_, "world");
        builtInProjection_ = glGetUniformLocation(builtIn_, "projection");
        builtInTextured_ = glGetUniformLocation(builtIn_, "textured");
        glUseProgram(builtIn_);
        // The built-in program is left in use, matching program_ == 0.
        glUniform1i(glGetUniformLocation(builtIn_, "diffuse"), 0);
        // builtInDirty_ starts true, so the first Flush with the built-in program uploads these.
        std::memcpy(world_.m, kIdentity, sizeof kIdentity);
        std::memcpy(projection_.m, kIdentity, sizeof kIdentity);
        FixedStates();
        if (Failed(MakeTarget())) {
            error = "the frame buffer cannot be created";
            return false;
        }
        if (Failed(DrainErrors())) {
            error = "OpenGL reported an error at setup";
            return false;
        }
        return true;
    }

    // Frames ---------------------------------------------------------------

    CooperativeLevel TestCooperativeLevel() override {
        // Compares the size the window now wants with the frame buffer's. For example, a window
        // resized so the virtual screen grows from 800 x 600 to 1024 x 768 answers NotReset, and
        // the engine's Reset then makes a buffer of the new size.
        Rect wanted = TargetRect();
        // Without a complete frame buffer (a reset failed) the device waits
        // for the next reset.
        if (!fbo_ || wanted.width != target_.width || wanted.height != target_.height)
            return CooperativeLevel::NotReset;
        // Only the offset can differ here. Taking it moves where Present puts the frame without
        // rebuilding the buffer.
        target_ = wanted;  // same size, maybe another place
        return CooperativeLevel::Ok;
    }

    DeviceResult Reset() override {
        // Pending draws go into the old buffer before it is deleted. A failure leaves fbo_ at 0,
        // so TestCooperativeLevel keeps answering NotReset.
        Flush();
        DestroyTarget();
        return MakeTarget();
    }

    DeviceResult Clear(std::uint32_t argb) override {
        // Pending draws belong to what came before this clear, so they are drawn first.
        DeviceResult r = Flush();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, target_.width, target_.height);
        // Unpacks ARGB. For example, 0xFF336699 clears to r 0.2, g 0.4, b 0.6, a 1.0.
        glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                     (argb & 0xFF) / 255.0f, ((argb >> 24) & 0xFF) / 255.0f);
        glClearDepth(1.0);
        // Drawn between frames and kept: over the whole next frame.
        if (limited_ && kept_.empty()) {
            // The scissor stays on for the frame's draws until EndScene turns it off.
            glEnable(GL_SCISSOR_TEST);
            glScissor(limit_.x, limit_.y, limit_.width, limit_.height);
        } else {
            // With draws kept from between frames, the limit is dropped and the whole frame is
            // redrawn, since those draws may cover anything.
            limited_ = false;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // A flush failure takes precedence over the clear's own result.
        return Failed(r) ? r : DrainErrors();
    }

    DeviceResult BeginScene() override {
        // A second BeginScene without EndScene is refused and changes nothing.
        if (inScene_) return kDeviceInvalidCall;
        inScene_ = true;
        // Counting restarts here. Stats() reports the copy taken at EndScene, so it always
        // describes a finished scene.
        stats_ = DeviceStats{};
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, target_.width, target_.height);
        return kDeviceOk;
    }

    DeviceResult EndScene() override {
        if (!inScene_) return kDeviceInvalidCall;
        DeviceResult r = Flush();
        // Kept draws cover the whole frame, so the limit's scissor must not clip them.
        glDisable(GL_SCISSOR_TEST);
        // What was drawn between frames goes over this one.
        const DeviceResult kept = DrawKept();
        inScene_ = false;
        // Taken after DrawKept, so the kept draws are counted in the frame's stats.
        lastStats_ = stats_;
        return Failed(r) ? r : kept;
    }

    DeviceResult Present() override {
        // Pending draws must reach the frame buffer before it is copied to the window.
        DeviceResult r = Flush();
        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        // Window rows count from the top; the driver's from the bottom.
        const int bottom = drawableHeight - (target_.y + target_.height);
        // A limited frame goes to the window as its box alone, copied from a
        // back buffer that holds the rest of the last frame (no swap has
        // passed since it was filled); other frames are swapped whole.
        const bool partial = limited_ && copySubBuffer_;
        // The first limited frame blits whole into a back buffer of undefined contents and copies
        // only the box to the window. Once the back buffer holds the last frame, a later limited
        // frame needs to blit only its box.
        if (partial && backHoldsLastFrame_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(target_.x + limit_.x, bottom + limit_.y, limit_.width, limit_.height);
        }
        // The bars round the virtual screen, where it does not fill the window.
        if (target_.x > 0 || target_.y > 0 || target_.width < drawableWidth || target_.height < drawableHeight) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        // Source and destination are the same size, so the copy is pixel for pixel and the filter
        // never blends.
        glBlitFramebuffer(0, 0, target_.width, target_.height, target_.x, bottom,
                          target_.x + target_.width, bottom + target_.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glDisable(GL_SCISSOR_TEST);
        // Later draws and clears go to the frame buffer again, not to the window.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        if (partial) {
            // The copy flushes but does not wait: a threaded software
            // renderer would hand over the box before the blit lands.
            glFinish();
            CopySubBuffer(window_, target_.x + limit_.x, bottom + limit_.y, limit_.width, limit_.height);
        } else {
            SDL_GL_SwapWindow(window_);
        }
        // After a swap the back buffer's pixels are undefined.
        backHoldsLastFrame_ = partial;
        // A limit applies to one frame only.
        limited_ = false;
        // ReadFrame answers only once a frame from the current buffer has been presented.
        framePresented_ = true;
        return Failed(r) ? r : DrainErrors();
    }

    // Converts the fractions using the current frame buffer size, flipping the vertical direction.
    // Example: 800 x 600, left 0.25, top 0.25, right 0.5, bottom 0.5 gives x 200 … 400 and rows
    // 300 … 450, a box of 200 x 150 at (200, 300). An inverted box gets zero width or height.
    void LimitNextFrame(float left, float top, float right, float bottom) override {
        // In frame buffer pixels, rows from the bottom, rounded outwards.
        const int x0 = static_cast<int>(std::floor(left * target_.width));
        const int x1 = static_cast<int>(std::ceil(right * target_.width));
        const int y0 = static_cast<int>(std::floor((1.0f - bottom) * target_.height));
        const int y1 = static_cast<int>(std::ceil((1.0f - top) * target_.height));
        limit_ = Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        limited_ = true;
    }

    void SetWireframe(bool wireframe) override {
        // An unchanged mode leaves the current batch open.
        if (wireframe == wireframe_) return;
        // Pending draws were made in the old mode, so they are drawn before it changes.
        Flush();
        wireframe_ = wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
    }

    // Textures -------------------------------------------------------------

    int MaxTextureSize() const override { return maxTextureSize_; }
    bool SupportsDxt3() const override { return dxt3_; }

    DeviceResult CreateTexture(int width, int height, TextureData format, const void* data,
                               TextureId& id) override {
        // The id is 0 on every failure, so the caller never sees a half-made texture.
        id = 0;
        if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_ ||
            (format == TextureData::Dxt3 && !dxt3_))
            return kDeviceInvalidCall;
        // Making the texture binds it to unit 0, so pending draws that sample unit 0 are drawn
        // first. RestoreUnit0 afterwards puts the game's binding back.
        Flush();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        Specify(width, height, format, data);
        RestoreUnit0();
        DeviceResult r = DrainErrors();
        if (Failed(r)) {
            glDeleteTextures(1, &texture);
            return r;
        }
        // UpdateTexture takes the size from here. The map also tells which ids this device made.
        sizes_[texture] = {width, height};
        id = texture;
        return kDeviceOk;
    }

    DeviceResult UpdateTexture(TextureId id, TextureData format, const void* data) override {
        auto it = sizes_.find(id);
        // An id not made here is refused. The data must cover the size the texture was created
        // with.
        if (it == sizes_.end() || (format == TextureData::Dxt3 && !dxt3_)) return kDeviceInvalidCall;
        Flush();
        glBindTexture(GL_TEXTURE_2D, id);
        Specify(it->second.first, it->second.second, format, data);
        RestoreUnit0();
        return DrainErrors();
    }

    // GL unbinds a deleted texture from its units. Zeroing the device's copies, and those in kept
    // draws, keeps them naming no texture rather than a deleted one whose name may be reused.
    void DestroyTexture(TextureId id) override {
        if (!id) return;
        Flush();
        for (TextureId& bound : units_)
            if (bound == id) bound = 0;
        for (KeptDraw& k : kept_)
            for (TextureId& bound : k.units)
                if (bound == id) bound = 0;
        sizes_.erase(id);
        GLuint texture = id;
        glDeleteTextures(1, &texture);
    }

    DeviceResult SetTexture(int unit, TextureId id) override {
        if (unit < 0 || unit >= kTextureUnits) return kDeviceInvalidCall;
        // Rebinding the same texture keeps the current batch open.
        if (units_[unit] == id) return kDeviceOk;
        // Pending draws used the old binding, so they go out first.
        DeviceResult r = Flush();
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, id);
        glActiveTexture(GL_TEXTURE0);
        const DeviceResult bound = DrainErrors();
        // A refused texture leaves the unit as it was.
        if (!Failed(bound)) units_[unit] = id;
        return Failed(r) ? r : bound;
    }

    // Programs -------------------------------------------------------------

    DeviceResult CreateProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               ProgramId& id, std::string& errors) override {
        // Pending draws are sent before the driver is busy with the link. Success is judged by the
        // id alone, and the drained errors are discarded.
        Flush();
        id = LinkProgram(vertexSource, fragmentSource, errors);
        glUseProgram(program_ ? program_ : builtIn_);
        DrainErrors();
        return id ? kDeviceOk : kDeviceCompileFailed;
    }

    // Deleting the program in use falls back to the built-in pipeline. Its stored values and any
    // kept draws made with it are dropped, so DrawKept never uses a deleted name.
    void DestroyProgram(ProgramId id) override {
        if (!id) return;
        Flush();
        if (program_ == id) {
            program_ = 0;
            glUseProgram(builtIn_);
        }
        values_.erase(id);
        kept_.erase(std::remove_if(kept_.begin(), kept_.end(),
                                   [id](const KeptDraw& k) { return k.program == id; }),
                    kept_.end());
        glDeleteProgram(id);
    }

    std::vector<UniformInfo> ProgramUniforms(ProgramId id) override {
        std::vector<UniformInfo> out;
        // The built-in pipeline (id 0) reports no uniforms.
        if (!id) return out;
        GLint count = 0;
        glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLsizei length = 0;
            GLint size = 0;
            GLenum type = 0;
            // Names longer than the 256-byte buffer come back cut short.
            glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
            UniformInfo info;
            info.name.assign(name, static_cast<std::size_t>(length));
            // An array reports its first element, as in "lights[0]". The suffix is cut, so a
            // semantic matches "lights", while the location still comes from the full name, which
            // points at element 0.
            if (info.name.size() > 3 && info.name.compare(info.name.size() - 3, 3, "[0]") == 0)
                info.name.resize(info.name.size() - 3);
            info.type = TypeOf(type);
            info.location = glGetUniformLocation(id, name);
            out.push_back(info);
        }
        return out;
    }

    DeviceResult UseProgram(ProgramId id) override {
        // Choosing the program already in use keeps the batch open.
        if (id == program_) return kDeviceOk;
        DeviceResult r = Flush();
        program_ = id;
        glUseProgram(id ? id : builtIn_);
        return Failed(r) ? r : DrainErrors();
    }

    DeviceResult SetUniform(int location, UniformType type, const float* v) override {
        // -1 is what GL gives for a uniform the program does not use, so setting it is quietly
        // ignored.
        if (location < 0) return kDeviceOk;
        DeviceResult r = Flush();
        switch (type) {
        case UniformType::Float: glUniform1f(location, v[0]); break;
        case UniformType::Vec2: glUniform2f(location, v[0], v[1]); break;
        case UniformType::Vec3: glUniform3f(location, v[0], v[1], v[2]); break;
        case UniformType::Vec4: glUniform4f(location, v[0], v[1], v[2], v[3]); break;
        case UniformType::Mat4: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
        default: return kDeviceInvalidCall;
        }
        const DeviceResult set = DrainErrors();
        if (!Failed(set)) {
            // Stored under the program in use (0 for the built-in) so DrawKept can replay it. The
            // enum's order Float, Vec2, Vec3, Vec4 (0 … 3) makes `type + 1` the float count 1 … 4,
            // and a matrix stores 16.
            UniformValue& kept = values_[program_].uniforms[location];
            kept.type = type;
            std::copy(v, v + (type == UniformType::Mat4 ? 16 : static_cast<int>(type) + 1), kept.v);
        }
        return Failed(r) ? r : set;
    }

    DeviceResult SetSampler(int location, int unit) override {
        if (location < 0) return kDeviceOk;
        DeviceResult r = Flush();
        glUniform1i(location, unit);
        const DeviceResult set = DrainErrors();
        // Stored like uniform values, so kept draws get the same texture units.
        if (!Failed(set)) values_[program_].samplers[location] = unit;
        return Failed(r) ? r : set;
    }

    void SetWorldTransform(const DeviceMatrix& world) override {
        // An unchanged matrix keeps the batch open. A changed one flushes first, because pending
        // draws used the old one. The upload waits for the next Flush that uses the built-in
        // program.
        if (std::memcmp(world.m, world_.m, sizeof world.m) == 0) return;
        Flush();
        world_ = world;
        builtInDirty_ = true;
    }

    void SetProjectionTransform(const DeviceMatrix& projection) override {
        if (std::memcmp(projection.m, projection_.m, sizeof projection.m) == 0) return;
        Flush();
        projection_ = projection;
        builtInDirty_ = true;
    }

    // Drawing --------------------------------------------------------------

    DeviceResult Draw(Primitive primitive, const TexturedVertex* vertices, int count) override {
        // Textured and coloured vertices batch in separate pending vectors and draw from separate
        // streams.
        return Append(primitive, vertices, count, pendingTextured_, true);
    }

    DeviceResult Draw(Primitive primitive, const ColouredVertex* vertices, int count) override {
        return Append(primitive, vertices, count, pendingColoured_, false);
    }

    bool ReadFrame(FramePixels& out) override {
        // Before the first present of the current frame buffer, no frame is readable.
        if (!framePresented_ || !fbo_) return false;
        Flush();
        out.width = target_.width;
        out.height = target_.height;
        out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<std::uint8_t> rows(out.rgba.size());
        // GL returns the bottom row first. The loop below reverses the rows: with height 3, output
        // row 0 comes from read row 2.
        glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.rgba[y * stride], &rows[(out.height - 1 - y) * stride], stride);
        // The window shows the colour only: the frame is opaque.
        for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
        // Frame buffer bindings go back to how drawing expects them.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return !Failed(DrainErrors());
    }

    void Finish() override {
        Flush();
        // Pending draws are sent first, so the wait covers them too.
        glFinish();
    }

    DeviceStats Stats() const override { return lastStats_; }

private:
    // The virtual screen's place in the drawable, in pixels. Falls back to the window size when
    // the drawable size is not known. Never smaller than 1 x 1, so MakeTarget never asks for an
    // empty buffer.
    Rect TargetRect() const {
        Rect drawable;
        SDL_GL_GetDrawableSize(window_, &drawable.width, &drawable.height);
        if (drawable.width <= 0 || drawable.height <= 0)
            SDL_GetWindowSize(window_, &drawable.width, &drawable.height);
        Rect r = params_.placeVirtualScreen ? params_.placeVirtualScreen(drawable) : drawable;
        r.width = std::max(r.width, 1);
        r.height = std::max(r.height, 1);
        return r;
    }

    void FixedStates() {
        glDisable(GL_CULL_FACE);
        // The depth buffer is still made and cleared, but nothing tests against it.
        glDisable(GL_DEPTH_TEST);  // the depth test always passes
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Texture rows are read tightly packed, with no padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    // Makes the frame buffer at the size the window now wants. The size is
    // taken only once the buffer is complete; on failure there is no buffer
    // and the next frame tries again.
    DeviceResult MakeTarget() {
        // Expects fbo_, colour_ and depth_ to be 0, as construction and DestroyTarget leave them.
        // target_ changes only once the buffer is known complete.
        const Rect wanted = TargetRect();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, wanted.width, wanted.height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, wanted.width, wanted.height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        const DeviceResult r = DrainErrors();
        if (!complete || Failed(r)) {
            DestroyTarget();
            // Takes any errors raised by the deletion, so they are not blamed on a later call.
            DrainErrors();
            return kDeviceNotReset;
        }
        target_ = wanted;
        glViewport(0, 0, target_.width, target_.height);
        // The new buffer holds no presented frame yet.
        framePresented_ = false;
        return kDeviceOk;
    }

    void DestroyTarget() {
        // The default frame buffer is bound first, so nothing stays bound to the names being
        // deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        fbo_ = colour_ = depth_ = 0;
    }

    void Specify(int width, int height, TextureData format, const void* data) {
        if (format == TextureData::Dxt3) {
            // DXT3 stores each 4 x 4 block in 16 bytes, rounding up partial blocks. For example,
            // 10 x 6 pixels is 3 x 2 blocks, 96 bytes.
            const GLsizei bytes = std::max(1, (width + 3) / 4) * std::max(1, (height + 3) / 4) * 16;
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, width,
                                   height, 0, bytes, data);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         data);
        }
    }

    // Expects unit 0 to be the active unit, as every method leaves it.
    void RestoreUnit0() { glBindTexture(GL_TEXTURE_2D, units_[0]); }

    template <typename Vertex>
    DeviceResult Append(Primitive primitive, const Vertex* v, int count, std::vector<Vertex>& pending,
                        bool textured) {
        // Empty or null input draws nothing and succeeds.
        if (count <= 0 || !v) return kDeviceOk;
        const bool lines = primitive == Primitive::LineList || primitive == Primitive::LineStrip;
        // Outside BeginScene … EndScene, the draw is kept with the state it was made in and drawn
        // at the end of the next scene.
        if (!inScene_) {
            Keep(primitive, v, count, textured, lines);
            return kDeviceOk;
        }
        DeviceResult r = kDeviceOk;
        // A batch holds one vertex layout and either triangles or lines, since it becomes one
        // glDrawArrays call. For example, textured triangles followed by coloured lines flush in
        // between. A fan followed by a list stays in one batch, because both expand to triangles.
        if (batching_ && (batchTextured_ != textured || batchLines_ != lines)) r = Flush();
        batching_ = true;
        batchTextured_ = textured;
        batchLines_ = lines;
        ++stats_.drawRequests;
        Expand(primitive, v, count, pending);
        // With batching off, every request becomes its own driver call. The first error is the one
        // returned.
        if (!params_.batching) {
            DeviceResult flushed = Flush();
            if (!Failed(r)) r = flushed;
        }
        return r;
    }

    template <typename Vertex>
    void Keep(Primitive primitive, const Vertex* v, int count, bool textured, bool lines) {
        // Past the limit, draws are dropped without an error.
        if (kept_.size() >= kKeptDrawLimit) return;
        KeptDraw k;
        k.textured = textured;
        k.lines = lines;
        if constexpr (std::is_same_v<Vertex, TexturedVertex>)
            Expand(primitive, v, count, k.texturedVertices);
        else
            Expand(primitive, v, count, k.colouredVertices);
        k.program = program_;
        // A copy of the program's values at this moment, so later SetUniform calls do not change
        // this draw.
        auto values = values_.find(program_);
        if (values != values_.end()) k.values = values->second;
        std::copy(units_, units_ + kTextureUnits, k.units);
        k.world = world_;
        k.projection = projection_;
        k.wireframe = wireframe_;
        kept_.push_back(std::move(k));
    }

    // Draws the kept draws, each in its own state, and puts back the state
    // the game has set since.
    DeviceResult DrawKept() {
        // Each kept draw gets its own program, values, textures, transforms and fill mode, and its
        // own driver call. The programs it touched then get back the values the game set since.
        // builtInSampling_ is restored too, so Flush's cached flag stays true.
        if (kept_.empty()) return kDeviceOk;
        std::vector<ProgramId> touched;
        for (const KeptDraw& k : kept_) {
            const std::size_t count = k.textured ? k.texturedVertices.size() : k.colouredVertices.size();
            if (count == 0) continue;
            glUseProgram(k.program ? k.program : builtIn_);
            WriteValues(k.values);
            if (!k.program) {
                glUniformMatrix4fv(builtInWorld_, 1, GL_FALSE, k.world.m);
                glUniformMatrix4fv(builtInProjection_, 1, GL_FALSE, k.projection.m);
                glUniform1i(builtInTextured_, k.textured && k.units[0] != 0 ? 1 : 0);
            }
            // Remembered once per program, so the restore below writes each program's values once.
            if (std::find(touched.begin(), touched.end(), k.program) == touched.end())
                touched.push_back(k.program);
            for (int unit = 0; unit < kTextureUnits; ++unit) {
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, k.units[unit]);
            }
            glActiveTexture(GL_TEXTURE0);
            glPolygonMode(GL_FRONT_AND_BACK, k.wireframe ? GL_LINE : GL_FILL);
            VertexStream& stream = k.textured ? textured_ : coloured_;
            const void* data = k.textured ? static_cast<const void*>(k.texturedVertices.data())
                                          : static_cast<const void*>(k.colouredVertices.data());
            const GLint first = stream.Upload(data, static_cast<GLsizeiptr>(count) * stream.stride);
            glDrawArrays(k.lines ? GL_LINES : GL_TRIANGLES, first, static_cast<GLsizei>(count));
            ++stats_.drawRequests;
            ++stats_.drawCalls;
        }
        kept_.clear();
        for (ProgramId p : touched) {
            glUseProgram(p ? p : builtIn_);
            auto values = values_.find(p);
            if (values != values_.end()) WriteValues(values->second);
            if (!p) {
                glUniformMatrix4fv(builtInWorld_, 1, GL_FALSE, world_.m);
                glUniformMatrix4fv(builtInProjection_, 1, GL_FALSE, projection_.m);
                glUniform1i(builtInTextured_, builtInSampling_ ? 1 : 0);
            }
        }
        // The program, texture bindings and fill mode in force before the kept draws are put back.
        glUseProgram(program_ ? program_ : builtIn_);
        for (int unit = 0; unit < kTextureUnits; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, units_[unit]);
        }
        glActiveTexture(GL_TEXTURE0);
        glPolygonMode(GL_FRONT_AND_BACK, wireframe_ ? GL_LINE : GL_FILL);
        return DrainErrors();
    }

    DeviceResult Flush() {
        // With no open batch there is nothing to draw, so repeated flushes cost nothing.
        if (!batching_) return kDeviceOk;
        batching_ = false;
        const bool textured = batchTextured_;
        const void* data = textured ? static_cast<const void*>(pendingTextured_.data())
                                    : static_cast<const void*>(pendingColoured_.data());
        const std::size_t count = textured ? pendingTextured_.size() : pendingColoured_.size();
        // A batch can be empty when every request expanded to nothing, such as a two-vertex fan.
        if (count == 0) return kDeviceOk;
        if (program_ == 0) {
            // Transforms are uploaded only when a draw with the built-in program needs them, not
            // at every SetWorldTransform.
            if (builtInDirty_) {
                glUniformMatrix4fv(builtInWorld_, 1, GL_FALSE, world_.m);
                glUniformMatrix4fv(builtInProjection_, 1, GL_FALSE, projection_.m);
                builtInDirty_ = false;
            }
            const bool sampleTexture = textured && units_[0] != 0;
            // The flag's last value is cached, so its uniform is written only when it changes.
            if (sampleTexture != builtInSampling_) {
                glUniform1i(builtInTextured_, sampleTexture ? 1 : 0);
                builtInSampling_ = sampleTexture;
            }
        }
        VertexStream& stream = textured ? textured_ : coloured_;
        GLint first = stream.Upload(data, static_cast<GLsizeiptr>(count) * stream.stride);
        glDrawArrays(batchLines_ ? GL_LINES : GL_TRIANGLES, first, static_cast<GLsizei>(count));
        ++stats_.drawCalls;
        // Only one of the two vectors is filled: a change of layout flushes in Append before the
        // other fills.
        pendingTextured_.clear();
        pendingColoured_.clear();
        return DrainErrors();
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    PresentParameters params_;
    // The virtual screen's size (the frame buffer's) and its offset in the drawable, in pixels.
    Rect target_;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    GLint maxTextureSize_ = 0;
    bool dxt3_ = false;
    // Draws arriving while this is false are kept for the next scene.
    bool inScene_ = false;
    bool wireframe_ = false;
    bool framePresented_ = false;
    // The box the next frame is limited to (frame buffer pixels), if any.
    Rect limit_;
    bool limited_ = false;
    // The window system copies boxes of the back buffer to the window, and
    // the back buffer holds the frame on screen.
    bool copySubBuffer_ = false;
    // True after a partial present, since no swap has since made the back buffer undefined.
    bool backHoldsLastFrame_ = false;

    VertexStream textured_, coloured_;
    GLuint builtIn_ = 0;
    GLint builtInWorld_ = -1, builtInProjection_ = -1, builtInTextured_ = -1;
    // The built-in program's world and projection uniforms differ from world_ and projection_.
    bool builtInDirty_ = true;
    // The value last written to the built-in `textured` uniform.
    bool builtInSampling_ = false;
    DeviceMatrix world_{}, projection_{};

    // 0 means the built-in pipeline is in use.
    ProgramId program_ = 0;
    // The textures bound to each unit as far as the game is concerned. DrawKept restores from
    // here.
    TextureId units_[kTextureUnits] = {};
    std::unordered_map<TextureId, std::pair<int, int>> sizes_;

    // A batch of pending vertices is open. Its layout and kind are in the next two fields.
    bool batching_ = false;
    bool batchTextured_ = false;
    bool batchLines_ = false;
    std::vector<TexturedVertex> pendingTextured_;
    std::vector<ColouredVertex> pendingColoured_;

    // Keyed by program, with 0 for the built-in. An entry exists once a value was set on it.
    std::unordered_map<ProgramId, ProgramValues> values_;
    std::vector<KeptDraw> kept_;

    // stats_ counts the scene in progress. lastStats_ holds the last finished one.
    DeviceStats stats_, lastStats_;
};

// Keeps the driver's modules loaded until the process ends. Unloading them
// when the last window goes gains nothing, and what they still hold would
// then look leaked to a leak checker.
int KeepLoaded(struct dl_phdr_info* info, std::size_t, void*) {
    const char* name = info->dlpi_name;
    // RTLD_NOLOAD only finds a module already loaded, and RTLD_NODELETE marks it never to be
    // unloaded. The handle is not closed.
    if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libLLVM")))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    // Returning 0 lets dl_iterate_phdr go on to the next module.
    return 0;
}

}  // namespace

std::unique_ptr<GraphicsDevice> CreateGlDevice(Window& window, const PresentParameters& params,
                                               std::string& error) {
    // Only an SDL window can give a GL context. A window with no native handle is refused.
    auto* sdlWindow = static_cast<SDL_Window*>(window.NativeHandle());
    if (!sdlWindow) {
        error = "no window";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = SDL_GetError();
        return nullptr;
    }
    // Walked once the context exists, when the driver's modules are loaded.
    dl_iterate_phdr(KeepLoaded, nullptr);
    auto device = std::make_unique<GlDevice>(sdlWindow, context, params);
    // A failed setup destroys the device, which also deletes the context. `error` tells why.
    if (!device->Setup(error)) return nullptr;
    return device;
}

}  // namespace zubo::platform
