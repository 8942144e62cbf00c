#pragma once
// The drawing device as the graphics engine sees it: textures, shader
// programs, a streaming vertex stream in the game's two vertex layouts,
// frames with clear and present, and read-back of the last frame.
//
// Every operation that can fail returns a DeviceResult (negative on failure,
// as the game always tested results); the engine reports and raises them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace zubo::platform {

using DeviceResult = std::int32_t;
constexpr DeviceResult kDeviceOk = 0;
// Failure codes keep the values the game's logs always showed for them.
constexpr DeviceResult kDeviceInvalidCall = static_cast<DeviceResult>(0x8876086Cu);
constexpr DeviceResult kDeviceOutOfVideoMemory = static_cast<DeviceResult>(0x8876017Cu);
constexpr DeviceResult kDeviceOutOfMemory = static_cast<DeviceResult>(0x8007000Eu);
constexpr DeviceResult kDeviceInvalidData = static_cast<DeviceResult>(0x88760B59u);
constexpr DeviceResult kDeviceLost = static_cast<DeviceResult>(0x88760868u);
constexpr DeviceResult kDeviceNotReset = static_cast<DeviceResult>(0x88760869u);
constexpr DeviceResult kDeviceCompileFailed = static_cast<DeviceResult>(0x80004005u);

inline bool Failed(DeviceResult r) { return r < 0; }

// Position, ARGB colour and one texture coordinate set (24 bytes).
struct TexturedVertex {
    float x, y, z;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(TexturedVertex) == 24, "textured vertices are 24 bytes");

// Position and ARGB colour (16 bytes), for lines and untextured shapes.
struct ColouredVertex {
    float x, y, z;
    std::uint32_t colour;
};
static_assert(sizeof(ColouredVertex) == 16, "coloured vertices are 16 bytes");

enum class Primitive { TriangleFan, TriangleStrip, TriangleList, LineList, LineStrip };

// Pixel data handed to a texture: 8-bit r, g, b, a bytes per pixel, or DXT3
// blocks (16 bytes per 4 x 4 pixels, rows of blocks top to bottom).
enum class TextureData { Rgba8, Dxt3 };

using TextureId = std::uint32_t;  // 0: no texture
using ProgramId = std::uint32_t;  // 0: the built-in pipeline

// Uniform kinds that shader semantics are matched against.
enum class UniformType { Float, Vec2, Vec3, Vec4, Mat4, Sampler2D, SamplerCube, Sampler3D, Other };

struct UniformInfo {
    std::string name;  // as the program reports it, e.g. "PS20_LIGHT0.colour"
    UniformType type = UniformType::Other;
    int location = -1;
};

// A 4 x 4 matrix of floats in row-vector order (v' = v * M), rows first.
struct DeviceMatrix {
    float m[16];
};

enum class CooperativeLevel { Ok, Lost, NotReset };

// How the device presents: the virtual screen's pixel size and its place in
// the window's drawable area are worked out from the drawable size.
struct PresentParameters {
    bool windowed = true;
    // Join consecutive draws that share every state (off: one call a draw).
    bool batching = true;
    std::function<Rect(const Rect& drawable)> placeVirtualScreen;
};

// The last frame as straight RGBA rows, top row first.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct DeviceStats {
    int drawCalls = 0;      // draw calls sent to the driver in the last frame
    int drawRequests = 0;   // Draw() requests in the last frame
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    // Frames.
    virtual CooperativeLevel TestCooperativeLevel() = 0;
    virtual DeviceResult Reset() = 0;
    virtual DeviceResult Clear(std::uint32_t argb) = 0;  // colour and depth (1.0)
    virtual DeviceResult BeginScene() = 0;
    virtual DeviceResult EndScene() = 0;
    virtual DeviceResult Present() = 0;
    virtual void SetWireframe(bool wireframe) = 0;

    // Textures (one level, repeat addressing, bilinear filtering).
    virtual int MaxTextureSize() const = 0;
    virtual bool SupportsDxt3() const = 0;
    virtual DeviceResult CreateTexture(int width, int height, TextureData format,
                                       const void* data, TextureId& id) = 0;
    virtual DeviceResult UpdateTexture(TextureId id, TextureData format, const void* data) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual DeviceResult SetTexture(int unit, TextureId id) = 0;

    // Shader programs. Program 0 is the built-in pipeline: vertex colour
    // times the unit-0 texture (when one is set) with the device transforms.
    virtual DeviceResult CreateProgram(const std::string& vertexSource,
                                       const std::string& fragmentSource, ProgramId& id,
                                       std::string& errors) = 0;
    virtual void DestroyProgram(ProgramId id) = 0;
    virtual std::vector<UniformInfo> ProgramUniforms(ProgramId id) = 0;
    virtual DeviceResult UseProgram(ProgramId id) = 0;
    // Sets a uniform of the program in use; count is the number of floats.
    virtual DeviceResult SetUniform(int location, UniformType type, const float* values) = 0;
    virtual DeviceResult SetSampler(int location, int unit) = 0;

    // Transforms of the built-in pipeline.
    virtual void SetWorldTransform(const DeviceMatrix& world) = 0;
    virtual void SetProjectionTransform(const DeviceMatrix& projection) = 0;

    // Drawing from small arrays; the device may join consecutive draws that
    // share every state into one driver call, keeping their order.
    virtual DeviceResult Draw(Primitive primitive, const TexturedVertex* vertices, int count) = 0;
    virtual DeviceResult Draw(Primitive primitive, const ColouredVertex* vertices, int count) = 0;

    // Limits the next frame (its clear, its draws and its present) to a box
    // of the virtual screen, given in fractions of its width and height:
    // everything outside stays as the last frame left it. A device that
    // cannot keep the window's pixels outside the box presents the whole
    // frame (drawn only within the box all the same).
    virtual void LimitNextFrame(float /*left*/, float /*top*/, float /*right*/, float /*bottom*/) {}

    // The last presented frame (the virtual screen at its pixel size).
    virtual bool ReadFrame(FramePixels& out) = 0;
    // Waits until the driver has finished every command sent.
    virtual void Finish() = 0;
    virtual DeviceStats Stats() const = 0;
};

// The OpenGL 3.3 core device on the window's OpenGL surface; null and an
// explanation in error when it cannot be created.
std::unique_ptr<GraphicsDevice> CreateGlDevice(Window& window, const PresentParameters& params,
                                               std::string& error);

}  // namespace zubo::platform
