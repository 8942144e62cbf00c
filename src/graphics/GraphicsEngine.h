#pragma once
// The graphics engine owns the drawing device and draws whole frames: clear,
// the render callback between the start and the end of the scene, present.
// Everything is drawn on a virtual screen of 1024 x 768 units, origin top
// left, y down, whatever the window's real size.
//
// Device failures are reported with the source file, line, call and result
// code, and then raised as DeviceError carrying the code.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/DrawGeometry.h"
#include "graphics/Image.h"
#include "graphics/Lights.h"
#include "graphics/Matrix.h"
#include "graphics/Shaders.h"
#include "graphics/Sprite.h"
#include "graphics/TextPrinter.h"
#include "platform/GraphicsDevice.h"
#include "core/Vector2.h"

namespace zubo {

class SpriteCache;

namespace platform {
class Window;
}

class DeviceError : public std::runtime_error {
public:
    DeviceError(std::int32_t code, const std::string& what) : std::runtime_error(what), code_(code) {}
    std::int32_t Code() const { return code_; }

private:
    std::int32_t code_;
};

// The five print operations: face and pixel size.
enum class TextStyle { Bold38 = 0, Regular16 = 1, Regular14 = 2, Regular12 = 3, Bold14 = 4, Bold22 = 5 };

class GraphicsEngine {
public:
    GraphicsEngine(std::shared_ptr<platform::GraphicsDevice> device, platform::Window* window,
                   bool fullscreen);
    virtual ~GraphicsEngine();
    GraphicsEngine(const GraphicsEngine&) = delete;
    GraphicsEngine& operator=(const GraphicsEngine&) = delete;

    // Device-dependent setup and the sprite cache.
    void Initialise();
    void Shutdown();

    // Drawing operations, in the order the game always declared them.
    virtual void PrintText(TextStyle style, const std::string& text, int x, int y, int boxWidth,
                           int boxHeight, std::uint32_t colour);
    virtual void DrawSpriteFacing(const Vector2& position, const Sprite* sprite,
                                  const Vector2& facing, const Vector2& pivot, const Vector2& scale,
                                  float alpha, int tiles, bool flipped, bool highlighted,
                                  std::uint32_t colour);
    virtual void DrawSprite(const Vector2& position, const Sprite* sprite, float angle,
                            const Vector2& pivot, const Vector2& scale, float alpha, int tiles,
                            bool flipped, bool highlighted, std::uint32_t colour);
    virtual void DrawSquare(const Vector2& centre, float side, std::uint32_t colour);
    virtual void DrawCircle(const Vector2& centre, float radius, std::uint32_t colour, int segments,
                            bool filled);
    virtual void DrawLine(const Vector2& from, const Vector2& to, std::uint32_t colour, float width);
    virtual void DrawScreenRect(const Sprite* image, const ScreenRect& rect);

    // One frame: clear, the render callback inside the scene, present.
    void RenderFrame();
    // A frame as RenderFrame draws it, but only where it would differ from
    // the last frame drawn here: the render callback runs once with its
    // draws only summed up (each with the box it covers); an identical frame
    // presents nothing new, and a frame with the same draws in the same order
    // is drawn only within the boxes of the draws that changed. Answers
    // whether anything was drawn. For screens that sit still most of the
    // time (a menu), where a software renderer's full frame costs far more
    // than walking the scene.
    bool RenderFrameIfChanged();
    // The window lost what it showed: the next frame is drawn whole.
    void ForgetShownFrame() { shownKnown_ = false; }
    void SetRenderCallback(std::function<void()> callback) { renderCallback_ = std::move(callback); }
    platform::GraphicsDevice* GetDevice() const { return device_.get(); }
    bool IsFullscreen() const { return fullscreen_; }
    void SetWireframe(bool wireframe) { wireframe_ = wireframe; }

    // The background and foreground pieces of a level.
    void DrawImage(const Sprite* sprite, const Vector2& position, const Vector2& textureStart,
                   const Vector2& textureEnd, std::uint32_t colour);
    // Copies up to byteCount bytes of the texture's level 0 as ARGB words.
    void ReadTexturePixels(const Texture* texture, void* destination, std::size_t byteCount);
    // Fills a disc of the texture's pixels with the value (see PixelEdit.h).
    void ClearDisc(Texture* texture, float x, float y, float radius, std::uint32_t value);
    std::shared_ptr<Texture> CreateCompressedTexture(const RgbaImage& bitmap);
    void SetTexture(int unit, const Texture* texture);

    // The printed width of text in a style (widgets measure with it).
    float MeasureText(TextStyle style, const std::string& text);

    // The last rendered frame, and the same written to a PNG file.
    bool CaptureFrame(RgbaImage& image);
    bool SaveFrame(const std::string& pngPath);

    // "World_SetGlobalAmbient": the shared ambient light colour.
    void SetGlobalAmbient(std::uint32_t colour);

    SpriteCache* GetSpriteCache() const { return spriteCache_.get(); }
    LightTable& Lights() { return lights_; }
    ShaderConstants& Constants() { return constants_; }
    ShaderLibrary& Shaders() { return shaders_; }
    TextPrinter& Printer() { return *printer_; }
    platform::DeviceStats LastFrameStats() const { return device_->Stats(); }

    // Reports a failed device call and raises it.
    [[noreturn]] static void ReportDeviceError(const char* file, int line, const char* call,
                                               std::int32_t code);

private:
    void DeviceSetup();
    void ReleaseDeviceObjects();
    // Draws a textured fan through a shader (or the built-in pipeline when
    // the shader is missing) with the world matrix already set.
    void DrawTextured(Shader* shader, platform::Primitive primitive,
                      const platform::TexturedVertex* vertices, int count);
    // Sets the "world" semantic (with worldview and worldviewprojection) and
    // the device's world transform.
    void SetWorld(const Matrix4& world);
    Shader* ShaderFor(ShaderRole role);
    // While the frame is only summed up: takes bytes into the current draw's sum.
    void Fingerprint(const void* data, std::size_t size);
    // Ends the current draw's sum with the state it depends on (the shared
    // shader values, the world transform) and the box its corners cover.
    template <typename Vertex>
    void FingerprintDraw(platform::Primitive primitive, const Vertex* vertices, int count);

    std::shared_ptr<platform::GraphicsDevice> device_;
    platform::Window* window_;
    bool fullscreen_;
    bool wireframe_ = false;
    std::function<void()> renderCallback_;
    // One draw of a summed-up frame: its sum and the box it covers in
    // virtual screen coordinates.
    struct DrawSum {
        std::uint64_t sum;
        float left, top, right, bottom;
    };
    // Summing up the frame instead of drawing it; the sum of the draw being
    // made; the frame's draws; those of the frame on screen (valid only
    // when shownKnown_).
    bool fingerprinting_ = false;
    std::uint64_t fingerprint_ = 0;
    std::vector<DrawSum> frameDraws_;
    std::vector<DrawSum> shownDraws_;
    bool shownKnown_ = false;
    LightTable lights_;
    ShaderConstants constants_;
    ShaderLibrary shaders_;
    std::unique_ptr<TextPrinter> printer_;
    std::unique_ptr<SpriteCache> spriteCache_;
    std::vector<platform::TexturedVertex> textVertices_;
};

GraphicsEngine* GetGraphicsEngine();

// Creates the engine on the game window with the OpenGL device; null (after
// logging why) when the device cannot be created.
std::unique_ptr<GraphicsEngine> CreateGraphicsEngine(platform::Window& window, bool fullscreen);

}  // namespace zubo
