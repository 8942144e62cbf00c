// A small reader for DDS files: the top level of DXT1, DXT3 and DXT5
// textures and of uncompressed RGB(A) and luminance images with bit masks.

#include <squish.h>

#include <cstring>
#include <new>

#include "graphics/Image.h"

namespace zubo {
namespace {

// The 4-byte magic plus the 124-byte header; pixel data starts right after.
constexpr std::size_t kHeaderEnd = 4 + 124;
// A side above 32768 is reported as too large.
constexpr std::uint32_t kMaxSide = 1u << 15;

constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCC = 0x4;
constexpr std::uint32_t kPixelLuminance = 0x20000;

// Little-endian 32-bit read; the top byte is cast first so that its shift by 24 is done unsigned
// rather than on a promoted int.
std::uint32_t Word(const std::uint8_t* b, std::size_t offset) {
    return b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 |
           static_cast<std::uint32_t>(b[offset + 3]) << 24;
}

struct DdsHeader {
    std::uint32_t width, height, flags, fourCC, bits, masks[4];
};

bool ReadHeader(const std::uint8_t* b, std::size_t n, DdsHeader& h) {
    // Needs the whole header, the "DDS " magic and a header size of 124. The offsets follow the
    // DDS header: height before width, then the pixel format at header offset 72 with its flags,
    // FourCC, bit count and red, green, blue and alpha masks.
    if (n < kHeaderEnd || std::memcmp(b, "DDS ", 4) != 0 || Word(b, 4) != 124) return false;
    h.height = Word(b, 4 + 8);
    h.width = Word(b, 4 + 12);
    h.flags = Word(b, 4 + 76);
    h.fourCC = Word(b, 4 + 80);
    h.bits = Word(b, 4 + 84);
    for (int i = 0; i < 4; ++i) h.masks[i] = Word(b, 4 + 88 + 4 * i);
    return true;
}

// 0 marks a FourCC this reader cannot decode; ProbeDds reports that as invalid data.
int SquishFlags(std::uint32_t fourCC) {
    switch (fourCC) {
    case kFormatDxt1: return squish::kDxt1;
    case kFormatDxt3: return squish::kDxt3;
    case kFormatDxt5: return squish::kDxt5;
    default: return 0;
    }
}

// Scales the masked bits of a pixel value to 0..255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    // The value is shifted down to the mask's lowest set bit and scaled with rounding; 64-bit
    // keeps v * 255 from overflowing. Example: mask 0xF800 gives shift 11 and max 31, and field
    // bits worth 16 give (16 * 255 + 15) / 31 = 132.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const std::uint64_t max = mask >> shift;
    const std::uint64_t v = (value & mask) >> shift;
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

}  // namespace

// Checks the header only; whether enough pixel data follows is left to DecodeDds.
ImageError ProbeDds(const std::uint8_t* bytes, std::size_t size, ImageInfo& info) {
    DdsHeader h;
    if (!ReadHeader(bytes, size, h) || h.width == 0 || h.height == 0) return ImageError::InvalidData;
    if (h.width > kMaxSide || h.height > kMaxSide) return ImageError::TooLarge;
    // Reset before filling, so nothing from an earlier use survives a successful probe.
    info = ImageInfo{};
    info.width = h.width;
    info.height = h.height;
    info.fileFormat = static_cast<std::uint32_t>(ImageFileFormat::Dds);
    if (h.flags & kPixelFourCC) {
        if (!SquishFlags(h.fourCC)) return ImageError::InvalidData;
        info.format = h.fourCC;
    } else if (h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32) {
        const bool alpha = (h.flags & kPixelAlpha) && h.masks[3];
        // 8- and 16-bit images get format 0; 32-bit ones are told apart by a real alpha mask.
        info.format = 0;
        if (h.bits == 32) info.format = alpha ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
        if (h.bits == 24) info.format = kFormatR8G8B8;
    } else {
        return ImageError::InvalidData;
    }
    return ImageError::None;
}

ImageError DecodeDds(const std::uint8_t* bytes, std::size_t size, RgbaImage& image, ImageInfo& info) {
    ImageError probe = ProbeDds(bytes, size, info);
    if (probe != ImageError::None) return probe;
    DdsHeader h;
    // The probe has already validated this header, so the read succeeds and its result is not
    // needed.
    ReadHeader(bytes, size, h);
    const int w = static_cast<int>(h.width), hgt = static_cast<int>(h.height);
    const std::uint8_t* data = bytes + kHeaderEnd;
    // The probe guaranteed size >= kHeaderEnd, so this cannot wrap.
    const std::size_t available = size - kHeaderEnd;
    // A 32768 x 32768 picture asks for 4 GiB of RGBA; a failed allocation is returned as an error
    // rather than thrown.
    try {
        image = RgbaImage(w, hgt);
    } catch (const std::bad_alloc&) {
        return ImageError::OutOfMemory;
    }
    if (h.flags & kPixelFourCC) {
        const int flags = SquishFlags(h.fourCC);
        // The data must cover squish's storage size for this format and size before anything is
        // decompressed.
        if (available < static_cast<std::size_t>(squish::GetStorageRequirements(w, hgt, flags)))
            return ImageError::InvalidData;
        KeepSquishOnOneThread();
        squish::DecompressImage(image.pixels.data(), w, hgt, data, flags);
        return ImageError::None;
    }
    const std::size_t pixelBytes = h.bits / 8;
    // Uncompressed pixels are read back to back at pixelBytes each, with no row padding; the data
    // must hold all of them.
    if (available < pixelBytes * w * hgt) return ImageError::InvalidData;
    const bool luminance = h.flags & kPixelLuminance;
    const bool alpha = (h.flags & kPixelAlpha) && h.masks[3];
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = data + (static_cast<std::size_t>(y) * w + x) * pixelBytes;
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < pixelBytes; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
            std::uint8_t* out = image.At(x, y);
            out[0] = Channel(v, h.masks[0]);
            // Luminance images copy the first channel into green and blue, giving grey.
            out[1] = luminance ? out[0] : Channel(v, h.masks[1]);
            out[2] = luminance ? out[0] : Channel(v, h.masks[2]);
            // Without both the alpha flag and an alpha mask the pixel is opaque.
            out[3] = alpha ? Channel(v, h.masks[3]) : 255;
        }
    return ImageError::None;
}

}  // namespace zubo
