/*
 * Creates device textures from RGBA images and converts pixels between straight RGBA bytes and
 * packed ARGB words. Create sizes the Texture to its layout, may keep a CPU copy of the pixels,
 * and hands the image to Upload. Upload compresses to DXT3 only when the format asks for it and
 * the device supports it, then creates or refills the device texture. ReadPixels reads from the
 * kept copy; WritePixels always uploads and refreshes the copy when there is one. Both work in
 * ARGB words laid out at the layout size, while the device and the copy hold only the image-sized
 * part. The destructor frees the device texture only while the device still exists.
 */
#include "graphics/Texture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace zubo {
namespace {

// One RGBA pixel as an ARGB word, with the alpha given.
std::uint32_t PackArgb(const std::uint8_t* p, std::uint32_t alpha) {
    // Bytes p[0], p[1] and p[2] are taken as red, green and blue and go to bits 16, 8 and 0. The
    // alpha argument stands in for p[3], so callers can pass a quantized one.
    return alpha << 24 | p[0] << 16 | p[1] << 8 | p[2];
}

// The inverse of PackArgb: it writes red, green, blue and alpha in that byte order, with alpha
// taken from the top byte.
void UnpackArgb(std::uint32_t c, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(c >> 16);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c);
    p[3] = static_cast<std::uint8_t>(c >> 24);
}

}  // namespace

std::vector<std::uint32_t> ToArgb(const RgbaImage& image) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(image.width) * image.height);
    // Expects pixels to hold at least width × height × 4 bytes.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = PackArgb(&image.pixels[i * 4], image.pixels[i * 4 + 3]);
    return out;
}

RgbaImage FromArgb(const std::vector<std::uint32_t>& argb, int width, int height) {
    // Stops at whichever ends first, the words or the image, so a short vector leaves the
    // remaining pixels untouched.
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < argb.size() && i * 4 < image.pixels.size(); ++i)
        UnpackArgb(argb[i], &image.pixels[i * 4]);
    return image;
}

std::uint8_t Dxt3Alpha(std::uint8_t alpha) {
    // The rounding libsquish quantizes with, so the steps are the ones a
    // compressed texture shows.
    const int quantized = std::min(static_cast<int>(static_cast<float>(alpha) * (15.0f / 255.0f) + 0.5f), 15);
    // Multiplying by 17 spreads 0..15 over 0..255. Alpha 128 gives about 7.53, plus 0.5 truncates
    // to 8, which reads back as 136; alpha 255 gives 15 and reads back as 255.
    return static_cast<std::uint8_t>(quantized * 17);
}

platform::DeviceResult Texture::Create(const std::shared_ptr<platform::GraphicsDevice>& device,
                                       const RgbaImage& image, TextureFormat format,
                                       std::shared_ptr<Texture>& out, int layoutWidth,
                                       int layoutHeight, bool keepPixels) {
    out.reset();
    // Fails before anything is allocated when there is no device, the image is empty, or the image
    // is larger than the device can hold.
    if (!device || image.width <= 0 || image.height <= 0) return platform::kDeviceInvalidCall;
    if (image.width > device->MaxTextureSize() || image.height > device->MaxTextureSize())
        return platform::kDeviceInvalidCall;
    // A layout of 0 (the default), or one smaller than the image, falls back to the image's own
    // size.
    const int width = std::max(layoutWidth, image.width);
    const int height = std::max(layoutHeight, image.height);
    // Built with new because the constructor is private.
    std::shared_ptr<Texture> texture(new Texture(device, width, height, image.width, image.height, format));
    try {
        // The copy is taken inside the bad_alloc guard along with the upload. On any failure out
        // stays reset from the start of Create.
        if (keepPixels) texture->pixels_ = image.pixels;
        platform::DeviceResult r = texture->Upload(image);
        if (platform::Failed(r)) return r;
    } catch (const std::bad_alloc&) {
        return platform::kDeviceOutOfMemory;
    }
    out = std::move(texture);
    return platform::kDeviceOk;
}

Texture::~Texture() {
    // The device is held weakly, so a texture that outlives its device frees nothing.
    if (auto device = device_.lock()) device->DestroyTexture(id_);
}

platform::DeviceResult Texture::Upload(const RgbaImage& image) {
    auto device = device_.lock();
    if (!device) return platform::kDeviceInvalidCall;
    platform::TextureData kind = platform::TextureData::Rgba8;
    const void* data = image.pixels.data();
    std::vector<std::uint8_t> blocks;
    // Compressing costs far more than it saves where the driver would only
    // expand the blocks again: such a device gets the plain pixels.
    if (format_ == TextureFormat::Dxt3 && device->SupportsDxt3()) {
        blocks = CompressDxt3(image);
        kind = platform::TextureData::Dxt3;
        data = blocks.data();
    }
    // A nonzero id means the device texture already exists and is refilled in place. Otherwise
    // CreateTexture stores the new id, at the image size rather than the layout size.
    if (id_) return device->UpdateTexture(id_, kind, data);
    return device->CreateTexture(imageWidth_, imageHeight_, kind, data, id_);
}

std::vector<std::uint32_t> Texture::ReadPixels() const {
    if (pixels_.empty()) return {};
    // Zero-filled at the layout size, so everything outside the image's top-left area reads as
    // transparent black.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_, 0u);
    // Alpha is quantized by format rather than by device, so the read-back is the same whether or
    // not the device compresses.
    const bool steps = format_ == TextureFormat::Dxt3;
    for (int y = 0; y < imageHeight_; ++y)
        for (int x = 0; x < imageWidth_; ++x) {
            const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * imageWidth_ + x) * 4];
            out[static_cast<std::size_t>(y) * width_ + x] = PackArgb(p, steps ? Dxt3Alpha(p[3]) : p[3]);
        }
    return out;
}

platform::DeviceResult Texture::WritePixels(const std::vector<std::uint32_t>& argb) {
    // The words must cover the whole layout. Only the image-sized top-left part is sent; the rest
    // is ignored.
    if (argb.size() != static_cast<std::size_t>(width_) * height_) return platform::kDeviceInvalidCall;
    RgbaImage image(imageWidth_, imageHeight_);
    for (int y = 0; y < imageHeight_; ++y)
        for (int x = 0; x < imageWidth_; ++x)
            UnpackArgb(argb[static_cast<std::size_t>(y) * width_ + x], image.At(x, y));
    platform::DeviceResult r = Upload(image);
    // The kept copy is refreshed only for textures created with keepPixels.
    if (!pixels_.empty()) pixels_ = std::move(image.pixels);
    return r;
}

}  // namespace zubo
