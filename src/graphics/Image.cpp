#include "graphics/Image.h"

#include <omp.h>
#include <squish.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <new>

namespace zubo {
namespace {

// The colour fit squish uses for every texture: the range fit compresses a
// 1024 x 1024 image in tens of milliseconds where the cluster fit takes
// seconds, and its colours are close enough for the game's flat art.
constexpr int kDxt3Flags = squish::kDxt3 | squish::kColourRangeFit;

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

std::uint32_t Le16(const std::uint8_t* b) { return b[0] | b[1] << 8; }
std::uint32_t Le32(const std::uint8_t* b) {
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// stb_image reads past the end of a short TGA or BMP as zeros; a file that
// stops before its last pixel is refused here instead.
bool TgaComplete(const std::uint8_t* b, std::size_t n) {
    if (n < 18) return false;
    const std::uint32_t idLength = b[0], mapType = b[1], type = b[2];
    const std::uint64_t mapBytes = mapType ? static_cast<std::uint64_t>(Le16(b + 5)) * ((b[7] + 7) / 8) : 0;
    const std::uint64_t pixels = static_cast<std::uint64_t>(Le16(b + 12)) * Le16(b + 14);
    const std::uint64_t pixelBytes = (b[16] + 7) / 8;
    std::uint64_t at = 18 + idLength + mapBytes;
    if (type == 1 || type == 2 || type == 3) return at + pixels * pixelBytes <= n;
    if (type == 9 || type == 10 || type == 11) {
        for (std::uint64_t done = 0; done < pixels;) {
            if (at >= n) return false;
            const std::uint8_t packet = b[at++];
            const std::uint64_t count = (packet & 0x7F) + 1u;
            at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
            done += count;
        }
        return at <= n;
    }
    return true;
}

bool BmpComplete(const std::uint8_t* b, std::size_t n) {
    if (n < 54) return false;
    const std::uint32_t offset = Le32(b + 10), compression = Le32(b + 30);
    if (compression != 0 || Le32(b + 14) < 40) return true;  // packed forms: stb checks them
    const std::int32_t height = static_cast<std::int32_t>(Le32(b + 22));
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
    const std::uint64_t stride = (static_cast<std::uint64_t>(Le32(b + 18)) * Le16(b + 28) + 31) / 32 * 4;
    return offset + stride * rows <= n;
}

}  // namespace

bool PngChunksComplete(const std::uint8_t* bytes, std::size_t size) {
    if (size < 8) return false;
    std::size_t at = 8;
    while (at < size) {
        if (size - at < 12) return false;
        const std::uint64_t length = static_cast<std::uint64_t>(bytes[at]) << 24 | bytes[at + 1] << 16 |
                                     bytes[at + 2] << 8 | bytes[at + 3];
        if (length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return true;
}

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
    // Sized from the header, refused before a pixel is decoded: a small file
    // can claim a picture of gigabytes.
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxImagePixels) return ImageError::TooLarge;
    if ((kind == ImageFileFormat::Tga && !TgaComplete(bytes, size)) ||
        (kind == ImageFileFormat::Bmp && !BmpComplete(bytes, size)) ||
        (kind == ImageFileFormat::Png && !PngChunksComplete(bytes, size)))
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

// Squish spreads each image over OpenMP threads, whose idle workers spin
// for a while after every image. Over the thousands of small frames a
// level loads, the spinning cost several times the compression itself and
// starved the main thread on a busy machine, so squish works alone.
void KeepSquishOnOneThread() {
    static const bool once = [] {
        omp_set_num_threads(1);
        return true;
    }();
    (void)once;
}

std::size_t Dxt3Bytes(int width, int height) {
    return static_cast<std::size_t>(squish::GetStorageRequirements(width, height, squish::kDxt3));
}

std::vector<std::uint8_t> CompressDxt3(const RgbaImage& image) {
    std::vector<std::uint8_t> blocks(Dxt3Bytes(image.width, image.height));
    KeepSquishOnOneThread();
    squish::CompressImage(image.pixels.data(), image.width, image.height, blocks.data(), kDxt3Flags);
    return blocks;
}

RgbaImage DecompressDxt3(const std::uint8_t* blocks, int width, int height) {
    RgbaImage image(width, height);
    KeepSquishOnOneThread();
    squish::DecompressImage(image.pixels.data(), width, height, blocks, squish::kDxt3);
    return image;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

}  // namespace zubo
