#include "graphics/GraphicsEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/VirtualScreen.h"
#include "diagnostics/Log.h"
#include "graphics/PixelEdit.h"
#include "graphics/SpriteCache.h"
#include "platform/Window.h"

// Tests a device result; a failure is reported with this file and line and
// raised.
#define ZUBO_DEVICE_CHECK(call)                                                            \
    do {                                                                                   \
        const ::zubo::platform::DeviceResult zuboResult = (call);                          \
        if (::zubo::platform::Failed(zuboResult))                                          \
            ::zubo::GraphicsEngine::ReportDeviceError(__FILE__, __LINE__, #call, zuboResult); \
    } while (0)

namespace zubo {
namespace {

using platform::Primitive;
using platform::TexturedVertex;

constexpr std::uint32_t kClearColour = 0xFFFFFFFFu;
constexpr std::uint32_t kWireframeClearColour = 0x00BFBFBFu;
constexpr std::uint64_t kFingerprintStart = 14695981039346656037ull;

struct StyleFace {
    int face;  // 0 regular, 1 bold
    int size;
};
constexpr StyleFace kStyles[6] = {{1, 38}, {0, 16}, {0, 14}, {0, 12}, {1, 14}, {1, 22}};

// The source file named from the tree's root, as reports show it.
const char* SourceUnit(const char* file) {
    const char* src = std::strstr(file, "src/");
    return src ? src : file;
}

}  // namespace

namespace {
// The one engine, between the start and the stop of its subsystem row.
GraphicsEngine* g_engine = nullptr;
}  // namespace

GraphicsEngine* GetGraphicsEngine() { return g_engine; }

GraphicsEngine::GraphicsEngine(std::shared_ptr<platform::GraphicsDevice> device,
                               platform::Window* window, bool fullscreen)
    : device_(std::move(device)), window_(window), fullscreen_(fullscreen) {
    printer_ = std::make_unique<TextPrinter>(device_);
    lights_.Clear();
    // Sprites without lights keep their own colours until a level says otherwise.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    constants_.SetVector(Semantic::LightGlobalAmbient, white);
    g_engine = this;
}

GraphicsEngine::~GraphicsEngine() {
    Shutdown();
    if (g_engine == this) g_engine = nullptr;
}

void GraphicsEngine::ReportDeviceError(const char* file, int line, const char* call,
                                       std::int32_t code) {
    char text[Log::kBufferSize];
    std::snprintf(text, sizeof text, "%s(%d): %s failed with 0x%08X", SourceUnit(file), line, call,
                  static_cast<unsigned>(code));
    Log::Warning("%s", text);
    throw DeviceError(code, text);
}

void GraphicsEngine::Initialise() {
    // Full screen: the device is reset once right after it is made.
    if (fullscreen_) ZUBO_DEVICE_CHECK(device_->Reset());
    DeviceSetup();
    spriteCache_ = std::make_unique<SpriteCache>(device_);
}

void GraphicsEngine::Shutdown() {
    if (!device_ || !printer_) return;
    // ZUBO_SAVE_FRAME names a PNG file for the last frame of the run, so
    // that a headless run can be looked at afterwards.
    if (const char* path = std::getenv("ZUBO_SAVE_FRAME")) {
        if (*path && !SaveFrame(path)) Log::Warning("Could not save the last frame to %s", path);
    }
    spriteCache_.reset();
    ReleaseDeviceObjects();
    device_->SetTexture(0, 0);  // shutting down: nothing left to report to
    printer_.reset();
    lights_.Clear();
}

void GraphicsEngine::DeviceSetup() {
    shaders_.Load(device_);
    const Matrix4 identity = Matrix4::Identity();
    const Matrix4 projection = Matrix4::OrthoOffCenterLH(0.0f, static_cast<float>(kVirtualWidth),
                                                         static_cast<float>(kVirtualHeight), 0.0f,
                                                         -10.0f, 10.0f);
    constants_.SetMatrix(Semantic::View, identity);
    constants_.SetMatrix(Semantic::TangentSpace, identity);
    constants_.SetMatrix(Semantic::Projection, projection);
    constants_.SetMatrix(Semantic::ViewProjection, identity * projection);
    SetWorld(identity);
    device_->SetProjectionTransform(projection.ToDevice());
    const float zero[4] = {0, 0, 0, 0};
    const float camera[4] = {0, 0, -1, 0};
    constants_.SetVector(Semantic::MaterialAmbient, zero);
    constants_.SetVector(Semantic::MaterialDiffuse, zero);
    constants_.SetVector(Semantic::MaterialSpecular, zero);
    constants_.SetScalar(Semantic::MaterialPower, 32.0f);
    constants_.SetVector(Semantic::CameraPosition, camera);
    constants_.SetScalar(Semantic::Time, 0.0f);
    constants_.SetScalar(Semantic::MeshRadius, 32.0f);
}

void GraphicsEngine::ReleaseDeviceObjects() {
    shaders_.Release(*device_);
}

void GraphicsEngine::SetWorld(const Matrix4& world) {
    constants_.SetMatrix(Semantic::World, world);
    constants_.SetMatrix(Semantic::WorldView, world * constants_.MatrixOf(Semantic::View));
    constants_.SetMatrix(Semantic::WorldViewProjection,
                         world * constants_.MatrixOf(Semantic::ViewProjection));
    device_->SetWorldTransform(world.ToDevice());
}

Shader* GraphicsEngine::ShaderFor(ShaderRole role) {
    // A shader that did not compile is stood in for by the default one, and
    // that by the device's own textured pipeline, so a broken file never
    // stops the game.
    if (Shader* shader = shaders_.Get(role)) return shader;
    return shaders_.Get(ShaderRole::Default);
}

void GraphicsEngine::DrawTextured(Shader* shader, Primitive primitive,
                                  const TexturedVertex* vertices, int count) {
    if (fingerprinting_) {
        Fingerprint(&shader, sizeof shader);
        return FingerprintDraw(primitive, vertices, count);
    }
    if (shader) {
        ZUBO_DEVICE_CHECK(shader->Begin(*device_, constants_));
    } else {
        ZUBO_DEVICE_CHECK(device_->UseProgram(0));
        ZUBO_DEVICE_CHECK(device_->SetTexture(0, constants_.TextureOf(Semantic::DiffuseMap)));
    }
    ZUBO_DEVICE_CHECK(device_->Draw(primitive, vertices, count));
}

void GraphicsEngine::RenderFrame() {
    switch (device_->TestCooperativeLevel()) {
    case platform::CooperativeLevel::Lost:
        return;  // nothing can be drawn until the device comes back
    case platform::CooperativeLevel::NotReset:
        ReleaseDeviceObjects();
        if (platform::Failed(device_->Reset())) return;
        DeviceSetup();
        break;
    case platform::CooperativeLevel::Ok:
        break;
    }
    device_->SetWireframe(wireframe_);
    ZUBO_DEVICE_CHECK(device_->Clear(wireframe_ ? kWireframeClearColour : kClearColour));
    if (!platform::Failed(device_->BeginScene())) {
        if (renderCallback_) renderCallback_();
        ZUBO_DEVICE_CHECK(device_->EndScene());
    }
    ZUBO_DEVICE_CHECK(device_->Present());
    shownKnown_ = false;  // drawn without a sum
}

bool GraphicsEngine::RenderFrameIfChanged() {
    fingerprinting_ = true;
    fingerprint_ = kFingerprintStart;
    frameDraws_.clear();
    try {
        if (renderCallback_) renderCallback_();
    } catch (...) {
        fingerprinting_ = false;
        throw;
    }
    fingerprinting_ = false;
    // A lost or resized device draws (and resets) the whole frame.
    const bool same = shownKnown_ && device_->TestCooperativeLevel() == platform::CooperativeLevel::Ok &&
                      frameDraws_.size() == shownDraws_.size();
    if (same) {
        float left = kVirtualWidth, top = kVirtualHeight, right = 0.0f, bottom = 0.0f;
        for (std::size_t i = 0; i < frameDraws_.size(); ++i) {
            const DrawSum& now = frameDraws_[i];
            const DrawSum& before = shownDraws_[i];
            if (now.sum == before.sum) continue;
            left = std::min({left, now.left, before.left});
            top = std::min({top, now.top, before.top});
            right = std::max({right, now.right, before.right});
            bottom = std::max({bottom, now.bottom, before.bottom});
        }
        if (right <= left || bottom <= top) return false;  // nothing on screen changes
        // A pixel more round the box: filtering reaches over a sprite's edge.
        device_->LimitNextFrame(std::max(0.0f, (left - 2.0f) / kVirtualWidth),
                                std::max(0.0f, (top - 2.0f) / kVirtualHeight),
                                std::min(1.0f, (right + 2.0f) / kVirtualWidth),
                                std::min(1.0f, (bottom + 2.0f) / kVirtualHeight));
    }
    RenderFrame();
    shownDraws_.swap(frameDraws_);
    shownKnown_ = true;
    return true;
}

void GraphicsEngine::Fingerprint(const void* data, std::size_t size) {
    // FNV-1a: a change anywhere in a draw changes its sum.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t sum = fingerprint_;
    for (std::size_t i = 0; i < size; ++i) sum = (sum ^ bytes[i]) * 1099511628211ull;
    fingerprint_ = sum;
}

template <typename Vertex>
void GraphicsEngine::FingerprintDraw(Primitive primitive, const Vertex* vertices, int count) {
    Fingerprint(&wireframe_, sizeof wireframe_);
    Fingerprint(&primitive, sizeof primitive);
    for (int s = 0; s < kSemanticCount; ++s) {
        const Semantic semantic = static_cast<Semantic>(s);
        Fingerprint(constants_.Values(semantic), 16 * sizeof(float));
        const platform::TextureId texture = constants_.TextureOf(semantic);
        Fingerprint(&texture, sizeof texture);
    }
    Fingerprint(vertices, sizeof(Vertex) * static_cast<std::size_t>(count));
    DrawSum draw{fingerprint_, kVirtualWidth, kVirtualHeight, 0.0f, 0.0f};
    const Matrix4& world = constants_.MatrixOf(Semantic::World);
    for (int i = 0; i < count; ++i) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        world.TransformPoint(vertices[i].x, vertices[i].y, vertices[i].z, x, y, z);
        draw.left = std::min(draw.left, x);
        draw.top = std::min(draw.top, y);
        draw.right = std::max(draw.right, x);
        draw.bottom = std::max(draw.bottom, y);
    }
    frameDraws_.push_back(draw);
    fingerprint_ = kFingerprintStart;
}

// Drawing ----------------------------------------------------------------------

void GraphicsEngine::PrintText(TextStyle style, const std::string& text, int x, int y, int, int,
                               std::uint32_t colour) {
    if (text.empty() || !printer_) return;
    const StyleFace& sf = kStyles[static_cast<int>(style)];
    const GlyphAtlas* atlas = printer_->Atlas(sf.face, sf.size);
    if (!atlas || !atlas->texture) return;
    textVertices_.clear();
    LayoutText(*atlas, text, static_cast<float>(x), static_cast<float>(y), colour, textVertices_);
    constants_.SetTexture(Semantic::DiffuseMap, atlas->texture->Id());
    SetWorld(Matrix4::Identity());
    DrawTextured(ShaderFor(ShaderRole::Default), Primitive::TriangleList, textVertices_.data(),
                 static_cast<int>(textVertices_.size()));
}

float GraphicsEngine::MeasureText(TextStyle style, const std::string& text) {
    if (!printer_) return 0.0f;
    const StyleFace& sf = kStyles[static_cast<int>(style)];
    const GlyphAtlas* atlas = printer_->Atlas(sf.face, sf.size);
    return atlas ? zubo::MeasureText(*atlas, text) : 0.0f;
}

void GraphicsEngine::DrawSpriteFacing(const Vector2& position, const Sprite* sprite,
                                      const Vector2& facing, const Vector2& pivot,
                                      const Vector2& scale, float alpha, int tiles, bool flipped,
                                      bool highlighted, std::uint32_t colour) {
    DrawSprite(position, sprite, FacingAngle(facing), pivot, scale, alpha, tiles, flipped,
               highlighted, colour);
}

void GraphicsEngine::DrawSprite(const Vector2& position, const Sprite* sprite, float angle,
                                const Vector2& pivot, const Vector2& scale, float alpha, int tiles,
                                bool flipped, bool highlighted, std::uint32_t colour) {
    if (!sprite || !sprite->GetTexture()) return;
    const Texture& texture = *sprite->GetTexture();
    colour = CombineAlpha(colour, alpha);
    const Vector2 size = scale.x == 0.0f && scale.y == 0.0f ? Vector2(1.0f, 1.0f) : scale;

    TexturedVertex corners[4];
    SpriteCorners(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()), pivot,
                  tiles, flipped, colour, corners);
    if (tiles == 1)
        TrimCornersToImage(static_cast<float>(texture.Width()), static_cast<float>(texture.Height()),
                           static_cast<float>(texture.ImageWidth()), static_cast<float>(texture.ImageHeight()),
                           flipped, corners);
    const Matrix4 world = SpritePlacement(position, pivot, angle, size);

    Shader* shader = nullptr;
    if (highlighted) {
        shader = ShaderFor(ShaderRole::RedMask);
    } else if (const Texture* normalMap = sprite->NormalMap()) {
        shader = ShaderFor(ShaderRole::NormalMap);
        constants_.SetTexture(Semantic::NormalMap, normalMap->Id());
        constants_.SetMatrix(Semantic::TangentSpace, InversePlacement(position, pivot, angle));
        constants_.SetScalar(Semantic::Special, flipped ? -1.0f : 1.0f);
        constants_.SetScalar(Semantic::Tiled, tiles > 1 ? -1.0f : 1.0f);
        constants_.SetScalar(Semantic::TextureWidth, pivot.x);
        constants_.SetScalar(Semantic::TextureHeight, pivot.y);
        const LightRecord* near[kMaxLightsPerSprite];
        const int count = SelectLights(lights_, position.x + pivot.x, position.y + pivot.y, near);
        constants_.SetLights(near, count);
    } else {
        shader = ShaderFor(ShaderRole::Default);
    }
    constants_.SetTexture(Semantic::DiffuseMap, texture.Id());

    if (shader && shader->ReadsPlacement()) {
        SetWorld(world);
    } else {
        // The shader only projects: placing the corners here gives the same
        // picture and lets consecutive sprites share one draw call.
        PlaceCorners(world, corners, 4);
        SetWorld(Matrix4::Identity());
    }
    DrawTextured(shader, Primitive::TriangleFan, corners, 4);
}

void GraphicsEngine::DrawSquare(const Vector2& centre, float side, std::uint32_t colour) {
    platform::ColouredVertex corners[4];
    SquareCorners(centre, side, colour, corners);
    SetWorld(Matrix4::Identity());
    if (fingerprinting_) return FingerprintDraw(Primitive::TriangleFan, corners, 4);
    ZUBO_DEVICE_CHECK(device_->UseProgram(0));
    ZUBO_DEVICE_CHECK(device_->Draw(Primitive::TriangleFan, corners, 4));
}

void GraphicsEngine::DrawCircle(const Vector2& centre, float radius, std::uint32_t colour,
                                int segments, bool filled) {
    const std::vector<platform::ColouredVertex> points = CirclePoints(centre, radius, colour, segments);
    SetWorld(Matrix4::Identity());
    if (fingerprinting_)
        return FingerprintDraw(filled ? Primitive::TriangleFan : Primitive::LineStrip, points.data(),
                               static_cast<int>(points.size()));
    ZUBO_DEVICE_CHECK(device_->UseProgram(0));
    ZUBO_DEVICE_CHECK(device_->Draw(filled ? Primitive::TriangleFan : Primitive::LineStrip,
                                    points.data(), static_cast<int>(points.size())));
}

void GraphicsEngine::DrawLine(const Vector2& from, const Vector2& to, std::uint32_t colour, float) {
    if ((to - from).LengthSqr() < 0.1f) return;
    // Lines are one pixel wide, as the device always drew them.
    const platform::ColouredVertex ends[2] = {{from.x, from.y, 0.0f, colour},
                                              {to.x, to.y, 0.0f, colour}};
    SetWorld(Matrix4::Identity());
    if (fingerprinting_) return FingerprintDraw(Primitive::LineList, ends, 2);
    ZUBO_DEVICE_CHECK(device_->UseProgram(0));
    ZUBO_DEVICE_CHECK(device_->Draw(Primitive::LineList, ends, 2));
}

void GraphicsEngine::DrawScreenRect(const Sprite* image, const ScreenRect& rect) {
    if (!image || !image->GetTexture()) return;
    TexturedVertex corners[4];
    // The picture fills its part of the rectangle; the rest of the layout
    // is transparent.
    const Texture& texture = *image->GetTexture();
    ScreenRect shown = rect;
    shown.right = rect.left + (rect.right - rect.left) * texture.ImageWidth() / texture.Width();
    shown.bottom = rect.top + (rect.bottom - rect.top) * texture.ImageHeight() / texture.Height();
    ScreenRectCorners(shown, corners);
    constants_.SetTexture(Semantic::DiffuseMap, image->GetTexture()->Id());
    SetWorld(Matrix4::Identity());
    DrawTextured(ShaderFor(ShaderRole::Default), Primitive::TriangleFan, corners, 4);
}

void GraphicsEngine::DrawImage(const Sprite* sprite, const Vector2& position,
                               const Vector2& textureStart, const Vector2& textureEnd,
                               std::uint32_t colour) {
    if (!sprite || !sprite->GetTexture()) return;
    // Texture coordinates count in pictures: the picture spans 0 to 1 from
    // edge to edge, whatever size the device holds it at.
    const Texture& texture = *sprite->GetTexture();
    const float u = texture.ImageWidth() > 0 ? static_cast<float>(sprite->SourceWidth()) / texture.ImageWidth() : 1.0f;
    const float v = texture.ImageHeight() > 0 ? static_cast<float>(sprite->SourceHeight()) / texture.ImageHeight() : 1.0f;
    TexturedVertex corners[4];
    ImageCorners(position, static_cast<float>(sprite->SourceWidth()),
                 static_cast<float>(sprite->SourceHeight()), Vector2(textureStart.x * u, textureStart.y * v),
                 Vector2(textureEnd.x * u, textureEnd.y * v), colour, corners);
    constants_.SetTexture(Semantic::DiffuseMap, sprite->GetTexture()->Id());
    SetWorld(Matrix4::Identity());
    DrawTextured(ShaderFor(ShaderRole::Default), Primitive::TriangleFan, corners, 4);
}

// Textures ---------------------------------------------------------------------

void GraphicsEngine::ReadTexturePixels(const Texture* texture, void* destination,
                                       std::size_t byteCount) {
    if (!texture) Log::Fatal("Error getting surface description");
    const std::vector<std::uint32_t> pixels = texture->ReadPixels();
    // Never more than the texture holds.
    const std::size_t bytes = std::min(byteCount, pixels.size() * sizeof(std::uint32_t));
    // A picture that keeps no pixels has nothing to copy (and no buffer).
    if (bytes > 0) std::memcpy(destination, pixels.data(), bytes);
}

void GraphicsEngine::ClearDisc(Texture* texture, float x, float y, float radius,
                               std::uint32_t value) {
    if (!texture) Log::Fatal("Error getting surface description");
    std::vector<std::uint32_t> pixels = texture->ReadPixels();
    if (pixels.empty()) {
        // Only pictures that keep their pixels (platforms' own) are edited.
        Log::Warning("Cannot edit a picture that does not keep its pixels");
        return;
    }
    ClearDiscPixels(pixels, texture->Width(), texture->Height(), x, y, radius, value);
    ZUBO_DEVICE_CHECK(texture->WritePixels(pixels));
}

std::shared_ptr<Texture> GraphicsEngine::CreateCompressedTexture(const RgbaImage& bitmap) {
    std::shared_ptr<Texture> texture;
    ZUBO_DEVICE_CHECK(Texture::Create(device_, bitmap, TextureFormat::Dxt3, texture));
    return texture;
}

void GraphicsEngine::SetTexture(int unit, const Texture* texture) {
    if (fingerprinting_) {
        const platform::TextureId id = texture ? texture->Id() : 0;
        Fingerprint(&unit, sizeof unit);
        Fingerprint(&id, sizeof id);
    }
    ZUBO_DEVICE_CHECK(device_->SetTexture(unit, texture ? texture->Id() : 0));
}

void GraphicsEngine::SetGlobalAmbient(std::uint32_t colour) {
    float ambient[4];
    ColourToFloats(colour, ambient);
    constants_.SetVector(Semantic::LightGlobalAmbient, ambient);
}

// Frame capture ----------------------------------------------------------------

bool GraphicsEngine::CaptureFrame(RgbaImage& image) {
    platform::FramePixels frame;
    if (!device_->ReadFrame(frame)) return false;
    image.width = frame.width;
    image.height = frame.height;
    image.pixels = std::move(frame.rgba);
    return true;
}

bool GraphicsEngine::SaveFrame(const std::string& pngPath) {
    RgbaImage image;
    return CaptureFrame(image) && WritePng(pngPath, image);
}

std::unique_ptr<GraphicsEngine> CreateGraphicsEngine(platform::Window& window, bool fullscreen) {
    platform::PresentParameters params;
    params.windowed = !fullscreen;
    // Follows the window when it switches between a window and full screen.
    params.placeVirtualScreen = [&window](const platform::Rect& drawable) {
        return VirtualViewport(drawable, !window.Windowed());
    };
    std::string error;
    std::unique_ptr<platform::GraphicsDevice> device = platform::CreateGlDevice(window, params, error);
    if (!device) {
        Log::Message("Could not create the graphics device: %s", error.c_str());
        return nullptr;
    }
    auto engine = std::make_unique<GraphicsEngine>(
        std::shared_ptr<platform::GraphicsDevice>(std::move(device)), &window, fullscreen);
    engine->Initialise();
    return engine;
}

}  // namespace zubo
