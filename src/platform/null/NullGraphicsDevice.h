#pragma once
// A drawing device without a driver: it keeps textures and programs as plain
// data and records every call and draw, so that the graphics logic can be
// checked without OpenGL. Failures and device states can be arranged.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/GraphicsDevice.h"

namespace zubo::platform {

class NullGraphicsDevice : public GraphicsDevice {
public:
    struct TextureRecord {
        int width = 0;
        int height = 0;
        TextureData format = TextureData::Rgba8;
        std::vector<std::uint8_t> data;
    };

    struct DrawRecord {
        Primitive primitive = Primitive::TriangleList;
        std::vector<TexturedVertex> textured;   // for textured draws
        std::vector<ColouredVertex> coloured;   // for untextured draws
        ProgramId program = 0;
        TextureId textures[8] = {};
        DeviceMatrix world{};
        // The program's uniform values at the time of the draw, by location.
        std::map<int, std::vector<float>> uniforms;
        std::map<int, int> samplers;
    };

    NullGraphicsDevice();

    // What the tests arrange.
    CooperativeLevel level = CooperativeLevel::Ok;
    int maxTextureSize = 4096;
    bool dxt3 = true;
    // Whether texture records keep the bytes sent (tests read them; the
    // headless game does not, and keeps no second copy of every picture).
    bool keepTextureData = true;
    // Called with the name of each operation; a failing result makes it fail.
    std::function<DeviceResult(const std::string& operation)> failWith;

    // What the tests read.
    std::vector<std::string> calls;  // "Clear FFFFFFFF", "BeginScene", "Present", ...
    std::vector<DrawRecord> draws;
    int resets = 0;
    const TextureRecord* Texture(TextureId id) const;
    std::size_t TextureCount() const { return textures_.size(); }
    int ProgramCount() const { return static_cast<int>(programs_.size()); }
    const std::string& ProgramSource(ProgramId id) const;
    void ClearRecords() {
        calls.clear();
        draws.clear();
    }

    CooperativeLevel TestCooperativeLevel() override;
    DeviceResult Reset() override;
    DeviceResult Clear(std::uint32_t argb) override;
    DeviceResult BeginScene() override;
    DeviceResult EndScene() override;
    DeviceResult Present() override;
    // Recorded as "Limit" and the box in 1024 x 768 pixels, whole ones.
    void LimitNextFrame(float left, float top, float right, float bottom) override;
    void SetWireframe(bool wireframe) override;

    int MaxTextureSize() const override { return maxTextureSize; }
    bool SupportsDxt3() const override { return dxt3; }
    DeviceResult CreateTexture(int width, int height, TextureData format, const void* data,
                               TextureId& id) override;
    DeviceResult UpdateTexture(TextureId id, TextureData format, const void* data) override;
    void DestroyTexture(TextureId id) override;
    DeviceResult SetTexture(int unit, TextureId id) override;

    DeviceResult CreateProgram(const std::string& vertexSource, const std::string& fragmentSource,
                               ProgramId& id, std::string& errors) override;
    void DestroyProgram(ProgramId id) override;
    std::vector<UniformInfo> ProgramUniforms(ProgramId id) override;
    DeviceResult UseProgram(ProgramId id) override;
    DeviceResult SetUniform(int location, UniformType type, const float* values) override;
    DeviceResult SetSampler(int location, int unit) override;

    void SetWorldTransform(const DeviceMatrix& world) override { world_ = world; }
    void SetProjectionTransform(const DeviceMatrix& projection) override { projection_ = projection; }
    const DeviceMatrix& WorldTransform() const { return world_; }
    const DeviceMatrix& ProjectionTransform() const { return projection_; }

    DeviceResult Draw(Primitive primitive, const TexturedVertex* vertices, int count) override;
    DeviceResult Draw(Primitive primitive, const ColouredVertex* vertices, int count) override;

    bool ReadFrame(FramePixels&) override { return false; }
    void Finish() override {}
    DeviceStats Stats() const override { return lastStats_; }

private:
    struct ProgramRecord {
        std::string source;
        std::vector<UniformInfo> uniforms;
        std::map<int, std::vector<float>> values;
        std::map<int, int> samplers;
    };

    DeviceResult Check(const std::string& operation);
    DrawRecord& NewDraw(Primitive primitive);

    std::map<TextureId, TextureRecord> textures_;
    std::map<ProgramId, ProgramRecord> programs_;
    TextureId nextTexture_ = 1;
    ProgramId nextProgram_ = 1;
    ProgramId program_ = 0;
    TextureId units_[8] = {};
    DeviceMatrix world_{}, projection_{};
    DeviceStats stats_, lastStats_;
};

}  // namespace zubo::platform
