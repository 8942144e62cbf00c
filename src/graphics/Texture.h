#pragma once
// One texture of one level. The pixels stay on the CPU side too (DXT3 blocks
// or RGBA), so read-back and pixel edits need nothing from the driver, and
// the device copy can always be made again.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Image.h"
#include "platform/GraphicsDevice.h"

namespace zubo {

enum class TextureFormat { A8R8G8B8, Dxt3 };

class Texture {
public:
    // Makes a texture of the image as it is (callers pad it first when they
    // want powers of two); a DXT3 texture is compressed here.
    static platform::DeviceResult Create(const std::shared_ptr<platform::GraphicsDevice>& device,
                                         const RgbaImage& image, TextureFormat format,
                                         std::shared_ptr<Texture>& out);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    platform::TextureId Id() const { return id_; }

    // Level 0 as 32-bit ARGB words, rows top to bottom.
    std::vector<std::uint32_t> ReadPixels() const;
    // Replaces level 0 with ARGB words; a DXT3 texture is compressed again.
    platform::DeviceResult WritePixels(const std::vector<std::uint32_t>& argb);

private:
    Texture(std::weak_ptr<platform::GraphicsDevice> device, int width, int height,
            TextureFormat format)
        : device_(std::move(device)), width_(width), height_(height), format_(format) {}
    platform::DeviceResult Upload();

    std::weak_ptr<platform::GraphicsDevice> device_;
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> data_;  // DXT3 blocks or RGBA bytes
    platform::TextureId id_ = 0;
};

// Conversions between straight RGBA bytes and ARGB words.
std::vector<std::uint32_t> ToArgb(const RgbaImage& image);
RgbaImage FromArgb(const std::vector<std::uint32_t>& argb, int width, int height);

}  // namespace zubo
