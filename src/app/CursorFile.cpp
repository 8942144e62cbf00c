/*
 * Reads the first image of a Windows icon or cursor file into an RGBA CursorImage. ParseCursorFile
 * checks the six-byte header and the first 16-byte directory entry. It hands the entry's bytes to
 * DecodePng when they start with the PNG signature and to DecodeDib otherwise. Both decoders read
 * through ByteReader, whose Has check guards each region before its unchecked little-endian reads.
 * The image is built in a local, so out changes only on success.
 */
#include "app/CursorFile.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

#include "graphics/Image.h"

namespace zubo {
namespace {

// Keeps a reference to the bytes, so it must not outlive the vector it was made from.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Offsets and counts come from the file, so they are taken in 64 bits:
    // every sum and product of the 32-bit fields below fits without wrapping.
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        // The offset is checked first, so offset + count is never formed: Has(10, 5) on 12 bytes
        // fails because 5 > 2.
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t U8(std::size_t o) const { return bytes_[o]; }
    // Little-endian: the bytes 0x34 0x12 read as 0x1234.
    std::uint32_t U16(std::size_t o) const { return bytes_[o] | (bytes_[o + 1] << 8); }
    std::uint32_t U32(std::size_t o) const { return U16(o) | (U16(o + 2) << 16); }
    const std::uint8_t* At(std::size_t o) const { return bytes_.data() + o; }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// A pointer is at most 256 pixels on a side, whatever its format.
constexpr int kMaxCursorSide = 256;

bool DecodePng(const std::uint8_t* data, std::size_t size, platform::CursorImage& out) {
    // stb_image takes an int length, so larger buffers are refused before the cast.
    if (size > static_cast<std::size_t>(INT_MAX)) return false;
    // stb_image sets aside the memory the header and the chunks claim before
    // it reads them: both are checked against the bytes first.
    int w = 0, h = 0, n = 0;
    if (!PngChunksComplete(data, size) || !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &n) ||
        w <= 0 || h <= 0 || w > kMaxCursorSide || h > kMaxCursorSide)
        return false;
    // Asking for 4 channels makes stb_image convert any source format to RGBA.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // The pixels are copied out first because stb_image owns this buffer.
    stbi_image_free(pixels);
    return true;
}

// A device-independent bitmap: colour rows then the 1-bit AND mask, bottom-up.
bool DecodeDib(const ByteReader& r, std::size_t offset, std::size_t size, platform::CursorImage& out) {
    if (!r.Has(offset, 40) || size < 40) return false;
    const std::uint32_t headerSize = r.U32(offset);
    if (headerSize < 40) return false;
    const std::int32_t width = static_cast<std::int32_t>(r.U32(offset + 4));
    // The height field counts the colour rows and the AND mask together, so 64 means 32 rows of
    // image.
    const std::int32_t doubledHeight = static_cast<std::int32_t>(r.U32(offset + 8));
    const std::uint32_t bpp = r.U16(offset + 14);
    const std::uint32_t compression = r.U32(offset + 16);
    std::uint32_t paletteSize = r.U32(offset + 32);
    if (width <= 0 || width > kMaxCursorSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxCursorSide ||
        compression != 0)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    const int height = doubledHeight / 2;
    // A doubled height of 1 halves to 0 and is refused here.
    if (height <= 0) return false;
    // An indexed format with a palette count of 0 uses the full 2^bpp entries: 4 bpp gives 16.
    if (bpp <= 8 && paletteSize == 0) paletteSize = 1u << bpp;
    if (bpp > 8) paletteSize = 0;

    // All in 64 bits: a palette count near 2^32 times 4 must not wrap to a
    // small size that passes the checks.
    const std::uint64_t paletteAt = static_cast<std::uint64_t>(offset) + headerSize;
    const std::uint64_t paletteBytes = static_cast<std::uint64_t>(paletteSize) * 4;
    const std::uint64_t colourAt = paletteAt + paletteBytes;
    // Rows are padded to 4 bytes: width 10 at 4 bpp is 40 bits, (40 + 31) / 32 = 2 words, 8 bytes.
    const std::uint64_t colourStride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
    const std::uint64_t colourBytes = colourStride * static_cast<std::uint64_t>(height);
    const std::uint64_t maskAt = colourAt + colourBytes;
    const std::uint64_t maskStride = ((static_cast<std::uint64_t>(width) + 31) / 32) * 4;
    if (!r.Has(paletteAt, paletteBytes) || !r.Has(colourAt, colourBytes)) return false;
    // A missing or short mask is tolerated; alpha then stays 255, or the file's own alpha at 32
    // bpp.
    const bool hasMask = r.Has(maskAt, maskStride * static_cast<std::uint64_t>(height));

    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads file row height - 1 - y.
        const std::uint64_t row = colourAt + colourStride * static_cast<std::uint64_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            std::uint32_t b, g, red, a = 255;
            if (bpp >= 24) {
                const std::uint64_t at = row + static_cast<std::uint64_t>(x) * (bpp / 8);
                b = r.U8(at);
                g = r.U8(at + 1);
                red = r.U8(at + 2);
                if (bpp == 32) {
                    a = r.U8(at + 3);
                    anyAlpha = anyAlpha || a != 0;
                }
            } else {
                const std::uint64_t bit = static_cast<std::uint64_t>(x) * bpp;
                const std::uint32_t byte = r.U8(row + bit / 8);
                // Packed pixels start at the high bits: at 4 bpp, x = 1 has bit 4, shift 8 - 4 - 4
                // = 0, so it is the low nibble.
                const std::uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // Clamping the index to the last entry keeps the read inside the palette bytes
                // that Has checked.
                const std::uint64_t entry = paletteAt + std::min<std::uint64_t>(index, paletteSize - 1) * 4;
                b = r.U8(entry);
                g = r.U8(entry + 1);
                red = r.U8(entry + 2);
            }
            p[0] = static_cast<std::uint8_t>(red);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    // Without real alpha the AND mask says which pixels are transparent.
    if (!(bpp == 32 && anyAlpha) && hasMask) {
        for (int y = 0; y < height; ++y) {
            const std::uint64_t row = maskAt + maskStride * static_cast<std::uint64_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                // A set bit means transparent, and bits run from the high end: x = 0 is bit 7.
                const bool transparent = (r.U8(row + x / 8) >> (7 - x % 8)) & 1;
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = transparent ? 0 : 255;
            }
        }
    }
    return true;
}

}  // namespace

bool ParseCursorFile(const std::vector<std::uint8_t>& bytes, platform::CursorImage& out) {
    ByteReader r(bytes);
    // The first 16-bit field must be 0, the type must be 1 or 2, and the image count must be
    // nonzero.
    if (!r.Has(0, 6) || r.U16(0) != 0) return false;
    const std::uint32_t type = r.U16(2);
    if ((type != 1 && type != 2) || r.U16(4) == 0 || !r.Has(6, 16)) return false;
    const std::uint32_t size = r.U32(6 + 8);
    const std::uint32_t offset = r.U32(6 + 12);
    // Requiring at least 8 bytes keeps the 8-byte signature comparison inside the file.
    if (!r.Has(offset, size) || size < 8) return false;

    platform::CursorImage image;
    static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = std::memcmp(r.At(offset), kPngSignature, 8) == 0;
    if (!(png ? DecodePng(r.At(offset), size, image) : DecodeDib(r, offset, size, image))) return false;
    // Cursors keep their hot spot in the directory entry; icons point at (0, 0).
    if (type == 2) {
        // The hot spot sits at entry offsets 4 and 6 and is clamped into the image: 40 on a width
        // of 32 becomes 31.
        image.hotX = static_cast<int>(std::min<std::uint32_t>(r.U16(6 + 4), image.width - 1));
        image.hotY = static_cast<int>(std::min<std::uint32_t>(r.U16(6 + 6), image.height - 1));
    }
    out = std::move(image);
    return true;
}

}  // namespace zubo
