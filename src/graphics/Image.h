#pragma once
// The CPU side of every texture: images are decoded here (TGA, PNG, JPG, BMP
// through stb_image; DDS through our own reader), padded to powers of two
// with the image in the top-left corner, and kept as DXT3 blocks. Reading a
// texture back decompresses the blocks, so every device sees DXT3's 4-bit
// alpha the same way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zubo {

// Straight RGBA, 8 bits a channel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// File formats of the source image, numbered as the game always recorded them.
enum class ImageFileFormat : std::uint32_t { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4, Other = 9 };

// Pixel formats of the source image, with the game's usual numbers.
enum ImageFormat : std::uint32_t {
    kFormatR8G8B8 = 20,
    kFormatA8R8G8B8 = 21,
    kFormatX8R8G8B8 = 22,
    kFormatL8 = 50,
    kFormatA8L8 = 51,
    kFormatDxt1 = 0x31545844,  // 'DXT1'
    kFormatDxt3 = 0x33545844,
    kFormatDxt5 = 0x35545844,
};

// The source image as the loader reports it.
struct ImageInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 1;
    std::uint32_t mipLevels = 1;
    std::uint32_t format = 0;
    std::uint32_t resourceType = 3;  // a plain texture
    std::uint32_t fileFormat = 0;
};

enum class ImageError { None, InvalidData, OutOfMemory, TooLarge };

// The most pixels a picture file may hold (64 MB once decoded); the game's
// largest pictures are a few megapixels.
constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

// Reads the size and formats without decoding the pixels.
ImageError ProbeImage(const std::uint8_t* bytes, std::size_t size, ImageInfo& info);

// Decodes the whole image to RGBA.
ImageError DecodeImage(const std::uint8_t* bytes, std::size_t size, RgbaImage& image,
                       ImageInfo& info);

// The DDS reader behind DecodeImage (top level only; DXT1/3/5 and 16-, 24-
// and 32-bit RGB(A) with bit masks).
ImageError ProbeDds(const std::uint8_t* bytes, std::size_t size, ImageInfo& info);
ImageError DecodeDds(const std::uint8_t* bytes, std::size_t size, RgbaImage& image, ImageInfo& info);

// Whether every chunk of the PNG file lies whole within its bytes. stb_image
// sets aside the memory a chunk claims before reading it, so a few bytes
// claiming a chunk of gigabytes are refused before they reach it.
bool PngChunksComplete(const std::uint8_t* bytes, std::size_t size);

int NextPowerOfTwo(int value);

// The image in the top-left corner of a power-of-two canvas, transparent
// black around it.
RgbaImage PadToPowerOfTwo(const RgbaImage& image);

// Call before any squish call: it compresses and decompresses on the
// calling thread only.
void KeepSquishOnOneThread();
std::size_t Dxt3Bytes(int width, int height);
std::vector<std::uint8_t> CompressDxt3(const RgbaImage& image);
RgbaImage DecompressDxt3(const std::uint8_t* blocks, int width, int height);

// Writes the image as a PNG file.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace zubo
