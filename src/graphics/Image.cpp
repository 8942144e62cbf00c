#include "graphics/Image.h"

#include <squish.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <new>

namespace zubo {
namespace {

// The colour fit squish uses for every texture: the range fit keeps loading
// fast and DXT3's colour endpoints sharp enough for the game's flat art.
constexpr int kDxt3Flags = squish::kDxt3 | squish::kColourClusterFit;

ImageFileFormat Sniff(const std::uint8_t* b, std::size_t n) {
    if (n >= 4 && std::memcmp(b, "DDS ", 4) == 0) return ImageFileFormat::Dds;
    if (n >= 8 && std::memcmp(b, "\x89PNG", 4) == 0) return ImageFileFormat::Png;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8) return ImageFileFormat::Jpg;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFileFormat::Bmp;
    return ImageFileFormat::Tga;  // TGA has no signature; stb_image checks its header
}

std::uint32_t SourceFormat(int components) {
    switch (components) {
    case 1: return kFormatL8;
    case 2: return kFormatA8L8;
    case 3: return kFormatR8G8B8;
    default: return kFormatA8R8G8B8;
    }
}

}  // namespace

ImageError ProbeImage(const std::uint8_t* bytes, std::size_t size, ImageInfo& info) {
    info = ImageInfo{};
    if (!bytes || size == 0) return ImageError::InvalidData;
    const ImageFileFormat kind = Sniff(bytes, size);
    if (kind == ImageFileFormat::Dds) return ProbeDds(bytes, size, info);
    if (size > 0x7FFFFFFF) return ImageError::TooLarge;
    int w = 0, h = 0, components = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &components) || w <= 0 ||
        h <= 0)
        return ImageError::InvalidData;
    info.width = static_cast<std::uint32_t>(w);
    info.height = static_cast<std::uint32_t>(h);
    info.format = SourceFormat(components);
    info.fileFormat = static_cast<std::uint32_t>(kind);
    return ImageError::None;
}

ImageError DecodeImage(const std::uint8_t* bytes, std::size_t size, RgbaImage& image,
                       ImageInfo& info) {
    ImageError probe = ProbeImage(bytes, size, info);
    if (probe != ImageError::None) return probe;
    if (info.fileFormat == static_cast<std::uint32_t>(ImageFileFormat::Dds))
        return DecodeDds(bytes, size, image, info);
    int w = 0, h = 0, components = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &components, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return reason && std::strcmp(reason, "outofmem") == 0 ? ImageError::OutOfMemory
                                                               : ImageError::InvalidData;
    }
    try {
        image = RgbaImage(w, h);
    } catch (const std::bad_alloc&) {
        stbi_image_free(pixels);
        return ImageError::OutOfMemory;
    }
    std::memcpy(image.pixels.data(), pixels, image.pixels.size());
    stbi_image_free(pixels);
    return ImageError::None;
}

int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value && p < (1 << 30)) p <<= 1;
    return p;
}

RgbaImage PadToPowerOfTwo(const RgbaImage& image) {
    const int w = NextPowerOfTwo(image.width), h = NextPowerOfTwo(image.height);
    if (w == image.width && h == image.height) return image;
    RgbaImage out(w, h);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) std::memcpy(out.At(0, y), image.At(0, y), row);
    return out;
}

std::size_t Dxt3Bytes(int width, int height) {
    return static_cast<std::size_t>(squish::GetStorageRequirements(width, height, squish::kDxt3));
}

std::vector<std::uint8_t> CompressDxt3(const RgbaImage& image) {
    std::vector<std::uint8_t> blocks(Dxt3Bytes(image.width, image.height));
    squish::CompressImage(image.pixels.data(), image.width, image.height, blocks.data(), kDxt3Flags);
    return blocks;
}

RgbaImage DecompressDxt3(const std::uint8_t* blocks, int width, int height) {
    RgbaImage image(width, height);
    squish::DecompressImage(image.pixels.data(), width, height, blocks, squish::kDxt3);
    return image;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace zubo
