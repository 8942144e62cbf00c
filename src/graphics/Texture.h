#pragma once
// One texture of one level, kept as the device wants it: DXT3 blocks where
// the device takes compressed textures, plain RGBA where it does not, at the
// picture's own size. The texture still answers with its layout size (the
// power-of-two size the game has always placed pictures by, the picture in
// its top-left corner, transparent around it), so placing, turning and
// masks are the same on every device. The pixels stay on the CPU side only
// for textures that are read back or edited (platform pictures).

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Image.h"
#include "platform/GraphicsDevice.h"

namespace zubo {

enum class TextureFormat { A8R8G8B8, Dxt3 };

class Texture {
public:
    // Makes a texture of the image as it is. A DXT3 texture is compressed
    // here when the device takes compressed textures, else it goes up as
    // RGBA. layoutWidth and layoutHeight (at least the image's size; 0 for
    // the image's own) are the size the texture answers with. keepPixels
    // keeps the pixels for ReadPixels and WritePixels.
    static platform::DeviceResult Create(const std::shared_ptr<platform::GraphicsDevice>& device,
                                         const RgbaImage& image, TextureFormat format,
                                         std::shared_ptr<Texture>& out, int layoutWidth = 0,
                                         int layoutHeight = 0, bool keepPixels = true);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The layout size: what the game places pictures by.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The size of the picture the device holds (the top-left part of the
    // layout).
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    TextureFormat Format() const { return format_; }
    platform::TextureId Id() const { return id_; }
    bool KeepsPixels() const { return !pixels_.empty(); }

    // Level 0 at the layout size as 32-bit ARGB words, rows top to bottom;
    // a DXT3 texture's alpha in the 4-bit steps DXT3 keeps. Empty when the
    // texture does not keep its pixels.
    std::vector<std::uint32_t> ReadPixels() const;
    // Replaces level 0 with ARGB words at the layout size and sends the
    // picture to the device again (compressed again where it takes DXT3).
    platform::DeviceResult WritePixels(const std::vector<std::uint32_t>& argb);

private:
    Texture(std::weak_ptr<platform::GraphicsDevice> device, int width, int height, int imageWidth,
            int imageHeight, TextureFormat format)
        : device_(std::move(device)), width_(width), height_(height), imageWidth_(imageWidth),
          imageHeight_(imageHeight), format_(format) {}
    platform::DeviceResult Upload(const RgbaImage& image);

    std::weak_ptr<platform::GraphicsDevice> device_;
    int width_;
    int height_;
    int imageWidth_;
    int imageHeight_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;  // RGBA at the image size, when kept
    platform::TextureId id_ = 0;
};

// Conversions between straight RGBA bytes and ARGB words.
std::vector<std::uint32_t> ToArgb(const RgbaImage& image);
RgbaImage FromArgb(const std::vector<std::uint32_t>& argb, int width, int height);

// An alpha byte as DXT3 stores it: 4 bits, read back as a multiple of 17.
std::uint8_t Dxt3Alpha(std::uint8_t alpha);

}  // namespace zubo
