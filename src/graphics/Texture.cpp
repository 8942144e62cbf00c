#include "graphics/Texture.h"

#include <new>

namespace zubo {

std::vector<std::uint32_t> ToArgb(const RgbaImage& image) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        out[i] = static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
    }
    return out;
}

RgbaImage FromArgb(const std::vector<std::uint32_t>& argb, int width, int height) {
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < argb.size() && i * 4 < image.pixels.size(); ++i) {
        std::uint8_t* p = &image.pixels[i * 4];
        p[0] = static_cast<std::uint8_t>(argb[i] >> 16);
        p[1] = static_cast<std::uint8_t>(argb[i] >> 8);
        p[2] = static_cast<std::uint8_t>(argb[i]);
        p[3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    return image;
}

platform::DeviceResult Texture::Create(const std::shared_ptr<platform::GraphicsDevice>& device,
                                       const RgbaImage& image, TextureFormat format,
                                       std::shared_ptr<Texture>& out) {
    out.reset();
    if (!device || image.width <= 0 || image.height <= 0) return platform::kDeviceInvalidCall;
    if (image.width > device->MaxTextureSize() || image.height > device->MaxTextureSize())
        return platform::kDeviceInvalidCall;
    std::shared_ptr<Texture> texture(new Texture(device, image.width, image.height, format));
    try {
        texture->data_ = format == TextureFormat::Dxt3 ? CompressDxt3(image) : image.pixels;
    } catch (const std::bad_alloc&) {
        return platform::kDeviceOutOfMemory;
    }
    platform::DeviceResult r = texture->Upload();
    if (platform::Failed(r)) return r;
    out = std::move(texture);
    return platform::kDeviceOk;
}

Texture::~Texture() {
    if (auto device = device_.lock()) device->DestroyTexture(id_);
}

platform::DeviceResult Texture::Upload() {
    auto device = device_.lock();
    if (!device) return platform::kDeviceInvalidCall;
    const void* data = data_.data();
    platform::TextureData kind = platform::TextureData::Rgba8;
    RgbaImage expanded;
    if (format_ == TextureFormat::Dxt3) {
        if (device->SupportsDxt3()) {
            kind = platform::TextureData::Dxt3;
        } else {
            // Without S3TC the driver gets the decompressed blocks.
            expanded = DecompressDxt3(data_.data(), width_, height_);
            data = expanded.pixels.data();
        }
    }
    if (id_) return device->UpdateTexture(id_, kind, data);
    return device->CreateTexture(width_, height_, kind, data, id_);
}

std::vector<std::uint32_t> Texture::ReadPixels() const {
    if (format_ == TextureFormat::Dxt3) return ToArgb(DecompressDxt3(data_.data(), width_, height_));
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    image.pixels = data_;
    return ToArgb(image);
}

platform::DeviceResult Texture::WritePixels(const std::vector<std::uint32_t>& argb) {
    if (argb.size() != static_cast<std::size_t>(width_) * height_) return platform::kDeviceInvalidCall;
    RgbaImage image = FromArgb(argb, width_, height_);
    data_ = format_ == TextureFormat::Dxt3 ? CompressDxt3(image) : std::move(image.pixels);
    return Upload();
}

}  // namespace zubo
