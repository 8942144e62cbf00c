// The image loaders (TGA, BMP, PNG, JPG, and DDS with DXT1, DXT3 and DXT5):
// the input is the image file, loaded into a texture the way a sprite loads
// it (probed, checked against the device's largest texture, decoded, padded
// and compressed to DXT3) on the null graphics device.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/Image.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "platform/null/NullGraphicsDevice.h"

namespace {
std::shared_ptr<zubo::platform::NullGraphicsDevice> g_device;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zubo::KeepSquishOnOneThread();
    g_device = std::make_shared<zubo::platform::NullGraphicsDevice>();
    // Large enough for every texture the game ships, small enough that a
    // claimed size cannot take the fuzzer's memory.
    g_device->maxTextureSize = 1024;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<zubo::Texture> texture;
    zubo::ImageInfo info;
    zubo::LoadTexture(g_device, data, size, texture, info);
    // The DDS reader on its own, whatever the file's first bytes say.
    zubo::RgbaImage image;
    zubo::ImageInfo ddsInfo;
    if (zubo::ProbeDds(data, size, ddsInfo) == zubo::ImageError::None && ddsInfo.width <= 1024 &&
        ddsInfo.height <= 1024)
        zubo::DecodeDds(data, size, image, ddsInfo);
    return 0;
}
